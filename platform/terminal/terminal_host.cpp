#include "platform/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>

#include "platform/desktop/console_charset.h"
#include "platform/desktop/console_format.h"
#include "platform/desktop/data_search.h"
#include "platform/desktop/end_report.h"
#include "platform/desktop/terminal_console.h"
#include "platform/local_time.h"
#include "platform/picture/dac_colours.h"
#include "platform/run_error.h"
#include "platform/services/dos_services.h"
#include "platform/signal_guard.h"
#include "platform/terminal/cell_picture.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/tune/host_tune_player.h"

namespace velokin {

namespace {

constexpr int StdinFd = 0;
constexpr int StdoutFd = 1;
constexpr uint8_t HostStartupAttribute = 0x07;  // light grey on black
constexpr size_t ReadChunk = 256;
// The alternate screen keeps the shell's lines as they were; the cursor
// hides while the picture stands.
constexpr const char* EnterPictureScreen = "\x1b[?1049h\x1b[?25l";
constexpr const char* LeavePictureScreen = "\x1b[0m\x1b[?25h\x1b[?1049l";

// The terminal's modes at the start, for every way back: the host's end,
// and the watchdog's, which cannot wait for the host.
struct termios startModes {};
std::atomic<bool> modesChanged{false};
// Wakes the wait at a break: the watchdog writes a byte.
int wakeFds[2] = {-1, -1};

void RestoreTerminal() {
  if (modesChanged.exchange(false)) {
    WriteAll(StdoutFd, LeavePictureScreen);
    ::tcsetattr(StdinFd, TCSAFLUSH, &startModes);
  }
}

// Keys one at a time as typed, no echo; Ctrl-C still a signal (the break),
// but Ctrl-S and Ctrl-Q are keys rather than flow control, and Ctrl-Z types
// nothing: a program stopped with the picture on the screen would leave the
// shell behind it in the picture's modes.
void EnterKeyModes() {
  struct termios modes = startModes;
  modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  modes.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR));
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  ::tcsetattr(StdinFd, TCSAFLUSH, &modes);
  modesChanged = true;
  WriteAll(StdoutFd, EnterPictureScreen);
}

std::optional<std::pair<int, int>> TerminalSize() {
  struct winsize size {};
  if (::ioctl(StdoutFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return std::nullopt;
  }
  return std::make_pair(static_cast<int>(size.ws_col), static_cast<int>(size.ws_row));
}

class TerminalHost final : public DosServices {
 public:
  TerminalHost(const HostOptions& options, const std::string& codeset)
      : DosServices(LocalNsSinceMidnight(), &SignalGuard::BreakRaised),
        halfBlocks_(CodesetHas(codeset, U'\u2580')),
        console_(StdoutFd, ConsoleStyleFor(true, std::getenv("TERM"), std::getenv("NO_COLOR"), codeset)),
        search_(options.dataFolder.empty() ? DefaultDataFolders() : std::vector<std::string>{options.dataFolder}) {
    UseTunePlayer(MakeHostTunePlayer(*this, options.mute));
  }

  ~TerminalHost() override {
    EndTunePlayer();
    RestoreTerminal();
    console_.ResetColours();
  }

  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  void SetVideoMode(uint8_t mode) override {
    if (mode == GraphicsMode) {
      screen_.fill(0);
      EnterKeyModes();
      picture_.reset();
    } else if (mode == TextMode) {
      RestoreTerminal();
      console_.ClearScreen();
    }
  }

  // Draws what changed once a tick, then waits for a key or the next tick.
  void Idle() override {
    EndAtBreak();
    if (modesChanged) {
      Present();
    }
    const int waitMs = static_cast<int>((clock_.NsUntilNextTick() + 999999u) / 1000000u);
    struct pollfd waits[2] = {{StdinFd, POLLIN, 0}, {wakeFds[0], POLLIN, 0}};
    if (::poll(waits, wakeFds[0] >= 0 ? 2 : 1, waitMs) > 0) {
      if ((waits[1].revents & POLLIN) != 0) {
        char drained[16];
        [[maybe_unused]] const ssize_t got = ::read(wakeFds[0], drained, sizeof drained);
      }
      TakeKeys();
    }
    EndAtBreak();
  }

  uint8_t StartupTextAttribute() override { return HostStartupAttribute; }
  bool WriteConsole(std::string_view cp437, uint8_t attribute) override { return console_.Write(cp437, attribute); }
  void SetConsoleCodePage(std::shared_ptr<const CodePage> page) override { console_.SetCodePage(*page); }
  TimeOfDay GetTimeOfDay() override { return TimeOfDayFromNs(LocalNsSinceMidnight()); }
  int OpenFile(const std::string& name, FileHandle& handle) override {
    return EndAtOutsideBreak(search_.Open(Files(), name, handle));
  }

 protected:
  void PollInput() override { TakeKeys(); }

  // The terminal is itself again before the sound stops and the report is
  // written, whatever the end.
  void BeforeExitHooks(int /*code*/, std::string_view /*report*/) override { RestoreTerminal(); }

  void Report(int /*code*/, std::string_view report) override { ReportEnd(report, search_, console_); }

 private:
  void Present() {
    const std::optional<std::pair<int, int>> size = TerminalSize();
    if (!size) {
      return;
    }
    bool whole = false;
    if (!picture_ || size != shownSize_) {
      picture_.emplace(FitPicture(size->first, size->second, halfBlocks_));
      shownSize_ = size;
      whole = true;
    }
    const uint32_t tick = clock_.Tick();
    const bool coloursChanged = colours_.Update(dac_);
    if (!whole && !coloursChanged && presentedTick_ == tick) {
      return;
    }
    presentedTick_ = tick;
    const std::string frame = picture_->Update(screen_, colours_.Table(), whole);
    if (!frame.empty()) {
      WriteAll(StdoutFd, frame);
    }
  }

  void TakeKeys() {
    char bytes[ReadChunk];
    for (;;) {
      struct pollfd ready = {StdinFd, POLLIN, 0};
      if (::poll(&ready, 1, 0) <= 0 || (ready.revents & POLLIN) == 0) {
        return;
      }
      const ssize_t got = ::read(StdinFd, bytes, sizeof bytes);
      if (got <= 0) {
        return;
      }
      for (const KeyAction& key : keys_.Read(std::string_view(bytes, static_cast<size_t>(got)))) {
        Keyboard().Put(key);
      }
    }
  }

  DacColours colours_;
  bool halfBlocks_;
  std::optional<CellPicture> picture_;
  std::optional<std::pair<int, int>> shownSize_;
  std::optional<uint32_t> presentedTick_;
  TerminalKeys keys_;
  TerminalConsole console_;
  DataSearch search_;
};

}  // namespace

std::unique_ptr<Platform> CreateTerminalHost(const HostOptions& options, std::string& error) {
  if (::isatty(StdinFd) != 1 || ::isatty(StdoutFd) != 1 || ::tcgetattr(StdinFd, &startModes) != 0) {
    error = "--terminal needs a terminal on standard input and output";
    return nullptr;
  }
  if (wakeFds[0] < 0 && ::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakeFds[0] = wakeFds[1] = -1;
  }
  return std::make_unique<TerminalHost>(options, LocaleCodeset());
}

void WakeTerminalHost() {
  if (wakeFds[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t put = ::write(wakeFds[1], &byte, 1);
  }
}

void EndStalledTerminalHost() {
  RestoreTerminal();
  std::_Exit(CtrlBreakExitCode);
}

}  // namespace velokin
