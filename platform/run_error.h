// The run-time error stop: exit hooks, then "Runtime error NNN at SSSS:OOOO."
// on the error stream, then the error number as the exit code.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace velokin {

// Where a stop was raised: the segment names the module, the offset the site
// within it. The numbers are fixed per site so a report tells where it came
// from; the README lists them.
struct CodePosition {
  uint16_t segment;
  uint16_t offset;
};

constexpr int RunErrorDiskRead = 100;      // a read returned fewer bytes than asked
constexpr int RunErrorDiskWrite = 101;     // a console write failed
constexpr int RunErrorHeapOverflow = 203;  // memory exhausted
constexpr int CtrlBreakExitCode = 255;

std::string FormatRunErrorReport(int number, CodePosition where);

[[noreturn]] void RunError(Platform& platform, int number, CodePosition where);

}  // namespace velokin
