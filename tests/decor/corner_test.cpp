// The corner: the emblem drawn at the end of the snowfall, the flickering
// rays and their wipe, and the restore of the corner box.
#include "decor/corner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "screen/screen.h"
#include "snow/snowfall.h"
#include "tests/support/scripted_random.h"

namespace velokin {
namespace {

constexpr uint8_t Picture = 9;
constexpr uint8_t Pile = 250;

class CornerTest : public ::testing::Test {
 protected:
  CornerTest() { snow.flakes.fill(Snowflake{0, 100}); }
  void TearDown() override { EXPECT_EQ(random.Remaining(), 0u) << "scripted draws left over"; }

  uint8_t& At(Screen& window, int x, int y) {
    return window[PixelOffset(static_cast<int16_t>(x), static_cast<int16_t>(y))];
  }
  uint8_t& At(int x, int y) { return At(screen, x, y); }

  int CountColour(uint8_t colour) const { return static_cast<int>(std::count(screen.begin(), screen.end(), colour)); }

  Screen screen{};
  Background background{};
  SnowState snow{};
  ScriptedRandom random;
};

TEST_F(CornerTest, EmblemIsTheQuarterDiscOfSeventyNinePixels) {
  // Given a picture with piled snow all over the emblem's square
  screen.fill(Picture);
  background.fill(Picture);
  for (int y = 0; y < 10; ++y) {
    for (int x = 310; x < 320; ++x) {
      At(x, y) = Pile;
    }
  }
  // When the snowfall ends
  EndSnowfall(snow, screen, background);
  // Then each row of the emblem starts at its column and runs to the right
  // edge; the clear cells keep their snow
  const int firstColumn[10] = {310, 310, 310, 311, 311, 312, 312, 313, 315, 317};
  for (int y = 0; y < 10; ++y) {
    for (int x = 310; x < 320; ++x) {
      EXPECT_EQ(At(x, y), x >= firstColumn[y] ? EmblemColour : Pile) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(CountColour(EmblemColour), 79);
  EXPECT_EQ(CountColour(Pile), 21);
}

TEST_F(CornerTest, EndSnowfallErasesEveryFlakeWhereItIs) {
  // Given flakes drawn over a picture, one of them in the hidden band
  background.fill(Picture);
  for (int i = 0; i < FlakeCount; ++i) {
    snow.flakes[i] = Snowflake{static_cast<uint16_t>(i), 120};
    At(i, 120) = FlakeColour;
    background[PixelOffset(static_cast<int16_t>(i), 120)] = static_cast<uint8_t>(40 + i % 5);
  }
  snow.flakes[255] = Snowflake{5, 201};
  screen[PixelOffset(5, 201)] = FlakeColour;
  const SnowState before = snow;
  // When the snowfall ends
  EndSnowfall(snow, screen, background);
  // Then the picture is back under each of them and the flakes kept their places
  for (int i = 0; i < 255; ++i) {
    EXPECT_EQ(At(i, 120), 40 + i % 5) << "flake " << i;
  }
  EXPECT_EQ(screen[PixelOffset(5, 201)], 0);
  for (int i = 0; i < FlakeCount; ++i) {
    EXPECT_EQ(snow.flakes[i].x, before.flakes[i].x);
    EXPECT_EQ(snow.flakes[i].y, before.flakes[i].y);
  }
}

TEST_F(CornerTest, RaysRunFromInnerToOuterEndAtTheDrawnTurn) {
  struct Ray {
    int16_t x1, y1, x2, y2;
  };
  struct Case {
    const char* name;
    double real;
    Ray rays[4];
  };
  const Case cases[] = {
      {"no turn", 0.5, {{316, 12, 314, 19}, {312, 11, 308, 16}, {309, 8, 304, 12}, {308, 4, 301, 6}}},
      {"turned 9 degrees toward straight down",
       0.0,
       {{318, 13, 317, 20}, {314, 12, 311, 18}, {311, 9, 306, 14}, {308, 6, 302, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Given a blank corner and the turn's draw
    screen.fill(0);
    random.ExpectReal(c.real);
    // When the rays are drawn
    StepCornerSparkle(screen, background, random);
    // Then they are exactly the four lines from inner to outer end
    Screen expected{};
    for (const Ray& ray : c.rays) {
      DrawLine(expected, ray.x1, ray.y1, ray.x2, ray.y2, RayColour);
    }
    EXPECT_TRUE(screen == expected);
  }
}

TEST_F(CornerTest, RaysStayInTheirAreaAndLeaveTheEmblemWhole) {
  const double turns[] = {0.0, 0.25, 0.5, 0.75, std::nextafter(1.0, 0.0)};
  for (const double turn : turns) {
    SCOPED_TRACE(testing::Message() << "RandomReal " << turn);
    screen.fill(0);
    EndSnowfall(snow, screen, background);
    random.ExpectReal(turn);
    StepCornerSparkle(screen, background, random);
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        if (At(x, y) == RayColour) {
          EXPECT_TRUE(x >= 300 && x <= 318 && y >= 2 && y <= 20) << "(" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(CountColour(EmblemColour), 79);
  }
}

TEST_F(CornerTest, WipeTakesColourThreeInTheBoxOnly) {
  // Given the emblem, a leftover ray pixel, a picture pixel of colour 3 and
  // another colour in the box, and colour 3 just outside it
  background.fill(6);
  screen.fill(6);
  EndSnowfall(snow, screen, background);
  At(297, 24) = RayColour;
  At(296, 24) = RayColour;
  background[PixelOffset(296, 24)] = RayColour;
  At(298, 24) = 4;
  At(294, 5) = RayColour;
  At(300, 26) = RayColour;
  random.ExpectReal(0.5);
  // When the rays are renewed
  StepCornerSparkle(screen, background, random);
  // Then only the leftover ray went back to the picture
  EXPECT_EQ(At(297, 24), 6);
  EXPECT_EQ(At(296, 24), RayColour);
  EXPECT_EQ(At(298, 24), 4);
  EXPECT_EQ(At(294, 5), RayColour);
  EXPECT_EQ(At(300, 26), RayColour);
  EXPECT_EQ(CountColour(EmblemColour), 79);
}

TEST_F(CornerTest, NewRaysReplaceTheLastOnes) {
  // Given rays drawn at one turn
  random.ExpectReal(0.0);
  StepCornerSparkle(screen, background, random);
  // When they are renewed at another
  random.ExpectReal(0.9);
  StepCornerSparkle(screen, background, random);
  // Then the screen shows the second set alone
  Screen fresh{};
  random.ExpectReal(0.9);
  StepCornerSparkle(fresh, background, random);
  EXPECT_TRUE(screen == fresh);
}

TEST_F(CornerTest, ClearCornerRestoresTheWholeBoxAndNothingElse) {
  // Given a picture none of whose pixels is 255 and a window full of 255
  for (uint32_t offset = 0; offset < VisibleBytes; ++offset) {
    background[offset] = static_cast<uint8_t>(offset * 7 % 251);
  }
  screen.fill(255);
  // When the corner is cleared
  ClearCorner(screen, background);
  // Then exactly the 25 x 26 box shows the picture
  int restored = 0;
  for (uint32_t offset = 0; offset < WindowBytes; ++offset) {
    const int x = static_cast<int>(offset % 320);
    const int y = static_cast<int>(offset / 320);
    const bool inBox = x >= 295 && x <= 319 && y <= 25;
    if (inBox) {
      EXPECT_EQ(screen[offset], background[offset]) << "(" << x << ", " << y << ")";
    } else {
      EXPECT_EQ(screen[offset], 255) << "(" << x << ", " << y << ")";
    }
    restored += screen[offset] != 255 ? 1 : 0;
  }
  EXPECT_EQ(restored, 650);
}

}  // namespace
}  // namespace velokin
