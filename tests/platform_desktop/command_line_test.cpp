// The command line: every option, the values they refuse, and what --help
// and --version print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/command_line.h"

namespace velokin {
namespace {

// Feeds word lists to ParseCommandLine the way main would and checks the action, the options or
// the error that comes back. Parse puts the program's name in front, so the tests list only what a
// user types after it. Accepted lines are compared option by option and refused ones by their
// exact message. The last tests check the texts for help and version.
CommandLine Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "velokin");
  return ParseCommandLine(static_cast<int>(words.size()), words.data());
}

TEST(CommandLine, NoOptionsRunsAsAlways) {
  const CommandLine got = Parse({});
  EXPECT_EQ(got.action, CommandLine::Action::Run);
  // 0 by 0 means that no size was asked for.
  EXPECT_EQ(got.options.window.width, 0);
  EXPECT_EQ(got.options.window.height, 0);
  EXPECT_FALSE(got.options.window.fullscreen);
  EXPECT_EQ(got.options.window.scaling, ViewportScaling::FourToThree);
  EXPECT_FALSE(got.options.mute);
  EXPECT_EQ(got.options.dataFolder, "");
}

TEST(CommandLine, EveryOptionInEverySpelling) {
  struct Case {
    std::vector<const char*> words;
    HostOptions expected;
  };
  HostOptions fullscreen;
  fullscreen.window.fullscreen = true;
  HostOptions scale2;
  // Scale N stands for N times 320x240, so 2 gives 640x480.
  scale2.window.width = 640;
  scale2.window.height = 480;
  HostOptions sized;
  sized.window.width = 1000;
  sized.window.height = 700;
  HostOptions whole;
  whole.window.scaling = ViewportScaling::WholePixels;
  HostOptions mute;
  mute.mute = true;
  HostOptions data;
  data.dataFolder = "/srv/my data";
  // Starts as a copy of whole, so it already has the scaling that -i asks for in the last row.
  HostOptions all = whole;
  all.window.fullscreen = true;
  all.mute = true;
  all.window.width = 320;
  all.window.height = 240;
  // Each row is compared with a full set of options, so an option that also changed another one
  // would fail. Scale and size write the same two fields: --scale=5 alone would give 1600x1200,
  // and the --size after it replaces both.
  const Case cases[] = {
      {{"--fullscreen"}, fullscreen},
      {{"-f"}, fullscreen},
      {{"--scale", "2"}, scale2},
      {{"--scale=2"}, scale2},
      {{"-s", "2"}, scale2},
      {{"--scale=1", "--scale=2"}, scale2},  // the last one counts
      {{"--size", "1000x700"}, sized},
      {{"--size=1000x700"}, sized},
      {{"--scale=5", "--size=1000x700"}, sized},
      {{"--integer-scaling"}, whole},
      {{"-i"}, whole},
      {{"--mute"}, mute},
      {{"-m"}, mute},
      {{"--data-dir", "/srv/my data"}, data},
      {{"--data-dir=/srv/my data"}, data},
      {{"-d", "/srv/my data"}, data},
      {{"-i", "-f", "-m", "--size=320x240"}, all},
  };
  for (const Case& c : cases) {
    const CommandLine got = Parse(c.words);
    const std::string said = c.words[0];
    // Stops at a refused line and prints its error, since its options would say nothing about the
    // spelling under test.
    ASSERT_EQ(got.action, CommandLine::Action::Run) << said << ": " << got.error;
    EXPECT_EQ(got.options.window.width, c.expected.window.width) << said;
    EXPECT_EQ(got.options.window.height, c.expected.window.height) << said;
    EXPECT_EQ(got.options.window.fullscreen, c.expected.window.fullscreen) << said;
    EXPECT_EQ(got.options.window.scaling, c.expected.window.scaling) << said;
    EXPECT_EQ(got.options.mute, c.expected.mute) << said;
    EXPECT_EQ(got.options.dataFolder, c.expected.dataFolder) << said;
  }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowInOneLine) {
  struct Case {
    std::vector<const char*> words;
    std::string error;
  };
  // The rows fix the limits from outside: scales 0 and 17 are refused, and so is one pixel under
  // 320 or 240, while the table above accepts 320x240 itself. A short option is reported under its
  // long name, so -d complains about --data-dir. A bundle like -fm counts as an argument, not as
  // an unknown option.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"-x"}, "unknown option '-x' (see --help)"},
      {{"--full"}, "unknown option '--full' (see --help)"},  // no abbreviations
      {{"-fm"}, "unexpected argument '-fm' (see --help)"},
      {{"picture.pcx"}, "unexpected argument 'picture.pcx' (see --help)"},
      {{"-"}, "unexpected argument '-' (see --help)"},
      {{"--"}, "unknown option '--' (see --help)"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--scale"}, "--scale needs a value: N"},
      {{"-d"}, "--data-dir needs a value: DIR"},
      {{"--scale=0"}, "bad value '0' for --scale=N (see --help)"},
      {{"--scale=17"}, "bad value '17' for --scale=N (see --help)"},
      {{"--scale=-2"}, "bad value '-2' for --scale=N (see --help)"},
      {{"--scale=2.5"}, "bad value '2.5' for --scale=N (see --help)"},
      {{"--scale="}, "bad value '' for --scale=N (see --help)"},
      {{"--scale=99999999999"}, "bad value '99999999999' for --scale=N (see --help)"},
      {{"--size=319x240"}, "bad value '319x240' for --size=WxH (see --help)"},
      {{"--size=320x239"}, "bad value '320x239' for --size=WxH (see --help)"},
      {{"--size=800"}, "bad value '800' for --size=WxH (see --help)"},
      {{"--size=800x600x2"}, "bad value '800x600x2' for --size=WxH (see --help)"},
      {{"--data-dir="}, "bad value '' for --data-dir=DIR (see --help)"},
      {{"--mute", "--bogus"}, "unknown option '--bogus' (see --help)"},
  };
  for (const Case& c : cases) {
    // A good option before a bad one doesn't rescue the line: --mute --bogus is refused for
    // --bogus.
    const CommandLine got = Parse(c.words);
    EXPECT_EQ(got.action, CommandLine::Action::Refuse) << c.words[0];
    EXPECT_EQ(got.error, c.error);
    EXPECT_EQ(got.error.find('\n'), std::string::npos);
  }
  // Scripts can see this number as the exit status, so it is pinned here.
  EXPECT_EQ(UsageExitCode, 2);
}

TEST(CommandLine, HelpAndVersionWinOverWhatFollows) {
  EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
  // Words are read from the left and help ends the reading, so --bogus is never reached; in the
  // last line it comes first and is refused.
  EXPECT_EQ(Parse({"-h", "--bogus"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"--mute", "--version"}).action, CommandLine::Action::Version);
  EXPECT_EQ(Parse({"-V"}).action, CommandLine::Action::Version);
  EXPECT_EQ(Parse({"--bogus", "--help"}).action, CommandLine::Action::Refuse);  // in order
}

TEST(CommandLine, HelpNamesEveryOptionAndTheKeys) {
  const std::string usage = UsageText();
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // the usage line.
  EXPECT_EQ(usage.rfind("Usage: velokin [OPTION]...\n", 0), 0u);
  // The spaces around each entry are part of the match: they hold the column layout and keep a
  // longer option name from passing for a shorter one.
  for (const char* line : {"  -f, --fullscreen ", "  -s, --scale=N ", "      --size=WxH ",
                           "  -i, --integer-scaling ", "  -m, --mute ", "  -d, --data-dir=DIR ", "  -h, --help ",
                           "  -V, --version ", "F12 saves a screenshot", "Exit codes: 0"}) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, VersionIsTheProjectsWithTheBuild) {
  const std::string version = VersionText();
  // Pins only the major version, so minor releases don't need a change here.
  EXPECT_EQ(version.rfind("velokin 1.", 0), 0u) << version;
  EXPECT_EQ(version.back(), '\n');
  // The first line break is also the last character, so the text is exactly one line.
  EXPECT_EQ(version.find('\n'), version.size() - 1);
}

}  // namespace
}  // namespace velokin
