#include "driver/program.h"

#include <new>

#include "common/random.h"
#include "driver/farewell.h"
#include "driver/intro.h"
#include "platform/run_error.h"
#include "screen/dac.h"

namespace velokin {

namespace {
constexpr CodePosition OutOfMemory{0x0001, 0x0020};
}  // namespace

int RunProgram(Platform& platform, const IntroWords& words) {
  try {
    try {
      SetGraphicsMode(platform);
      Random random(SeedFromTimeOfDay(platform.GetTimeOfDay()));
      RunIntro(platform, random, words.scroll);
      SetTextMode(platform);
      ShowFarewell(platform, words.farewell);
      platform.Terminate(0, {});
    } catch (const std::bad_alloc&) {
      RunError(platform, RunErrorHeapOverflow, OutOfMemory);
    }
  } catch (const ProgramExit& end) {
    return end.code;
  }
}

}  // namespace velokin
