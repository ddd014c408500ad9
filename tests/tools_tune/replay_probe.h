// The project's replay (libadplug's RAD player) driven by hand over a chip
// that only records what is written to it, so tests can see what a tune
// makes the replay do.
#pragma once

#include <adplug/opl.h>
#include <adplug/rad2.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace velokin {

struct OplWrite {
  uint64_t step;  // replay steps taken before the write
  int chip;       // register bank, 0 or 1
  int reg;
  int value;
};

class RecordingOpl : public Copl {
 public:
  void write(int reg, int val) override { writes.push_back({step, currChip, reg, val}); }
  void init() override {}

  uint64_t step = 0;
  std::vector<OplWrite> writes;
};

// The replay holding a copy of the tune, or null when its check refuses it.
std::unique_ptr<Crad2Player> LoadInReplay(const std::vector<uint8_t>& tune, Copl& opl);

// A note the replay started on one FM channel: a key going on, or a new
// pitch while the key stays down.
struct HeardNote {
  uint64_t step;
  int pitch;    // MIDI note number
  bool attack;  // false: a slur, the pitch changed without a new key-on
};

std::vector<HeardNote> HeardNotes(const std::vector<OplWrite>& writes, int chip, int channel);

}  // namespace velokin
