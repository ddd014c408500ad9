/*
 * Prints the farewell to the text console, line by line, from a bundle of strings that is either
 * the built-in one or the caller's. A small writer keeps the current attribute between lines,
 * starting from the console's own, so a colour change holds until the next one. The code page has
 * to be chosen before the first line goes out, and a write that fails stops the program with a
 * run-time error.
 */
#include "driver/farewell.h"

#include "platform/run_error.h"

namespace velokin {

namespace {
// Shared by both writes in WriteLine, so a failed text and a failed line end report the same
// position.
constexpr CodePosition ConsoleWriteFailed{0x0003, 0x0010};
}  // namespace

// Full block DBh, lower half DCh, upper half DFh; the logo keeps to columns
// 4..71 and the bar under it runs from column 3 to 72.
// clang-format off
const std::array<std::string_view, 8> FarewellBanner = {
    "   \xDB\xDB    \xDB\xDB  \xDC\xDB\xDB\xDB\xDB\xDB\xDB\xDB  \xDB\xDB        \xDC\xDB\xDB\xDB\xDB\xDB\xDB\xDC  \xDB\xDB   \xDC\xDB\xDF   \xDB\xDB\xDB\xDB\xDB\xDB   \xDB\xDB\xDC   \xDB\xDB  ",
    "   \xDB\xDB    \xDB\xDB  \xDB\xDB        \xDB\xDB        \xDB\xDB    \xDB\xDB  \xDB\xDB  \xDC\xDB\xDF      \xDB\xDB     \xDB\xDB\xDB\xDC  \xDB\xDB  ",
    "   \xDB\xDB    \xDB\xDB  \xDB\xDB\xDB\xDB\xDB\xDB    \xDB\xDB        \xDB\xDB    \xDB\xDB  \xDB\xDB\xDB\xDB\xDB\xDF       \xDB\xDB     \xDB\xDB \xDB\xDC \xDB\xDB  ",
    "   \xDF\xDB\xDB  \xDB\xDB\xDF  \xDB\xDB        \xDB\xDB        \xDB\xDB    \xDB\xDB  \xDB\xDB  \xDF\xDB\xDC      \xDB\xDB     \xDB\xDB  \xDF\xDB\xDB\xDB  ",
    "    \xDF\xDB\xDB\xDB\xDB\xDF   \xDB\xDB        \xDB\xDB        \xDB\xDB    \xDB\xDB  \xDB\xDB   \xDF\xDB\xDC     \xDB\xDB     \xDB\xDB   \xDF\xDB\xDB  ",
    "     \xDF\xDB\xDB\xDF    \xDF\xDB\xDB\xDB\xDB\xDB\xDB\xDB  \xDF\xDB\xDB\xDB\xDB\xDB\xDB\xDB  \xDF\xDB\xDB\xDB\xDB\xDB\xDB\xDF  \xDB\xDB    \xDF\xDB   \xDB\xDB\xDB\xDB\xDB\xDB   \xDB\xDB    \xDB\xDB  ",
    "  \xDB\xDB\xDB\xDB\xDB\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC ",
    "   \xDF\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDF ",
};
// clang-format on

const std::string_view FarewellContact = "     Mail: kaarna@example.org        Web: www.example.org/tinseldrift    ";
const std::string_view FarewellGoodbye = "Thats all folks.... Have a merry x-mas!";
const std::string_view FarewellSignature = "                                                - Kaarna of Tinsel Drift";

namespace {

class FarewellWriter {
 public:
  explicit FarewellWriter(Platform& platform) : platform_(platform), attribute_(platform.StartupTextAttribute()) {}

  // Feeding the attribute back in loses nothing, as the background bits pass through each change:
  // 0x1F becomes 0x1E for yellow, then 0x1C for light red.
  void SetColour(uint8_t colour) { attribute_ = WithForeground(attribute_, colour); }

  void WriteLine(std::string_view text) {
    // The line end is written only if the text went out; a failure of either takes the same error
    // stop.
    if (!platform_.WriteConsole(text, attribute_) || !platform_.WriteConsole("\r\n", attribute_)) {
      RunError(platform_, RunErrorDiskWrite, ConsoleWriteFailed);
    }
  }

  // An absent text gives no line at all, while one that is present but empty still gives a blank
  // line.
  void WriteLineIfAny(const std::optional<std::string>& text) {
    if (text) {
      WriteLine(*text);
    }
  }

 private:
  Platform& platform_;
  uint8_t attribute_;
};

}  // namespace

FarewellText BuiltInFarewell() {
  // The null page makes ShowFarewell skip the code page call. The lines are copied into strings
  // the result owns.
  return {std::vector<std::string>(FarewellBanner.begin(), FarewellBanner.end()), std::string(FarewellContact),
          std::string(FarewellGoodbye), std::string(FarewellSignature), nullptr};
}

void ShowFarewell(Platform& platform, const FarewellText& text) {
  if (text.page) {
    platform.SetConsoleCodePage(text.page);
  }
  FarewellWriter writer(platform);
  writer.SetColour(FarewellYellow);
  for (std::string_view line : text.banner) {
    writer.WriteLine(line);
  }
  writer.SetColour(FarewellLightRed);
  writer.WriteLineIfAny(text.contact);
  // Written even when the contact is absent, so a gap still parts the banner from the goodbye.
  writer.WriteLine("");
  writer.SetColour(FarewellYellow);
  writer.WriteLineIfAny(text.goodbye);
  writer.WriteLineIfAny(text.signature);
}

}  // namespace velokin
