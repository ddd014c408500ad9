// The blinking pair's idle, lit and restore states.
#include "decor/blink.h"

namespace velokin {

namespace {

constexpr int16_t LeftX = 90;
constexpr int16_t RightX = 93;
constexpr int16_t PairY = 131;
constexpr uint8_t LitColour = 195;  // solid to falling snow
constexpr int32_t LightingOdds = 100;
constexpr BlinkState LitSteps = 4;

void PutPicturePixel(Screen& screen, const Background& background, int16_t x, int16_t y) {
  PutPixel(screen, x, y, BackgroundAt(background, PixelOffset(x, y)));
}

}  // namespace

void StepBlink(BlinkState& state, Screen& screen, const Background& background, RandomSource& random) {
  switch (state) {
    case 0:
      if (random.RandomInt(LightingOdds) == 0) {
        PutPixel(screen, LeftX, PairY, LitColour);
        PutPixel(screen, RightX, PairY, LitColour);
        state = LitSteps;
      }
      break;
    case 1:
      // Whatever another effect painted on the pair meanwhile goes too.
      PutPicturePixel(screen, background, LeftX, PairY);
      PutPicturePixel(screen, background, RightX, PairY);
      state = 0;
      break;
    default: state -= 1; break;
  }
}

}  // namespace velokin
