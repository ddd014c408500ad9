// The wording of the scroll text: title, wishes, two poems, greetings,
// contact and credits, with blank lines as pauses between the parts.
#include "scroller/text_table.h"

namespace velokin {

namespace {

// The table holds views onto string literals, which last for the whole run, so it copies and owns
// no text. Building it in a constexpr function lets the compiler check the finished lines.
constexpr ScrollTextTable MakeScrollText() {
  // ScrollLineCount sets both the stored count and the array size, so it must change with the
  // number of strings: one too many does not compile, and one too few leaves an empty view at the
  // end. Characters outside ASCII are written as single code page 437 bytes, as in \x84, because
  // each byte takes one cell.
  return {ScrollLineCount,
          {{
              " ",
              "* * * * * * * * * * * * * * ",
              "velokin - a Christmas intro",
              "by Kaarna of Tinsel Drift",
              "* * * * * * * * * * * * * * ",
              "We made this little intro",
              "to wish all of you, near and far,",
              "MERRY CHRISTMAS,",
              "A PEACEFUL SEASON",
              "and",
              "A HAPPY NEW YEAR!",
              " ",
              "Time for two Christmas stories",
              "********",
              "The snow lay soft and deep,",
              "the town had gone to sleep,",
              "but one small window, bright,",
              "still held a lantern light.",
              "A girl sat by the flame",
              "and whispered one dear name:",
              "her father's, gone since May",
              "on ships so far away.",
              "Then sleigh bells, then the door,",
              "a voice she knew before,",
              "and Father - home once more!",
              " ",
              "*******",
              " ",
              "And the second, closer to home:",
              "*******",
              "A coder, late at night,",
              "sat in the screen's blue light.",
              "His tea had long gone cold,",
              "his pizza, three days old,",
              "yet byte by byte he wrote",
              "the snow, the stars, each note,",
              "and when the clock struck four",
              "and snow had reached the door,",
              "he sent it out to you,",
              "this greeting, warm and new,",
              "with all his wishes too.",
              " ",
              "We hope our verses warmed you",
              "like cocoa on a frosty night.",
              " ",
              "Greetings to our friends",
              "who kept us going all year:",
              "Kide, Lumo and Nietos",
              "Thank you for everything!",
              " ",
              "A warm hello to everyone on",
              "the #lumihanki channel!",
              " ",
              "Want to say hello?",
              "kaarna@example.org",
              "or",
              "look for our web page at",
              "www.example.org/tinseldrift",
              " ",
              "- Credits -",
              "Code, graphics and design:",
              "Kaarna / Tinsel Drift",
              "Music: Routa",
              "Poems: Kynttil\x84",
              "kynttila@example.org",
              "Replay: the AdPlug library",
              " ",
          }}};
}

// Runs over the whole array at compile time, so it also sees entries that no string was given for.
constexpr bool EveryLineFits(const ScrollTextTable& text) {
  for (const std::string_view line : text.lines) {
    // An empty view marks a place left unfilled, which is why a pause is written as one space. A
    // length equal to the limit passes: "to wish all of you, near and far," has 33 characters and
    // fits in 34.
    if (line.empty() || line.size() > ScrollLineMaxChars) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it, constexpr
// would keep the table private to this source file. It is initialised at compile time, so it is
// ready before any code runs.
constexpr ScrollTextTable ScrollText = MakeScrollText();
static_assert(EveryLineFits(ScrollText), "a scroll line is empty or too long for the band");

}  // namespace velokin
