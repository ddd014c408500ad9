// Writes 16-bit stereo PCM as a WAV file, for listening to and measuring
// what the replay makes of a tune.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velokin {

// stereo holds left and right samples interleaved. Throws TuneError naming
// the file when it cannot be written.
void WriteWavFile(const std::string& path, const std::vector<int16_t>& stereo, int sampleRateHz);

}  // namespace velokin
