#include "platform/services/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/services/dos_errors.h"

namespace velokin {

namespace {

// POSIX says "no such file" both for a missing file and for a missing
// directory on its way; DOS tells them apart.
int MissingFileError(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  struct stat info {};
  if (::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return DosFileNotFound;
  }
  return DosPathNotFound;
}

}  // namespace

PosixFiles::~PosixFiles() {
  for (FileHandle fd : open_) {
    ::close(fd);
  }
}

int PosixFiles::Open(const std::string& name, FileHandle& handle) {
  // Without O_NONBLOCK a FIFO holds the open until a writer comes, and a
  // device may wait for its line; neither is a file the program can read.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    return error == ENOENT ? MissingFileError(name) : DosErrorFromErrno(error, FileOperation::Open);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return DosErrorFromErrno(error, FileOperation::Open);
  }
  // POSIX opens a directory, a FIFO or a device for reading; DOS refuses
  // anything that is not a file.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return DosAccessDenied;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    return DosErrorFromErrno(error, FileOperation::Open);
  }
  open_.insert(fd);
  handle = fd;
  return 0;
}

int PosixFiles::Seek(FileHandle handle, uint32_t position) {
  if (!Known(handle)) {
    return DosInvalidHandle;
  }
  if (::lseek(handle, static_cast<off_t>(position), SEEK_SET) < 0) {
    return DosErrorFromErrno(errno, FileOperation::Seek);
  }
  return 0;
}

int PosixFiles::Size(FileHandle handle, uint32_t& size) {
  if (!Known(handle)) {
    return DosInvalidHandle;
  }
  struct stat info {};
  if (::fstat(handle, &info) != 0) {
    return DosErrorFromErrno(errno, FileOperation::Size);
  }
  // A DOS size is 32 bits; a larger file reads as the largest size there is.
  size = info.st_size > static_cast<off_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(info.st_size);
  return 0;
}

int PosixFiles::Read(FileHandle handle, uint8_t* buffer, uint32_t count, uint32_t& bytesRead) {
  bytesRead = 0;
  if (!Known(handle)) {
    return DosInvalidHandle;
  }
  while (bytesRead < count) {
    const ssize_t got = ::read(handle, buffer + bytesRead, count - bytesRead);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return DosErrorFromErrno(errno, FileOperation::Read);
    }
    if (got == 0) {
      break;
    }
    bytesRead += static_cast<uint32_t>(got);
  }
  return 0;
}

int PosixFiles::Close(FileHandle handle) {
  if (!Known(handle)) {
    return DosInvalidHandle;
  }
  open_.erase(handle);
  // Linux releases the descriptor even when close reports EINTR.
  if (::close(handle) != 0 && errno != EINTR) {
    return DosErrorFromErrno(errno, FileOperation::Close);
  }
  return 0;
}

}  // namespace velokin
