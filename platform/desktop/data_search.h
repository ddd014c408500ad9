// Where the data files are found. The intro opens them by plain name, as
// from the current folder; when the first of them (the picture) is not there,
// the folder of the program and the installed data folder stand in, in that
// order. The folder that has that first file serves every later one, so the
// picture and the tune always come from the same place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/services/posix_files.h"

namespace velokin {

// The current folder (as ""), the program's folder and the installed data
// folder beside it, without repeats.
std::vector<std::string> DefaultDataFolders();

// The folder of the running program, or "" when its path cannot be read.
std::string ProgramFolder();

// The installed data folder, found from the program's folder (so a package
// or a staged tree works wherever its prefix lies), or "" as above.
std::string InstalledDataFolder();

class DataSearch {
 public:
  // "" stands for the current folder: the name is opened as it is.
  explicit DataSearch(std::vector<std::string> folders) : folders_(std::move(folders)) {}

  // Opens name through files, from the chosen folder or, before one is
  // chosen, from the first folder where it exists. A name with a folder in it
  // is opened as it is. When no folder has it, the first folder's error.
  int Open(PosixFiles& files, const std::string& name, FileHandle& handle);

  // The line that tells where the last open looked in vain, or "" when it
  // found its file.
  std::string MissReport() const;

 private:
  std::vector<std::string> folders_;
  std::optional<size_t> chosen_;
  std::string missed_;
};

}  // namespace velokin
