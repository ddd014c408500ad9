/*
 * Writes a 44-byte header and then the samples in one forward pass, with both size fields worked
 * out from the sample count beforehand.
 */
#include "wav_writer.h"

#include <fstream>

#include "tune_error.h"

namespace velokin {
namespace {

constexpr uint16_t WavChannels = 2;
constexpr uint16_t WavBitsPerSample = 16;
constexpr uint16_t WavFormatPcm = 1;
constexpr uint32_t WavFormatChunkBytes = 16;
// 4 + (8 + 16) + 8 = 36; the RIFF size leaves out its own tag and size field.
constexpr uint32_t WavHeaderBytesAfterSize = 36;  // "WAVE", the format chunk, the data chunk header

// Sends the lowest byte first whatever the host's byte order: 44100 (AC44h) in 4 bytes becomes 44
// AC 00 00.
void PutLittle(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWavFile(const std::string& path, const std::vector<int16_t>& stereo, int sampleRateHz) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const uint32_t dataBytes = static_cast<uint32_t>(stereo.size() * sizeof(int16_t));
  const uint16_t frameBytes = WavChannels * WavBitsPerSample / 8;
  out.write("RIFF", 4);
  PutLittle(out, WavHeaderBytesAfterSize + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittle(out, WavFormatChunkBytes, 4);
  PutLittle(out, WavFormatPcm, 2);
  PutLittle(out, WavChannels, 2);
  PutLittle(out, static_cast<uint32_t>(sampleRateHz), 4);
  // Bytes per second: 44100 frames of 4 bytes make 176400.
  PutLittle(out, static_cast<uint32_t>(sampleRateHz) * frameBytes, 4);
  PutLittle(out, frameBytes, 2);
  PutLittle(out, WavBitsPerSample, 2);
  out.write("data", 4);
  PutLittle(out, dataBytes, 4);
  for (int16_t sample : stereo) PutLittle(out, static_cast<uint16_t>(sample), 2);
  // A failed open also ends here, because the stream stays in its failed state.
  if (!out) throw TuneError({path, 0}, "cannot write the WAV file");
}

}  // namespace velokin
