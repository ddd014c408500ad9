// The interlaced line scroller in screen rows 189-197: each line of the scroll
// text is drawn row by row, stands, and is taken away row by row.
#pragma once

#include <cstdint>

#include "screen/screen.h"
#include "scroller/scroll_lines.h"

namespace velokin {

struct ScrollerState {
  uint8_t currentLine;  // line of the scroll text shown, 1..its line count (67 built in)
  uint8_t step;         // position in the line's cycle, 1..49 on entry
};

// One step per tick: steps 1-9 draw one glyph row each, 10-40 hold, 41-49
// restore the rows from the picture in the same order; after step 49 the
// next line follows, and after the last line the first again.
void StepScroller(ScrollerState& state, Screen& screen, const Background& background,
                  const ScrollLines& text = ScrollLines());

}  // namespace velokin
