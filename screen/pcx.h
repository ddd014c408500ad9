// The picture loader: a 320x200 256-colour PCX decoded straight into the
// window, its palette scaled to 6-bit levels and loaded into the DAC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "screen/screen.h"

namespace velokin {

constexpr uint32_t PcxHeaderBytes = 128;
constexpr uint32_t PcxWorkBufferBytes = 64000;  // the most that may follow the header

// Decodes the bytes that follow the header: 200 rows of run-length codes, a
// marker byte (not tested) and 768 palette levels. A run is written whole, so
// one that passes a row end spills into the next row (which overwrites it) or,
// after the last row, into the hidden band up to offset 64,061. Data that end
// early read as zeros; nothing past size is read.
void DecodePcxData(const uint8_t* data, size_t size, Palette& palette, Screen& destination);

// Reads the file through the platform and decodes it. A failed file operation
// or a short read ends the program with the run-time error stop.
void DecodePcxFile(Platform& platform, const std::string& fileName, Palette& palette, Screen& destination);

// Decodes the picture into the window and then makes it visible by loading
// its palette.
void LoadPcxPicture(Platform& platform, const std::string& fileName);

}  // namespace velokin
