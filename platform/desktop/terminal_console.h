// The console: the terminal (or pipe) on standard output, and the error
// stream for reports.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/desktop/console_format.h"

namespace velokin {

// Writes all of text to fd, retrying interrupted and short writes. False
// when the write failed.
bool WriteAll(int fd, std::string_view text);

class TerminalConsole {
 public:
  TerminalConsole(int fd, const ConsoleStyle& style) : fd_(fd), formatter_(style) {}

  bool Write(std::string_view cp437, uint8_t attribute) { return WriteAll(fd_, formatter_.Format(cp437, attribute)); }
  void SetCodePage(const CodePage& page) { formatter_.SetCodePage(page); }
  void ResetColours() { WriteAll(fd_, formatter_.ResetColours()); }
  void ClearScreen() { WriteAll(fd_, formatter_.ClearScreen()); }

 private:
  int fd_;
  ConsoleFormatter formatter_;
};

}  // namespace velokin
