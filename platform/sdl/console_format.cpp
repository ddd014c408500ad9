/*
 * Builds the byte strings for console output and leaves the writing to the caller.
 * ConsoleFormatter remembers the foreground last sent, so Format emits a colour only on a change
 * and ResetColours emits nothing when none is in effect.
 */
#include "platform/sdl/console_format.h"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstring>

#include "platform/sdl/cp437.h"

namespace velokin {

namespace {

// CGA colour order (blue first) to ANSI order (red first).
constexpr std::array<std::string_view, 16> Foregrounds = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m",
};

constexpr std::string_view ResetSequence = "\x1b[0m";
constexpr std::string_view ClearSequence = "\x1b[2J\x1b[H";

bool StaysControl(uint8_t code) { return code == '\r' || code == '\n' || code == 0x07 || code == 0x08; }

}  // namespace

std::string_view AnsiForeground(uint8_t colour) { return Foregrounds[colour & 0x0Fu]; }

bool LocaleUsesUtf8() {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // Copied because the setlocale calls below may overwrite the string that previous points to.
  const std::string saved = previous != nullptr ? previous : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

std::string ConsoleFormatter::Format(std::string_view cp437, uint8_t attribute) {
  std::string out;
  const int foreground = attribute & 0x0F;
  // The -1 of a fresh or reset formatter matches no colour, so the first text sends one; attribute
  // 0x1E gives foreground 14 and \x1b[93m.
  if (style_.terminal && foreground != foreground_) {
    out += AnsiForeground(static_cast<uint8_t>(foreground));
    foreground_ = foreground;
  }
  if (!style_.utf8) {
    out += cp437;
    return out;
  }
  for (char c : cp437) {
    const auto code = static_cast<uint8_t>(c);
    if (StaysControl(code)) {
      out += c;
    } else {
      AppendUtf8(Cp437ToUnicode(code), out);
    }
  }
  return out;
}

std::string ConsoleFormatter::ResetColours() {
  // Without a terminal foreground_ stays -1, so a pipe gets no sequence here.
  if (foreground_ < 0) {
    return {};
  }
  foreground_ = -1;
  return std::string(ResetSequence);
}

std::string ConsoleFormatter::ClearScreen() {
  if (!style_.terminal) {
    return {};
  }
  // ResetColours also forgets the colour, so the next Format sends it again.
  return ResetColours() + std::string(ClearSequence);
}

}  // namespace velokin
