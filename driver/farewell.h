// The text-mode farewell: a block-letter banner, a contact line, a goodbye
// and a signature, in yellow and light red.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace velokin {

constexpr uint8_t FarewellYellow = 14;
constexpr uint8_t FarewellLightRed = 12;

extern const std::array<std::string_view, 8> FarewellBanner;  // code page 437, 73 cells each
extern const std::string_view FarewellContact;                // 73 cells
extern const std::string_view FarewellGoodbye;                // 39 cells
extern const std::string_view FarewellSignature;              // 72 cells

// The colour replaces the attribute's foreground and clears its blink bit;
// the background stays as the console had it at start.
constexpr uint8_t WithForeground(uint8_t attribute, uint8_t colour) {
  return static_cast<uint8_t>((attribute & 0x70u) | (colour & 0x0Fu));
}

// The farewell's lines: the built-in ones in code page 437, or a greeting's
// in its own codes (the banner's blocks are code page 437's in both). A text
// line that is absent is left out; an empty banner leaves the banner out.
struct FarewellText {
  std::vector<std::string> banner;
  std::optional<std::string> contact;
  std::optional<std::string> goodbye;
  std::optional<std::string> signature;
  std::shared_ptr<const CodePage> page;  // none: code page 437
};

FarewellText BuiltInFarewell();

void ShowFarewell(Platform& platform, const FarewellText& text = BuiltInFarewell());

}  // namespace velokin
