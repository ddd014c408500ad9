// The twinkling star's place picking and frame drawing.
#include "decor/twinkle.h"

namespace velokin {

namespace {

constexpr uint8_t StepsPerTwinkle = 56;  // the step at 0 that picks the place makes 57
constexpr uint8_t StarColour = 2;
constexpr int32_t PlaceChoices = 12;    // 1..7 a fixed spot, 8..12 a random place
constexpr int32_t RandomColumns = 318;  // origin 0..317: the frame's last column may be 320
constexpr int32_t RandomRows = 50;

}  // namespace

void StepTwinkle(TwinkleState& state, Screen& screen, const Background& background, RandomSource& random) {
  if (state.countdown == 0) {
    state.countdown = StepsPerTwinkle;
    const int32_t choice = random.RandomInt(PlaceChoices) + 1;
    if (choice <= static_cast<int32_t>(TwinkleSpots.size())) {
      // The frame's middle cell lands on the spot.
      const TwinkleSpot& spot = TwinkleSpots[choice - 1];
      state.x = static_cast<uint16_t>(spot.x - 2);
      state.y = static_cast<uint8_t>(spot.y - 2);
    } else {
      state.x = static_cast<uint16_t>(random.RandomInt(RandomColumns));
      state.y = static_cast<uint8_t>(random.RandomInt(RandomRows));
    }
    return;
  }
  DrawTwinkleFrame(state, static_cast<uint8_t>(state.countdown >> 3), screen, background);
  state.countdown -= 1;
}

void DrawTwinkleFrame(const TwinkleState& state, uint8_t frame, Screen& screen, const Background& background) {
  const std::array<uint8_t, TwinkleFrameCells>& cells = TwinklePatterns[frame];
  for (uint32_t i = 1; i <= 3; ++i) {
    for (uint32_t j = 1; j <= 3; ++j) {
      const uint16_t offset = static_cast<uint16_t>((state.y + i) * ScreenWidth + state.x + j);
      const bool lit = cells[3 * (j - 1) + (i - 1)] == 1;
      screen[offset] = lit ? StarColour : BackgroundAt(background, offset);
    }
  }
}

}  // namespace velokin
