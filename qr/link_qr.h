// A greeting's link as a QR code to print: the same code natively and on
// the page, since both encode it with the same library the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velokin {

// The most bytes a QR code holds (version 40, the lowest error correction).
constexpr size_t MaxQrLinkBytes = 2953;

struct QrCode {
  int width = 0;              // modules a side, without the quiet zone
  std::vector<uint8_t> dark;  // width x width, rows top to bottom: 1 dark
};

// The smallest code at medium error correction, which a card that got
// creased still scans, or at the lowest where only that holds the link.
// None, with error's one line, for a link too long for any.
std::optional<QrCode> LinkQrCode(std::string_view link, std::string& error);

// With the four-module quiet zone around it. The PNG is about 1,200 pixels
// a side (10 cm at 300 dpi); the SVG's modules are half a millimetre.
std::vector<uint8_t> QrPng(const QrCode& code);
std::string QrSvg(const QrCode& code);

}  // namespace velokin
