// Entry point: the real machine is the SDL host, set up from the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "driver/program.h"
#include "greeting/greeting_file.h"
#include "greeting/greeting_link.h"
#include "platform/desktop/break_watchdog.h"
#include "platform/desktop/command_line.h"
#include "platform/desktop/terminal_console.h"
#include "platform/run_error.h"
#include "platform/sdl/sdl_host.h"
#include "platform/signal_guard.h"

namespace {

constexpr int StdoutFd = 1;
constexpr int FailureExitCode = 1;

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

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: a Ctrl-C or SIGTERM at any moment from here on is
  // the Ctrl-Break, and the watchdog ends the program if it cannot react.
  const velokin::SignalGuard signals;
  velokin::StartBreakWatchdog(velokin::WakeHost, velokin::EndStalledHost);
  const velokin::CommandLine command = velokin::ParseCommandLine(argc, argv);
  switch (command.action) {
    case velokin::CommandLine::Action::Help:
      return Print(velokin::UsageText());
    case velokin::CommandLine::Action::Version:
      return Print(velokin::VersionText());
    case velokin::CommandLine::Action::Refuse:
      std::fprintf(stderr, "velokin: %s\n", command.error.c_str());
      return velokin::UsageExitCode;
    case velokin::CommandLine::Action::Run:
      break;
  }
  // A greeting is read before any window opens: a refused one starts nothing.
  velokin::IntroWords words;
  if (!command.options.greetingFile.empty()) {
    velokin::ReadGreeting greeting = velokin::LoadGreetingFile(command.options.greetingFile);
    if (!greeting.words) {
      std::fputs(velokin::RefusalReport("velokin", greeting.error).c_str(), stderr);
      return velokin::GreetingRefusedExitCode;
    }
    if (const std::optional<std::string>& base = command.options.linkBase) {
      const std::string link = velokin::MakeGreetingLink(greeting.text, base->empty() ? velokin::DefaultLinkBase() : *base);
      return Print(link + "\n");
    }
    words = std::move(*greeting.words);
  }
  std::string error;
  std::unique_ptr<velokin::Platform> host;
  try {
    if (!velokin::SignalGuard::BreakRaised()) {
      host = velokin::CreateSdlHost(command.options, error);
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
