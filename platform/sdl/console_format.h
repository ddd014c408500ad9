// Console text for the terminal the program was started from: code page 437
// as UTF-8 when the terminal's locale wants it, the attribute's foreground
// as an ANSI colour. The background is never set, so the terminal's own
// shows through, as the attribute at start-up would have given it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velokin {

struct ConsoleStyle {
  bool terminal;  // colour sequences only go to a terminal, never to a pipe
  bool utf8;      // the locale's character set is UTF-8
};

// "\x1b[30m".."\x1b[37m" for the eight dark CGA colours, 90..97 for the
// bright ones.
std::string_view AnsiForeground(uint8_t colour);

// True when LC_CTYPE from the environment names UTF-8. The process locale is
// left as it was.
bool LocaleUsesUtf8();

class ConsoleFormatter {
 public:
  explicit ConsoleFormatter(ConsoleStyle style) : style_(style) {}

  // The bytes to write for text at an attribute: a colour change when the
  // foreground differs from the one in effect, then the characters. Carriage
  // return, line feed, bell and backspace stay controls; every other code is
  // its glyph.
  std::string Format(std::string_view cp437, uint8_t attribute);

  // Back to the terminal's own colours; empty when none were changed.
  std::string ResetColours();

  // Text mode: standard colours, screen cleared, cursor home.
  std::string ClearScreen();

 private:
  ConsoleStyle style_;
  int foreground_ = -1;  // colour in effect, -1 = the terminal's own
};

}  // namespace velokin
