#include "platform/desktop/pictures_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace velokin {

namespace {

constexpr const char* PicturesKey = "XDG_PICTURES_DIR=";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// user-dirs.dirs holds shell assignments of a quoted "$HOME/..." or an
// absolute path; anything else is not a folder we can use.
std::string Expanded(std::string value, const std::string& home) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
    return home.empty() ? "" : home + value.substr(5);
  }
  return !value.empty() && value[0] == '/' ? value : "";
}

// The whole of a small regular file. A file that is not there is no
// problem; anything else that keeps it from being read is, in words.
bool ReadSmallFile(const std::string& path, std::string& text, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      problem = WithTilde(path) + ": " + std::strerror(errno);
    }
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = WithTilde(path) + " is not a regular file";
  } else if (static_cast<size_t>(info.st_size) > MaxUserDirsBytes) {
    problem = WithTilde(path) + " is larger than " + std::to_string(MaxUserDirsBytes / 1024) + " kB";
  } else {
    // One byte more than allowed tells a file that grew meanwhile.
    text.resize(MaxUserDirsBytes + 1);
    size_t got = 0;
    ssize_t n = 0;
    while (got < text.size() && (n = ::read(fd, &text[got], text.size() - got)) != 0) {
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0) {
        problem = WithTilde(path) + ": " + std::strerror(errno);
        break;
      }
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    if (problem.empty() && got > MaxUserDirsBytes) {
      problem = WithTilde(path) + " is larger than " + std::to_string(MaxUserDirsBytes / 1024) + " kB";
    }
  }
  ::close(fd);
  return problem.empty();
}

}  // namespace

std::string PicturesFolderFrom(const std::string& home, const std::string& configHome,
                               const std::string& picturesVariable, std::string* problem) {
  const std::string config = !configHome.empty() ? configHome : home.empty() ? "" : home + "/.config";
  std::string found;
  std::string text;
  std::string unread;
  if (!config.empty() && ReadSmallFile(config + "/user-dirs.dirs", text, unread)) {
    std::istringstream dirs(text);
    std::string line;
    while (std::getline(dirs, line)) {
      if (line.rfind(PicturesKey, 0) == 0) {
        found = Expanded(line.substr(std::char_traits<char>::length(PicturesKey)), home);
      }
    }
  }
  if (problem != nullptr) {
    *problem = unread;
  }
  return !found.empty() ? found : Expanded(picturesVariable, home);
}

std::string PicturesFolder(std::string& problem) {
  return PicturesFolderFrom(Environment("HOME"), Environment("XDG_CONFIG_HOME"), Environment("XDG_PICTURES_DIR"),
                            &problem);
}

std::string WithTilde(const std::string& path) {
  const std::string home = Environment("HOME");
  if (home.size() > 1 && path.rfind(home + "/", 0) == 0) {
    return "~" + path.substr(home.size());
  }
  return path;
}

}  // namespace velokin
