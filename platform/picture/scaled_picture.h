// The window bytes as host pixels at the size they are shown, scaled
// nearest-neighbour by us. Each picture pixel is looked up once and written
// over the run of output columns it covers, each output row is built once
// per picture row and copied down for the rows that repeat it; and a frame
// that changed in a few places converts only those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display_window.h"
#include "platform/picture/changed_spans.h"
#include "platform/picture/colour_table.h"

namespace velokin {

// A rectangle of output pixels, relative to the picture's top-left corner.
struct OutputRect {
  int x;
  int y;
  int width;
  int height;
};

class ScaledPicture {
 public:
  // The output size; each output pixel shows the picture pixel under its
  // centre.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The picture row each output row shows.
  uint8_t SourceRow(int y) const { return rows_[static_cast<std::size_t>(y)]; }

  // Offsets 0..63,999 into Height() rows of Width() pixels, pitchBytes
  // apart; the hidden band is not read.
  void Convert(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes) const;

  // Only the output pixels that show span, into the same picture as Convert
  // (pixels is its top-left corner); the rest is left as it was.
  void ConvertSpan(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes,
                   const PictureSpan& span) const;
  // The output pixels that show span; empty when a picture smaller than 320x200
  // shows none of it.
  OutputRect SpanRect(const PictureSpan& span) const;

 private:
  void ConvertRows(int row, int firstColumn, int endColumn, const Screen& screen, const ColourTable& table,
                   uint8_t* pixels, int pitchBytes) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rows_;           // picture row of each output row
  std::vector<int> firstOutputColumn_;  // per picture column, and one past the last: where its run starts
  std::vector<int> firstOutputRow_;     // per picture row, and one past the last
  bool uniformColumns_ = false;         // every picture column covers the same number of output columns
};

}  // namespace velokin
