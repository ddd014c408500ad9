/*
 * Formats an error number and its site as one report line, then passes number and report to
 * Terminate, which ends the program without returning.
 */
#include "platform/run_error.h"

#include <cstdio>

namespace velokin {

std::string FormatRunErrorReport(int number, CodePosition where) {
  char text[48];
  std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\n", number % 1000,
                static_cast<unsigned>(where.segment), static_cast<unsigned>(where.offset));
  return text;
}

void RunError(Platform& platform, int number, CodePosition where) {
  platform.Terminate(number, FormatRunErrorReport(number, where));
}

}  // namespace velokin
