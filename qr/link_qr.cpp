/*
 * Turns a link into a square grid of modules with libqrencode and renders that grid as PNG or SVG.
 * LinkQrCode rejects what cannot be encoded and copies the library's result into a QrCode, one
 * byte per module. QrPng and QrSvg each read that grid and add the quiet zone themselves, so the
 * grid holds none.
 */
#include "qr/link_qr.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

#include "platform/picture/png_writer.h"

namespace velokin {

namespace {

constexpr int QuietModules = 4;
constexpr int PngSidePixels = 1200;
constexpr int LeastModulePixels = 4;
constexpr int MediumMost = 2331;  // bytes at version 40, medium error correction

struct QrFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::optional<QrCode> LinkQrCode(std::string_view link, std::string& error) {
  // Tested first, so the later narrowing of the size to int cannot overflow.
  if (link.size() > MaxQrLinkBytes) {
    error = "the link is " + std::to_string(link.size()) + " characters; a QR code holds at most " +
            std::to_string(MaxQrLinkBytes);
    return std::nullopt;
  }
  const QRecLevel level = link.size() <= static_cast<size_t>(MediumMost) ? QR_ECLEVEL_M : QR_ECLEVEL_L;
  // Version 0 lets the library pick the smallest version that fits at this level. The length is
  // passed along because a string_view need not end in a zero.
  const std::unique_ptr<QRcode, QrFree> encoded(
      QRcode_encodeData(static_cast<int>(link.size()), reinterpret_cast<const unsigned char*>(link.data()), 0, level));
  if (!encoded) {
    error = "the link cannot be made into a QR code";
    return std::nullopt;
  }
  QrCode code;
  code.width = encoded->width;
  code.dark.resize(static_cast<size_t>(code.width) * static_cast<size_t>(code.width));
  for (size_t i = 0; i < code.dark.size(); ++i) {
    // Only the lowest bit tells dark from light; the library keeps other flags about the module in
    // the higher bits.
    code.dark[i] = encoded->data[i] & 1u;
  }
  return code;
}

std::vector<uint8_t> QrPng(const QrCode& code) {
  const int modules = code.width + 2 * QuietModules;
  // Rounded up so the side reaches at least 1200 pixels: width 21 gives 29 modules, scale 42 and
  // side 1218.
  const int scale = std::max(LeastModulePixels, (PngSidePixels + modules - 1) / modules);
  const int side = modules * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(side) * static_cast<size_t>(side) * 3, 0xFF);
  for (int y = 0; y < code.width; ++y) {
    for (int x = 0; x < code.width; ++x) {
      if (code.dark[static_cast<size_t>(y) * static_cast<size_t>(code.width) + static_cast<size_t>(x)] == 0) {
        continue;
      }
      for (int py = 0; py < scale; ++py) {
        const size_t row = static_cast<size_t>((y + QuietModules) * scale + py) * static_cast<size_t>(side);
        // Offsets count pixels up to here; the factor 3 turns them into bytes of RGB.
        const size_t first = (row + static_cast<size_t>((x + QuietModules) * scale)) * 3;
        std::fill(rgb.begin() + static_cast<std::ptrdiff_t>(first),
                  rgb.begin() + static_cast<std::ptrdiff_t>(first + static_cast<size_t>(scale) * 3), 0);
      }
    }
  }
  return EncodePng(side, side, rgb);
}

std::string QrSvg(const QrCode& code) {
  const int modules = code.width + 2 * QuietModules;
  const std::string side = std::to_string(modules);
  // Half a millimetre per module, built from integers: 29 modules give "14.5mm".
  const std::string millimetres = std::to_string(modules / 2) + (modules % 2 != 0 ? ".5" : "") + "mm";
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"" +
      millimetres + "\" height=\"" + millimetres + "\" viewBox=\"0 0 " + side + " " + side +
      "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + side + "\" height=\"" + side +
      "\" fill=\"#fff\"/>\n<path fill=\"#000\" stroke=\"none\" d=\"";
  // A run of dark modules in a row is one rectangle.
  for (int y = 0; y < code.width; ++y) {
    // No increment here, since the body advances x by one light module or by a whole dark run.
    for (int x = 0; x < code.width;) {
      const auto dark = [&](int at) {
        return code.dark[static_cast<size_t>(y) * static_cast<size_t>(code.width) + static_cast<size_t>(at)] != 0;
      };
      if (!dark(x)) {
        ++x;
        continue;
      }
      int run = 1;
      while (x + run < code.width && dark(x + run)) {
        ++run;
      }
      // Seven dark modules from the top left corner become "M4 4h7v1h-7z".
      svg += "M" + std::to_string(x + QuietModules) + " " + std::to_string(y + QuietModules) + "h" +
             std::to_string(run) + "v1h-" + std::to_string(run) + "z";
      x += run;
    }
  }
  svg += "\"/>\n</svg>\n";
  return svg;
}

}  // namespace velokin
