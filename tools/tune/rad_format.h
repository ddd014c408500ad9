// The byte-level constants of the RAD version 1 file that both the writer
// and the reader need; nothing outside the two should depend on them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velokin {

constexpr char RadSignature[] = "RAD by REALiTY!!";
constexpr size_t RadSignatureBytes = 16;
constexpr uint8_t RadVersion1 = 0x10;
constexpr uint8_t RadFlagDescription = 0x80;
constexpr uint8_t RadFlagSlowTimer = 0x40;
constexpr uint8_t RadFlagSpeedMask = 0x1F;
constexpr uint8_t RadLastBit = 0x80;   // last line of a pattern, last channel of a line
constexpr size_t RadHeaderBytes = 18;  // signature, version, flags
constexpr size_t RadRegisterCarrierWave = 9;
constexpr size_t RadRegisterModulatorWave = 10;
constexpr uint8_t RadMaxWave = 3;

}  // namespace velokin
