// Renders what the window shows at a tick of the intro, run headlessly on
// the scripted platform with a fixed time of day as its seed, as a PNG at
// three times the 4:3 size, scaled as the window scales it. The README's
// screenshots are made this way; with a greeting file, the intro shows its
// words (the browser test compares the page's greeting with this).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "codec/outside_text.h"
#include "driver/intro.h"
#include "greeting/greeting_file.h"
#include "platform/picture/picture_rgb.h"
#include "platform/picture/png_writer.h"
#include "tools/headless/headless_run.h"

namespace {

constexpr int OutputWidth = 960;   // 320 x 3
constexpr int OutputHeight = 720;  // 200 rows shown as 240, x 3
constexpr velokin::TimeOfDay SeedTime{12, 0, 0, 0};

std::vector<uint8_t> WindowPixels(velokin::ScriptedPlatform& platform) {
  return velokin::PictureRgb(platform.VideoMemory(), platform.Dac().Levels(), OutputWidth, OutputHeight);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s PICTURE OUT.png TICK [GREETING]\n", argv[0]);
    return 2;
  }
  velokin::IntroWords words;
  if (argc == 5) {
    std::optional<velokin::ReadGreeting> greeting = velokin::LoadGreetingOrRefuse(argv[0], argv[4]);
    if (!greeting) {
      return velokin::GreetingRefusedExitCode;
    }
    words = std::move(*greeting->words);
  }
  std::optional<std::vector<uint8_t>> picture = velokin::ReadWholeFile(argv[1]);
  if (!picture || picture->empty()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], velokin::OutsideText(argv[1]).c_str());
    return 1;
  }
  const auto tick = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));

  velokin::ScriptedPlatform platform;
  platform.AddFile(velokin::PictureFileName, std::move(*picture));
  platform.SetTimeOfDay(SeedTime);
  std::vector<uint8_t> rgb;
  const int code = velokin::RunHeadless(
      platform, tick + 1,
      [&rgb, tick](uint32_t now, velokin::ScriptedPlatform& p) {
        if (now == tick) {
          rgb = WindowPixels(p);
        }
      },
      words);
  if (rgb.empty()) {
    std::fprintf(stderr, "%s: the intro stopped with code %d before tick %u: %s", argv[0], code, tick,
                 platform.errorReport.c_str());
    return 1;
  }

  const std::vector<uint8_t> png = velokin::EncodePng(OutputWidth, OutputHeight, rgb);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return out ? 0 : 1;
}
