/*
 * Resize works out once per size where each picture column's and row's run of output pixels
 * starts; whole frames and single spans then go through ConvertRows, which reads those boundaries.
 * Neighbouring runs share a boundary, so adjoining spans neither overlap nor leave a gap, and
 * SpanRect names exactly the pixels ConvertSpan writes. The boundary tables start empty, so Resize
 * has to come before any conversion.
 */
#include "platform/picture/scaled_picture.h"

#include <cstring>

namespace velokin {

namespace {

// The output pixel's centre, i + 1/2, scaled to the source and cut, all in whole numbers. With
// 1600 outputs for 320 sources, i = 4 gives 2880 / 3200 = 0 and i = 5 gives 3520 / 3200 = 1.
int SourceIndex(int i, int count, int sourceCount) {
  return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * sourceCount / (2 * static_cast<int64_t>(count)));
}

// firsts[i] is the first output index that shows source index i or a later
// one; firsts[sourceCount] is count.
void FirstOutputs(int count, int sourceCount, std::vector<int>& firsts) {
  firsts.assign(static_cast<size_t>(sourceCount) + 1, count);
  int source = 0;
  for (int i = 0; i < count; ++i) {
    const int shown = SourceIndex(i, count, sourceCount);
    // A source index skipped when shrinking gets the same start as the next one shown, so its run
    // is empty. For 160 outputs of 320 sources, output 0 shows source 1: firsts[0] and firsts[1]
    // are both 0.
    while (source <= shown) {
      firsts[static_cast<size_t>(source++)] = i;
    }
  }
}

// Each source pixel written over its run of output pixels: a fixed run the
// compiler unrolls, or runs of any length.
template <int Run>
void ExpandFixed(const uint8_t* source, int count, const ColourTable& table, uint32_t* out, const int*) {
  for (int i = 0; i < count; ++i, out += Run) {
    const uint32_t colour = table[source[i]];
    for (int k = 0; k < Run; ++k) {
      out[k] = colour;
    }
  }
}

// Here firsts already points at the span's first column, and only the differences between
// neighbours count, since out starts at that column's run.
void ExpandRuns(const uint8_t* source, int count, const ColourTable& table, uint32_t* out, const int* firsts) {
  for (int i = 0; i < count; ++i) {
    const uint32_t colour = table[source[i]];
    for (int k = firsts[i]; k < firsts[i + 1]; ++k) {
      *out++ = colour;
    }
  }
}

using Expander = void (*)(const uint8_t*, int, const ColourTable&, uint32_t*, const int*);
// Indexed by run length, so entry 0 is only a placeholder.
constexpr Expander FixedExpanders[] = {nullptr,         ExpandFixed<1>,  ExpandFixed<2>, ExpandFixed<3>, ExpandFixed<4>,
                                       ExpandFixed<5>,  ExpandFixed<6>,  ExpandFixed<7>, ExpandFixed<8>, ExpandFixed<9>,
                                       ExpandFixed<10>, ExpandFixed<11>, ExpandFixed<12>};
constexpr int LongestFixedRun = static_cast<int>(sizeof FixedExpanders / sizeof FixedExpanders[0]) - 1;

}  // namespace

void ScaledPicture::Resize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  rows_.resize(static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    rows_[static_cast<size_t>(y)] = static_cast<uint8_t>(SourceIndex(y, height_, ScreenHeight));
  }
  FirstOutputs(width_, ScreenWidth, firstOutputColumn_);
  FirstOutputs(height_, ScreenHeight, firstOutputRow_);
  uniformColumns_ = width_ % ScreenWidth == 0 && width_ / ScreenWidth <= LongestFixedRun;
}

void ScaledPicture::ConvertRows(int row, int firstColumn, int endColumn, const Screen& screen, const ColourTable& table,
                                uint8_t* pixels, int pitchBytes) const {
  const int y0 = firstOutputRow_[static_cast<size_t>(row)];
  const int y1 = firstOutputRow_[static_cast<size_t>(row) + 1];
  const int x0 = firstOutputColumn_[static_cast<size_t>(firstColumn)];
  const int x1 = firstOutputColumn_[static_cast<size_t>(endColumn)];
  // Besides skipping a span that shows nowhere, this keeps a width of 0, which counts as uniform,
  // from calling the null expander.
  if (y0 == y1 || x0 == x1) {
    return;
  }
  uint8_t* first = pixels + static_cast<ptrdiff_t>(y0) * pitchBytes + static_cast<ptrdiff_t>(x0) * 4;
  const uint8_t* source = screen.data() + static_cast<size_t>(row) * ScreenWidth + firstColumn;
  const Expander expand = uniformColumns_ ? FixedExpanders[width_ / ScreenWidth] : ExpandRuns;
  expand(source, endColumn - firstColumn, table, reinterpret_cast<uint32_t*>(first),
         firstOutputColumn_.data() + firstColumn);
  const size_t bytes = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
  // Only the span's own bytes are copied down, so pixels beside it and any padding in the pitch
  // stay untouched.
  for (int y = y0 + 1; y < y1; ++y) {
    std::memcpy(first + static_cast<ptrdiff_t>(y - y0) * pitchBytes, first, bytes);
  }
}

void ScaledPicture::Convert(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes) const {
  for (int row = 0; row < ScreenHeight; ++row) {
    ConvertRows(row, 0, ScreenWidth, screen, table, reinterpret_cast<uint8_t*>(pixels), pitchBytes);
  }
}

void ScaledPicture::ConvertSpan(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes,
                                const PictureSpan& span) const {
  ConvertRows(span.row, span.first, span.end, screen, table, reinterpret_cast<uint8_t*>(pixels), pitchBytes);
}

OutputRect ScaledPicture::SpanRect(const PictureSpan& span) const {
  const int x0 = firstOutputColumn_[static_cast<size_t>(span.first)];
  const int y0 = firstOutputRow_[static_cast<size_t>(span.row)];
  return OutputRect{x0, y0, firstOutputColumn_[static_cast<size_t>(span.end)] - x0,
                    firstOutputRow_[static_cast<size_t>(span.row) + 1] - y0};
}

}  // namespace velokin
