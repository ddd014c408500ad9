// The VGA DAC as the ports see it: a write to 3C8h selects a register and
// resets the colour phase; each write to 3C9h stores the next of red, green,
// blue (low six bits) and after blue moves to the next register, wrapping
// after 255.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace velokin {

class DacState {
 public:
  // A port write as the machine routes it: the DAC takes its two ports and
  // leaves every other port alone.
  void WritePort(uint16_t port, uint8_t value) {
    if (port == DacIndexPort) {
      WriteIndex(value);
    } else if (port == DacDataPort) {
      WriteData(value);
    }
  }

  void WriteIndex(uint8_t index) {
    index_ = index;
    phase_ = 0;
  }

  void WriteData(uint8_t level) {
    levels_[index_ * 3u + phase_] = static_cast<uint8_t>(level & 63u);
    if (++phase_ == 3) {
      phase_ = 0;
      index_ = static_cast<uint8_t>(index_ + 1);
    }
    ++version_;
  }

  // 6-bit levels, 256 x (red, green, blue).
  const std::array<uint8_t, 768>& Levels() const { return levels_; }
  // Changes whenever a level is written, so a presenter knows to reconvert.
  uint64_t Version() const { return version_; }

 private:
  std::array<uint8_t, 768> levels_{};
  uint8_t index_ = 0;
  uint8_t phase_ = 0;
  uint64_t version_ = 0;
};

// 6-bit DAC level to 8-bit colour, exactly: round(level * 255 / 63).
constexpr uint8_t DacLevelTo8Bit(uint8_t level) { return static_cast<uint8_t>((level * 255u + 31u) / 63u); }

}  // namespace velokin
