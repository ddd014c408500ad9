// The 80x25 text screen as the window shows it: 720x400 pixels, a cell of
// 9x16 for each character as the VGA drew its text mode, in the sixteen CGA
// colours. The letters are the intro's own font (the greeting's lines and
// the farewell's look alike); the block graphics fill their part of the cell
// edge to edge, as the VGA's line graphics did, so the banner stays solid.
#pragma once

#include <cstdint>
#include <vector>

#include "glyphs/code_page.h"
#include "platform/services/text_page.h"

namespace velokin {

constexpr int TextCellWidthPx = 9;
constexpr int TextCellHeightPx = 16;
constexpr int TextPictureWidth = TextColumns * TextCellWidthPx;
constexpr int TextPictureHeight = TextRows * TextCellHeightPx;

// The colour of a CGA colour number (0..15) as an opaque 0xAARRGGBB pixel.
uint32_t CgaColour(uint8_t colour);

// TextPictureWidth x TextPictureHeight pixels, rows top to bottom, each an
// opaque 0xAARRGGBB. The attribute's bits 0..3 are the foreground, bits 4..6
// the background; the blink bit is not shown. The cells' characters are
// codes of `codes`.
std::vector<uint32_t> TextPicture(const TextPage& page, const CodePage& codes = IntroCodePage());

}  // namespace velokin
