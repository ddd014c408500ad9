// The banner's block letters, drawn in the source as they look: '#' a full
// block, '^' an upper half block, '_' a lower half block.
#include "greeting/banner.h"

#include <array>
#include <cstdint>

#include "driver/farewell.h"

namespace velokin {

namespace {

constexpr size_t BannerRows = 6;
constexpr size_t LetterGap = 2;
// Must equal the width of the FarewellBanner lines, since the bar rows are copied from there
// without padding.
constexpr size_t BannerCells = 73;
constexpr size_t LeftOfBar = 2;  // the bar starts in column 3

// One letter as six strips of equal width, from 1 cell for the blank to 7 for the widest letters.
// LetterFor turns the character it looks for into a capital, so an entry under a small letter
// would not be found.
struct BannerLetter {
  char code;
  std::array<std::string_view, BannerRows> rows;
};

// The count has to follow the entries: one entry too many does not compile, while one too few
// leaves an element of code 0 with empty rows, which the check below lets through.
constexpr std::array<BannerLetter, 46> Letters = {{
    {'A', {" _###_ ", "##   ##", "##   ##", "#######", "##   ##", "##   ##"}},
    {'B', {"######_", "##   ##", "###### ", "##   ##", "##   ##", "######^"}},
    {'C', {"_######", "##     ", "##     ", "##     ", "##     ", "^######"}},
    {'D', {"######_", "##   ##", "##   ##", "##   ##", "##   ##", "######^"}},
    {'E', {"_######", "##     ", "#####  ", "##     ", "##     ", "^######"}},
    {'F', {"_######", "##     ", "#####  ", "##     ", "##     ", "##     "}},
    {'G', {"_######", "##     ", "##     ", "##  ###", "##   ##", "^#####^"}},
    {'H', {"##   ##", "##   ##", "#######", "##   ##", "##   ##", "##   ##"}},
    {'I', {"##", "##", "##", "##", "##", "##"}},
    {'J', {"     ##", "     ##", "     ##", "     ##", "##   ##", "^#####^"}},
    {'K', {"##   ##", "##  _#^", "#####^ ", "##  ^#_", "##   ##", "##   ##"}},
    {'L', {"##     ", "##     ", "##     ", "##     ", "##     ", "^######"}},
    {'M', {"#_   _#", "###_###", "##^#^##", "##   ##", "##   ##", "##   ##"}},
    {'N', {"##_  ##", "###_ ##", "## #_##", "##  ^##", "##   ##", "##   ##"}},
    {'O', {"_#####_", "##   ##", "##   ##", "##   ##", "##   ##", "^#####^"}},
    {'P', {"######_", "##   ##", "######^", "##     ", "##     ", "##     "}},
    {'Q', {"_#####_", "##   ##", "##   ##", "##   ##", "##  ^#_", "^####^#"}},
    {'R', {"######_", "##   ##", "######^", "##  ^#_", "##   ##", "##   ##"}},
    {'S', {"_######", "##     ", "^#####_", "     ##", "     ##", "######^"}},
    {'T', {"######", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  "}},
    {'U', {"##   ##", "##   ##", "##   ##", "##   ##", "##   ##", "^#####^"}},
    {'V', {"##   ##", "##   ##", "##   ##", "^## ##^", " ^###^ ", "  ^#^  "}},
    {'W', {"##   ##", "##   ##", "##   ##", "## # ##", "#######", "^#^ ^#^"}},
    {'X', {"##   ##", "^#_ _#^", " ^###^ ", " _###_ ", "_#^ ^#_", "##   ##"}},
    {'Y', {"##   ##", "^#_ _#^", " ^###^ ", "  ###  ", "  ###  ", "  ###  "}},
    {'Z', {"#######", "    _#^", "   _#^ ", "  _#^  ", " _#^   ", "#######"}},
    {'0', {"_####_", "##  ##", "##  ##", "##  ##", "##  ##", "^####^"}},
    {'1', {"_###", "^ ##", "  ##", "  ##", "  ##", "  ##"}},
    {'2', {"_#####_", "     ##", "  _###^", " _#^   ", "##     ", "#######"}},
    {'3', {"######_", "     ##", "  #####", "     ##", "     ##", "######^"}},
    {'4', {"##   ##", "##   ##", "#######", "     ##", "     ##", "     ##"}},
    {'5', {"#######", "##     ", "######_", "     ##", "     ##", "######^"}},
    {'6', {"_######", "##     ", "######_", "##   ##", "##   ##", "^#####^"}},
    {'7', {"#######", "     ##", "    _#^", "   _#^ ", "   ##  ", "   ##  "}},
    {'8', {"_#####_", "##   ##", "^#####^", "##   ##", "##   ##", "^#####^"}},
    {'9', {"_#####_", "##   ##", "^######", "     ##", "     ##", "######^"}},
    {' ', {" ", " ", " ", " ", " ", " "}},
    {'&', {" _##_  ", "_#^^#_ ", " ^##^  ", "_#^^#_#", "##  ##^", "^####^#"}},
    {'-', {"     ", "     ", "_____", "^^^^^", "     ", "     "}},
    {'!', {"##", "##", "##", "##", "  ", "##"}},
    {'.', {"  ", "  ", "  ", "  ", "  ", "##"}},
    {',', {"  ", "  ", "  ", "  ", "##", "#^"}},
    {'\'', {"##", "#^", "  ", "  ", "  ", "  "}},
    {'?', {"_#####_", "^    ##", "   _##^", "   ##  ", "       ", "   ##  "}},
    {'+', {"      ", "  ##  ", "######", "  ##  ", "      ", "      "}},
    {':', {"  ", "##", "  ", "  ", "##", "  "}},
}};

// Evaluated at compile time. Unequal rows would push the letters that follow out of line in some
// rows. A last row left out has width 0 and so fails against the first.
constexpr bool LettersAreWellFormed() {
  for (const BannerLetter& letter : Letters) {
    for (const std::string_view row : letter.rows) {
      if (row.size() != letter.rows[0].size()) {
        return false;
      }
      for (const char c : row) {
        if (c != ' ' && c != '#' && c != '^' && c != '_') {
          return false;
        }
      }
    }
  }
  return true;
}
static_assert(LettersAreWellFormed(), "a banner letter has rows of unequal width or a stray character");

// Covers a to z only; accented letters of code page 437 stay as they are and so find no entry.
constexpr char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

const BannerLetter* LetterFor(char c) {
  for (const BannerLetter& letter : Letters) {
    if (letter.code == Capital(c)) {
      return &letter;
    }
  }
  return nullptr;
}

// Gives one code page 437 byte per cell, so a line's size in bytes is its width on screen, which
// the padding in BuildBanner counts on.
char BlockOf(char stroke) {
  switch (stroke) {
    case '#':
      return '\xDB';
    case '^':
      return '\xDF';
    case '_':
      return '\xDC';
    default:
      return ' ';
  }
}

}  // namespace

bool BannerHasLetter(char c) { return LetterFor(c) != nullptr; }

// Each character must have passed BannerHasLetter, because the result of LetterFor is used without
// a test.
size_t BannerWidth(std::string_view name) {
  size_t width = 0;
  for (const char c : name) {
    // The gap goes before each letter but the first; width is 0 only there, as the narrowest
    // letter has 1 cell. HI gives 7 + 2 + 2 = 11, and a blank between two letters sets them 5
    // columns apart.
    width += (width == 0 ? 0 : LetterGap) + LetterFor(c)->rows[0].size();
  }
  return width;
}

std::vector<std::string> BuildBanner(std::string_view name) {
  const size_t width = BannerWidth(name);
  // The test keeps the unsigned subtraction from wrapping when the name is wider than the bar. For
  // HI, 59 columns are spare: 29 go to the left, making 31 with the margin, and the odd one falls
  // on the right.
  const size_t left = LeftOfBar + (width < BannerColumns ? (BannerColumns - width) / 2 : 0);
  std::vector<std::string> lines;
  // Lines are built across the whole name, taking one strip from each letter. An empty name still
  // gives six rows, all blank.
  for (size_t row = 0; row < BannerRows; ++row) {
    std::string line(left, ' ');
    for (size_t i = 0; i < name.size(); ++i) {
      if (i > 0) {
        line.append(LetterGap, ' ');
      }
      for (const char stroke : LetterFor(name[i])->rows[row]) {
        line.push_back(BlockOf(stroke));
      }
    }
    line.resize(BannerCells, ' ');  // a name too wide is cut, never drawn past the bar
    lines.push_back(line);
  }
  // The last two rows of the built-in banner are the bar, which makes eight lines in all.
  lines.emplace_back(FarewellBanner[6]);
  lines.emplace_back(FarewellBanner[7]);
  return lines;
}

}  // namespace velokin
