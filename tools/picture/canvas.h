// The picture being painted: 320x200 palette indices, a 256-entry palette of
// 8-bit levels kept on multiples of 4, and named ramps of palette entries
// that painters shade with.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "tools/picture/pcx_writer.h"

namespace velokin {

constexpr int PictureWidth = 320;
constexpr int PictureHeight = 200;
constexpr int PicturePixels = PictureWidth * PictureHeight;

// A run of palette entries from dark (level 0) to light (level 1).
struct Ramp {
  int first = 0;
  int count = 1;
  int Last() const { return first + count - 1; }
  bool Holds(int index) const { return index >= first && index <= Last(); }
};

class Canvas {
 public:
  using Pixels = std::array<uint8_t, PicturePixels>;

  // Points off the picture are ignored, so shapes may overhang its edges.
  void Put(int x, int y, int index);
  // Off the picture reads as -1.
  int At(int x, int y) const;

  // Levels are rounded to the nearest multiple of 4, so the 6-bit DAC shows
  // exactly what the preview shows.
  void SetColour(int index, int red, int green, int blue);
  void DefineRamp(const std::string& name, const Ramp& ramp);
  const Ramp& RampNamed(const std::string& name) const;
  const std::map<std::string, Ramp>& Ramps() const { return ramps_; }

  // The entry of ramp for level 0..1 at (x, y), ordered-dithered between the
  // two nearest entries so that a short ramp still makes a smooth gradient.
  int Shade(const Ramp& ramp, double level, int x, int y) const;

  const Pixels& PixelData() const { return pixels_; }
  const PaletteRgb8& PaletteData() const { return palette_; }

 private:
  Pixels pixels_{};
  PaletteRgb8 palette_{};
  std::map<std::string, Ramp> ramps_;
};

// The 4x4 Bayer threshold of (x, y), in (0, 1).
double DitherThreshold(int x, int y);

}  // namespace velokin
