// Entry point: the real machine is the SDL host, or with --terminal the
// terminal host, set up from the command line.
#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "codec/outside_text.h"
#include "driver/program.h"
#include "greeting/greeting_file.h"
#include "greeting/greeting_link.h"
#include "platform/desktop/alarm_line.h"
#include "platform/desktop/break_watchdog.h"
#include "platform/desktop/command_line.h"
#include "platform/desktop/link_qr_file.h"
#include "platform/desktop/terminal_console.h"
#include "platform/run_error.h"
#include "platform/sdl/quiet_alsa.h"
#include "platform/sdl/sdl_host.h"
#include "platform/signal_guard.h"
#include "platform/terminal/terminal_host.h"

namespace {

constexpr int StdoutFd = 1;
constexpr int FailureExitCode = 1;
constexpr std::chrono::milliseconds GreetingWaitBeforeWord{2000};

// --help, --version and --link: a text nobody got is no success.
int Print(const std::string& text) {
  if (velokin::WriteAll(StdoutFd, text)) {
    return 0;
  }
  std::fprintf(stderr, "velokin: cannot write to standard output: %s\n", std::strerror(errno));
  return FailureExitCode;
}

// The loader runs the executable's pre-initialisers before any library's
// own initialisers, which take several milliseconds: a Ctrl-C or SIGTERM
// from then until the guard is in place waits for it.
void HoldSignals(int, char**, char**) { velokin::SignalGuard::HoldUntilGuarded(); }
__attribute__((section(".preinit_array"), used)) void (*const holdSignalsEarly)(int, char**, char**) = HoldSignals;

// The terminal host plays its tune through SDL's audio alone, with the
// signals left to the guard and ALSA's diagnostics kept off the terminal.
std::unique_ptr<velokin::Platform> CreateTerminalHostWithSound(const velokin::HostOptions& options,
                                                               std::string& error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  velokin::QuietAlsa();
  return velokin::CreateTerminalHost(options, error);
}

// A FIFO with no writer or a terminal waits for its text as long as it
// takes; after a while one line says what the program waits for. A Ctrl+C
// that ends the wait is the break, not a refusal.
std::optional<velokin::ReadGreeting> ReadGreetingFile(const std::string& path) {
  const velokin::AlarmLine waiting(
      GreetingWaitBeforeWord,
      "velokin: waiting for " + velokin::OutsideText(path) + " to give the greeting (Ctrl+C ends the wait)\n",
      velokin::AlarmLine::Then::WaitOn);
  return velokin::LoadGreetingOrRefuse("velokin", path, &velokin::SignalGuard::BreakRaised);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: a Ctrl-C or SIGTERM at any moment from here on,
  // to the process's very end, is the Ctrl-Break.
  velokin::SignalGuard::GuardForTheProcess();
  const velokin::CommandLine command = velokin::ParseCommandLine(argc, argv);
  switch (command.action) {
    case velokin::CommandLine::Action::Help: return Print(velokin::UsageText());
    case velokin::CommandLine::Action::Version: return Print(velokin::VersionText());
    case velokin::CommandLine::Action::Refuse:
      std::fprintf(stderr, "velokin: %s\n", command.error.c_str());
      return velokin::UsageExitCode;
    case velokin::CommandLine::Action::Run: break;
  }
  // From here on a file or a display may hold the main thread: the watchdog
  // ends the program if it cannot react to the break. Without it that
  // promise would not hold, and a machine that has no thread for it has
  // none for the sound either: one line, and no start.
  std::string error;
  const bool inTerminal = command.options.terminal;
  if (!velokin::StartBreakWatchdog(inTerminal ? velokin::WakeTerminalHost : velokin::WakeHost,
                                   inTerminal ? velokin::EndStalledTerminalHost : velokin::EndStalledHost, error)) {
    std::fprintf(stderr, "velokin: %s\n", error.c_str());
    return FailureExitCode;
  }
  // A greeting is read before any window opens: a refused one starts nothing.
  velokin::IntroWords words;
  if (const std::optional<std::string>& link = command.options.openLink) {
    velokin::ReadGreeting greeting = velokin::OpenGreetingLink(*link);
    if (!greeting.words) {
      std::fputs(velokin::RefusalReport("velokin", greeting.error).c_str(), stderr);
      return velokin::GreetingRefusedExitCode;
    }
    words = std::move(*greeting.words);
  }
  if (!command.options.greetingFile.empty()) {
    std::optional<velokin::ReadGreeting> greeting = ReadGreetingFile(command.options.greetingFile);
    if (velokin::SignalGuard::BreakRaised()) {
      return velokin::CtrlBreakExitCode;
    }
    if (!greeting) {
      return velokin::GreetingRefusedExitCode;
    }
    const std::optional<std::string>& base = command.options.linkBase;
    if (base || !command.options.qrFile.empty()) {
      const std::string link =
          velokin::MakeGreetingLink(greeting->text, base && !base->empty() ? *base : velokin::DefaultLinkBase());
      if (!command.options.qrFile.empty()) {
        const std::string error = velokin::WriteLinkQr(link, command.options.qrFile);
        if (!error.empty()) {
          std::fprintf(stderr, "velokin: %s\n", error.c_str());
          return FailureExitCode;
        }
      }
      return base ? Print(link + "\n") : 0;
    }
    words = std::move(*greeting->words);
  }
  std::unique_ptr<velokin::Platform> host;
  try {
    if (!velokin::SignalGuard::BreakRaised()) {
      host = inTerminal ? CreateTerminalHostWithSound(command.options, error)
                        : velokin::CreateSdlHost(command.options, error);
    }
  } catch (const std::bad_alloc&) {
    error = "not enough memory to set up the window and the sound";
  }
  if (velokin::SignalGuard::BreakRaised()) {
    return velokin::CtrlBreakExitCode;
  }
  if (!host) {
    std::fprintf(stderr, "velokin: %s\n", error.c_str());
    return FailureExitCode;
  }
  return velokin::RunProgram(*host, words);
}
