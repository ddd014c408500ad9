// Draws every glyph a greeting can use, enlarged, and greeting lines as the
// scroller draws them, to a PNG for a person to judge (docs/glyphs.png):
//   glyph_sheet OUT.png [LINE ...]
// Glyph row 0, which the scroller never shows, is drawn dimmed.
#include <cstdio>
#include <string>
#include <vector>

#include "glyphs/letters.h"
#include "glyphs/pictographs.h"
#include "greeting/greeting_file.h"
#include "platform/picture/png_writer.h"
#include "scroller/font.h"
#include "scroller/pad_text.h"

namespace velokin {
namespace {

// Draws a sheet of glyphs and, below it, a band for each greeting line given, into an RGB buffer
// that is then written as a PNG. Positions are worked out in unscaled pixels, and Dot turns each
// into a 3 by 3 block. Picture has a fixed size, so main works out the room for the glyphs and
// lines before it draws. Exit code 2 means a missing argument, 1 a failed write.
struct Rgb {
  uint8_t r, g, b;
};

constexpr int Scale = 3;
constexpr int Columns = 32;
constexpr int CellW = 10;  // the glyph's 7 columns and a margin
constexpr int CellH = 12;
constexpr int Margin = 6;
constexpr int BandCells = 35;
constexpr Rgb Night{16, 20, 52};
constexpr Rgb Paper{28, 34, 74};
constexpr Rgb Ink{255, 238, 196};
constexpr Rgb Hidden{150, 60, 60};

class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), rgb_(static_cast<size_t>(width * height) * 3) {
    Fill(0, 0, width, height, Night);
  }
  // Does not clip, so the rectangle must lie inside the picture. Three bytes a pixel, row by row:
  // in a picture 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
  void Fill(int x, int y, int w, int h, Rgb c) {
    for (int v = y; v < y + h; ++v) {
      for (int u = x; u < x + w; ++u) {
        uint8_t* p = &rgb_[static_cast<size_t>(v * width_ + u) * 3];
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
      }
    }
  }
  // One pixel of the unscaled drawing.
  void Dot(int x, int y, Rgb c) { Fill(x * Scale, y * Scale, Scale, Scale, c); }
  bool Write(const char* path) const {
    const std::vector<uint8_t> png = EncodePng(width_, height_, rgb_);
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
      return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose stands first so that the file is closed after a short write too, and its result
    // counts because buffered bytes may fail only when flushed.
    return std::fclose(file) == 0 && written;
  }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> rgb_;
};

void DrawGlyph(Picture& picture, int left, int top, const GlyphRows& rows) {
  for (int y = 0; y < GlyphRowCount; ++y) {
    for (int x = 0; x < FontGlyphWidthPx; ++x) {
      // Bit 0 is the leftmost column: a row of binary 101 lights columns 0 and 2.
      const bool ink = (rows[y] >> x) & 1u;
      picture.Dot(left + x, top + y, ink ? (y == 0 ? Hidden : Ink) : Paper);
    }
  }
}

std::vector<GlyphRows> SheetGlyphs() {
  std::vector<GlyphRows> glyphs;
  for (const LetterGlyph& letter : Letters()) {
    glyphs.push_back(letter.rows);
  }
  for (const char32_t emoji : DrawnEmoji()) {
    // Relies on PictographRows having rows for every character DrawnEmoji lists; there is no check
    // for null.
    glyphs.push_back(*PictographRows(emoji));
  }
  glyphs.push_back(NeutralPictograph());
  return glyphs;
}

// The line as the scroller draws it, rows 1-9, centred in its 35 cells.
void DrawLine(Picture& picture, int top, const std::string& utf8) {
  // The text is wrapped as a one-line scroll section to pass through the greeting parser. If that
  // fails, the error is printed, the band stays empty and the other lines are still drawn.
  const ReadGreeting read = ParseGreeting("[scroll]\n" + utf8 + "\n", "line");
  if (!read.words) {
    std::fprintf(stderr, "%s\n", read.error.c_str());
    return;
  }
  Screen screen{};
  const auto padded = PadText(read.words->scroll.Line(1), BandCells, 'c');
  for (uint8_t row = 1; row < GlyphRowCount; ++row) {
    DrawTextRow(screen, 5, row, row, 1, padded.View(), read.words->scroll.Page());
  }
  for (int y = 1; y < GlyphRowCount; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      picture.Dot(x, top + y, screen[static_cast<size_t>(y * ScreenWidth + x)] ? Ink : Night);
    }
  }
}

}  // namespace
}  // namespace velokin

int main(int argc, char** argv) {
  using namespace velokin;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [LINE ...]\n", argv[0]);
    return 2;
  }
  const std::vector<GlyphRows> glyphs = SheetGlyphs();
  // Rounds up, so a part-filled row gets its space: 33 glyphs give (33 + 31) / 32 = 2 rows.
  const int sheetRows = static_cast<int>((glyphs.size() + Columns - 1) / Columns);
  const int linesTop = Margin + sheetRows * CellH + Margin;
  // The sheet needs 32 * 10 + 2 * 6 = 332 pixels, and a band is as wide as the screen; the larger
  // of the two holds both.
  const int width = std::max(Columns * CellW + 2 * Margin, static_cast<int>(ScreenWidth));
  Picture picture(width * Scale, (linesTop + (argc - 2) * CellH + Margin) * Scale);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // Fills row by row: glyph 33 goes to column 1 of row 1, at x = 6 + 10 = 16 and y = 6 + 12 =
    // 18.
    DrawGlyph(picture, Margin + static_cast<int>(i % Columns) * CellW, Margin + static_cast<int>(i / Columns) * CellH,
              glyphs[i]);
  }
  for (int i = 2; i < argc; ++i) {
    DrawLine(picture, linesTop + (i - 2) * CellH, argv[i]);
  }
  if (!picture.Write(argv[1])) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
