// Console text for the terminal the program was started from: code page 437
// in the character set of the terminal's locale, the attribute's foreground
// as an ANSI colour. The background is never set, so the terminal's own
// shows through, as the attribute at start-up would have given it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/desktop/console_charset.h"

namespace velokin {

struct ConsoleStyle {
  bool terminal;        // control sequences only go to a terminal, never to a pipe
  std::string codeset;  // the locale's character set, as LocaleCodeset names it
  bool colours = true;  // and colour sequences only where colours are wanted
};

// The style for standard output: a terminal only when it is one and TERM
// does not call it "dumb" (one that acts on no sequence), colours unless
// NO_COLOR is set to something. term and noColor are the variables' values,
// null when unset.
ConsoleStyle ConsoleStyleFor(bool isTerminal, const char* term, const char* noColor, std::string codeset);

// "\x1b[30m".."\x1b[37m" for the eight dark CGA colours, 90..97 for the
// bright ones.
std::string_view AnsiForeground(uint8_t colour);

class ConsoleFormatter {
 public:
  explicit ConsoleFormatter(const ConsoleStyle& style)
      : terminal_(style.terminal),
        colours_(style.terminal && style.colours),
        codeset_(style.codeset),
        glyphs_(ConsoleGlyphsFor(style.codeset)) {}

  // The codes the text from here on is in (code page 437 until then).
  void SetCodePage(const CodePage& page) { glyphs_ = ConsoleGlyphsFor(codeset_, page); }

  // The bytes to write for text at an attribute: a colour change when the
  // foreground differs from the one in effect, then the characters as
  // ConsoleGlyphsFor gives them. What is no terminal (a file, a pipe) gets
  // the lines as text files have them: "\n" ends a line, "\r" is dropped,
  // and blanks are held back until something follows them on their line.
  std::string Format(std::string_view cp437, uint8_t attribute);

  // Back to the terminal's own colours; empty when none were changed.
  std::string ResetColours();

  // Text mode: standard colours, screen cleared, cursor home.
  std::string ClearScreen();

 private:
  bool terminal_;
  bool colours_;
  std::string codeset_;
  ConsoleGlyphs glyphs_;
  int foreground_ = -1;     // colour in effect, -1 = the terminal's own
  std::string heldBlanks_;  // the blanks written since the last glyph, off a terminal
};

}  // namespace velokin
