// The scroller's 49-step cycle over the lines of the scroll text.
#include "scroller/scroller.h"

#include <array>

#include "scroller/font.h"
#include "scroller/pad_text.h"

namespace velokin {

namespace {

constexpr int16_t BandLeftPx = 5;    // left edge of the first of the 35 cells
constexpr int16_t BandTopRow = 188;  // glyph row r lies on screen row 188 + r; row 0 is never shown
constexpr uint8_t BandCells = 35;
constexpr uint8_t TextColour = 223;  // solid to falling snow, so flakes settle on the letters
constexpr uint8_t LastDrawStep = 9;
constexpr uint8_t FirstEraseStep = 41;
constexpr uint8_t StepsPerLine = 49;

// Odd rows first, then even: the line appears and goes like an interlaced picture.
constexpr std::array<uint8_t, 9> RowOrder = {1, 3, 5, 7, 9, 2, 4, 6, 8};

}  // namespace

void StepScroller(ScrollerState& state, Screen& screen, const Background& background, const ScrollLines& text) {
  if (state.step >= 1 && state.step <= LastDrawStep) {
    const uint8_t row = RowOrder[state.step - 1];
    const auto line = PadText(text.Line(state.currentLine), BandCells, 'c');
    DrawTextRow(screen, BandLeftPx, static_cast<int16_t>(BandTopRow + row), row, TextColour, line.View(), text.Page());
  } else if (state.step >= FirstEraseStep && state.step <= StepsPerLine) {
    const uint8_t row = RowOrder[state.step - FirstEraseStep];
    RestoreRow(screen, background, static_cast<uint8_t>(BandTopRow + row));
    if (state.step == StepsPerLine) {
      state.step = 0;
      // Compared before counting on: a text of 255 lines would overflow.
      state.currentLine = state.currentLine >= text.LineCount() ? 1 : static_cast<uint8_t>(state.currentLine + 1);
    }
  }
  state.step += 1;
}

}  // namespace velokin
