// Entry point: the real machine is the SDL host, set up from the command line.
#include <cstdio>
#include <string>

#include "driver/program.h"
#include "platform/desktop/command_line.h"
#include "platform/sdl/sdl_host.h"

// Help and version text go to standard output with exit code 0, a refused command line to standard
// error with UsageExitCode; all three return before any host is made.
int main(int argc, char** argv) {
  const velokin::CommandLine command = velokin::ParseCommandLine(argc, argv);
  switch (command.action) {
    case velokin::CommandLine::Action::Help:
      std::fputs(velokin::UsageText().c_str(), stdout);
      return 0;
    case velokin::CommandLine::Action::Version:
      std::fputs(velokin::VersionText().c_str(), stdout);
      return 0;
    case velokin::CommandLine::Action::Refuse:
      std::fprintf(stderr, "velokin: %s\n", command.error.c_str());
      return velokin::UsageExitCode;
    case velokin::CommandLine::Action::Run:
      break;
  }
  std::string error;
  std::unique_ptr<velokin::Platform> host = velokin::CreateSdlHost(command.options, error);
  if (!host) {
    std::fprintf(stderr, "velokin: %s\n", error.c_str());
    return 1;
  }
  // The host is only lent: main keeps ownership, and it is destroyed after RunProgram has
  // returned.
  return velokin::RunProgram(*host);
}
