// Where screenshots go: the user's pictures folder as xdg-user-dir finds it
// (XDG_PICTURES_DIR in user-dirs.dirs, else in the environment), or, when
// there is none or it cannot be written, the current folder.
//
// user-dirs.dirs is anybody's file: only a regular file of at most
// MaxUserDirsBytes is read, opened without waiting (a FIFO there would
// hold the intro) and read no further than that.
#pragma once

#include <cstddef>
#include <string>

namespace velokin {

constexpr size_t MaxUserDirsBytes = 16384;  // the file xdg-user-dirs writes is under 1 kB

// The folder named by the settings, without checking that it exists; ""
// when they name none. home and configHome come from $HOME and
// $XDG_CONFIG_HOME (either may be empty), picturesVariable from
// $XDG_PICTURES_DIR. A user-dirs.dirs that is there but not read leaves
// the reason in problem, if given.
std::string PicturesFolderFrom(const std::string& home, const std::string& configHome,
                               const std::string& picturesVariable, std::string* problem = nullptr);

// The pictures folder from this process's environment ("" for none), with
// why the settings could not be read in problem.
std::string PicturesFolder(std::string& problem);

// path with the home folder at its start written as "~", for a short note.
std::string WithTilde(const std::string& path);

}  // namespace velokin
