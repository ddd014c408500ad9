// Where the visible window bytes changed since the last frame, as runs along
// the picture's rows, so that only those are converted and sent.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display_window.h"

namespace velokin {

// Picture columns [first, end) of one picture row.
struct PictureSpan {
  int row;
  int first;
  int end;
};

// Runs this close together in a row become one: sending a few unchanged
// pixels costs less than another rectangle.
constexpr int SpanJoinGap = 16;

// Replaces spans with the runs where now differs from before (both at least
// the 64,000 visible bytes), in row order, left to right.
void FindChangedSpans(const uint8_t* before, const uint8_t* now, std::vector<PictureSpan>& spans);

}  // namespace velokin
