// Mode switches and the colour table, written through the platform's ports.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "screen/screen.h"

namespace velokin {

void SetGraphicsMode(Platform& platform);
void SetTextMode(Platform& platform);
void SetDacEntry(Platform& platform, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// One index write, then all 768 levels in storage order: the DAC's
// auto-increment carries them through registers 0..255.
void LoadDacPalette(Platform& platform, const Palette& palette);
// Each register selected by its own index write, so it does not matter where
// an earlier sequence stopped.
void BlackPalette(Platform& platform);

}  // namespace velokin
