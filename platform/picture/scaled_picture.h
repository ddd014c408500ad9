// The window bytes as host pixels at the size they are shown, scaled
// nearest-neighbour by us. The software renderer's own scaled copy works
// pixel by pixel with a multiply each; building each output row once per
// picture row and copying it down for the rows that repeat it costs little
// more than the copy itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/picture/colour_table.h"
#include "screen/screen.h"

namespace velokin {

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

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint16_t> columns_;  // picture column of each output column
  std::vector<uint8_t> rows_;      // picture row of each output row
};

}  // namespace velokin
