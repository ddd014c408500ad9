#include "tools/record/pending_file.h"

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
  struct stat existing {};
  if (stat(finalPath.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    throw RecordError(OutsideText(finalPath) + " is a folder");
  }
  const std::string folder = FolderOf(finalPath);
  std::string pattern = folder + "/" + TemporaryNamePattern(name, getpid());
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) {
    throw RecordError("cannot write in the folder " + OutsideText(folder) + ": " + std::strerror(errno));
  }
  // mkstemp keeps the file to its owner; a finished recording gets the
  // permissions any new file would.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  temporary_ = buffer.data();
}

PendingFile::~PendingFile() {
  if (!committed_) {
    std::remove(temporary_.c_str());
  }
}

void PendingFile::Commit() {
  if (std::rename(temporary_.c_str(), final_.c_str()) != 0) {
    throw RecordError("cannot put the recording at " + OutsideText(final_) + ": " + std::strerror(errno));
  }
  committed_ = true;
}

}  // namespace velokin
