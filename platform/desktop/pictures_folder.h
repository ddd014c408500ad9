// Where screenshots go: the user's pictures folder as xdg-user-dir finds it
// (XDG_PICTURES_DIR in user-dirs.dirs, else in the environment), or, when
// there is none or it does not exist, the current folder.
#pragma once

#include <string>

namespace velokin {

// The folder named by the settings, without checking that it exists; ""
// when they name none. home and configHome come from $HOME and
// $XDG_CONFIG_HOME (either may be empty), picturesVariable from
// $XDG_PICTURES_DIR.
std::string PicturesFolderFrom(const std::string& home, const std::string& configHome,
                               const std::string& picturesVariable);

// The folder screenshots go to, from this process's environment; "" for
// the current folder.
std::string ScreenshotFolder();

// path with the home folder at its start written as "~", for a short note.
std::string WithTilde(const std::string& path);

}  // namespace velokin
