// The melt: its column order, the scan band, one pixel per visit from the
// top, and the cursor that carries on across calls.
#include "snow/melt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "common/random.h"
#include "screen/screen.h"
#include "tests/support/scripted_random.h"

namespace velokin {
namespace {

constexpr uint8_t Pile = 250;

class MeltTest : public ::testing::Test {
 protected:
  MeltTest() { std::iota(order.columns.begin(), order.columns.end(), uint16_t{0}); }

  uint8_t& At(int x, int y) { return screen[PixelOffset(static_cast<int16_t>(x), static_cast<int16_t>(y))]; }

  // Visits the column again in the next call: the first entry of the order.
  void RevisitFirstEntry() { order.cursor = 319; }

  Screen screen{};
  Background background{};
  MeltOrder order{};
};

TEST_F(MeltTest, CursorStartsSoTheFirstCallBeginsAtTheFirstEntry) {
  EXPECT_EQ(MeltOrder{}.cursor, 319);
  StepMelt(order, screen, background);
  EXPECT_EQ(order.cursor, 30);
}

TEST_F(MeltTest, SnowOutsideRowsFiftyToHundredFortyFiveNeverMelts) {
  // Given snow just outside the band in column 0 and on its edges in column 1
  At(0, 49) = Pile;
  At(0, 146) = Pile;
  At(1, 50) = Pile;
  At(2, 145) = Pile;
  background[PixelOffset(1, 50)] = 9;
  background[PixelOffset(2, 145)] = 8;
  // When each column is visited several times
  for (int visit = 0; visit < 3; ++visit) {
    RevisitFirstEntry();
    StepMelt(order, screen, background);
  }
  // Then only the pixels inside the band went back to the picture
  EXPECT_EQ(At(0, 49), Pile);
  EXPECT_EQ(At(0, 146), Pile);
  EXPECT_EQ(At(1, 50), 9);
  EXPECT_EQ(At(2, 145), 8);
}

TEST_F(MeltTest, ColoursFrom247UpCountAsSnow) {
  for (int colour = 240; colour < 256; ++colour) {
    SCOPED_TRACE(testing::Message() << "colour " << colour);
    screen.fill(0);
    At(5, 100) = static_cast<uint8_t>(colour);
    RevisitFirstEntry();
    StepMelt(order, screen, background);
    EXPECT_EQ(At(5, 100), colour >= 247 ? 0 : colour);
  }
}

TEST_F(MeltTest, OneVisitMeltsTheTopmostPileOnly) {
  // Given a column with three piled pixels
  At(7, 60) = Pile;
  At(7, 70) = Pile;
  At(7, 80) = Pile;
  // When it is visited three times, then they melt from the top down
  const int rows[] = {60, 70, 80};
  for (int melted = 0; melted < 3; ++melted) {
    RevisitFirstEntry();
    StepMelt(order, screen, background);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(At(7, rows[i]), i <= melted ? 0 : Pile) << "visit " << melted << ", row " << rows[i];
    }
  }
}

TEST_F(MeltTest, PictureSnowColourInTheBandShieldsWhatLiesBelow) {
  // Given a picture pixel of colour 252 above a pile in the same column
  At(4, 60) = 252;
  background[PixelOffset(4, 60)] = 252;
  At(4, 90) = Pile;
  // When the column is visited again and again
  for (int visit = 0; visit < 5; ++visit) {
    RevisitFirstEntry();
    StepMelt(order, screen, background);
  }
  // Then the picture pixel stays and the pile below it never melts
  EXPECT_EQ(At(4, 60), 252);
  EXPECT_EQ(At(4, 90), Pile);
}

TEST_F(MeltTest, ColumnWithoutSnowIsLeftUntouched) {
  // Given a column whose band holds a flake and colour 246 over a different picture
  for (int y = 50; y <= 145; ++y) {
    At(3, y) = static_cast<uint8_t>(y % 2 == 0 ? 1 : 246);
    background[PixelOffset(3, static_cast<int16_t>(y))] = 77;
  }
  const Screen before = screen;
  RevisitFirstEntry();
  StepMelt(order, screen, background);
  EXPECT_TRUE(screen == before);
}

TEST_F(MeltTest, CallThatPassesTheLastEntryWrapsToTheFirst) {
  // Given a reversed order, snow in every column, and the cursor at entry 309
  for (int i = 0; i < 320; ++i) {
    order.columns[i] = static_cast<uint16_t>(319 - i);
    At(i, 100) = Pile;
  }
  order.cursor = 309;
  // When one call runs
  StepMelt(order, screen, background);
  // Then entries 310..319 and 0..20 were used: columns 9..0 and 319..299
  EXPECT_EQ(order.cursor, 20);
  for (int x = 0; x < 320; ++x) {
    const bool visited = x <= 9 || x >= 299;
    EXPECT_EQ(At(x, 100), visited ? 0 : Pile) << "column " << x;
  }
}

TEST(InitMeltOrderTest, MakesAPermutationWhateverColumnsHeld) {
  const uint16_t stale[] = {0, 5, 0xFFFF};
  for (const uint16_t fill : stale) {
    SCOPED_TRACE(testing::Message() << "columns filled with " << fill);
    MeltOrder order{};
    order.columns.fill(fill);
    order.cursor = 123;
    Random random(fill);
    InitMeltOrder(order, random);
    std::array<uint16_t, 320> sorted = order.columns;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 320; ++i) {
      ASSERT_EQ(sorted[i], i);
    }
    EXPECT_EQ(order.cursor, 123);
  }
}

TEST(InitMeltOrderTest, DrawsAgainForAColumnAlreadyTaken) {
  // Given draws that repeat a taken column before each new one
  ScriptedRandom random;
  random.ExpectInt(320, 319);
  for (int32_t column = 0; column < 319; ++column) {
    random.ExpectInt(320, 319);
    random.ExpectInt(320, column);
  }
  MeltOrder order{};
  // When the order is made
  InitMeltOrder(order, random);
  // Then each repeat was skipped and every draw was used
  EXPECT_EQ(order.columns[0], 319);
  for (int i = 1; i < 320; ++i) {
    EXPECT_EQ(order.columns[i], i - 1);
  }
  EXPECT_EQ(random.Remaining(), 0u);
}

}  // namespace
}  // namespace velokin
