// The banner's block letters, drawn in the source as they look: '#' a full
// block, '^' an upper half block, '_' a lower half block.
#include "greeting/banner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "codec/unicode_tables.h"
#include "driver/farewell.h"
#include "glyphs/letters.h"

namespace velokin {

namespace {

constexpr size_t BannerRows = 6;
constexpr size_t LetterGap = 2;
// The length every letter line is padded or cut to in BuildBanner, counted from the left edge and
// so including LeftOfBar.
constexpr size_t BannerCells = 73;
constexpr size_t LeftOfBar = 2;  // the bar starts in column 3

struct BannerLetter {
  char32_t code;
  std::array<std::string_view, BannerRows> rows;
};

// Holds capitals only, since GlyphOf raises a character before looking it up. Order is free
// because Drawn scans the whole table, though of two entries with one code the first would win.
// The size must equal the number of entries: a larger one would leave blank letters with code 0
// and no width, which LettersAreWellFormed would let through. Widths differ from letter to letter,
// from one cell for the space to nine for 0x0409. With a gap on both sides, a space between two
// words therefore parts them by 2 + 1 + 2 = 5 cells.
constexpr std::array<BannerLetter, 92> BlockLetters = {{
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
    // Latin letters that are no base and mark
    {0x00C6, {" _#####", "_#^##  ", "## ####", "#####  ", "## ##  ", "## ####"}},  // Æ
    {0x00D0, {"######_", "##   ##", "#### ##", "##   ##", "##   ##", "######^"}},  // Ð
    {0x00D8, {"_#####_", "##  _##", "## _###", "###^ ##", "##^  ##", "^#####^"}},  // Ø
    {0x00DE, {"##     ", "######_", "##   ##", "######^", "##     ", "##     "}},  // Þ
    {0x0110, {"######_", "##   ##", "#### ##", "##   ##", "##   ##", "######^"}},  // Đ
    {0x0126, {"##   ##", "#######", "##   ##", "#######", "##   ##", "##   ##"}},  // Ħ
    {0x0141, {" ##    ", " ##  _^", " ##_#^ ", "_##^   ", " ##    ", " ^#####"}},  // Ł
    {0x0152, {"_######", "## ##  ", "## ####", "## ##  ", "## ##  ", "^######"}},  // Œ
    {0x1E9E, {"_#####_", "##   ##", "##  _#^", "##  ^#_", "##   ##", "## ###^"}},  // ẞ
    // Greek
    {0x0393, {"#######", "##     ", "##     ", "##     ", "##     ", "##     "}},  // Γ
    {0x0394, {"  _#_  ", " _#^#_ ", " ## ## ", "_#^ ^#_", "##   ##", "#######"}},  // Δ
    {0x0398, {"_#####_", "##   ##", "##___##", "##^^^##", "##   ##", "^#####^"}},  // Θ
    {0x039B, {"  _#_  ", " _#^#_ ", " ## ## ", "_#^ ^#_", "##   ##", "##   ##"}},  // Λ
    {0x039E, {"#######", "       ", " _____ ", " ^^^^^ ", "       ", "#######"}},  // Ξ
    {0x03A0, {"#######", "##   ##", "##   ##", "##   ##", "##   ##", "##   ##"}},  // Π
    {0x03A3, {"#######", "^#_    ", " ^#_   ", " _#^   ", "_#^    ", "#######"}},  // Σ
    {0x03A6, {"   #   ", "_#####_", "## # ##", "^#####^", "   #   ", "   #   "}},  // Φ
    {0x03A8, {"## # ##", "## # ##", "## # ##", "^#####^", "   #   ", "   #   "}},  // Ψ
    {0x03A9, {"_#####_", "##   ##", "##   ##", "^#_ _#^", " _# #_ ", "### ###"}},  // Ω
    // Cyrillic
    {0x0402, {"###### ", "  ##   ", "  ####_", "  ##  #", "  ##  #", "  ## _^"}},              // Ђ
    {0x0404, {"_#####_", "##    ^", "#####  ", "##     ", "##    _", "^#####^"}},              // Є
    {0x0409, {"  ###    ", " _#^#    ", " ## ####_", " ## #   #", "_#^ #   #", "#^  ####^"}},  // Љ
    {0x040A, {"##  #   ", "##  #   ", "#######_", "##  #  #", "##  #  #", "##  ###^"}},        // Њ
    {0x040B, {"###### ", "  ##   ", "  ####_", "  ##  #", "  ##  #", "  ##  #"}},              // Ћ
    {0x040F, {"##   ##", "##   ##", "##   ##", "##   ##", "#######", "   #   "}},              // Џ
    {0x0411, {"#######", "##     ", "######_", "##   ##", "##   ##", "######^"}},              // Б
    {0x0413, {"#######", "##     ", "##     ", "##     ", "##     ", "##     "}},              // Г
    {0x0414, {"  #####", " ##  ##", " ##  ##", " ##  ##", "#######", "##   ##"}},              // Д
    {0x0416, {"## # ##", "^#_#_#^", " _###_ ", "_#^#^#_", "## # ##", "## # ##"}},              // Ж
    {0x0417, {"######_", "     ##", "  ####^", "     ##", "     ##", "######^"}},              // З
    {0x0418, {"##   ##", "##  _##", "## _###", "##_#^##", "###^ ##", "##   ##"}},              // И
    {0x041B, {"  _####", " _#^ ##", " ##  ##", " ##  ##", "_#^  ##", "#^   ##"}},              // Л
    {0x041F, {"#######", "##   ##", "##   ##", "##   ##", "##   ##", "##   ##"}},              // П
    {0x0423, {"##   ##", "##   ##", "^######", "     ##", "     ##", "######^"}},              // У
    {0x0424, {"   #   ", "_#####_", "## # ##", "^#####^", "   #   ", "   #   "}},              // Ф
    {0x0426, {"##  ## ", "##  ## ", "##  ## ", "##  ## ", "##  ## ", "######_"}},              // Ц
    {0x0427, {"##   ##", "##   ##", "##   ##", "^######", "     ##", "     ##"}},              // Ч
    {0x0428, {"## # ##", "## # ##", "## # ##", "## # ##", "## # ##", "#######"}},              // Ш
    {0x0429, {"## # ## ", "## # ## ", "## # ## ", "## # ## ", "## # ## ", "#######_"}},        // Щ
    {0x042A, {"###    ", " ##    ", " #####_", " ##  ##", " ##  ##", " #####^"}},              // Ъ
    {0x042B, {"##   ##", "##   ##", "####_##", "##  ###", "##  ###", "####^##"}},              // Ы
    {0x042C, {"##     ", "##     ", "######_", "##   ##", "##   ##", "######^"}},              // Ь
    {0x042D, {"_#####_", "^    ##", "  #####", "     ##", "_    ##", "^#####^"}},              // Э
    {0x042E, {"## _##_", "## #  #", "####  #", "## #  #", "## #  #", "## ^##^"}},              // Ю
    {0x042F, {"_######", "##   ##", "^######", "  _#^##", " _#^ ##", "_#^  ##"}},              // Я
    {0x0490, {"     _#", "######^", "##     ", "##     ", "##     ", "##     "}},              // Ґ
}};

// A mark takes a single line outside the six letter rows, written in the same strokes as the
// letters. LettersAreWellFormed does not look at these rows, and BlockOf turns a stray character
// in them into a blank.
struct BannerMark {
  char32_t mark;  // the combining mark
  std::string_view row;
  // Picks which of the two optional lines of BuildBanner the mark goes on, the one after the
  // letters when true.
  bool below;
  bool right;  // at the letter's right edge rather than centred
};

constexpr std::array<BannerMark, 14> Marks = {{
    {0x0300, "^#_", false, false},
    {0x0301, "_#^", false, false},
    {0x0302, "_^_", false, false},
    {0x0303, "_^_^", false, false},
    {0x0304, "^^^^^", false, false},
    {0x0306, "^___^", false, false},
    {0x0307, "^", false, false},
    {0x0308, "^ ^", false, false},
    {0x030A, "#^#", false, false},
    {0x030B, "_^ _^", false, false},
    {0x030C, "^_^", false, false},
    {0x0326, "#", true, false},
    {0x0327, "^#", true, false},
    {0x0328, "#_", true, true},
}};

// WidthOf measures a letter by its first row alone, and BuildBanner sets rows side by side without
// padding them. A row one cell short would shift the rest of that line to the left, so unequal
// rows must stop the build.
constexpr bool LettersAreWellFormed() {
  for (const BannerLetter& letter : BlockLetters) {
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

constexpr char32_t SharpS = 0x00DF;
constexpr char32_t CapitalSharpS = 0x1E9E;

char32_t Capital(char32_t c) {
  // Unicode's full capital of this letter is the two letters SS, but a lookup here gives one
  // character for one. It is sent to the single capital, which has a drawing of its own.
  if (c == SharpS) {
    return CapitalSharpS;
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a' + 'A';
  }
  // The binary search relies on Capitals being sorted by its from field. It stops at the first
  // entry not below c, which may be a different character or the end, so both are tested before
  // the entry is used. Characters without an entry, such as signs, come back unchanged.
  const auto at = std::lower_bound(Capitals.begin(), Capitals.end(), c,
                                   [](const CharacterMap& entry, char32_t key) { return entry.from < key; });
  return at != Capitals.end() && at->from == c ? at->to : c;
}

// Tries the character's own drawing first and the shape it shares with another script second.
// Cyrillic 0x0413 thus finds its own entry, while Greek capital alpha has none and is drawn as the
// Latin A. The loop binds each letter by reference, so the pointer returned leads into the static
// table and stays valid.
const BannerLetter* Drawn(char32_t c) {
  for (const char32_t shape : {c, LatinShapeOf(c)}) {
    for (const BannerLetter& letter : BlockLetters) {
      if (letter.code == shape) {
        return &letter;
      }
    }
  }
  return nullptr;
}

// A letter of the banner: drawn whole, or a drawn base with a mark.
struct Glyph {
  // Not null in a glyph made by GlyphOf; both pointers lead into the constant tables, so a Glyph
  // owns nothing and is cheap to copy.
  const BannerLetter* letter;
  // Null for a letter drawn whole, which BuildBanner tests before reading it.
  const BannerMark* mark;
};

// A whole drawing wins over a split into base and mark. Failing that, É (0x00C9) splits into E and
// 0x0301 and becomes the letter E with the mark "_#^". The base goes through Drawn too, so an
// accented Greek alpha can stand on the Latin A. The split is made once only: 0x01FA gives 0x00C5
// and 0x0301, and as 0x00C5 has no block letter of its own, the result is empty.
std::optional<Glyph> GlyphOf(char32_t c) {
  c = Capital(c);
  if (const BannerLetter* letter = Drawn(c)) {
    return Glyph{letter, nullptr};
  }
  const auto pair = std::find_if(CanonicalPairs.begin(), CanonicalPairs.end(),
                                 [c](const CanonicalPair& p) { return p.composed == c; });
  if (pair == CanonicalPairs.end()) {
    return std::nullopt;
  }
  const BannerLetter* base = Drawn(pair->first);
  const auto mark =
      std::find_if(Marks.begin(), Marks.end(), [&](const BannerMark& m) { return m.mark == pair->second; });
  // Both halves are needed: a letter whose mark is not in Marks is refused rather than drawn bare.
  if (base == nullptr || mark == Marks.end()) {
    return std::nullopt;
  }
  return Glyph{base, &*mark};
}

size_t WidthOf(const Glyph& glyph) { return glyph.letter->rows[0].size(); }

// The mark's row over (or under) a letter width wide: centred, or at the
// right edge, and cut to the letter's width.
std::string MarkRow(const BannerMark& mark, size_t width) {
  std::string row(width, ' ');
  const size_t shown = std::min(mark.row.size(), width);
  const size_t from = (mark.row.size() - shown) / 2;
  // Over a letter seven cells wide, the three cells of 0x0301 start at (7 - 3) / 2 = 2, while the
  // two cells of 0x0328 start at 7 - 2 = 5, flush with the right edge.
  const size_t at = mark.right ? width - shown : (width - shown) / 2;
  row.replace(at, shown, mark.row.substr(from, shown));
  return row;
}

// Each block is a single byte of the DOS code page, not UTF-8, so the length of a line in bytes is
// also its width in cells. BuildBanner counts on this when it pads and cuts.
char BlockOf(char stroke) {
  switch (stroke) {
    case '#': return '\xDB';
    case '^': return '\xDF';
    case '_': return '\xDC';
    default: return ' ';
  }
}

// Takes the value of GlyphOf unchecked, so each character of the name must have passed
// BannerHasLetter. The same holds for BannerWidth and BuildBanner, which both start here.
std::vector<Glyph> GlyphsOf(std::u32string_view name) {
  std::vector<Glyph> glyphs;
  for (const char32_t c : name) {
    glyphs.push_back(*GlyphOf(c));
  }
  return glyphs;
}

}  // namespace

bool BannerHasLetter(char32_t c) { return GlyphOf(c).has_value(); }

// Marks add nothing, as MarkRow keeps them within their letter. No block letter has zero width, so
// a width of 0 means the first letter, which gets no gap before it: "HI" is 7 + 2 + 2 = 11 cells.
// An empty name is 0 wide.
size_t BannerWidth(std::u32string_view name) {
  size_t width = 0;
  for (const Glyph& glyph : GlyphsOf(name)) {
    width += (width == 0 ? 0 : LetterGap) + WidthOf(glyph);
  }
  return width;
}

// Returns the letter lines followed by two lines of FarewellBanner: eight in all for a name
// without marks, nine with marks on one side and ten with marks on both. An empty name still
// yields its six rows, all blank.
std::vector<std::string> BuildBanner(std::u32string_view name) {
  const std::vector<Glyph> glyphs = GlyphsOf(name);
  const size_t width = BannerWidth(name);
  // The sizes are unsigned, so the subtraction is made only when the name is narrower than
  // BannerColumns; otherwise the name starts right at LeftOfBar. An odd remainder leaves the spare
  // cell on the right.
  const size_t left = LeftOfBar + (width < BannerColumns ? (BannerColumns - width) / 2 : 0);
  const auto anyMark = [&glyphs](bool below) {
    return std::any_of(glyphs.begin(), glyphs.end(),
                       [below](const Glyph& g) { return g.mark != nullptr && g.mark->below == below; });
  };
  // Each line of the letters: the marks above (when any), the six rows, the
  // marks below (when any).
  std::vector<int> rows;
  if (anyMark(false)) {
    rows.push_back(-1);
  }
  for (size_t row = 0; row < BannerRows; ++row) {
    rows.push_back(static_cast<int>(row));
  }
  if (anyMark(true)) {
    rows.push_back(static_cast<int>(BannerRows));
  }
  std::vector<std::string> lines;
  for (const int row : rows) {
    std::string line(left, ' ');
    for (size_t i = 0; i < glyphs.size(); ++i) {
      if (i > 0) {
        line.append(LetterGap, ' ');
      }
      const Glyph& glyph = glyphs[i];
      const bool markRow = row < 0 || row == static_cast<int>(BannerRows);
      // Means something only on a mark line, where row is either -1 or 6, so row > 0 tells below
      // from above. On letter rows the value goes unused.
      const bool markHere = glyph.mark != nullptr && glyph.mark->below == (row > 0);
      // The letter's rows are indexed only when this is no mark line, which keeps -1 and 6 away
      // from the array. On a mark line, a letter without a mark there still adds blanks of its
      // full width, so that later marks stay over their own letters.
      const std::string strokes = !markRow   ? std::string(glyph.letter->rows[static_cast<size_t>(row)])
                                  : markHere ? MarkRow(*glyph.mark, WidthOf(glyph))
                                             : std::string(WidthOf(glyph), ' ');
      for (const char stroke : strokes) {
        line.push_back(BlockOf(stroke));
      }
    }
    line.resize(BannerCells, ' ');  // a name too wide is cut, never drawn past the bar
    lines.push_back(line);
  }
  // These two go in as they stand, without the padding and cutting given to the letter lines.
  lines.emplace_back(FarewellBanner[6]);
  lines.emplace_back(FarewellBanner[7]);
  return lines;
}

}  // namespace velokin
