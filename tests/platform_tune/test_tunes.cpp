// The test module, laid out as the format has it: header, instruments,
// order list, pattern offsets, pattern data.
#include "tests/platform_tune/test_tunes.h"

#include <cstring>

namespace velokin {

namespace {

constexpr char Signature[] = "RAD by REALiTY!!";
constexpr uint8_t SlowTimerFlag = 0x40;
constexpr uint8_t InitialSpeed = 6;
constexpr uint8_t LastLine = 0x80;
constexpr uint8_t LastChannel = 0x80;
constexpr uint8_t PatternBreak = 0x0D;

void PutWord(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

std::vector<uint8_t> MakeTestTune(TestTuneOptions options) {
  std::vector<uint8_t> bytes(Signature, Signature + 16);
  bytes.push_back(options.version);
  bytes.push_back(static_cast<uint8_t>(InitialSpeed | (options.slowTimer ? SlowTimerFlag : 0)));
  // Instrument 1: the modulator at full attenuation leaves the carrier's
  // plain sine; fast attack, steady sustain.
  bytes.push_back(1);
  const uint8_t instrument[11] = {0x21, 0x01, 0x00, 0x3F, 0xF0, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00};
  bytes.insert(bytes.end(), instrument, instrument + 11);
  bytes.push_back(0);
  bytes.push_back(1);  // one order entry: pattern 0
  bytes.push_back(0);
  const size_t patternOffset = bytes.size() + 32 * 2;
  PutWord(bytes, static_cast<uint16_t>(patternOffset));
  for (int pattern = 1; pattern < 32; ++pattern) {
    PutWord(bytes, 0);
  }
  const uint8_t pattern[] = {
      0, LastChannel | 0, 0x49, 0x10,                        // line 0, channel 0: A-4, instrument 1
      LastLine | 15, LastChannel | 0, 0x00, PatternBreak, 0,  // line 15: break to line 0
  };
  bytes.insert(bytes.end(), pattern, pattern + sizeof pattern);
  return bytes;
}

}  // namespace velokin
