/*
 * Builds the names of a recording's hidden files and recognises them again in a folder.
 * RemoveDeadRecordings parses each entry with WriterOfTemporaryName, which returns the process
 * number held in the name, and deletes the entry once that process is gone. The form built by
 * TemporaryNamePattern and the regular expression that reads it back must change together.
 */
#include "tools/record/leftover_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <regex>

namespace velokin {

namespace {

constexpr const char* Marker = ".velokin-";
constexpr const char* StatsSuffixes[] = {"", ".temp", ".mbtree", ".mbtree.temp"};

// Only ESRCH proves the process gone: EPERM means that it runs under another user, and a number
// since reused merely keeps the file longer.
bool RunIsOver(pid_t pid) { return pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string TemporaryNamePattern(const std::string& name, pid_t pid) {
  return "." + name + Marker + std::to_string(pid) + "-XXXXXX";
}

std::optional<pid_t> WriterOfTemporaryName(const std::string& entry) {
  static const std::regex form(R"(\..+\.velokin-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}(\.pass(\.mbtree)?(\.temp)?)?)");
  std::smatch m;
  if (!std::regex_match(entry, m, form)) {
    return std::nullopt;
  }
  const long long pid = std::stoll(m[1].str());
  // Ten digits reach 9999999999, which fits a long long but not a 32-bit pid_t.
  if (pid > 0x7FFFFFFF) {
    return std::nullopt;
  }
  return static_cast<pid_t>(pid);
}

std::string StatsPathFor(const std::string& temporaryPath) { return temporaryPath + ".pass"; }

std::vector<std::string> StatsFilesFor(const std::string& temporaryPath) {
  std::vector<std::string> files;
  for (const char* suffix : StatsSuffixes) {
    files.push_back(StatsPathFor(temporaryPath) + suffix);
  }
  return files;
}

std::vector<std::string> RemoveDeadRecordings(const std::string& folder) {
  std::vector<std::string> removed;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    return removed;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const std::optional<pid_t> writer = WriterOfTemporaryName(name);
    struct stat info {};
    // A symbolic link is judged as itself, so it is no regular file and stays.
    if (!writer || fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != geteuid() || !RunIsOver(*writer)) {
      continue;
    }
    if (unlinkat(dirfd(dir), name.c_str(), 0) == 0) {
      removed.push_back(name);
    }
  }
  closedir(dir);
  return removed;
}

}  // namespace velokin
