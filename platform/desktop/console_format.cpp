/*
 * Turns text and attributes into terminal or file bytes. Two things live on between calls, so text
 * must be formatted in the order it is written: the foreground last sent, which spares repeated
 * sequences and tells ResetColours whether to send one, and the blanks held back off a terminal.
 */
#include "platform/desktop/console_format.h"

#include <array>
#include <utility>

namespace velokin {

namespace {

// CGA colour order (blue first) to ANSI order (red first).
constexpr std::array<std::string_view, 16> Foregrounds = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m",
};

constexpr std::string_view ResetSequence = "\x1b[0m";
constexpr std::string_view ClearSequence = "\x1b[2J\x1b[H";

}  // namespace

std::string_view AnsiForeground(uint8_t colour) { return Foregrounds[colour & 0x0Fu]; }

ConsoleStyle ConsoleStyleFor(bool isTerminal, const char* term, const char* noColor, std::string codeset) {
  const bool dumb = term != nullptr && std::string_view(term) == "dumb";
  // A variable that is set but empty leaves the colours on.
  const bool noColours = noColor != nullptr && *noColor != '\0';
  return ConsoleStyle{isTerminal && !dumb, std::move(codeset), !noColours};
}

std::string ConsoleFormatter::Format(std::string_view cp437, uint8_t attribute) {
  std::string out;
  const int foreground = attribute & 0x0F;
  // After a reset foreground_ is -1, which equals no colour, so the next text sends its own again.
  if (colours_ && foreground != foreground_) {
    out += AnsiForeground(static_cast<uint8_t>(foreground));
    foreground_ = foreground;
  }
  for (char c : cp437) {
    if (terminal_) {
      out += glyphs_[static_cast<uint8_t>(c)];
    } else if (c == '\n') {
      // Blanks before a line end are dropped: "ab  \ncd" becomes "ab\ncd".
      heldBlanks_.clear();
      out += '\n';
    } else if (c == ' ') {
      heldBlanks_ += ' ';
    } else if (c != '\r') {
      out += heldBlanks_;
      heldBlanks_.clear();
      out += glyphs_[static_cast<uint8_t>(c)];
    }
  }
  return out;
}

std::string ConsoleFormatter::ResetColours() {
  if (foreground_ < 0) {
    return {};
  }
  foreground_ = -1;
  return std::string(ResetSequence);
}

std::string ConsoleFormatter::ClearScreen() {
  if (!terminal_) {
    return {};
  }
  return ResetColours() + std::string(ClearSequence);
}

}  // namespace velokin
