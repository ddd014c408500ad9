/*
 * Compares the two pictures a word at a time, trims each differing word to its outermost changed
 * bytes, and lengthens the row's last run when the gap to it is short.
 */
#include "platform/picture/changed_spans.h"

#include <cstring>

namespace velokin {

namespace {

constexpr int WordBytes = 8;
static_assert(ScreenWidth % WordBytes == 0, "rows are compared a word at a time");

uint64_t Word(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

void FindChangedSpans(const uint8_t* before, const uint8_t* now, std::vector<PictureSpan>& spans) {
  spans.clear();
  for (int row = 0; row < ScreenHeight; ++row) {
    const uint8_t* a = before + row * ScreenWidth;
    const uint8_t* b = now + row * ScreenWidth;
    const size_t rowStart = spans.size();
    for (int x = 0; x < ScreenWidth; x += WordBytes) {
      if (Word(a + x) == Word(b + x)) {
        continue;
      }
      int first = x;
      // The words differ, so this scan and the one from the end both stop inside the word without
      // a bounds check.
      while (a[first] == b[first]) {
        ++first;
      }
      int end = x + WordBytes;
      while (a[end - 1] == b[end - 1]) {
        --end;
      }
      // rowStart keeps a run from joining one of the row above. After a run ending at 10, a change
      // at 25 joins it (gap 15), one at 26 starts a new run.
      if (spans.size() > rowStart && first - spans.back().end < SpanJoinGap) {
        spans.back().end = end;
      } else {
        spans.push_back(PictureSpan{row, first, end});
      }
    }
  }
}

}  // namespace velokin
