#include "platform/desktop/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace velokin {

void KeepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) {
      continue;
    }
    // open gives the lowest free number, which is fd itself.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != -1 && opened != fd) {
      ::close(opened);
    }
  }
}

}  // namespace velokin
