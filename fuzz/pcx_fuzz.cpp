// Fuzzes the picture loader: the decoder on the bytes as they would follow
// the header, and the whole load through the scripted platform with the
// bytes as the picture file. Neither may read or write out of bounds, the
// decoder never writes past offset 64,061, and the only stop a file's content
// can cause is the short read of a file under 128 bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/run_error.h"
#include "platform/scripted/scripted_platform.h"
#include "screen/pcx.h"

namespace velokin {
namespace {

constexpr uint8_t Untouched = 0xA5;
constexpr uint32_t LastSpillOffset = 64061;  // the furthest a last-row run reaches

void Require(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

void FuzzDecoder(const uint8_t* data, size_t size) {
  static Screen screen;
  screen.fill(Untouched);
  Palette palette{};
  DecodePcxData(data, size, palette, screen);
  for (uint32_t offset = LastSpillOffset + 1; offset < WindowBytes; ++offset) {
    Require(screen[offset] == Untouched);
  }
  for (uint8_t level : palette) {
    Require(level < 64);
  }
}

void FuzzLoader(const uint8_t* data, size_t size) {
  ScriptedPlatform platform;
  platform.AddFile("picture.pcx", std::vector<uint8_t>(data, data + size));
  const uint32_t heapBefore = platform.HeapFree();
  try {
    LoadPcxPicture(platform, "picture.pcx");
  } catch (const ProgramExit& end) {
    Require(size < PcxHeaderBytes && end.code == RunErrorDiskRead);
    return;
  }
  Require(size >= PcxHeaderBytes);
  Require(platform.HeapFree() == heapBefore);
  Require(platform.openFiles == 0);
}

}  // namespace
}  // namespace velokin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velokin::FuzzDecoder(data + std::min<size_t>(size, velokin::PcxHeaderBytes),
                       size - std::min<size_t>(size, velokin::PcxHeaderBytes));
  velokin::FuzzLoader(data, size);
  return 0;
}
