/*
 * Stores palette indices per pixel and turns a brightness into one of them. A painter looks up a
 * ramp by name, asks Shade for an entry at a pixel and passes it to Put, so colours set through
 * SetColour affect the palette, not stored pixels.
 */
#include "tools/picture/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velokin {

void Canvas::Put(int x, int y, int index) {
  if (x >= 0 && x < PictureWidth && y >= 0 && y < PictureHeight) {
    pixels_[static_cast<size_t>(y * PictureWidth + x)] = static_cast<uint8_t>(index);
  }
}

int Canvas::At(int x, int y) const {
  if (x < 0 || x >= PictureWidth || y < 0 || y >= PictureHeight) {
    return -1;
  }
  return pixels_[static_cast<size_t>(y * PictureWidth + x)];
}

void Canvas::SetColour(int index, int red, int green, int blue) {
  // Adding 2 before the integer division rounds to the nearest multiple of 4; the clamp catches
  // the top, where 255 becomes 256 and then 252.
  const auto level = [](int value) { return static_cast<uint8_t>(std::clamp((value + 2) / 4 * 4, 0, 252)); };
  palette_[static_cast<size_t>(index * 3)] = level(red);
  palette_[static_cast<size_t>(index * 3 + 1)] = level(green);
  palette_[static_cast<size_t>(index * 3 + 2)] = level(blue);
}

void Canvas::DefineRamp(const std::string& name, const Ramp& ramp) {
  if (!ramps_.emplace(name, ramp).second) {
    throw std::runtime_error("colour name defined twice: " + name);
  }
}

const Ramp& Canvas::RampNamed(const std::string& name) const {
  const auto found = ramps_.find(name);
  if (found == ramps_.end()) {
    throw std::runtime_error("no colour or ramp named " + name);
  }
  return found->second;
}

int Canvas::Shade(const Ramp& ramp, double level, int x, int y) const {
  const double position = std::clamp(level, 0.0, 1.0) * (ramp.count - 1);
  const int below = static_cast<int>(std::floor(position));
  // With 5 entries, level 0.6 gives position 2.4: entry 2, raised to 3 at the 6 of 16 pixels whose
  // threshold is under 0.4.
  const bool up = position - below > DitherThreshold(x, y);
  return ramp.first + std::min(below + (up ? 1 : 0), ramp.count - 1);
}

double DitherThreshold(int x, int y) {
  static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (Bayer[y & 3][x & 3] + 0.5) / 16.0;
}

}  // namespace velokin
