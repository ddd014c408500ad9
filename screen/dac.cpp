/*
 * Drives the colour registers through two ports: an index write selects a register, and the three
 * data writes after it are taken as red, green and blue, so their order must stay.
 */
#include "screen/dac.h"

namespace velokin {

void SetGraphicsMode(Platform& platform) { platform.SetVideoMode(GraphicsMode); }

void SetTextMode(Platform& platform) { platform.SetVideoMode(TextMode); }

void SetDacEntry(Platform& platform, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  platform.OutPort(DacIndexPort, index);
  platform.OutPort(DacDataPort, red);
  platform.OutPort(DacDataPort, green);
  platform.OutPort(DacDataPort, blue);
}

void LoadDacPalette(Platform& platform, const Palette& palette) {
  platform.OutPort(DacIndexPort, 0);
  for (uint8_t level : palette) {
    platform.OutPort(DacDataPort, level);
  }
}

void BlackPalette(Platform& platform) {
  // An int, since a uint8_t counter would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) {
    SetDacEntry(platform, static_cast<uint8_t>(i), 0, 0, 0);
  }
}

}  // namespace velokin
