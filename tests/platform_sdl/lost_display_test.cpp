// The host on a private X server that goes away under it: the exit hooks
// run, one line says so, and the exit code is 1, where Xlib alone would
// have exited with its own report and no hooks.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_host.h"
#include "tests/support/child_wait.h"

namespace velokin {
namespace {

// Starts a private Xvfb, forks a child that opens the host's window on it, stops the server and
// checks how the child ends. The child reports over two pipes: one carries "window up" and later
// the exit hook's line, the other its standard error. The parent must read "window up" before it
// stops the server, so that the connection breaks under a window already set up. WaitMs, in
// milliseconds, bounds the waits for lines and for child processes.
constexpr int WaitMs = 20000;

// Reads from fd until the text holds a line end or WaitMs pass.
std::string ReadLine(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    // Polling in slices of 100 ms lets the loop look at its deadline again; a slice with nothing
    // to read gives 0.
    if (::poll(&ready, 1, 100) == 1) {
      char chunk[256];
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      // End of file or an error ends the wait early, and the text so far is returned without a
      // line end.
      if (got <= 0) {
        break;
      }
      text.append(chunk, static_cast<size_t>(got));
    }
  }
  return text;
}

class XServer {
 public:
  // Given -displayfd, Xvfb picks a free display itself and writes its number and a line end once
  // it takes connections. If it cannot be run, the child exits, the pipe reaches its end and name_
  // stays empty.
  XServer() {
    int display[2];
    if (::pipe(display) != 0) {
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(display[0]);
      const std::string fd = std::to_string(display[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(display[1]);
    const std::string number = ReadLine(display[0]);
    ::close(display[0]);
    if (!number.empty() && number.back() == '\n') {
      // "99\n" becomes ":99".
      name_ = ":" + number.substr(0, number.size() - 1);
    }
  }
  ~XServer() { Stop(); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Name() const { return name_; }
  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      WaitForChild(pid_, std::chrono::milliseconds(WaitMs));
      // Makes a second call, such as the destructor's after the test's own, do nothing.
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

TEST(LostDisplay, TheXServerGoingAwayEndsThroughTheHooks) {
  XServer server;
  if (server.Name().empty()) {
    GTEST_SKIP() << "no Xvfb to run an X server (scripts/setup.sh test installs it)";
  }
  int hooks[2];
  int errors[2];
  ASSERT_EQ(::pipe(hooks), 0);
  ASSERT_EQ(::pipe(errors), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit only, so its copy of server is never destroyed and cannot
  // signal the X server.
  if (child == 0) {
    ::dup2(errors[1], 2);
    setenv("DISPLAY", server.Name().c_str(), 1);
    // An inherited driver such as "dummy" would open no X connection to lose.
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<Platform> host = CreateSdlHost(HostOptions{}, error);
    if (!host) {
      ::_exit(100);
    }
    const int hookFd = hooks[1];
    host->AddExitHook([hookFd] { (void)!::write(hookFd, "hooks ran\n", 10); });
    host->SetVideoMode(GraphicsMode);
    (void)!::write(hookFd, "window up\n", 10);
    try {
      for (;;) {
        host->Idle();
      }
    } catch (const ProgramExit& end) {
      ::_exit(200 + end.code);  // not the way this end should take
    }
  }
  ::close(hooks[1]);
  ::close(errors[1]);
  ASSERT_EQ(ReadLine(hooks[0]), "window up\n");
  server.Stop();
  // 1 can be told from the child's own codes: 100 for no host, 127 for no Xvfb, 200 and up for a
  // ProgramExit.
  EXPECT_EQ(WaitForChild(child, std::chrono::milliseconds(WaitMs)), 1);
  EXPECT_EQ(ReadLine(hooks[0]), "hooks ran\n");
  EXPECT_EQ(ReadLine(errors[0]), "velokin: the connection to the display " + server.Name() + " broke\n");
  ::close(hooks[0]);
  ::close(errors[0]);
}

}  // namespace
}  // namespace velokin
