// The window's colours as BT.709 studio-range Y'CbCr 4:2:0, straight from
// the palette: each of the 256 colours is converted once, so a frame costs
// a table look-up a pixel and a sum of four a colour sample, and no general
// converter runs over the whole picture.
#pragma once

#include <array>
#include <cstdint>

#include "platform/picture/colour_table.h"
#include "platform/picture/scaled_picture.h"

namespace velokin {

// For each palette index: Y' in bits 24..31; Cb and Cr times 16 in bits
// 12..23 and 0..11, so four of them can be averaged before rounding.
ColourTable BuildStudioYuvTable(const std::array<uint8_t, 768>& levels);

struct YuvPlanes {
  uint8_t* y;
  uint8_t* cb;
  uint8_t* cr;
  int yPitch;
  int cbPitch;
  int crPitch;
};

// Splits the packed pixels of scaled (even sizes, rows pitchBytes apart)
// into the three planes, each colour sample the mean of its 2x2 block. A
// pair of rows that shows the same picture rows as the pair above is copied.
void SplitStudioYuv420(const uint32_t* packed, int pitchBytes, const ScaledPicture& scaled, const YuvPlanes& planes);

}  // namespace velokin
