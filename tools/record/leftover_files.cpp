/*
 * Names a recording's hidden files, locks the main one and sweeps up those of finished runs.
 * RemoveDeadRecordings matches each folder entry against RecordingName, maps it through
 * LockedNameOf to the file that carries the lock, and deletes it once RunIsOver finds that lock
 * free. The exclusive flock taken by HoldRecordingLock makes the shared, non-blocking attempt in
 * RunIsOver fail while a run lives.
 */
#include "tools/record/leftover_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <regex>

namespace velokin {

namespace {

constexpr const char* Marker = ".velokin-record.";
constexpr const char* Suffix = ".part";
constexpr const char* StatsSuffixes[] = {"", ".temp", ".mbtree", ".mbtree.temp"};

const std::regex& RecordingName() {
  // Group 1 is the hidden file without a statistics ending:
  // ".a.mp4.velokin-record.Ab12Cd.part.pass.mbtree" yields ".a.mp4.velokin-record.Ab12Cd.part".
  static const std::regex form(R"((\..+\.velokin-record\.[A-Za-z0-9]{6}\.part)(\.pass(\.mbtree)?(\.temp)?)?)");
  return form;
}

// Whether the run of the hidden file name in dir is over: nobody holds its
// lock, or it is gone. One that cannot be opened is left alone.
bool RunIsOver(int dir, const std::string& name) {
  const int fd = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOENT counts as over, so statistics can still go when their hidden file was removed before
    // them, perhaps earlier in the same sweep.
    return errno == ENOENT;
  }
  const bool free = flock(fd, LOCK_SH | LOCK_NB) == 0;
  close(fd);
  return free;
}

}  // namespace

std::string TemporaryNamePattern(const std::string& name) { return "." + name + Marker + "XXXXXX" + Suffix; }

bool IsRecordingName(const std::string& entry) { return std::regex_match(entry, RecordingName()); }

std::string LockedNameOf(const std::string& entry) {
  std::smatch m;
  return std::regex_match(entry, m, RecordingName()) ? m[1].str() : std::string();
}

std::string StatsPathFor(const std::string& temporaryPath) { return temporaryPath + ".pass"; }

std::vector<std::string> StatsFilesFor(const std::string& temporaryPath) {
  std::vector<std::string> files;
  for (const char* suffix : StatsSuffixes) {
    files.push_back(StatsPathFor(temporaryPath) + suffix);
  }
  return files;
}

bool HoldRecordingLock(int fd) {
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> RemoveDeadRecordings(const std::string& folder) {
  std::vector<std::string> removed;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    return removed;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat info {};
    if (!IsRecordingName(name) || fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != geteuid() || !RunIsOver(dirfd(dir), LockedNameOf(name))) {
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
