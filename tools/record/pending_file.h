// A file written under a temporary name in the folder of its final one and
// renamed only once it is whole, so the final name never holds a partial
// recording: a failure or a signal leaves at most the temporary file, and
// the destructor takes that away too. The file is held locked while the
// run lasts; what a killed run leaves, the next run removes
// (leftover_files.h).
#pragma once

#include <string>

namespace velokin {

// The folder of path: "." for a bare name.
std::string FolderOf(const std::string& path);

class PendingFile {
 public:
  // Creates the temporary file; throws RecordError when the final name
  // names no file, holds anything but a plain file (a folder, a link, a
  // FIFO) or its folder cannot be written.
  explicit PendingFile(const std::string& finalPath);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  const std::string& TemporaryPath() const { return temporary_; }
  // Puts the file under its final name (replacing what was there).
  void Commit();

 private:
  std::string final_;
  std::string temporary_;
  int fd_ = -1;  // holds the lock that marks the run as alive (leftover_files.h)
  bool committed_ = false;
};

}  // namespace velokin
