#include "tools/headless/headless_run.h"

#include <fstream>
#include <iterator>

#include "driver/program.h"

namespace velokin {

namespace {
constexpr uint8_t EscKey = 27;
}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunHeadless(ScriptedPlatform& platform, uint32_t ticks, const TickObserver& observe) {
  // The scripted clock moves one tick per Idle, and the main loop idles
  // only after an iteration's drawing, so the Idle that moves the clock to
  // tick n + 1 finds the window as it stands for all of tick n.
  platform.ScriptKeys(ticks, {EscKey});
  platform.onIdle = [&observe](ScriptedPlatform& p) { observe(p.TickCount() - 1, p); };
  const int code = RunProgram(platform);
  platform.onIdle = nullptr;
  return code;
}

}  // namespace velokin
