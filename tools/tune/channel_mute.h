// Silences chosen channels of a tune by taking their notes out of the file,
// so each voice can be rendered alone or left out of the mix and measured
// against the rest.
#pragma once

#include <cstdint>
#include <vector>

namespace velokin {

// channels lists RAD channels 0..8. Their notes, instruments and effects go;
// speed changes and pattern breaks stay, so the tune keeps its timing and
// order. Throws TuneError when the bytes are not a tune the reader takes.
std::vector<uint8_t> MuteChannels(const std::vector<uint8_t>& tune, const std::vector<int>& channels);

}  // namespace velokin
