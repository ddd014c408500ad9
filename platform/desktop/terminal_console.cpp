/*
 * Pushes a whole buffer through write(2), advancing by what each call accepted until nothing is
 * left; empty text succeeds without a call.
 */
#include "platform/desktop/terminal_console.h"

#include <unistd.h>

#include <cerrno>

namespace velokin {

bool WriteAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace velokin
