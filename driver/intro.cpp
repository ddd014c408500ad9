/*
 * Prepares the intro and then advances it by one timer tick per loop pass, with its changing state
 * held in one IntroState. SetUpIntro comes first, since it creates the Background that the later
 * steps dereference. Each pass then calls WaitForTick and StepIntro; PhaseCounter picks what
 * StepPhase runs, and a key can move that counter or set ExitFlag. ReleaseBackground comes after
 * the last pass.
 */
#include "driver/intro.h"

#include <algorithm>

#include "decor/corner.h"
#include "driver/phase_rules.h"
#include "platform/run_error.h"
#include "screen/dac.h"
#include "screen/pcx.h"

namespace velokin {

namespace {

constexpr uint16_t IntroSegment = 0x0001;
constexpr CodePosition NoMemoryForBackground{IntroSegment, 0x0010};

void StepPhase(IntroState& state, Screen& screen, RandomSource& random) {
  const Background& background = *state.Background;
  const PhaseStep step = PhaseStepFor(state.PhaseCounter);
  if (step.snowfall) {
    StepSnow(state.Snow, true, screen, &background, random);
    StepSnow(state.Snow, true, screen, &background, random);
    return;
  }
  if (step.endSnowfall) {
    EndSnowfall(state.Snow, screen, background);
  }
  StepMelt(state.Melt, screen, background);
  if (step.sparkle) {
    StepCornerSparkle(screen, background, random);
  }
  // Held at zero through the whole melt, so the next snowfall starts with the wind at rest.
  state.Snow.wind.velocity = 0;
  state.Snow.wind.position = 0;
  if (step.restartCycle) {
    // StepIntro still adds 1 after this, so a repeated cycle begins at 1, while the first one
    // began at 0.
    state.PhaseCounter = 0;
    ClearCorner(screen, background);
  }
}

}  // namespace

void SetUpIntro(IntroState& state, Platform& platform, RandomSource& random) {
  Screen& screen = platform.VideoMemory();
  BlackPalette(platform);
  LoadPcxPicture(platform, PictureFileName);
  InitSnow(state.Snow, screen, random);
  InitMeltOrder(state.Melt, random);

  // Books the bytes on the platform's heap before the real allocation; ReleaseBackground gives
  // back the same count.
  if (!platform.HeapReserve(VisibleBytes)) {
    RunError(platform, RunErrorHeapOverflow, NoMemoryForBackground);
  }
  state.Background = std::make_unique<Background>();
  std::copy_n(screen.begin(), VisibleBytes, state.Background->begin());

  platform.InstallTunePlayer();
  platform.LoadTuneFile(TuneFileName, 0, 0);  // a tune problem only means silence

  state.PhaseCounter = 0;
  state.Scroller.currentLine = 1;
  state.Scroller.step = 1;
  state.Blink = 0;
  // Read after the loading, so the time that took isn't counted as ticks to catch up on.
  state.TickSnapshot = platform.TickCount();
  state.Twinkle.countdown = 0;
  state.ExitFlag = false;
}

void WaitForTick(IntroState& state, Platform& platform) {
  uint32_t now = platform.TickCount();
  while (now == state.TickSnapshot) {
    platform.Idle();
    now = platform.TickCount();
  }
  // The count moved backwards (the BIOS count restarts at midnight): follow
  // it, so the loop stays one iteration per tick instead of never meeting the
  // count again and racing unpaced.
  if (static_cast<int32_t>(now - state.TickSnapshot) < 0) {
    // The increment below brings this to now; at count 0 both steps wrap and still end at 0.
    state.TickSnapshot = now - 1;
  }
  // Adds one instead of jumping to now, so late ticks are made up: with a snapshot of 100 and a
  // count of 103, this call and the next two return without waiting.
  state.TickSnapshot += 1;
}

void StepIntro(IntroState& state, Platform& platform, RandomSource& random) {
  Screen& screen = platform.VideoMemory();
  const Background& background = *state.Background;
  StepTwinkle(state.Twinkle, screen, background, random);
  StepPhase(state, screen, random);
  StepTwinkle(state.Twinkle, screen, background, random);
  StepScroller(state.Scroller, screen, background);
  StepBlink(state.Blink, screen, background, random);
  PollKeys(state, platform);
  state.PhaseCounter += 1;
}

void PollKeys(IntroState& state, Platform& platform) {
  if (!platform.KeyPressed()) {
    return;
  }
  const uint8_t c = platform.ReadKey();
  if (c == 'S' || c == 's') {
    state.PhaseCounter = CounterAfterSkip(state.PhaseCounter);
  }
  if (c == 27) {
    state.ExitFlag = true;
  }
}

void ReleaseBackground(IntroState& state, Platform& platform) {
  state.Background.reset();
  platform.HeapRelease(VisibleBytes);
}

}  // namespace velokin
