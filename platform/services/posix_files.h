// DOS file handles over POSIX descriptors, read-only: the program never
// writes a file, so nothing here can create or change one.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/platform.h"

namespace velokin {

class PosixFiles {
 public:
  PosixFiles() = default;
  PosixFiles(const PosixFiles&) = delete;
  PosixFiles& operator=(const PosixFiles&) = delete;
  ~PosixFiles();  // closes what is still open

  // Each returns 0 or a DOS error number (see dos_errors.h). Only handles
  // that Open gave out are accepted; any other is an invalid handle, so a
  // stray close can never reach the console's descriptors.
  int Open(const std::string& name, FileHandle& handle);
  int Seek(FileHandle handle, uint32_t position);
  int Size(FileHandle handle, uint32_t& size);
  // Reads until count bytes or the end of the file.
  int Read(FileHandle handle, uint8_t* buffer, uint32_t count, uint32_t& bytesRead);
  int Close(FileHandle handle);

 private:
  bool Known(FileHandle handle) const { return open_.count(handle) != 0; }

  std::set<FileHandle> open_;
};

}  // namespace velokin
