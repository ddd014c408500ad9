/*
 * Checks how PadText fits a text into a given width. Modes c, l and r, in lower case only, centre
 * it or set it left or right; the other modes tried give an empty result. A text longer than the
 * width loses its end in all three modes, even when set right. A table covers chosen cases, and a
 * loop covers every length from 0 to 35 at width 35.
 */
#include "scroller/pad_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velokin {
namespace {

struct PadCase {
  const char* name;
  std::string text;
  uint8_t width;
  char mode;
  std::string expected;
};

TEST(PadTextTest, PadsCutsAndRejectsByTheTable) {
  const std::string frame = "* * * * * * * * * * * * * * ";
  // Longer than 255, the largest width a uint8_t can hold, so it's cut even there.
  const std::string longText(300, 'x');
  const PadCase cases[] = {
      {"two centred in five", "ab", 5, 'c', " ab  "},
      {"odd difference, extra space behind", "abc", 6, 'c', " abc  "},
      {"even difference, equal sides", "ab", 6, 'c', "  ab  "},
      {"34 centred in 35", std::string(34, 'x'), 35, 'c', std::string(34, 'x') + " "},
      {"33 centred in 35", std::string(33, 'x'), 35, 'c', " " + std::string(33, 'x') + " "},
      {"frame line centred in 35", frame, 35, 'c', "   " + frame + "    "},
      {"left", "ab", 5, 'l', "ab   "},
      {"right", "ab", 5, 'r', "   ab"},
      {"exact width left", "abc", 3, 'l', "abc"},
      {"exact width centred", "abc", 3, 'c', "abc"},
      {"cut left", "abcdef", 4, 'l', "abcd"},
      {"cut centred", "abcdef", 4, 'c', "abcd"},
      {"cut right", "abcdef", 4, 'r', "abcd"},
      {"width 0 left", "abc", 0, 'l', ""},
      {"width 0 centred", "abc", 0, 'c', ""},
      {"width 0 right", "abc", 0, 'r', ""},
      {"empty centred in 35", "", 35, 'c', std::string(35, ' ')},
      {"blank line centred in 35", " ", 35, 'c', std::string(35, ' ')},
      {"empty left", "", 3, 'l', "   "},
      {"longest result", longText, 255, 'r', std::string(255, 'x')},
      {"capital C", "ab", 5, 'C', ""},
      {"capital L", "ab", 5, 'L', ""},
      {"capital R", "ab", 5, 'R', ""},
      {"other letter", "ab", 5, 'x', ""},
      {"space as mode", "ab", 5, ' ', ""},
      {"zero as mode", "ab", 5, '\0', ""},
  };
  for (const PadCase& c : cases) {
    EXPECT_EQ(PadText(c.text, c.width, c.mode).View(), c.expected) << c.name;
  }
}

TEST(PadTextTest, CentringPutsFloorInFrontAndCeilingBehindForEveryLength) {
  // An odd remainder puts the extra space behind: 28 characters leave 7 spaces, 3 in front and 4
  // behind. At 34 the front is 0 and one space follows.
  for (size_t n = 0; n <= 35; ++n) {
    const std::string padded(PadText(std::string(n, 'x'), 35, 'c').View());
    const size_t front = (35 - n) / 2;
    ASSERT_EQ(padded.size(), 35u) << "length " << n;
    // With n at 0 there is no x to find, so npos is expected.
    EXPECT_EQ(padded.find('x'), n == 0 ? std::string::npos : front) << "length " << n;
    EXPECT_EQ(padded, std::string(front, ' ') + std::string(n, 'x') + std::string(35 - n - front, ' '))
        << "length " << n;
  }
}

}  // namespace
}  // namespace velokin
