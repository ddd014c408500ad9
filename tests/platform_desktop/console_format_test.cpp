// Console text for a terminal and for a pipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/desktop/console_format.h"
#include "platform/desktop/terminal_console.h"

namespace velokin {
namespace {

// Formats code page 437 text with a colour attribute for a terminal and for a pipe, and compares
// the exact bytes. A ConsoleFormatter remembers the foreground it last set, so the order of calls
// within a test matters. The TerminalConsole tests then send such text through a real pipe to
// check what reaches the descriptor.
const ConsoleStyle Terminal{true, "UTF-8"};
const ConsoleStyle Pipe{false, "UTF-8"};

TEST(AnsiForeground, MapsTheSixteenCgaColours) {
  // CGA counts blue as 1 and red as 4, ANSI the other way round, so colour 1 is 34 and colour 4 is
  // 31. Colours 8 to 15 repeat the order from 90 up.
  const char* expected[16] = {"30", "34", "32", "36", "31", "35", "33", "37",
                              "90", "94", "92", "96", "91", "95", "93", "97"};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(AnsiForeground(static_cast<uint8_t>(colour)), std::string("\x1b[") + expected[colour] + "m") << colour;
  }
}

TEST(ConsoleFormatter, TerminalGetsTheForegroundOnceAndNeverABackground) {
  ConsoleFormatter console(Terminal);
  EXPECT_EQ(console.Format("Hi\r\n", 0x1E), "\x1b[93mHi\r\n");  // yellow on blue: the blue is left alone
  EXPECT_EQ(console.Format("again\r\n", 0x0E), "again\r\n");    // same foreground, no sequence
  EXPECT_EQ(console.Format("red", 0x8C), "\x1b[91mred");        // the blink bit is no colour
  EXPECT_EQ(console.ResetColours(), "\x1b[0m");
  EXPECT_EQ(console.ResetColours(), "");
  EXPECT_EQ(console.Format("x", 0x0C), "\x1b[91mx");  // after a reset it is set again
}

TEST(ConsoleFormatter, PipeGetsTheSameCharactersWithoutColour) {
  ConsoleFormatter console(Pipe);
  EXPECT_EQ(console.Format("\xDB\xDC\xDF ok\r\n", 14), "\xE2\x96\x88\xE2\x96\x84\xE2\x96\x80 ok\n");
  EXPECT_EQ(console.Format("x", 12), "x");
  EXPECT_EQ(console.ResetColours(), "");
  EXPECT_EQ(console.ClearScreen(), "");
}

TEST(ConsoleFormatter, KeepsControlsThatMoveTheCursorAndShowTheRestAsGlyphs) {
  ConsoleFormatter console(Terminal);
  EXPECT_EQ(console.Format(std::string("\r\n\x07\x08", 4), 7), std::string("\x1b[37m\r\n\x07\x08", 9));
  EXPECT_EQ(console.Format("\x01\x1A", 7), "\xE2\x98\xBA\xE2\x86\x92");
}

// Off a terminal the farewell reads as a text file: blank runs count only
// before something on the same line, whatever the writes are cut into.
TEST(ConsoleFormatter, PipeGetsPlainLineEndsWithoutTrailingBlanks) {
  struct Case {
    std::vector<std::string> writes;
    std::string expected;
  };
  const Case cases[] = {
      {{"a  \r\n"}, "a\n"}, {{"a ", " b\r\n"}, "a  b\n"}, {{"  ", "\r\n", "   x"}, "\n   x"},
      {{"end   "}, "end"},  {{"\r\n\r\n"}, "\n\n"},       {{" \x08"}, " \x08"},
  };
  for (const Case& c : cases) {
    ConsoleFormatter console(Pipe);
    std::string out;
    for (const std::string& write : c.writes) {
      out += console.Format(write, 7);
    }
    EXPECT_EQ(out, c.expected) << c.writes.front();
  }
  ConsoleFormatter terminal(Terminal);
  EXPECT_EQ(terminal.Format("a  \r\n", 7), "\x1b[37ma  \r\n");  // the terminal's lines stay as they were
}

TEST(ConsoleFormatter, TheCLocaleGetsAsciiOnly) {
  ConsoleFormatter console(ConsoleStyle{true, "ANSI_X3.4-1968"});
  EXPECT_EQ(console.Format("\xDB\xDC\xDF\x84\r\n", 7), "\x1b[37m#_\"a\r\n");
}

TEST(ConsoleFormatter, TextModeClearsTheTerminalWithItsOwnColoursBack) {
  ConsoleFormatter fresh(Terminal);
  EXPECT_EQ(fresh.ClearScreen(), "\x1b[2J\x1b[H");
  ConsoleFormatter coloured(Terminal);
  coloured.Format("x", 14);
  // The reset goes out before the clearing and the remembered colour is forgotten, so the next
  // text in colour 14 must set it again.
  EXPECT_EQ(coloured.ClearScreen(), "\x1b[0m\x1b[2J\x1b[H");
  EXPECT_EQ(coloured.Format("y", 14), "\x1b[93my");
}

TEST(ConsoleStyleFor, SequencesOnlyWhereTheTerminalTakesThem) {
  struct Case {
    bool isTerminal;
    const char* term;
    const char* noColor;
    bool sequences;
    bool colours;
  };
  const Case cases[] = {
      {true, "xterm-256color", nullptr, true, true},
      {true, nullptr, nullptr, true, true},
      {true, "dumb", nullptr, false, false},  // acts on no sequence at all
      {true, "xterm", "1", true, false},      // clears, in no colour
      {true, "xterm", "", true, true},        // NO_COLOR counts only when set to something
      {false, "xterm", nullptr, false, false},
  };
  for (const Case& c : cases) {
    ConsoleFormatter console(ConsoleStyleFor(c.isTerminal, c.term, c.noColor, "UTF-8"));
    const std::string text = console.Format("A", 14);
    EXPECT_EQ(text != "A", c.colours) << c.term << " " << (c.noColor ? c.noColor : "unset");
    EXPECT_EQ(console.ResetColours().empty(), !c.colours) << c.term;
    EXPECT_EQ(!console.ClearScreen().empty(), c.sequences) << c.term;
  }
}

// Reads until end of file, which a pipe reports only once its write end is closed; with that still
// open, read would block for ever.
std::string Drain(int fd) {
  std::string out;
  char buffer[256];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
    out.append(buffer, static_cast<size_t>(got));
  }
  return out;
}

TEST(TerminalConsole, WritesFormattedTextToItsDescriptor) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    // The few bytes fit in the pipe's own buffer, so writing them before anyone reads doesn't
    // block.
    TerminalConsole console(fds[1], Terminal);
    EXPECT_TRUE(console.Write("A\xDB\r\n", 12));
    console.ResetColours();
    ::close(fds[1]);
  }
  EXPECT_EQ(Drain(fds[0]), "\x1b[91mA\xE2\x96\x88\r\n\x1b[0m");
  ::close(fds[0]);
}

TEST(TerminalConsole, ReportsAFailedWrite) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  TerminalConsole console(fds[1], Pipe);
  // SIGPIPE would end the test; the host ignores it the same way.
  signal(SIGPIPE, SIG_IGN);
  // With the read end closed and the signal ignored, write fails with an error instead, and that
  // must come back as false.
  EXPECT_FALSE(console.Write("lost", 7));
  signal(SIGPIPE, SIG_DFL);
  ::close(fds[1]);
}

}  // namespace
}  // namespace velokin
