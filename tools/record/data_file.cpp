#include "tools/record/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velokin {

namespace {

// Far above either file (the picture is 64 KB and some), far below what
// would strain memory.
constexpr off_t LargestDataFile = 16 << 20;

DataFile Problem(const std::string& text) { return DataFile{std::nullopt, text}; }

}  // namespace

DataFile ReadDataFile(const std::string& path) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return Problem(errno == ENOENT ? "does not exist" : std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Problem(S_ISDIR(info.st_mode) ? "is a folder" : "is not a plain file");
  }
  if (info.st_size > LargestDataFile) {
    close(fd);
    return Problem("is larger than 16 MB");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      const int error = got < 0 ? errno : 0;
      close(fd);
      return Problem(error != 0 ? std::string("cannot be read: ") + std::strerror(error) : "shrank while it was read");
    }
    done += static_cast<size_t>(got);
  }
  close(fd);
  return DataFile{std::move(bytes), ""};
}

}  // namespace velokin
