/*
 * Turns the screen into PNG bytes and stores them under a name made from the local time.
 * SaveScreenshot makes one attempt at one folder and reports failure as an empty path plus a
 * reason. SaveScreenshotWithNote calls it for the pictures folder, then for the current one, and
 * folds both outcomes into a single note.
 */
#include "platform/desktop/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/terminal_console.h"
#include "platform/picture/picture_rgb.h"
#include "platform/picture/png_writer.h"

namespace velokin {

namespace {
constexpr int NameAttempts = 100;  // several shots within one second
}  // namespace

std::vector<uint8_t> ScreenshotPng(const Screen& screen, const std::array<uint8_t, 768>& levels) {
  return EncodePng(ScreenshotWidth, ScreenshotHeight, PictureRgb(screen, levels, ScreenshotWidth, ScreenshotHeight));
}

std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second) {
  char name[64];
  std::snprintf(name, sizeof name, "velokin-%04d-%02d-%02d-%02d-%02d-%02d.png", year, month, day, hour, minute, second);
  return name;
}

std::string SaveScreenshot(const std::string& folder, const std::vector<uint8_t>& png, std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so December 2026 arrives as 126 and 11.
  const std::string stem =
      ScreenshotName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  const std::string prefix = folder.empty() ? "" : folder + "/";
  for (int attempt = 1; attempt <= NameAttempts; ++attempt) {
    std::string path = prefix + stem;
    if (attempt > 1) {
      // Goes in before the four characters of ".png": the second attempt becomes
      // velokin-2026-12-24-18-30-05-2.png.
      path.insert(path.size() - 4, "-" + std::to_string(attempt));
    }
    // O_EXCL makes the check for an existing file and the creation one step, so a shot saved at
    // the same moment by another process is not overwritten; EEXIST just moves on to the next
    // number.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
      continue;
    }
    if (fd < 0) {
      error = std::strerror(errno);
      return "";
    }
    const bool written = WriteAll(fd, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    // close may change errno, so the write's reason is kept before it. A failure of either removes
    // the partial file.
    const int savedErrno = errno;
    if (::close(fd) != 0 || !written) {
      error = std::strerror(written ? errno : savedErrno);
      ::unlink(path.c_str());
      return "";
    }
    return path;
  }
  error = "too many screenshots in one second";
  return "";
}

// Why a file could not be made in folder, given the error of the attempt.
std::string FolderProblem(const std::string& folder, const std::string& error) {
  struct stat info {};
  const std::string name = WithTilde(folder);
  if (::stat(folder.c_str(), &info) != 0) {
    return name + " does not exist";
  }
  if (!S_ISDIR(info.st_mode)) {
    return name + " is not a folder";
  }
  // A folder with no room for files of ours (/proc) says "no such file".
  return name + (error == std::strerror(ENOENT) ? " takes no new files" : " cannot be written: " + error);
}

// The current folder only stands in for a pictures folder that did not
// take the file; the note says what was wrong with it.
std::string SaveScreenshotWithNote(const std::vector<uint8_t>& png) {
  std::string problem;
  const std::string pictures = PicturesFolder(problem);
  std::string error;
  std::string path;
  // To SaveScreenshot an empty folder means the current one, so this try is skipped without a
  // pictures folder.
  if (!pictures.empty()) {
    path = SaveScreenshot(pictures, png, error);
    if (path.empty()) {
      problem = FolderProblem(pictures, error);
    }
  }
  if (path.empty()) {
    // A failure here replaces error with the current folder's reason, while problem still holds
    // the pictures folder's; the message below can then name both.
    path = SaveScreenshot("", png, error);
  }
  if (path.empty()) {
    return "screenshot not saved: " + (problem.empty() ? "" : problem + "; ") + "the current folder: " + error;
  }
  return "saved " + WithTilde(path) + (problem.empty() ? "" : " (" + problem + ")");
}

}  // namespace velokin
