/*
 * Plays a small star on a patterned picture and checks its places, its frames and their timing. A
 * step at countdown 0 only picks a place and sets 56; each later step draws frame countdown / 8
 * and then counts down by one. A frame covers the 3x3 cells right of and below the stored origin,
 * and its unlit cells are copied back from the picture, so each frame also wipes the one before
 * it. Random draws are queued in the order in which the step takes them.
 */
#include "decor/twinkle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/support/scripted_random.h"

namespace velokin {
namespace {

constexpr uint8_t StarColour = 2;

// Three rows of three cells, '#' lit.
using Shape = std::array<std::string, 3>;

struct TwinkleFixture : ::testing::Test {
  TwinkleFixture() {
    // The pattern runs from 100 to 112, apart from the star colour and from the 248 and 250 that
    // tests paint over it.
    for (size_t i = 0; i < background.size(); ++i) {
      background[i] = static_cast<uint8_t>(i % 13 + 100);
    }
    std::copy(background.begin(), background.end(), screen.begin());
  }

  // The 3x3 area right of and below the origin, as the frame covers it.
  Shape ShapeAt(const TwinkleState& at) const {
    Shape shape;
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        // The offset is plain arithmetic without a check at the right edge, so a cell in column
        // 320 is column 0 of the next row.
        const uint16_t offset = static_cast<uint16_t>((at.y + i) * 320 + at.x + j);
        shape[i - 1] += screen[offset] == StarColour ? '#' : '.';
      }
    }
    return shape;
  }

  // Picks a place: the first step after countdown 0.
  void PickSpot(int spot) {
    // Zeroing the countdown forces a new pick without playing the frames. Spots count from 1 and
    // draws from 0, so spot 3 needs a draw of 2. This serves spots 1 to 7 only, as 8 to 12 take
    // two more draws.
    state.countdown = 0;
    random.ExpectInt(12, spot - 1);
    StepTwinkle(state, screen, background, random);
  }

  Background background{};
  Screen screen{};
  TwinkleState state{0, 0, 0};
  ScriptedRandom random;
};

// All frames are drawn at one place without a wipe between them, so each must also clear what the
// last one lit: frame 5 has to put out two corners of frame 4.
TEST_F(TwinkleFixture, FramesLightTheCellsOfTheirStoredBytes) {
  struct Case {
    uint8_t frame;
    Shape shape;
  };
  const Case cases[] = {
      {0, {"...", "...", "..."}}, {1, {"...", "...", "..."}}, {2, {"...", ".#.", "..."}}, {3, {".#.", "###", ".#."}},
      {4, {"#.#", ".#.", "#.#"}}, {5, {"#..", ".#.", "..#"}}, {6, {"..#", ".#.", "#.."}}, {7, {"#.#", ".#.", "#.#"}},
  };
  // The values are countdown, row, column: the origin is row 40, column 100.
  const TwinkleState at{0, 40, 100};
  for (const Case& c : cases) {
    DrawTwinkleFrame(at, c.frame, screen, background);
    EXPECT_EQ(ShapeAt(at), c.shape) << "frame " << int{c.frame};
  }
}

// The area is painted with 250 first, so cells that the empty frame merely left alone would fail.
TEST_F(TwinkleFixture, UnlitCellsComeBackFromThePictureEvenWhereFrameZeroStoresEights) {
  const TwinkleState at{0, 60, 200};
  DrawTwinkleFrame(at, 3, screen, background);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      PutPixel(screen, static_cast<int16_t>(at.x + j), static_cast<int16_t>(at.y + i), 250);
    }
  }
  DrawTwinkleFrame(at, 0, screen, background);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const uint16_t offset = PixelOffset(static_cast<int16_t>(at.x + j), static_cast<int16_t>(at.y + i));
      EXPECT_EQ(screen[offset], background[offset]) << "column " << j << " row " << i;
    }
  }
}

TEST_F(TwinkleFixture, CountdownPlaysTheFramesInOrderThenPicksANewPlace) {
  PickSpot(3);  // (80, 61)
  EXPECT_EQ(state.countdown, 56);
  const Shape cross{"#.#", ".#.", "#.#"};
  const Shape nothing{"...", "...", "..."};
  for (int countdown = 56; countdown >= 1; --countdown) {
    StepTwinkle(state, screen, background, random);
    Shape expected;
    // Whole division makes the frames unequal in length: 56 alone gives frame 7, 55 to 48 give
    // frame 6, and so on in eights down to frame 1, while 7 to 1 leave seven steps for frame 0.
    switch (countdown / 8) {
      case 7: expected = cross; break;
      case 6: expected = {"..#", ".#.", "#.."}; break;
      case 5: expected = {"#..", ".#.", "..#"}; break;
      case 4: expected = cross; break;
      case 3: expected = {".#.", "###", ".#."}; break;
      case 2: expected = {"...", ".#.", "..."}; break;
      default: expected = nothing; break;
    }
    ASSERT_EQ(ShapeAt(state), expected) << "countdown " << countdown;
    ASSERT_EQ(state.countdown, countdown - 1);
  }
  EXPECT_EQ(random.Remaining(), 0u);

  // The empty frames have already put the picture back, so the step that picks the next place has
  // nothing to erase and must leave the screen as it is.
  const Screen restored = screen;
  random.ExpectInt(12, 0);
  StepTwinkle(state, screen, background, random);
  EXPECT_EQ(state.countdown, 56);
  EXPECT_EQ(screen, restored);
}

TEST_F(TwinkleFixture, FirstStepPicksAPlaceAndDrawsNothing) {
  const Screen before = screen;
  random.ExpectInt(12, 0);
  StepTwinkle(state, screen, background, random);
  EXPECT_EQ(state.countdown, 56);
  EXPECT_EQ(screen, before);
}

// Cells start one past the origin, so the middle one is at origin + 2: spot 1 at (93, 131) is
// stored as (91, 129).
TEST_F(TwinkleFixture, FixedSpotsCentreTheFrameOnTheSpot) {
  struct Case {
    int spot;
    int x;
    int y;
  };
  const Case cases[] = {{1, 93, 131}, {2, 90, 131}, {3, 80, 61}, {4, 76, 69}, {5, 84, 63}, {6, 76, 63}, {7, 84, 69}};
  for (const Case& c : cases) {
    PickSpot(c.spot);
    EXPECT_EQ(state.x, c.x - 2) << "spot " << c.spot;
    EXPECT_EQ(state.y, c.y - 2) << "spot " << c.spot;
    // Frame 3 lights the middle cell and its four neighbours.
    DrawTwinkleFrame(state, 3, screen, background);
    EXPECT_EQ(GetPixel(screen, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)), StarColour) << "spot " << c.spot;
  }
  EXPECT_EQ(random.Remaining(), 0u);
}

// Frame 7 lights the corners and the middle, which shows the full reach of the area. Column 91 is
// the origin's own and stays outside it.
TEST_F(TwinkleFixture, SpotOneCoversColumns92To94AndRows130To132) {
  PickSpot(1);
  DrawTwinkleFrame(state, 7, screen, background);
  EXPECT_EQ(GetPixel(screen, 92, 130), StarColour);
  EXPECT_EQ(GetPixel(screen, 94, 132), StarColour);
  EXPECT_EQ(GetPixel(screen, 93, 131), StarColour);
  EXPECT_NE(GetPixel(screen, 91, 131), StarColour);
  EXPECT_NE(GetPixel(screen, 95, 131), StarColour);
}

// These choices store the two draws as the origin itself, without taking 2 off. Column and row
// differ in each case, such as 80 and 8 for choice 8, so swapped draws would show.
TEST_F(TwinkleFixture, RandomPlacesDrawColumnThenRowForChoicesEightToTwelve) {
  for (int choice = 8; choice <= 12; ++choice) {
    state.countdown = 0;
    random.ExpectInt(12, choice - 1);
    random.ExpectInt(318, 10 * choice);
    random.ExpectInt(50, choice);
    StepTwinkle(state, screen, background, random);
    EXPECT_EQ(state.x, 10 * choice) << "choice " << choice;
    EXPECT_EQ(state.y, choice) << "choice " << choice;
  }
  EXPECT_EQ(random.Remaining(), 0u);
}

// The highest draws give the origin (317, 49) and put the middle of the star at (319, 51).
TEST_F(TwinkleFixture, RandomPlaceAtTheRightEdgeWrapsIntoTheNextRow) {
  random.ExpectInt(12, 11);
  random.ExpectInt(318, 317);
  random.ExpectInt(50, 49);
  StepTwinkle(state, screen, background, random);
  DrawTwinkleFrame(state, 3, screen, background);
  // The plus: its middle row spans columns 318, 319 and 320 of row 51.
  EXPECT_EQ(GetPixel(screen, 318, 51), StarColour);
  EXPECT_EQ(GetPixel(screen, 319, 51), StarColour);
  // Column 320 of row 51 is offset 51 * 320 + 320 = 16640, which is also 52 * 320 + 0.
  EXPECT_EQ(GetPixel(screen, 0, 52), StarColour);
  EXPECT_EQ(GetPixel(screen, 319, 50), StarColour);
  EXPECT_EQ(GetPixel(screen, 319, 52), StarColour);
}

TEST_F(TwinkleFixture, PixelsOtherEffectsDrewInTheAreaAreRepaintedAtTheNextStep) {
  PickSpot(4);
  StepTwinkle(state, screen, background, random);  // frame 7
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      PutPixel(screen, static_cast<int16_t>(state.x + j), static_cast<int16_t>(state.y + i), 248);
    }
  }
  StepTwinkle(state, screen, background, random);  // frame 6
  // The extra parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(ShapeAt(state), (Shape{"..#", ".#.", "#.."}));
  // ShapeAt tells only star colour from the rest, so a leftover 248 would pass as unlit. The top
  // left cell, dark in frame 6, is therefore compared with the picture itself.
  const uint16_t unlit = PixelOffset(static_cast<int16_t>(state.x + 1), static_cast<int16_t>(state.y + 1));
  EXPECT_EQ(screen[unlit], background[unlit]);
}

TEST_F(TwinkleFixture, CellsInTheHiddenBandRestoreAsZero) {
  // The band is filled with 77 so that a 0 there can only come from the frame. With the origin in
  // row 199, all nine cells fall in rows 200 to 202, for which the Background has no bytes.
  std::fill(screen.begin() + VisibleBytes, screen.end(), 77);
  const TwinkleState at{0, 199, 10};
  DrawTwinkleFrame(at, 0, screen, background);
  EXPECT_EQ(screen[PixelOffset(11, 200)], 0);
  EXPECT_EQ(screen[PixelOffset(13, 202)], 0);
}

}  // namespace
}  // namespace velokin
