// The window's small pieces: when the pointer shows, where screenshots go,
// what they hold and how they are named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dac_state.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/screenshot.h"
#include "platform/picture/png_writer.h"
#include "platform/sdl/pointer_hider.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

// Fullscreen hides the pointer whatever its motion; in a window only the time since the last
// motion counts.
TEST(PointerShown, HiddenInFullscreenAndAfterTwoSecondsAtRest) {
  struct Case {
    bool fullscreen;
    uint64_t sinceMotionNs;
    bool shown;
  };
  // The two cases around PointerRestNs fix the edge: one nanosecond less still shows the pointer,
  // exactly the limit hides it.
  const Case cases[] = {
      {false, 0, true}, {false, PointerRestNs - 1, true}, {false, PointerRestNs, false}, {false, 60'000'000'000, false},
      {true, 0, false}, {true, PointerRestNs - 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointerShown(c.fullscreen, c.sinceMotionNs), c.shown) << c.fullscreen << " " << c.sinceMotionNs;
  }
  // The cases above move with the constant, so only this line holds it to two seconds, counted in
  // nanoseconds.
  EXPECT_EQ(PointerRestNs, 2'000'000'000u);
}

class PicturesFolderTest : public ::testing::Test {
 protected:
  // Can be called again for the same folder: mkdir then fails unheeded, and the stream truncates
  // the old file. The temporary stream closes at the end of its statement, so the file is complete
  // before the next lookup reads it.
  void WriteDirs(const std::string& configHome, const std::string& text) {
    ::mkdir(configHome.c_str(), 0755);
    std::ofstream(configHome + "/user-dirs.dirs") << text;
  }
  TempFolder home_;
};

TEST_F(PicturesFolderTest, FollowsUserDirsThenTheVariable) {
  const std::string home = home_.Path();
  const std::string config = home + "/.config";
  EXPECT_EQ(PicturesFolderFrom(home, "", ""), "");  // nothing said: the current folder
  EXPECT_EQ(PicturesFolderFrom(home, "", "/srv/shots"), "/srv/shots");
  EXPECT_EQ(PicturesFolderFrom(home, "", "relative/shots"), "");
  WriteDirs(config,
            "# written by xdg-user-dirs-update\n"
            "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
            "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(PicturesFolderFrom(home, "", ""), home + "/Bilder");
  EXPECT_EQ(PicturesFolderFrom(home, "", "/srv/shots"), home + "/Bilder");  // the file wins, as in xdg-user-dir
  WriteDirs(config, "XDG_PICTURES_DIR=\"/data/pictures\"\n");
  EXPECT_EQ(PicturesFolderFrom(home, "", ""), "/data/pictures");
  WriteDirs(config, "XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n");  // not $HOME: unusable, the variable stands
  EXPECT_EQ(PicturesFolderFrom(home, "", "/srv/shots"), "/srv/shots");
  // The file in ~/.config still holds the unusable $HOMEWORK line, so an answer of the bare home
  // can only come from this second folder.
  const std::string elsewhere = home + "/elsewhere";
  WriteDirs(elsewhere, "XDG_PICTURES_DIR=\"$HOME\"\n");  // XDG_CONFIG_HOME is read instead of ~/.config
  EXPECT_EQ(PicturesFolderFrom(home, elsewhere, ""), home);
  // Putting an empty home in would make /x, a folder at the root.
  EXPECT_EQ(PicturesFolderFrom("", "", "$HOME/x"), "");  // no home to put in
}

// What may stand where user-dirs.dirs is expected: each is passed over at
// once with the reason, and the variable counts instead.
TEST_F(PicturesFolderTest, ReadsOnlyASmallRegularFile) {
  const std::string home = home_.Path();
  const std::string config = home + "/.config";
  ::mkdir(config.c_str(), 0755);
  const std::string dirs = config + "/user-dirs.dirs";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string problem;
  };
  // A plain read would wait on the FIFO for a writer and never reach the end of the two devices.
  // The large file ends in a valid setting, so /x as the answer would show that it was read in
  // spite of its size.
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(dirs.c_str(), 0600), 0); }, "is not a regular file"},
      {"/dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", dirs.c_str()), 0); }, "is not a regular file"},
      {"/dev/urandom", [&] { ASSERT_EQ(::symlink("/dev/urandom", dirs.c_str()), 0); }, "is not a regular file"},
      {"a folder", [&] { ASSERT_EQ(::mkdir(dirs.c_str(), 0755), 0); }, "is not a regular file"},
      {"a large file",
       [&] { std::ofstream(dirs) << std::string(MaxUserDirsBytes, '#') << "\nXDG_PICTURES_DIR=\"/x\"\n"; },
       "is larger than 16 kB"},
  };
  // The path is cleared before each case: unlink takes away files, FIFOs and links, rmdir the
  // folder, and the call that does not fit fails without effect.
  for (const Case& c : cases) {
    ::unlink(dirs.c_str());
    ::rmdir(dirs.c_str());
    c.make();
    std::string problem;
    EXPECT_EQ(PicturesFolderFrom(home, "", "/srv/shots", &problem), "/srv/shots") << c.name;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    EXPECT_NE(problem.find("user-dirs.dirs"), std::string::npos) << c.name << ": " << problem;
  }
  ::unlink(dirs.c_str());
  // The setting line with its two line ends is 23 bytes, so the file is MaxUserDirsBytes - 30 +
  // 23, 7 bytes under the limit.
  std::ofstream(dirs) << std::string(MaxUserDirsBytes - 30, '#') << "\nXDG_PICTURES_DIR=\"/x\"\n";
  std::string problem;
  EXPECT_EQ(PicturesFolderFrom(home, "", "", &problem), "/x");  // just within the limit
  EXPECT_EQ(problem, "");
}

// F12 from a folder of the test's own, with the pictures folder as the
// environment names it.
class ScreenshotPlaceTest : public ::testing::Test {
 protected:
  // HOME is the scratch folder, which is why the notes below shorten it to ~. XDG_CONFIG_HOME
  // names a folder that was not made, so no user-dirs.dirs can outrank XDG_PICTURES_DIR.
  void SetUp() override {
    ASSERT_NE(::getcwd(saved_, sizeof saved_), nullptr);
    ASSERT_EQ(::chdir(here_.Path().c_str()), 0);
    setenv("HOME", here_.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", here_.File("no-config").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_PICTURES_DIR");
    ASSERT_EQ(::chdir(saved_), 0);
  }
  std::string NoteFor(const std::string& pictures) {
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    return SaveScreenshotWithNote({1, 2, 3});
  }

  TempFolder here_;
  char saved_[4096] = {};
};

TEST_F(ScreenshotPlaceTest, APicturesFolderThatTakesNoFileGivesWayToTheCurrentOne) {
  const std::string file = here_.File("a-file");
  std::ofstream(file) << "x";
  struct Case {
    std::string pictures;
    std::string because;
  };
  const Case cases[] = {
      {"/proc", "(/proc takes no new files)"},
      {here_.File("missing"), "(~/missing does not exist)"},
      {file, "(~/a-file is not a folder)"},
  };
  for (const Case& c : cases) {
    const std::string note = NoteFor(c.pictures);
    // rfind with position 0 is a test for the beginning. No folder stands before the file name, so
    // the picture went to the current one.
    EXPECT_EQ(note.rfind("saved velokin-", 0), 0u) << note;
    EXPECT_NE(note.find(c.because), std::string::npos) << note;
  }
  ::mkdir(here_.File("Pictures").c_str(), 0755);
  const std::string note = NoteFor("$HOME/Pictures");
  EXPECT_EQ(note.rfind("saved ~/Pictures/velokin-", 0), 0u) << note;
  EXPECT_EQ(note.find('('), std::string::npos) << note;
}

TEST(ScreenshotPng, EveryPictureRowSixAndEveryColumnFivePixels) {
  Screen screen{};
  // The cast keeps the low 8 bits. Pixel 1 becomes 7 and pixel 320, first of the second row, 2241
  // mod 256 = 193, so mixed-up rows or columns change the picture.
  for (size_t i = 0; i < screen.size(); ++i) {
    screen[i] = static_cast<uint8_t>(i * 7 + i / 320);
  }
  std::array<uint8_t, 768> levels{};
  // Three levels to a colour for 256 colours, each kept to 0..63, the DAC's 6-bit range: entry 13
  // is 65 mod 64 = 1.
  for (size_t i = 0; i < levels.size(); ++i) {
    levels[i] = static_cast<uint8_t>((i * 5) % 64);
  }
  std::vector<uint8_t> expected;
  for (int y = 0; y < ScreenshotHeight; ++y) {
    for (int x = 0; x < ScreenshotWidth; ++x) {
      // Whole-number division repeats each source pixel 5 times across and 6 times down: x 7, y 13
      // comes from column 1, row 2.
      const uint8_t index = screen[static_cast<size_t>(y / 6) * ScreenWidth + x / 5];
      for (int k = 0; k < 3; ++k) {
        expected.push_back(DacLevelTo8Bit(levels[index * 3u + k]));
      }
    }
  }
  EXPECT_TRUE(ScreenshotPng(screen, levels) == EncodePng(ScreenshotWidth, ScreenshotHeight, expected));
}

TEST(ScreenshotName, DateAndTime) {
  // Numbers below ten get a leading zero, so names sort in order of time.
  EXPECT_EQ(ScreenshotName(2026, 12, 24, 18, 5, 9), "velokin-2026-12-24-18-05-09.png");
}

TEST(SaveScreenshot, NewFilesNeverOverwritten) {
  TempFolder folder;
  const std::vector<uint8_t> first{1, 2, 3};
  const std::vector<uint8_t> second{4, 5};
  std::string error;
  // Both saves as a rule fall within one second, the finest step in the name, so the second needs
  // another name to leave the first file alone.
  const std::string a = SaveScreenshot(folder.Path(), first, error);
  const std::string b = SaveScreenshot(folder.Path(), second, error);
  ASSERT_FALSE(a.empty()) << error;
  ASSERT_FALSE(b.empty()) << error;
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind(folder.Path() + "/velokin-", 0), 0u) << a;
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(a), first);
  EXPECT_EQ(read(b), second);
}

TEST(SaveScreenshot, AFolderThatIsNotThereGivesTheReason) {
  TempFolder folder;
  std::string error;
  EXPECT_EQ(SaveScreenshot(folder.File("missing"), {1}, error), "");
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace velokin
