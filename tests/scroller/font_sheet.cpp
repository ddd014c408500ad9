// Renders every glyph of the font (the added letters after the table), and
// one scroll text line as the scroller shows it in screen rows 189-197, to a
// PPM picture for a person to judge:
//   scroller_font_sheet out.ppm [line]   then e.g.   convert out.ppm -scale 300% font.png
// Glyph row 0, which the scroller never shows, is drawn dimmed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "scroller/font.h"
#include "scroller/scroller.h"

namespace velokin {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

constexpr int SheetColumns = 16;
constexpr int SheetCellW = 20;
constexpr int SheetCellH = 13;
constexpr int SheetMargin = 4;
constexpr int BandFirstRow = 184;
constexpr int BandRows = 16;
constexpr Rgb Night{16, 20, 52};
constexpr Rgb Ink{255, 238, 196};
constexpr Rgb Hidden{150, 60, 60};

class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), pixels_(width * height, Night) {}
  void Set(int x, int y, Rgb c) { pixels_[y * width_ + x] = c; }
  bool Write(const char* path) const {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
      return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width_, height_);
    for (const Rgb& p : pixels_) {
      std::fputc(p.r, file);
      std::fputc(p.g, file);
      std::fputc(p.b, file);
    }
    return std::fclose(file) == 0;
  }

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

constexpr int SheetGlyphs = FontGlyphCount + AddedLetterCount;

// FontTable's entries, then the added letters.
const FontGlyph& SheetGlyph(int i) { return i < FontGlyphCount ? FontTable[i] : AddedLetters[i - FontGlyphCount]; }

void DrawGlyphSheet(Picture& picture) {
  for (int i = 0; i < SheetGlyphs; ++i) {
    const int left = (i % SheetColumns) * SheetCellW + (SheetCellW - FontGlyphWidthPx) / 2;
    const int top = SheetMargin + (i / SheetColumns) * SheetCellH;
    for (int row = 0; row < 10; ++row) {
      for (int k = 0; k < FontGlyphWidthPx; ++k) {
        if (SheetGlyph(i).rows[row] & (1u << k)) {
          picture.Set(left + k, top + row, row == 0 ? Hidden : Ink);
        }
      }
    }
  }
}

// A dark picture with a faint gradient, so the text shows as on the intro.
Rgb PictureColour(uint8_t index) {
  if (index == 223) {
    return Ink;
  }
  return Rgb{static_cast<uint8_t>(20 + index / 4), static_cast<uint8_t>(28 + index / 3), 60};
}

void DrawScrollerBand(Picture& picture, int top, uint8_t line) {
  Background background{};
  for (size_t i = 0; i < background.size(); ++i) {
    background[i] = static_cast<uint8_t>((i % ScreenWidth) / 8 + (i / ScreenWidth - BandFirstRow) * 2);
  }
  Screen screen{};
  std::copy(background.begin(), background.end(), screen.begin());
  ScrollerState state{line, 1};
  for (int step = 0; step < 9; ++step) {
    StepScroller(state, screen, background);
  }
  for (int y = 0; y < BandRows; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      picture.Set(x, top + y, PictureColour(screen[(BandFirstRow + y) * ScreenWidth + x]));
    }
  }
}

}  // namespace
}  // namespace velokin

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s out.ppm [line 1..67]\n", argv[0]);
    return 2;
  }
  const int line = argc > 2 ? std::atoi(argv[2]) : 3;
  if (line < 1 || line > 67) {
    std::fprintf(stderr, "line must be 1..67\n");
    return 2;
  }
  const int sheetRows = (velokin::SheetGlyphs + velokin::SheetColumns - 1) / velokin::SheetColumns;
  const int bandTop = 2 * velokin::SheetMargin + sheetRows * velokin::SheetCellH;
  velokin::Picture picture(velokin::ScreenWidth, bandTop + velokin::BandRows);
  velokin::DrawGlyphSheet(picture);
  velokin::DrawScrollerBand(picture, bandTop, static_cast<uint8_t>(line));
  if (!picture.Write(argv[1])) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
