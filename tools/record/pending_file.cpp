#include "tools/record/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codec/outside_text.h"
#include "tools/record/leftover_files.h"
#include "tools/record/record_error.h"

namespace velokin {

namespace {

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

PendingFile::PendingFile(const std::string& finalPath) : final_(finalPath) {
  const std::string name = NameOf(finalPath);
  if (name.empty() || name == "." || name == "..") {
    throw RecordError(OutsideText(finalPath) + " names no file");
  }
  // The rename at the end would put a plain file in place of whatever the
  // name holds: a link would be replaced, not written through, and a FIFO
  // or a device lost, so only a plain file is replaced.
  struct stat existing {};
  if (lstat(finalPath.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      throw RecordError(OutsideText(finalPath) + " is a folder");
    }
    if (S_ISLNK(existing.st_mode)) {
      throw RecordError(OutsideText(finalPath) +
                        " is a symbolic link, which the recording would replace; name the file "
                        "it points to");
    }
    if (!S_ISREG(existing.st_mode)) {
      throw RecordError(OutsideText(finalPath) +
                        " is no plain file (a FIFO, a device or a socket), which the recording "
                        "would replace; name a file");
    }
  }
  const std::string folder = FolderOf(finalPath);
  const std::string pattern = folder + "/" + TemporaryNamePattern(name);
  // Another run's clean-up may find the file in the moment between its
  // creation and its lock, and take it for a dead run's: then it is made again.
  for (int attempt = 0; fd_ < 0; ++attempt) {
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkostemps(buffer.data(), TemporaryNameSuffixLength, O_CLOEXEC);
    if (fd < 0) {
      throw RecordError("cannot write in the folder " + OutsideText(folder) + ": " + std::strerror(errno));
    }
    struct stat held {};
    struct stat named {};
    if (!HoldRecordingLock(fd) || fstat(fd, &held) != 0) {
      const int error = errno;
      close(fd);
      unlink(buffer.data());
      throw RecordError("cannot lock the file in the folder " + OutsideText(folder) + ": " + std::strerror(error));
    }
    if (stat(buffer.data(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
      close(fd);
      if (attempt == 2) {
        throw RecordError("cannot keep a file in the folder " + OutsideText(folder) + ": something removes it at once");
      }
      continue;
    }
    fd_ = fd;
    temporary_ = buffer.data();
  }
  // mkstemp keeps the file to its owner; a finished recording gets the
  // permissions any new file would.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
}

PendingFile::~PendingFile() {
  if (!committed_) {
    std::remove(temporary_.c_str());
  }
  close(fd_);  // and with it the lock
}

void PendingFile::Commit() {
  if (std::rename(temporary_.c_str(), final_.c_str()) != 0) {
    throw RecordError("cannot put the recording at " + OutsideText(final_) + ": " + std::strerror(errno));
  }
  committed_ = true;
}

}  // namespace velokin
