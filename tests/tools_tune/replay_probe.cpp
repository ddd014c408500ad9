/*
 * Feeds a tune held in memory to libadplug's player and turns recorded register writes back into
 * notes. The player writes to the chip passed to LoadInReplay, which must outlive it; a caller
 * steps the player, then hands the recorded writes to HeardNotes in the order they were made.
 */
#include "replay_probe.h"

#include <binstr.h>

#include <cmath>
#include <string>

namespace velokin {
namespace {

constexpr double OplClockHz = 49716.0;
constexpr int KeyOnBit = 0x20;

// Ignores the file name and refers to the caller's bytes without copying them, so they must last
// until loading ends.
class MemoryProvider : public CFileProvider {
 public:
  explicit MemoryProvider(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  binistream* open(std::string) const override {
    // The stream only reads, though its constructor wants a writable pointer.
    auto* stream = new binisstream(const_cast<uint8_t*>(bytes_.data()), bytes_.size());
    stream->setFlag(binio::BigEndian, false);
    return stream;
  }
  void close(binistream* stream) const override { delete stream; }

 private:
  const std::vector<uint8_t>& bytes_;
};

int PitchOf(int fnumber, int block) {
  // For example, F-number 580 in block 4 gives 440 Hz, which is note 69.
  const double hz = fnumber * OplClockHz / std::pow(2.0, 20 - block);
  return static_cast<int>(std::lround(69.0 + 12.0 * std::log2(hz / 440.0)));
}

}  // namespace

std::unique_ptr<Crad2Player> LoadInReplay(const std::vector<uint8_t>& tune, Copl& opl) {
  auto player = std::make_unique<Crad2Player>(&opl);
  if (!player->load("tune.rad", MemoryProvider(tune))) return nullptr;
  return player;
}

std::vector<HeardNote> HeardNotes(const std::vector<OplWrite>& writes, int chip, int channel) {
  std::vector<HeardNote> notes;
  int low = 0;
  bool keyOn = false;
  int lastPitch = -1;
  for (const OplWrite& w : writes) {
    if (w.chip != chip) continue;
    // The low byte is only remembered; pitch and key are judged when the B0h register, which holds
    // the key bit, is written.
    if (w.reg == 0xA0 + channel) low = w.value;
    if (w.reg != 0xB0 + channel) continue;
    const bool on = (w.value & KeyOnBit) != 0;
    const int pitch = PitchOf(((w.value & 0x03) << 8) | low, (w.value >> 2) & 0x07);
    if (on && !keyOn) {
      notes.push_back({w.step, pitch, true});
      lastPitch = pitch;
    } else if (on && pitch != lastPitch) {
      notes.push_back({w.step, pitch, false});
      lastPitch = pitch;
    }
    keyOn = on;
  }
  return notes;
}

}  // namespace velokin
