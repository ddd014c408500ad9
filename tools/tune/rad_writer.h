// Encodes a tune as a RAD version 1 file, byte for byte the same for the same
// tune. Refuses what the format cannot hold, naming the place it came from.
#pragma once

#include <cstdint>
#include <vector>

#include "rad_tune.h"

namespace velokin {

// Throws TuneError for anything the file cannot hold: an instrument number
// outside 1..31 or out of order, a note, octave, channel, effect or parameter
// out of range, lines or channels out of order, an empty line or pattern, a
// bad order entry, a file larger than the player reads.
std::vector<uint8_t> WriteRadTune(const RadTune& tune);

}  // namespace velokin
