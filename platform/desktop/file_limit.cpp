/*
 * Finds out by trying: duplicates descriptor 2 up to three times, closes the copies, and reports
 * the soft limit only if a try failed with EMFILE.
 */
#include "platform/desktop/file_limit.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace velokin {

namespace {

// The display's question, SDL's connection and what SDL opens beside it.
constexpr int RoomNeeded = 3;

}  // namespace

std::optional<std::string> FewFilesLeft() {
  int opened[RoomNeeded];
  int count = 0;
  bool full = false;
  for (; count < RoomNeeded; ++count) {
    opened[count] = ::fcntl(2, F_DUPFD_CLOEXEC, 0);
    if (opened[count] < 0) {
      full = errno == EMFILE;
      break;
    }
  }
  // count is the number of tries that succeeded: with one slot left, only opened[0] is closed.
  for (int i = 0; i < count; ++i) {
    ::close(opened[i]);
  }
  rlimit limit{};
  if (!full || ::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
    return std::nullopt;
  }
  return "only " + std::to_string(limit.rlim_cur) + " files may be open at once (ulimit -n)";
}

}  // namespace velokin
