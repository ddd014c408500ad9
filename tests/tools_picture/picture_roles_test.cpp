// What the intro's effects expect of the picture: which colours are air and
// which are solid, the colours they draw with, and the places they draw at.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "built_picture.h"
#include "contrast.h"

namespace velokin {
namespace {

// These are palette indices, and the row limits further down are inclusive.
constexpr int FallingSnow = 1;
constexpr int TwinkleGold = 2;
constexpr int RayGold = 3;
constexpr int Glint = 195;
constexpr int ScrollText = 223;
constexpr int FirstPiledSnow = 247;
constexpr int LastPiledSnow = 254;
constexpr int FirstMeltRow = 50;
constexpr int LastMeltRow = 145;
constexpr int FirstBandRow = 186;
constexpr int LastBandRow = 199;
constexpr double LeastTextContrast = 7;  // the guidelines' enhanced level for text

bool IsAir(int index) { return index < 128; }
// Index 128 is neither air nor solid, so a pixel of that colour fails both kinds of check.
bool IsSolid(int index) { return index >= 129; }

// The loaded palette holds three bytes a colour, red, green, blue, with levels from 0 to 63. Index
// 2, channel 1 is byte 7.
int Level(int index, int channel) { return TheBuiltPicture().palette[static_cast<size_t>(index * 3 + channel)]; }

double Lum(int index) { return Luminance(TheBuiltPicture().palette, index); }

TEST(PictureRoles, FallingSnowIsPureWhite) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Level(FallingSnow, k), 63);
  }
}

TEST(PictureRoles, TwinkleGoldIsPaleGoldAndRayGoldWarmer) {
  // This is blue divided by red, so the smaller result is the warmer colour: blue 40 on red 63
  // gives about 0.63, blue 20 about 0.32. Without the cast the integer division would drop the
  // fraction.
  const auto warmth = [](int index) { return static_cast<double>(Level(index, 2)) / Level(index, 0); };
  for (int index : {TwinkleGold, RayGold}) {
    EXPECT_GE(Level(index, 0), Level(index, 1)) << "colour " << index;
    EXPECT_GT(Level(index, 1), Level(index, 2)) << "colour " << index;
    EXPECT_GE(Lum(index), 0.5) << "colour " << index << " glows";
  }
  EXPECT_GE(warmth(TwinkleGold), 0.55) << "pale";
  EXPECT_LT(warmth(RayGold), warmth(TwinkleGold)) << "rays warmer than the star";
  EXPECT_LT(Level(RayGold, 1), Level(TwinkleGold, 1));
}

TEST(PictureRoles, GlintIsBright) { EXPECT_GE(Lum(Glint), 0.85); }

TEST(PictureRoles, PiledSnowIsEightWhitesWithSlightBlueGreyVariation) {
  std::set<int> distinct;
  for (int index = FirstPiledSnow; index <= LastPiledSnow; ++index) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(Level(index, k), 52) << "colour " << index << " is white";
    }
    EXPECT_GE(Level(index, 2), Level(index, 0)) << "colour " << index << " leans blue, not yellow";
    // Packs three 6-bit levels into one number, 64 being one more than the highest level, so two
    // colours match only when all three levels do.
    distinct.insert(Level(index, 0) * 4096 + Level(index, 1) * 64 + Level(index, 2));
  }
  // Up to two of the eight colours may repeat another.
  EXPECT_GE(distinct.size(), 6u);
}

TEST(PictureRoles, RowsAboveTheMeltBandHoldOnlyAir) {
  // Snow piled there would never melt.
  for (int y = 0; y < FirstMeltRow; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      ASSERT_TRUE(IsAir(TheBuiltPicture().At(x, y))) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(PictureRoles, CornerBoxIsOpenSky) {
  for (int y = 0; y <= 25; ++y) {
    for (int x = 295; x <= 319; ++x) {
      EXPECT_TRUE(IsAir(TheBuiltPicture().At(x, y))) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(PictureRoles, NoColourTheMeltTakesForSnowInTheMeltBand) {
  for (int y = FirstMeltRow; y <= LastMeltRow; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      // The bound is open upwards, so index 255 is barred along with the piled snow colours 247 to
      // 254.
      ASSERT_LT(TheBuiltPicture().At(x, y), FirstPiledSnow) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(PictureRoles, EffectColoursAppearNowhereInThePicture) {
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const int index = TheBuiltPicture().At(x, y);
      // The piled snow colours are not in this list; the melt band test above keeps them out of
      // its own rows only.
      for (int effect : {FallingSnow, TwinkleGold, RayGold, Glint, ScrollText}) {
        ASSERT_NE(index, effect) << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST(PictureRoles, BandIsSolidDarkAndCalm) {
  std::set<int> colours;
  for (int y = FirstBandRow; y <= LastBandRow; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const int index = TheBuiltPicture().At(x, y);
      EXPECT_TRUE(IsSolid(index)) << "(" << x << ", " << y << ")";
      EXPECT_LE(Lum(index), 0.03) << "(" << x << ", " << y << ")";
      // Comparing with column 0 makes each row one flat colour, while rows may still differ from
      // one another. The set below limits the 14 rows to five colours.
      EXPECT_EQ(index, TheBuiltPicture().At(0, y)) << "row " << y << " is one colour";
      colours.insert(index);
    }
  }
  EXPECT_LE(colours.size(), 5u);
}

TEST(PictureRoles, ScrollTextReadsAgainstEveryPixelOfTheBand) {
  // 21 is the ratio of white to black, the highest there is, so starting there cannot hide a lower
  // one. The worst pixel of the band then decides.
  double least = 21;
  for (int y = FirstBandRow; y <= LastBandRow; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      least = std::min(least, ContrastRatio(TheBuiltPicture().palette, ScrollText, TheBuiltPicture().At(x, y)));
    }
  }
  EXPECT_GE(least, LeastTextContrast);
}

TEST(PictureRoles, GroundBelowTheMeltBandIsSolidAndSnowy) {
  int snowy = 0;
  int all = 0;
  for (int y = LastMeltRow + 1; y < FirstBandRow; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const int index = TheBuiltPicture().At(x, y);
      ASSERT_TRUE(IsSolid(index)) << "(" << x << ", " << y << ")";
      snowy += Lum(index) >= 0.3 ? 1 : 0;
      ++all;
    }
  }
  // Seven tenths in whole numbers: of the 12,800 pixels in rows 146 to 185, at least 8,960 must
  // look like snow.
  EXPECT_GE(snowy * 10, all * 7) << snowy << " of " << all << " pixels look like snow";
}

// A position in the picture, or an offset from one where it serves as a step.
struct Spot {
  int x;
  int y;
};

TEST(PictureRoles, TreeLightsSitOnTheTwinkleSpots) {
  const Ramp& fir = ThePaintedCanvas().RampNamed("fir");
  for (const Spot spot : {Spot{80, 61}, Spot{76, 63}, Spot{84, 63}, Spot{76, 69}, Spot{84, 69}}) {
    const BuiltPicture& picture = TheBuiltPicture();
    const int light = picture.At(spot.x, spot.y);
    EXPECT_TRUE(IsSolid(light)) << spot.x << ", " << spot.y;
    for (const Spot step : {Spot{-1, 0}, Spot{1, 0}, Spot{0, -1}, Spot{0, 1}}) {
      // The light must be strictly brighter than the pixels left, right, above and below; the
      // diagonal ones are not compared.
      EXPECT_GT(Lum(light), Lum(picture.At(spot.x + step.x, spot.y + step.y)))
          << "the light at (" << spot.x << ", " << spot.y << ") outshines its neighbours";
    }
    // Counts fir colours in the 5 by 5 square around the light, its own pixel included, so 8 of 25
    // are enough.
    int needles = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        needles += fir.Holds(picture.At(spot.x + dx, spot.y + dy)) ? 1 : 0;
      }
    }
    EXPECT_GE(needles, 8) << "the light at (" << spot.x << ", " << spot.y << ") hangs in the tree";
  }
}

TEST(PictureRoles, SnowmansEyesAreDarkOnAPaleFace) {
  const BuiltPicture& picture = TheBuiltPicture();
  for (const Spot eye : {Spot{90, 131}, Spot{93, 131}}) {
    const int index = picture.At(eye.x, eye.y);
    EXPECT_TRUE(IsSolid(index));
    EXPECT_LE(Lum(index), 0.02) << "eye at " << eye.x;
    EXPECT_GE(ContrastRatio(picture.palette, Glint, index), 10) << "the glint shows on the eye at " << eye.x;
    EXPECT_GE(Lum(picture.At(eye.x, eye.y - 1)), 0.2) << "face above the eye at " << eye.x;
  }
  // The eyes are at columns 90 and 93, so 91 and 92 are the whole gap between them. If either went
  // dark, the eyes would run together.
  EXPECT_GE(Lum(picture.At(91, 131)), 0.2) << "face between the eyes";
  EXPECT_GE(Lum(picture.At(92, 131)), 0.2) << "face between the eyes";
}

// A flake blocked at (x, y) settles when none of the four pixels within two
// columns on that row is air, and slides off when one is.
TEST(PictureRoles, MeltBandHasLedgesThatHoldSnowAndSlopesThatShedIt) {
  const BuiltPicture& picture = TheBuiltPicture();
  int holding = 0;
  int shedding = 0;
  for (int y = FirstMeltRow; y <= LastMeltRow; ++y) {
    // Two columns are left out at each side so that x - 2 and x + 2 stay on the same row.
    for (int x = 2; x < ScreenWidth - 2; ++x) {
      // Only surfaces count: a solid pixel with no solid one above it. Index 128 above counts as
      // open here, though IsAir does not take it for air.
      if (!IsSolid(picture.At(x, y)) || picture.At(x, y - 1) > 128) {
        continue;
      }
      // One air pixel among the four is enough to shed. On a solid stretch from column 10 to 14
      // with air on both sides, only column 12 holds and the other four shed, so a ledge needs at
      // least five columns to hold anything.
      const bool slide = IsAir(picture.At(x - 1, y)) || IsAir(picture.At(x + 1, y)) || IsAir(picture.At(x - 2, y)) ||
                         IsAir(picture.At(x + 2, y));
      (slide ? shedding : holding) += 1;
    }
  }
  EXPECT_GE(holding, 200);
  EXPECT_GE(shedding, 100);
}

}  // namespace
}  // namespace velokin
