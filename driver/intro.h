// The running intro: its state, the tick-paced main loop and the key poll.
#pragma once

#include <cstdint>
#include <memory>

#include "common/random.h"
#include "decor/blink.h"
#include "decor/twinkle.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "scroller/scroller.h"
#include "snow/melt.h"
#include "snow/snowfall.h"

namespace velokin {

struct IntroState {
  bool ExitFlag = false;
  SnowState Snow{};
  MeltOrder Melt{};
  std::unique_ptr<velokin::Background> Background;  // the picture as loaded
  int32_t PhaseCounter = 0;
  uint32_t TickSnapshot = 0;
  TwinkleState Twinkle{};
  BlinkState Blink = 0;
  ScrollerState Scroller{};
};

constexpr const char* PictureFileName = "velokin.002";
constexpr const char* TuneFileName = "velokin.001";

// Set-up: black palette, picture, snow and melt order, Background, tune,
// start values. Ends the program on a picture or memory failure.
void SetUpIntro(IntroState& state, Platform& platform, RandomSource& random);

// Waits for the next tick (or runs at once while catching up) and advances
// the snapshot by one.
void WaitForTick(IntroState& state, Platform& platform);

// One iteration after the wait: twinkle, phase step, twinkle, scroller,
// blink, keys, counter.
void StepIntro(IntroState& state, Platform& platform, RandomSource& random);

void PollKeys(IntroState& state, Platform& platform);

// After the main loop: the Background goes back to the heap.
void ReleaseBackground(IntroState& state, Platform& platform);

}  // namespace velokin
