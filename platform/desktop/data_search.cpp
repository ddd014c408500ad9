/*
 * Looks for a file folder by folder and stays with the first folder that gives an answer other
 * than "not there". Open keeps that choice in chosen_ for later names and notes a vain search in
 * missed_, which each call clears first; MissReport therefore speaks of the latest Open only.
 */
#include "platform/desktop/data_search.h"

#include <filesystem>
#include <system_error>

namespace velokin {

namespace {

namespace fs = std::filesystem;

bool NotThere(int error) { return error == DosFileNotFound || error == DosPathNotFound; }

std::string PathIn(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : (fs::path(folder) / name).string();
}

std::string Shown(const std::string& folder) {
  if (!folder.empty()) {
    return folder;
  }
  std::error_code error;
  const fs::path current = fs::current_path(error);
  return error ? "." : current.string();
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  // A folder that cannot be examined compares as different, so DefaultDataFolders keeps it.
  return fs::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, error);
}

}  // namespace

std::string ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::string InstalledDataFolder() {
  const std::string program = ProgramFolder();
  return program.empty() ? program : (fs::path(program) / VELOKIN_DATA_FROM_PROGRAM).lexically_normal().string();
}

std::vector<std::string> DefaultDataFolders() {
  std::vector<std::string> folders{""};
  const std::string program = ProgramFolder();
  if (program.empty()) {
    return folders;
  }
  for (const std::string& candidate : {program, InstalledDataFolder()}) {
    bool repeat = false;
    for (const std::string& folder : folders) {
      repeat = repeat || SameFolder(folder, candidate);
    }
    if (!repeat) {
      folders.push_back(candidate);
    }
  }
  return folders;
}

int DataSearch::Open(PosixFiles& files, const std::string& name, FileHandle& handle) {
  missed_.clear();
  // A name with a slash neither uses nor sets the chosen folder.
  if (name.find('/') != std::string::npos) {
    return files.Open(name, handle);
  }
  if (chosen_) {
    return files.Open(PathIn(folders_[*chosen_], name), handle);
  }
  std::optional<int> first;
  for (size_t i = 0; i < folders_.size(); ++i) {
    const int result = files.Open(PathIn(folders_[i], name), handle);
    // Success settles the folder, but so does any other error: a file that is there and cannot be
    // opened is reported, not passed over for a later folder's copy.
    if (!NotThere(result)) {
      chosen_ = i;
      return result;
    }
    first = first.value_or(result);
  }
  missed_ = name;
  // The fallback serves an empty folder list, where no open was tried.
  return first.value_or(DosFileNotFound);
}

std::string DataSearch::MissReport() const {
  if (missed_.empty()) {
    return "";
  }
  std::string line = "velokin: looked for " + missed_ + " in ";
  for (size_t i = 0; i < folders_.size(); ++i) {
    line += (i == 0 ? "" : ", ") + Shown(folders_[i]);
  }
  return line + "\n";
}

}  // namespace velokin
