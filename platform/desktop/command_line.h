// The command line: a small table of options, each with its help line.
#pragma once

#include <string>

#include "platform/desktop/host_options.h"

namespace velokin {

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  HostOptions options;
  std::string error;  // for Refuse: one line, without the program name
};

constexpr int UsageExitCode = 2;

CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help and --version print, each ending in a line end.
std::string UsageText();
std::string VersionText();

}  // namespace velokin
