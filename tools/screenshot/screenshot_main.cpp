// Renders what the window shows after a number of iterations of the intro,
// run headlessly on the scripted platform with a fixed seed, as a PNG at
// three times the 4:3 size. The README's screenshot is made this way.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/random.h"
#include "driver/intro.h"
#include "platform/dac_state.h"
#include "platform/fake/fake_platform.h"
#include "tools/picture/png_writer.h"

namespace {

constexpr int OutputWidth = 960;   // 320 x 3
constexpr int OutputHeight = 720;  // 200 rows shown as 240, x 3
constexpr uint32_t Seed = 20261224;

std::vector<uint8_t> ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> WindowPixels(velokin::FakePlatform& platform) {
  const auto& levels = platform.Dac().Levels();
  const velokin::Screen& screen = platform.VideoMemory();
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(OutputWidth) * OutputHeight * 3);
  for (int y = 0; y < OutputHeight; ++y) {
    const int row = y * velokin::ScreenHeight / OutputHeight;
    for (int x = 0; x < OutputWidth; ++x) {
      const uint8_t index = screen[static_cast<size_t>(row) * velokin::ScreenWidth + x / 3];
      for (int k = 0; k < 3; ++k) {
        rgb.push_back(velokin::DacLevelTo8Bit(levels[index * 3u + k]));
      }
    }
  }
  return rgb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PICTURE OUT.png ITERATIONS\n", argv[0]);
    return 2;
  }
  std::vector<uint8_t> picture = ReadWhole(argv[1]);
  if (picture.empty()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const long iterations = std::strtol(argv[3], nullptr, 10);

  velokin::FakePlatform platform;
  platform.AddFile(velokin::PictureFileName, std::move(picture));
  platform.SetVideoMode(velokin::GraphicsMode);
  velokin::Random random(Seed);
  velokin::IntroState state;
  try {
    velokin::SetUpIntro(state, platform, random);
    for (long i = 0; i < iterations; ++i) {
      velokin::WaitForTick(state, platform);
      velokin::StepIntro(state, platform, random);
    }
  } catch (const velokin::ProgramExit& end) {
    std::fprintf(stderr, "%s: the intro stopped with code %d: %s", argv[0], end.code,
                 platform.errorReport.c_str());
    return 1;
  }

  const std::vector<uint8_t> png = velokin::EncodePng(OutputWidth, OutputHeight, WindowPixels(platform));
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return out ? 0 : 1;
}
