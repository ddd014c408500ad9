// The whole program with a greeting, on the scripted platform: the scroller
// shows the greeting's lines as the font draws them, in order and again from
// the first, and the farewell prints its banner and lines.
#include <gtest/gtest.h>

#include <map>

#include "driver/intro.h"
#include "driver/program.h"
#include "greeting/banner.h"
#include "greeting/greeting_file.h"
#include "scroller/font.h"
#include "scroller/pad_text.h"
#include "tests/support/test_picture.h"
#include "tools/headless/headless_run.h"

namespace velokin {
namespace {

// The first and last screen rows compared, both included: nine rows, one for each row of a letter
// that DrawnBand draws.
constexpr int16_t BandFirstRow = 189;
constexpr int16_t BandLastRow = 197;
constexpr uint32_t StepsPerLine = 49;

// The name is in mixed case, the goodbye is empty and the letters need folding into the greeting's
// code page, so that both tests using this text see more than plain words.
const char* const Fixture =
    "[scroll]\n"
    "Gr\u00fc\u00dfe aus K\u00f6ln!\n"
    "\n"
    "\u00a1Feliz Navidad, Se\u00f1or!\n"
    "[farewell]\n"
    "name: Ann & Tom\n"
    "contact: Mail: anna@example.org\n"
    "goodbye:\n"
    "signature: - Tom\n";

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. The words are moved out, as read ends here.
IntroWords FixtureWords() {
  ReadGreeting read = ParseGreeting(Fixture, "fixture");
  EXPECT_TRUE(read.words) << read.error;
  return std::move(*read.words);
}

// Rows 189-197 of the picture with one line drawn whole, as the font draws it.
std::vector<uint8_t> DrawnBand(std::string_view line, const CodePage& page) {
  // The line is drawn over the same test picture that the program loads, so the pixels around the
  // letters match too and not just the letters.
  const Screen picture = TestPicturePixels();
  Screen screen = picture;
  const auto padded = PadText(line, 35, 'c');
  // Letter rows count from 1, so row 1 lands on screen row 189 and row 9 on 197.
  for (uint8_t row = 1; row <= 9; ++row) {
    DrawTextRow(screen, 5, static_cast<int16_t>(188 + row), row, 223, padded.View(), page);
  }
  // The end is the start of the row after the last one, which makes nine full rows.
  return std::vector<uint8_t>(screen.begin() + BandFirstRow * ScreenWidth,
                              screen.begin() + (BandLastRow + 1) * ScreenWidth);
}

TEST(GreetingRun, TheScrollerShowsTheGreetingsLinesInTurnAndAgain) {
  const IntroWords words = FixtureWords();
  ScriptedPlatform platform;
  platform.AddFile(PictureFileName, TestPictureFile());
  // Each line stands whole from its ninth step; four lines, the first again.
  std::map<uint32_t, std::vector<uint8_t>> seen;
  // Sets the steps to look at: 9, 58, 107 and 156. The greeting has three lines, so the fourth
  // must be the first again. The callback copies the screen only for steps already in the map.
  for (uint32_t line = 0; line < 4; ++line) {
    seen[line * StepsPerLine + 9] = {};
  }
  // Escape comes at step 196, after all four lines have had their 49 steps.
  platform.ScriptKeys(4 * StepsPerLine, {27});
  platform.onIdle = [&seen](ScriptedPlatform& p) {
    const auto it = seen.find(p.TickCount() - 1);
    if (it != seen.end()) {
      const Screen& screen = p.VideoMemory();
      it->second.assign(screen.begin() + BandFirstRow * ScreenWidth, screen.begin() + (BandLastRow + 1) * ScreenWidth);
    }
  };
  ASSERT_EQ(RunProgram(platform, words), 0);
  // The same lines as in the fixture, as bytes of the greeting's page. The blank line is a single
  // space, and the literals are split where a letter would be taken into the hex escape before it.
  const std::string lines[] = {
      "Gr\x81\xE1"
      "e aus K\x94ln!",
      " ",
      "\xAD"
      "Feliz Navidad, Se\xA4or!",
      "Gr\x81\xE1"
      "e aus K\x94ln!"};
  for (uint32_t line = 0; line < 4; ++line) {
    const std::vector<uint8_t> drawn = DrawnBand(lines[line], words.scroll.Page());
    const std::vector<uint8_t>& shown = seen[line * StepsPerLine + 9];
    // A step that never came leaves its vector empty. That fails here instead of reading past its
    // end in the loop.
    ASSERT_EQ(shown.size(), drawn.size());
    // Compared pixel by pixel, so that a failure names the line and the place on the screen
    // instead of printing two whole bands.
    for (size_t i = 0; i < drawn.size(); ++i) {
      ASSERT_EQ(shown[i], drawn[i]) << "line " << line + 1 << " at x " << i % ScreenWidth << " row "
                                    << BandFirstRow + i / ScreenWidth;
    }
  }
  EXPECT_NE(DrawnBand(lines[0], words.scroll.Page()), DrawnBand(" ", words.scroll.Page())) << "the letters draw";
}

TEST(GreetingRun, TheFarewellPrintsTheNameBannerAndTheLinesGiven) {
  ScriptedPlatform platform;
  platform.AddFile(PictureFileName, TestPictureFile());
  platform.ScriptKeys(3, {27});
  ASSERT_EQ(RunProgram(platform, FixtureWords()), 0);
  std::vector<std::string> lines;
  std::vector<uint8_t> colours;
  // The farewell writes a line and its line end separately, so every second write is a line's
  // text.
  for (size_t i = 0; i < platform.consoleWrites.size(); i += 2) {
    lines.push_back(platform.consoleWrites[i].text);
    // The low four bits of a text attribute are the letter's colour; the rest is the background.
    colours.push_back(platform.consoleWrites[i].attribute & 0x0F);
  }
  // The name is turned into capitals for the banner. Its eight lines, the contact, a blank line
  // and the signature make the eleven entries that the colours below are matched with.
  std::vector<std::string> expected = BuildBanner(U"ANN & TOM");
  expected.push_back("     Mail: anna@example.org");
  expected.push_back("");
  expected.push_back(std::string(67, ' ') + "- Tom");
  EXPECT_EQ(lines, expected) << "the goodbye, given empty, is left out";
  EXPECT_EQ(colours, (std::vector<uint8_t>{14, 14, 14, 14, 14, 14, 14, 14, 12, 12, 14}));
}

// The farewell's letters reach the console in the greeting's codes, with the
// page that says what they are; the built-in farewell leaves code page 437.
TEST(GreetingRun, TheFarewellGivesTheConsoleTheGreetingsCodePage) {
  // The contact and signature are not given, so the built-in ones are printed and count among the
  // lines below. The name's banner has nine lines here, one more than that of "ANN & TOM".
  ReadGreeting read =
      ParseGreeting("[farewell]\nname: J\u00d6RG\ngoodbye: Weso\u0142ych \u015awi\u0105t \u2764\n", "g.txt");
  ASSERT_TRUE(read.words) << read.error;
  ScriptedPlatform platform;
  platform.AddFile(PictureFileName, TestPictureFile());
  platform.ScriptKeys(3, {27});
  ASSERT_EQ(RunProgram(platform, *read.words), 0);
  // Must come before the page is used to read the goodbye. A null page would mean the console was
  // left on code page 437.
  ASSERT_NE(platform.consolePage, nullptr);
  // Each line and its line end: nine banner lines, contact, blank, goodbye, signature.
  ASSERT_EQ(platform.consoleWrites.size(), 2u * 13);
  std::u32string goodbye;
  for (const char c : platform.consoleWrites[2 * 11].text) {
    // Turns the code back into its character through the page the console was given. The cast
    // keeps codes above 127 from becoming negative indexes.
    goodbye += platform.consolePage->texts[static_cast<uint8_t>(c)];
  }
  EXPECT_EQ(goodbye, U"Weso\u0142ych \u015awi\u0105t \u2764");

  ScriptedPlatform builtIn;
  builtIn.AddFile(PictureFileName, TestPictureFile());
  builtIn.ScriptKeys(3, {27});
  ASSERT_EQ(RunProgram(builtIn), 0);
  EXPECT_EQ(builtIn.consolePage, nullptr);
}

// Leaving the words out and passing a default IntroWords must come to the same thing, on the
// screen and in the farewell.
TEST(GreetingRun, WithoutAGreetingTheWordsAreTheBuiltInOnes) {
  ScriptedPlatform builtIn;
  ScriptedPlatform defaulted;
  for (ScriptedPlatform* p : {&builtIn, &defaulted}) {
    p->AddFile(PictureFileName, TestPictureFile());
    // 120 steps take the scroller past two lines of 49 and into the third, so the screens are
    // compared in the middle of the built-in text.
    p->ScriptKeys(120, {27});
  }
  ASSERT_EQ(RunProgram(builtIn), 0);
  ASSERT_EQ(RunProgram(defaulted, IntroWords()), 0);
  EXPECT_EQ(builtIn.VideoMemory(), defaulted.VideoMemory());
  // Ends the test on a difference in number, since the loop below uses one index for both lists.
  ASSERT_EQ(builtIn.consoleWrites.size(), defaulted.consoleWrites.size());
  for (size_t i = 0; i < builtIn.consoleWrites.size(); ++i) {
    EXPECT_EQ(builtIn.consoleWrites[i].text, defaulted.consoleWrites[i].text);
  }
}

}  // namespace
}  // namespace velokin
