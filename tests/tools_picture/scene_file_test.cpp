// The scene is edited by hand, so a slip must stop the build with its place
// named rather than paint something else.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/picture/painter.h"
#include "tools/picture/scene_file.h"

namespace velokin {
namespace {

// Gives each test a temporary folder with a valid grey palette, so a test needs to write only its
// scene. PaintError then runs the whole painting and hands back its complaint.
class SceneFolder : public testing::Test {
 protected:
  void SetUp() override { Write(PaletteFileName, "ramp 10 5 grey 000000 fcfcfc\n"); }
  // The stream is a temporary, closed at the end of the statement, so the text is on file before
  // painting starts. Writing a name again replaces the earlier text, which the table of faults
  // relies on.
  void Write(const std::string& name, const std::string& text) { std::ofstream(scratch_.File(name)) << text; }
  std::string PaintError() {
    try {
      PaintPicture(folder_);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    // Painting without a fault gives an empty text, in which the searches for a message find
    // nothing and so fail.
    return "";
  }
  TempFolder scratch_;
  // Must stay declared after scratch_, because members are initialised in order of declaration and
  // this one reads the folder's path.
  const std::string folder_ = scratch_.Path();
};

TEST_F(SceneFolder, IndentedLinesAndTrailingCommasContinueACommand) {
  // Three lines make one command: the indents attach them, the comma carries the list on to 199,
  // and the text after # is dropped.
  Write(SceneFileName, "sky ramp=grey # the whole sky\n  rows=0,\n    199\n");
  const std::vector<SceneCommand> commands = ReadSceneFile(folder_ + "/" + SceneFileName);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Text("ramp"), "grey");
  EXPECT_EQ(commands[0].Numbers("rows"), (std::vector<double>{0, 199}));
}

TEST_F(SceneFolder, MisspeltKeyIsReportedWithFileAndLine) {
  Write(SceneFileName, "\nsky ramp=grey rows=0,199 cruve=2\n");
  const std::string error = PaintError();
  EXPECT_NE(error.find("scene.txt:2"), std::string::npos) << error;
  EXPECT_NE(error.find("cruve"), std::string::npos) << error;
}

TEST_F(SceneFolder, FaultsStopThePainting) {
  struct Case {
    const char* scene;
    const char* expected;
  };
  const Case cases[] = {
      {"clouds ramp=grey\n", "unknown layer clouds"},
      {"sky ramp=grey\n", "missing rows="},
      {"sky ramp=gray rows=0,199\n", "no colour or ramp named gray"},
      {"sky ramp=grey rows=0,1x\n", "not a number"},
      {"sky ramp=grey rows=0,199,3\n", "rows needs 2 numbers"},
      {"sky ramp=grey ramp=grey rows=0,199\n", "ramp given twice"},
      {"  rows=0,199\n", "indented line without a command"},
  };
  // Each scene overwrites the last, so a message can come only from its own case.
  for (const Case& c : cases) {
    Write(SceneFileName, c.scene);
    const std::string error = PaintError();
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.scene << " gave: " << error;
  }
}

TEST_F(SceneFolder, RampSpreadsItsColoursOnMultiplesOfFour) {
  Write(SceneFileName, "sky ramp=grey rows=0,199\n");
  const Canvas canvas = PaintPicture(folder_);
  const Ramp& grey = canvas.RampNamed("grey");
  EXPECT_EQ(grey.first, 10);
  EXPECT_EQ(grey.count, 5);
  // Even steps of 63 give 0, 63, 126, 189 and 252; 126 lies midway between 124 and 128 and goes
  // up.
  const int expected[5] = {0, 64, 128, 188, 252};  // 63, 126 and 189 rounded to multiples of 4
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(canvas.PaletteData()[static_cast<size_t>((10 + i) * 3)], expected[i]) << "entry " << 10 + i;
  }
  // The sky runs from the ramp's dark end at the top to its light end at the bottom.
  EXPECT_EQ(canvas.At(0, 0), 10);
  EXPECT_EQ(canvas.At(0, 199), 14);
}

TEST_F(SceneFolder, PaletteEntryDefinedTwiceIsRefused) {
  // The ramp takes five entries from 10, that is 10 to 14, so a colour at 12 collides with its
  // middle one.
  Write(PaletteFileName, "ramp 10 5 grey 000000 fcfcfc\ncolour 12 red ff0000\n");
  Write(SceneFileName, "");
  EXPECT_NE(PaintError().find("entry 12 defined twice"), std::string::npos);
}

}  // namespace
}  // namespace velokin
