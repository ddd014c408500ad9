// The command line: every option, the values they refuse, and what --help
// and --version print.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/command_line.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

// Runs the desktop command line parser on lists of words and compares the action, the options or
// the exact error text that comes back. Parse puts a program name in front, as main would receive
// it, and passes the list with its count; it takes the vector by value, so the insertion leaves
// the caller's list alone. Most tests are tables walked by a loop: accepted spellings, refused
// words with their messages, then greeting and link rules. The help and version texts are checked
// as plain strings, without parsing. No state passes from one test to the next.
CommandLine Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "velokin");
  return ParseCommandLine(static_cast<int>(words.size()), words.data());
}

// A width and height of 0 mean that no size was asked for; --size itself refuses 0, so the two
// cannot be confused.
TEST(CommandLine, NoOptionsRunsAsAlways) {
  const CommandLine got = Parse({});
  EXPECT_EQ(got.action, CommandLine::Action::Run);
  EXPECT_EQ(got.options.window.width, 0);
  EXPECT_EQ(got.options.window.height, 0);
  EXPECT_FALSE(got.options.window.fullscreen);
  EXPECT_EQ(got.options.window.scaling, ViewportScaling::FourToThree);
  EXPECT_FALSE(got.options.mute);
  EXPECT_EQ(got.options.dataFolder, "");
}

TEST(CommandLine, EveryOptionInEverySpelling) {
  const TempFolder folder;
  // The space in the name shows that a path is taken whole. The folder has to be made first,
  // because --data-dir refuses one that does not exist.
  const std::string spaced = folder.File("my data");
  ASSERT_EQ(::mkdir(spaced.c_str(), 0700), 0);
  struct Case {
    // Owned strings, not pointers: some rows are built from temporaries such as "-d" + spaced,
    // which are gone once the table is initialised.
    std::vector<std::string> words;
    HostOptions expected;
  };
  HostOptions fullscreen;
  fullscreen.window.fullscreen = true;
  // A scale step is 320x240, so --scale=2 gives 2 * 320 = 640 by 2 * 240 = 480.
  HostOptions scale2;
  scale2.window.width = 640;
  scale2.window.height = 480;
  // Neither 4:3 nor a multiple of 320x240, so a size that was rounded or fitted to the ratio would
  // show up here.
  HostOptions sized;
  sized.window.width = 1000;
  sized.window.height = 700;
  HostOptions whole;
  whole.window.scaling = ViewportScaling::WholePixels;
  HostOptions mute;
  mute.mute = true;
  HostOptions data;
  data.dataFolder = spaced;
  // Copies scale2, so it must come after scale2 has its size; all below depends on whole in the
  // same way.
  HostOptions fullscreen2 = scale2;
  fullscreen2.window.fullscreen = true;
  HostOptions all = whole;
  all.window.fullscreen = true;
  all.mute = true;
  all.window.width = 320;
  all.window.height = 240;
  // Where --scale and --size both appear, the later one sets the window: --scale=5 alone would
  // give 1600x1200, but --size=1000x700 after it replaces both sides. In a group, s takes the rest
  // of the word as its value (-fs2) or, if nothing is left, the next word (-fs 2).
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
      {{"--data-dir", spaced.c_str()}, data},
      {{"--data-dir=" + spaced}, data},
      {{"-d", spaced.c_str()}, data},
      {{("-d" + spaced).c_str()}, data},
      {{"-i", "-f", "-m", "--size=320x240"}, all},
      // Grouped short options; one that takes a value ends the group.
      {{"-ifm", "--size=320x240"}, all},
      {{"-mfi", "--size", "320x240"}, all},
      {{"-s2"}, scale2},
      {{"-fs2", "--fullscreen"}, fullscreen2},
      {{"-fs", "2"}, fullscreen2},
      // -- ends the options.
      {{"-s2", "--"}, scale2},
      // Leading zeros, however many.
      {{"-s", "000002"}, scale2},
      {{"--scale=0000000002"}, scale2},
      {{"--size=0001000x00700"}, sized},
  };
  for (const Case& c : cases) {
    // These pointers borrow from c.words, which outlives the call to Parse.
    std::vector<const char*> words;
    for (const std::string& word : c.words) {
      words.push_back(word.c_str());
    }
    const CommandLine got = Parse(words);
    const std::string said = c.words[0];
    // A refused row ends the test here and shows the parser's own message; comparing its options
    // would say nothing useful.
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
  // Messages name the long option even when the short one was typed (-d gives --data-dir), and
  // quote the value as typed, zeros included. A bad letter in a group is named along with its
  // group. --scale stops below 17 by a limit of its own: 17 * 320 is 5440, well under the 16384
  // that --size allows for a side.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"-x"}, "unknown option '-x' (see --help)"},
      {{"--full"}, "unknown option '--full' (see --help)"},  // no abbreviations
      {{"-fx"}, "unknown option '-x' in '-fx' (see --help)"},
      {{"-f-"}, "unknown option '--' in '-f-' (see --help)"},
      {{"picture.pcx"}, "unexpected argument 'picture.pcx' (see --help)"},
      {{"-"}, "unexpected argument '-' (see --help)"},
      {{"--", "-f"}, "unexpected argument '-f' (see --help)"},
      {{"--", "--"}, "unexpected argument '--' (see --help)"},
      {{"--bogus=x"}, "unknown option '--bogus' (see --help)"},
      {{"-fs"}, "--scale needs a value: N"},
      {{"-mf=1"}, "unknown option '-=' in '-mf=1' (see --help)"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--scale"}, "--scale needs a value: N"},
      {{"-d"}, "--data-dir needs a value: DIR"},
      {{"--scale=0"}, "bad value '0' for --scale=N (see --help)"},
      {{"--scale=17"}, "bad value '17' for --scale=N (see --help)"},
      {{"--scale=-2"}, "bad value '-2' for --scale=N (see --help)"},
      {{"--scale=2.5"}, "bad value '2.5' for --scale=N (see --help)"},
      {{"--scale="}, "bad value '' for --scale=N (see --help)"},
      {{"--scale=99999999999"}, "bad value '99999999999' for --scale=N (see --help)"},
      {{"-s", "0000017"}, "bad value '0000017' for --scale=N (see --help)"},
      {{"-s00"}, "bad value '00' for --scale=N (see --help)"},
      {{"--size=16385x240"}, "bad value '16385x240' for --size=WxH (see --help)"},
      {{"--size=320x16385"}, "bad value '320x16385' for --size=WxH (see --help)"},
      {{"--size=+320x240"}, "bad value '+320x240' for --size=WxH (see --help)"},
      {{"-d", "/nonexistent/velokin"}, "no such folder '/nonexistent/velokin' for --data-dir=DIR (see --help)"},
      {{"-d", "/dev/null"}, "not a folder '/dev/null' for --data-dir=DIR (see --help)"},
      {{"-d", "/dev/null/x"}, "no such folder '/dev/null/x' for --data-dir=DIR (see --help)"},
      // What a terminal would act on is shown, not sent.
      {{"\x1b]0;owned\x07"}, "unexpected argument '<U+001B>]0;owned<U+0007>' (see --help)"},
      {{"--scale=1\n2"}, "bad value '1<U+000A>2' for --scale=N (see --help)"},
      {{"--size=319x240"}, "bad value '319x240' for --size=WxH (see --help)"},
      {{"--size=320x239"}, "bad value '320x239' for --size=WxH (see --help)"},
      {{"--size=800"}, "bad value '800' for --size=WxH (see --help)"},
      {{"--size=800x600x2"}, "bad value '800x600x2' for --size=WxH (see --help)"},
      {{"--data-dir="}, "bad value '' for --data-dir=DIR (see --help)"},
      {{"--mute", "--bogus"}, "unknown option '--bogus' (see --help)"},
  };
  for (const Case& c : cases) {
    const CommandLine got = Parse(c.words);
    EXPECT_EQ(got.action, CommandLine::Action::Refuse) << c.words[0];
    EXPECT_EQ(got.error, c.error);
    // One line even when the argument itself holds a newline, as in the 1\n2 row.
    EXPECT_EQ(got.error.find('\n'), std::string::npos);
  }
  EXPECT_EQ(UsageExitCode, 2);
}

// The first 60 characters are kept and the dots stand outside the closing quote, so 100000 letters
// come to a line of 98 characters.
TEST(CommandLine, AHugeArgumentGivesAShortLine) {
  const std::string huge(100000, 'a');
  const CommandLine got = Parse({huge.c_str()});
  EXPECT_EQ(got.error, "unexpected argument '" + std::string(60, 'a') + "'... (see --help)");
}

// Words are read from left to right and the first that settles the action wins: -h hides a later
// --bogus, but a --bogus in front is refused before --help is seen.
TEST(CommandLine, HelpAndVersionWinOverWhatFollows) {
  EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"-h", "--bogus"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"--mute", "--version"}).action, CommandLine::Action::Version);
  EXPECT_EQ(Parse({"-V"}).action, CommandLine::Action::Version);
  EXPECT_EQ(Parse({"--bogus", "--help"}).action, CommandLine::Action::Refuse);  // in order
}

TEST(CommandLine, HelpNamesEveryOptionAndTheKeys) {
  const std::string usage = UsageText();
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(usage.rfind("Usage: velokin [OPTION]...\n", 0), 0u);
  // The spaces around each entry pin the columns: --size has no short letter and is indented to
  // line up with the other long names.
  for (const char* line :
       {"  -f, --fullscreen ", "  -s, --scale=N ", "      --size=WxH ", "  -i, --integer-scaling ", "  -m, --mute ",
        "  -d, --data-dir=DIR ", "  -h, --help ", "  -V, --version ", "F12 saves a screenshot", "Exit codes: 0"}) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(usage.back(), '\n');
  // The largest size in the help has to agree with the parser, which refuses 16385 on either side.
  EXPECT_NE(usage.find("16384x16384"), std::string::npos);
  EXPECT_NE(usage.find("; 1 when"), std::string::npos);
  EXPECT_NE(usage.find("-fm"), std::string::npos);
}

// Terminals of 80 columns; the help is ASCII, so bytes are columns.
TEST(CommandLine, HelpFitsEightyColumns) {
  const std::string usage = UsageText();
  size_t start = 0;
  // end - start leaves out the newline. Text after the last newline would go unmeasured, which is
  // why the test above requires the help to end in one.
  for (size_t end = usage.find('\n'); end != std::string::npos; start = end + 1, end = usage.find('\n', start)) {
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
  }
  for (char c : usage) {
    // Bytes of 0x80 and up fail whether char is signed (negative, below 0x20) or unsigned (not
    // below 0x7F).
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c);
  }
}

TEST(CommandLine, VersionIsTheProjectsWithTheBuild) {
  const std::string version = VersionText();
  EXPECT_EQ(version.rfind("velokin 1.", 0), 0u) << version;
  EXPECT_EQ(version.back(), '\n');
  // The first newline is also the last character, so the version is exactly one line.
  EXPECT_EQ(version.find('\n'), version.size() - 1);
}

TEST(CommandLine, GreetingAndItsLink) {
  EXPECT_EQ(Parse({"-g", "my.txt"}).options.greetingFile, "my.txt");
  EXPECT_EQ(Parse({"--greeting=my.txt"}).options.greetingFile, "my.txt");
  // linkBase tells two cases apart: unset without --link, and set but empty when --link comes
  // without an address.
  EXPECT_FALSE(Parse({"-g", "my.txt"}).options.linkBase);
  struct Case {
    std::vector<const char*> words;
    std::string base;
  };
  // The address is optional, so --link takes the next word only if it is not an option: in the
  // last row -g stays an option and the base is empty.
  const Case cases[] = {
      {{"-g", "my.txt", "--link"}, ""},
      {{"-g", "my.txt", "--link", "https://example.org/xmas/"}, "https://example.org/xmas/"},
      {{"--link=page.html", "-g", "my.txt"}, "page.html"},
      {{"--link", "-g", "my.txt"}, ""},
  };
  for (const Case& c : cases) {
    const CommandLine got = Parse(c.words);
    ASSERT_EQ(got.action, CommandLine::Action::Run) << got.error;
    EXPECT_EQ(got.options.greetingFile, "my.txt");
    // Must hold before the dereference below, which is undefined on an unset optional.
    ASSERT_TRUE(got.options.linkBase);
    EXPECT_EQ(*got.options.linkBase, c.base);
  }
  // This can be judged only after the last word, since --link may stand before -g, as in the table
  // above.
  EXPECT_EQ(Parse({"--link"}).error, "--link needs a greeting: --greeting FILE");
  // Schemes match in either case, and a colon after a slash or question mark does not make a
  // scheme, so the last two count as relative.
  for (const char* base : {"http://example.org/", "HTTPS://example.org/x?y=1", "xmas/index.html", "//example.org/a:b",
                           "index.html?from=a:b"}) {
    EXPECT_EQ(Parse({"-g", "my.txt", "--link", base}).action, CommandLine::Action::Run) << base;
  }
  // The first five have another scheme, in whatever case; the last three are https: but hold a
  // newline, an escape or a space.
  for (const char* base : {"javascript:alert(1)", "data:text/html,hi", "file:///etc/", "JavaScript:x", "mailto:a@b",
                           "https://example.org/\n", "https://example.org/\x1b]0;x\a", "https://a b/"}) {
    const CommandLine got = Parse({"-g", "my.txt", "--link", base});
    EXPECT_EQ(got.action, CommandLine::Action::Refuse) << base;
    // Only the prefix is compared, up to the opening quote, because the quoted address differs
    // from row to row.
    EXPECT_EQ(got.error.rfind("not an http:, https: or relative address '", 0), 0u) << got.error;
    EXPECT_EQ(got.error.find('\n'), std::string::npos) << got.error;
  }
  EXPECT_EQ(Parse({"-g"}).error, "--greeting needs a value: FILE");
  EXPECT_EQ(*Parse({"--open", "https://example.org/#g2x"}).options.openLink, "https://example.org/#g2x");
  EXPECT_EQ(Parse({"--open", "x", "-g", "my.txt"}).error, "--open and --greeting each give a greeting: give one");
  EXPECT_EQ(Parse({"-g", "my.txt", "--qr", "card.jpg"}).error,
            "not a .png or .svg file name 'card.jpg' for --qr=FILE (see --help)");
  // The file name is acceptable here; what is refused is a --qr with no greeting to go with it.
  EXPECT_EQ(Parse({"--qr", "card.png"}).error, "--qr needs a greeting: --greeting FILE");
  EXPECT_EQ(Parse({"-g", "my.txt", "--qr", "card.svg"}).options.qrFile, "card.svg");
  EXPECT_EQ(Parse({"--greeting="}).action, CommandLine::Action::Refuse);
}

}  // namespace
}  // namespace velokin
