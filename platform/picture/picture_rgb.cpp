/*
 * Draws the picture at the wanted size into a temporary buffer of 32-bit pixels, then keeps three
 * bytes of each, so the result is scaled exactly as ScaledPicture does it.
 */
#include "platform/picture/picture_rgb.h"

#include <cstddef>

#include "platform/picture/colour_table.h"
#include "platform/picture/scaled_picture.h"

namespace velokin {

std::vector<uint8_t> PictureRgb(const Screen& screen, const std::array<uint8_t, 768>& levels, int width, int height) {
  ScaledPicture scaled;
  scaled.Resize(width, height);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  // The pitch is in bytes and equals the row length, so the pixels lie without gaps and the loop
  // below can take them as one run.
  scaled.Convert(screen, BuildColourTable(levels), pixels.data(), width * static_cast<int>(sizeof(uint32_t)));
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (uint32_t pixel : pixels) {
    rgb.push_back(static_cast<uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<uint8_t>(pixel));
  }
  return rgb;
}

}  // namespace velokin
