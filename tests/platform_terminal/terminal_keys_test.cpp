// A terminal's bytes as the BIOS keystrokes the intro reads.
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/type_ahead.h"
#include "tests/support/drain_keys.h"

namespace velokin {
namespace {

// Each string is one read from the terminal. One TerminalKeys takes them all, so bytes it keeps
// back from one read can be completed by the next; Drain then gives what a program would read from
// the buffer.
std::vector<int> Typed(const std::vector<std::string>& reads) {
  TerminalKeys terminal;
  KeyBuffer keys;
  TypeAhead typeAhead(keys);
  for (const std::string& bytes : reads) {
    for (const KeyAction& key : terminal.Read(bytes)) {
      typeAhead.Put(key);
    }
  }
  return Drain(keys);
}

struct Case {
  const char* name;
  std::vector<std::string> reads;
  std::vector<int> typed;  // characters, and 0 before an extended key's scan code
};

TEST(TerminalKeys, TypeWhatTheBiosGives) {
  // Where a read ends matters: Esc alone in a read is the key, Esc with more after it may begin a
  // sequence or mean Alt. An unfinished UTF-8 letter waits for the next read. The NUL is given
  // with its length because a plain literal would end at it, and the byte ff stands apart from the
  // "a" because a hex escape would take the a as a digit.
  const Case cases[] = {
      {"letters as they come", {"sS"}, {'s', 'S'}},
      {"a lone Esc is the key", {"\x1b"}, {27}},
      {"Esc in reads of its own", {"s", "\x1b", "\x1b"}, {'s', 27, 27}},
      {"Enter and Backspace", {"\r\x7f\n"}, {13, 8, 13}},
      {"Ctrl with a letter", {"\x01\x13"}, {1, 19}},
      {"cursor keys", {"\x1b[A\x1b[D\x1bOB"}, {0, 72, 0, 75, 0, 80}},
      {"function keys", {"\x1bOP\x1b[15~\x1b[21~"}, {0, 59, 0, 63, 0, 68}},
      {"a modified cursor key", {"\x1b[1;2A"}, {0, 72}},
      {"Home, End, Delete", {"\x1b[H\x1b[4~\x1b[3~"}, {0, 71, 0, 79, 0, 83}},
      {"Alt with a letter", {"\x1bs"}, {0, 31}},
      {"Esc before a mark stays Esc", {"\x1b."}, {27, '.'}},
      {"UTF-8 letters in code page 437", {"\xc3\xa4\xc3\xa9"}, {0x84, 0x82}},
      {"a letter cut between reads", {"\xc3", "\xa4"}, {0x84}},
      {"what code page 437 lacks types nothing", {"\xe2\x82\xac"}, {}},
      {"a malformed byte types nothing",
       {"\xff"
        "a"},
       {'a'}},
      {"Ctrl+Space is no break", {std::string("\0", 1)}, {}},
      {"F11 and F12 belong to no window here", {"\x1b[23~\x1b[24~"}, {}},
      {"a sequence cut short is dropped", {"\x1b[1"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Typed(c.reads), c.typed) << c.name;
  }
}

}  // namespace
}  // namespace velokin
