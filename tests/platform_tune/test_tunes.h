// Small RAD version 1 modules built byte by byte, so the player's tests
// depend on nothing but the format.
#pragma once

#include <cstdint>
#include <vector>

namespace velokin {

struct TestTuneOptions {
  bool slowTimer = false;
  uint8_t version = 0x10;
};

// One pure sine instrument playing A on channel 0 from line 0;
// line 15 breaks back to the start, so the tune loops every 16 lines.
std::vector<uint8_t> MakeTestTune(TestTuneOptions options = {});

// The step that plays line 15 and takes the break back (at speed 6 line n is
// played by step 6n + 1, counting from 1).
constexpr uint64_t TestTuneLoopStep = 15 * 6 + 1;
// F-number 241h in block 4, f x 49,716 / 2^16 Hz (about 437.7 Hz).
constexpr double TestTuneNoteHz = 0x241 * 49716.0 / 65536.0;

}  // namespace velokin
