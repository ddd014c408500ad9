// The window's first size and place on screens of every size, its title in
// every locale's character set, and the farewell's text screen in pixels.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/text_picture.h"
#include "platform/desktop/title_text.h"
#include "platform/desktop/window_fit.h"

namespace velokin {
namespace {

TEST(FitWindow, ShrinksToTheFreeAreaKeepingTheShapeAndCentres) {
  struct Case {
    int width, height;
    ScreenArea usable;
    ScreenArea expected;
    bool shrunk;
  };
  const Case cases[] = {
      // The default window on a roomy screen: as asked, centred with its frame.
      {960, 720, {0, 0, 1920, 1080}, {480, 196, 960, 720}, false},
      // 1366x768 under a 32-pixel panel: 720 rows do not fit, 4:3 kept.
      {960, 720, {0, 32, 1366, 736}, {224, 72, 917, 688}, true},
      // -s 16 on 1280x1024.
      {5120, 3840, {0, 0, 1280, 1024}, {8, 54, 1264, 948}, true},
      // -s 4 on 1366x768: the title bar stays on the screen.
      {1280, 960, {0, 0, 1366, 768}, {203, 40, 960, 720}, true},
      // --size keeps its own shape: wide runs out of width first.
      {4000, 1000, {0, 0, 1920, 1080}, {8, 318, 1904, 476}, true},
      // A second screen to the right; the area's origin moves the window.
      {960, 720, {1920, 0, 1280, 1024}, {2080, 168, 960, 720}, false},
      // Exactly the room there is.
      {1264, 976, {0, 0, 1280, 1024}, {8, 40, 1264, 976}, false},
      {1265, 976, {0, 0, 1280, 1024}, {8, 40, 1264, 975}, true},
      // A screen smaller than the smallest window: 320x240 all the same.
      {960, 720, {0, 0, 300, 200}, {8, 40, 320, 240}, true},
  };
  for (const Case& c : cases) {
    const WindowPlace got = FitWindow(c.width, c.height, c.usable);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                             std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height);
    EXPECT_EQ(got.window.x, c.expected.x) << what;
    EXPECT_EQ(got.window.y, c.expected.y) << what;
    EXPECT_EQ(got.window.width, c.expected.width) << what;
    EXPECT_EQ(got.window.height, c.expected.height) << what;
    EXPECT_EQ(got.shrunk, c.shrunk) << what;
  }
}

// The guess, openbox's frame and xfwm4's, and none at all.
TEST(FitWindow, TheWindowAndItsFrameStayInsideTheFreeArea) {
  for (const FrameSize frame : {GuessedFrame, FrameSize{1, 1, 22, 5}, FrameSize{4, 4, 26, 4}, FrameSize{0, 0, 0, 0}}) {
    for (int scale = 1; scale <= 16; ++scale) {
      for (const ScreenArea usable :
           {ScreenArea{0, 0, 1024, 768}, ScreenArea{0, 27, 1366, 741}, ScreenArea{0, 0, 1366, 738},
            ScreenArea{65, 0, 1855, 1080}, ScreenArea{0, 0, 3840, 2160}}) {
        const WindowPlace got = FitWindow(320 * scale, 240 * scale, usable, frame);
        const std::string what = std::to_string(scale) + " in " + std::to_string(usable.width) + "x" +
                                 std::to_string(usable.height) + " with a top of " + std::to_string(frame.top);
        EXPECT_GE(got.window.x - frame.left, usable.x) << what;
        EXPECT_GE(got.window.y - frame.top, usable.y) << what;
        EXPECT_LE(got.window.x + got.window.width + frame.right, usable.x + usable.width) << what;
        EXPECT_LE(got.window.y + got.window.height + frame.bottom, usable.y + usable.height) << what;
        // 4:3 to within the pixel the division rounds away.
        EXPECT_NEAR(got.window.width * 3.0 / got.window.height, 4.0, 4.0 * 3 / got.window.height) << what;
      }
    }
  }
}

TEST(FitWindow, AKnownFrameTakesOnlyItsOwnRoom) {
  // 1366x768 under a 30-pixel top panel, openbox's frame: 960x720 does not
  // fit in the 708 rows, the frame's corner sits at the area's top.
  const WindowPlace got = FitWindow(960, 720, ScreenArea{0, 30, 1366, 738}, FrameSize{1, 1, 22, 5});
  EXPECT_EQ(got.window.x, 1 + (1364 - 948) / 2);
  EXPECT_EQ(got.window.y, 30 + 22);
  EXPECT_EQ(got.window.width, 948);
  EXPECT_EQ(got.window.height, 711);
  EXPECT_TRUE(got.shrunk);
}

TEST(TitleText, AnEmDashWhereTheCharacterSetHasOneAndAHyphenElsewhere) {
  struct Case {
    const char* codeset;
    const char* title;
  };
  const Case cases[] = {
      {"UTF-8", "velokin \xE2\x80\x94 a Christmas intro"},
      {"ANSI_X3.4-1968", "velokin - a Christmas intro"},  // the C locale
      {"ISO-8859-1", "velokin - a Christmas intro"},      // Latin-1 has no em dash
      {"CP1252", "velokin \xE2\x80\x94 a Christmas intro"},
      {"no-such-codeset", "velokin - a Christmas intro"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleText::ForCodeset(c.codeset).Program(), c.title) << c.codeset;
  }
  EXPECT_EQ(TitleText(false).Note("saved ~/Pictures/velokin-1.png"), "velokin - saved ~/Pictures/velokin-1.png");
}

// The pixel at (x, y) of cell (column, row).
uint32_t CellPixel(const std::vector<uint32_t>& picture, int column, int row, int x, int y) {
  return picture[static_cast<size_t>((row * TextCellHeightPx + y) * TextPictureWidth + column * TextCellWidthPx + x)];
}

TEST(TextPicture, CellsInTheirColoursWithBlocksEdgeToEdge) {
  TextPage page;
  page.Write("\xDB\xDC\xDF A", 0x1E);  // yellow on blue
  page.Write("\r\n", 0x07);
  page.Write("A", 0x8C);  // light red, blink bit set: shown without blinking
  const std::vector<uint32_t> picture = TextPicture(page);
  ASSERT_EQ(picture.size(), static_cast<size_t>(720 * 400));
  const uint32_t yellow = 0xFFFFFF55;
  const uint32_t blue = 0xFF0000AA;
  const uint32_t black = 0xFF000000;
  for (int y = 0; y < TextCellHeightPx; ++y) {
    for (int x = 0; x < TextCellWidthPx; ++x) {
      EXPECT_EQ(CellPixel(picture, 0, 0, x, y), yellow) << x << "," << y;                  // full block
      EXPECT_EQ(CellPixel(picture, 1, 0, x, y), y >= 8 ? yellow : blue) << x << "," << y;  // lower half
      EXPECT_EQ(CellPixel(picture, 2, 0, x, y), y < 8 ? yellow : blue) << x << "," << y;   // upper half
      EXPECT_EQ(CellPixel(picture, 3, 0, x, y), blue) << x << "," << y;                    // blank
      EXPECT_EQ(CellPixel(picture, 5, 0, x, y), black) << x << "," << y;                   // untouched
    }
  }
  // The font's A (row 1 is 1F: columns 0..4) one column in and three rows down.
  for (int x = 0; x < TextCellWidthPx; ++x) {
    const bool ink = x >= 1 && x <= 5;
    EXPECT_EQ(CellPixel(picture, 4, 0, x, 4), ink ? yellow : blue) << x;
    EXPECT_EQ(CellPixel(picture, 0, 1, x, 4), ink ? CgaColour(12) : black) << x;
  }
  EXPECT_EQ(CellPixel(picture, 4, 0, 1, 3), blue);  // row 0 of the A is empty
}

// A greeting's farewell in the window: each code drawn with the glyph its
// code page gives it, the banner's blocks as ever.
TEST(TextPicture, DrawsAGreetingsCodesWithTheirGlyphs) {
  CodePage codes = IntroCodePage();
  const GlyphRows stroke = {0, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0x01};
  codes.glyphs[0xB0] = &stroke;
  codes.glyphs['A'] = nullptr;
  TextPage page;
  page.Write(
      "\xB0"
      "A"
      "\xDB",
      0x0F);
  const std::vector<uint32_t> picture = TextPicture(page, codes);
  const uint32_t white = 0xFFFFFFFF;
  for (int x = 0; x < TextCellWidthPx; ++x) {
    EXPECT_EQ(CellPixel(picture, 0, 0, x, 4), x >= 1 && x <= 7 ? white : CgaColour(0)) << x;  // glyph row 1
    EXPECT_EQ(CellPixel(picture, 1, 0, x, 4), CgaColour(0)) << x;                             // no glyph now
    EXPECT_EQ(CellPixel(picture, 2, 0, x, 4), white) << x;                                    // the block
  }
  EXPECT_EQ(CellPixel(picture, 0, 0, 1, 12), white) << "glyph row 9";
  EXPECT_EQ(TextPicture(page), TextPicture(page, IntroCodePage()));
}

}  // namespace
}  // namespace velokin
