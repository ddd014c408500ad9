// The words of the window's title. SDL takes them as UTF-8 for the window
// manager's UTF-8 property, and Xlib hands the older one over in the locale's
// character set; a locale without the em dash (the C locale's ASCII) gets a
// hyphen in its place, so neither property carries a character it cannot show.
#pragma once

#include <string>
#include <string_view>

namespace velokin {

class TitleText {
 public:
  // The dash for codeset, as LocaleCodeset names it.
  static TitleText ForCodeset(const std::string& codeset);
  explicit TitleText(bool emDash) : dash_(emDash ? "\xE2\x80\x94" : "-") {}

  // "velokin — a Christmas intro"
  std::string Program() const { return Note("a Christmas intro"); }
  // "velokin — note"
  std::string Note(std::string_view note) const { return "velokin " + dash_ + " " + std::string(note); }

 private:
  std::string dash_;
};

}  // namespace velokin
