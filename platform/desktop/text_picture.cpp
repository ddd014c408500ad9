#include "platform/desktop/text_picture.h"

#include <array>

namespace velokin {

namespace {

constexpr std::array<uint32_t, 16> CgaColours = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

constexpr int GlyphLeftPx = 1;  // the font's 7 columns in the middle of the 9
constexpr int GlyphTopPx = 3;   // its 10 rows a little above the middle of the 16

// The rows of the cell a block graphic fills, [first, end); none for other codes.
bool BlockRows(uint8_t code, int& first, int& end) {
  switch (code) {
    case 0xDB:
      first = 0;
      end = TextCellHeightPx;
      return true;  // full block
    case 0xDC:
      first = TextCellHeightPx / 2;
      end = TextCellHeightPx;
      return true;  // lower half
    case 0xDF:
      first = 0;
      end = TextCellHeightPx / 2;
      return true;  // upper half
    default: return false;
  }
}

// Whether pixel (x, y) of the cell is the character's ink.
bool Inked(uint8_t code, const CodePage& codes, int x, int y) {
  int first = 0;
  int end = 0;
  if (BlockRows(code, first, end)) {
    return y >= first && y < end;
  }
  const GlyphRows* glyph = codes.glyphs[code];
  const int row = y - GlyphTopPx;
  const int column = x - GlyphLeftPx;
  if (glyph == nullptr || row < 0 || row >= GlyphRowCount || column < 0 || column >= FontGlyphWidthPx) {
    return false;
  }
  return ((*glyph)[static_cast<size_t>(row)] >> column) & 1u;
}

}  // namespace

uint32_t CgaColour(uint8_t colour) { return CgaColours[colour & 0x0Fu]; }

std::vector<uint32_t> TextPicture(const TextPage& page, const CodePage& codes) {
  std::vector<uint32_t> pixels(static_cast<size_t>(TextPictureWidth) * TextPictureHeight);
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < TextColumns; ++column) {
      const TextCell& cell = page.At(column, row);
      const uint32_t ink = CgaColour(cell.attribute & 0x0Fu);
      const uint32_t paper = CgaColour((cell.attribute >> 4) & 0x07u);
      for (int y = 0; y < TextCellHeightPx; ++y) {
        uint32_t* out =
            &pixels[static_cast<size_t>((row * TextCellHeightPx + y) * TextPictureWidth + column * TextCellWidthPx)];
        for (int x = 0; x < TextCellWidthPx; ++x) {
          out[x] = Inked(cell.character, codes, x, y) ? ink : paper;
        }
      }
    }
  }
  return pixels;
}

}  // namespace velokin
