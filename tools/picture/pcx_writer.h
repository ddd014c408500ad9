// Writes 256-colour PCX pictures: a version 5 header, the image in run-length
// codes, the marker byte and the palette, the layout other programs open too.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velokin {

constexpr uint32_t PcxFileHeaderBytes = 128;
constexpr uint8_t PcxPaletteMarker = 12;
constexpr uint8_t PcxRunFlag = 0xC0;  // a code byte with both top bits set starts a run
constexpr uint8_t PcxMaxRunPixels = 63;

using PaletteRgb8 = std::array<uint8_t, 768>;  // 256 x (red, green, blue), 8-bit levels

// The run-length codes of one row. Runs never pass the row's end, since
// decoders differ in what they do with the rest of such a run.
std::vector<uint8_t> EncodePcxRow(const uint8_t* row, int width);

// The 128-byte version 5 header of an 8-bit, one-plane picture.
std::array<uint8_t, PcxFileHeaderBytes> PcxHeader(int width, int height);

// The whole file: header, rows top to bottom, marker, palette. The format
// wants an even number of bytes a row; an odd width throws.
std::vector<uint8_t> EncodePcx(const uint8_t* pixels, int width, int height, const PaletteRgb8& palette);

}  // namespace velokin
