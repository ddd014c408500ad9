/*
 * Finds the pictures folder from the user's settings file, then from the environment variable,
 * with "" standing for no usable answer at each step. PicturesFolderFrom works only on the values
 * passed to it and that file; ScreenshotFolder feeds it the environment and checks that the result
 * is a folder.
 */
#include "platform/desktop/pictures_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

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
  // The name must end after $HOME, so "$HOMEWORK/a" is not expanded. With home "/home/ann",
  // "$HOME/Pictures" becomes "/home/ann/Pictures".
  if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
    return home.empty() ? "" : home + value.substr(5);
  }
  return !value.empty() && value[0] == '/' ? value : "";
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string PicturesFolderFrom(const std::string& home, const std::string& configHome,
                               const std::string& picturesVariable) {
  const std::string config = !configHome.empty() ? configHome : home.empty() ? "" : home + "/.config";
  std::string found;
  if (!config.empty()) {
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
      if (line.rfind(PicturesKey, 0) == 0) {
        // A later assignment replaces an earlier one, as in a shell, even when its value is
        // unusable and leaves found empty.
        found = Expanded(line.substr(std::char_traits<char>::length(PicturesKey)), home);
      }
    }
  }
  return !found.empty() ? found : Expanded(picturesVariable, home);
}

std::string ScreenshotFolder() {
  const std::string folder =
      PicturesFolderFrom(Environment("HOME"), Environment("XDG_CONFIG_HOME"), Environment("XDG_PICTURES_DIR"));
  return !folder.empty() && IsFolder(folder) ? folder : "";
}

std::string WithTilde(const std::string& path) {
  const std::string home = Environment("HOME");
  // The length test rules out an empty home, which would otherwise match every absolute path, and
  // "/". The added slash keeps "/home/annex" from matching "/home/ann".
  if (home.size() > 1 && path.rfind(home + "/", 0) == 0) {
    return "~" + path.substr(home.size());
  }
  return path;
}

}  // namespace velokin
