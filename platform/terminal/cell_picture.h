// The picture as a terminal shows it: coloured character cells, each the
// upper half block with two picture pixels (the foreground above, the
// background below), or in a character set without the block one pixel of
// background colour. Each cell's colour is the average of the picture
// pixels it covers, so a flake or a letter smaller than a cell still shows,
// fainter. A frame is sent as the changes since the last one that can be
// seen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display_window.h"
#include "platform/picture/colour_table.h"

namespace velokin {

// Where the picture lies in a terminal of columns x rows cells: 4:3 as near
// as whole cells allow (a cell taken as twice as tall as it is wide),
// centred. width is in columns, height in picture rows of the cells: two a
// cell with half blocks, one without.
struct CellFit {
  int left = 0;  // the first column, 0-based
  int top = 0;   // the first row
  int width = 0;
  int height = 0;
  int rowsPerCell = 2;
};

CellFit FitPicture(int columns, int rows, bool halfBlocks);

class CellPicture {
 public:
  explicit CellPicture(const CellFit& fit);

  // The bytes (UTF-8 and 24-bit colour sequences) that bring the terminal
  // from what this picture sent last to screen through colours: only the
  // cells that changed, or all of them, after clearing the terminal, when
  // whole. Leaves the cursor where it was last written.
  std::string Update(const Screen& screen, const ColourTable& colours, bool whole);

 private:
  void Sample(const Screen& screen, const ColourTable& colours);

  CellFit fit_;
  std::vector<int> columnStarts_;  // picture columns of each cell column, and the end
  std::vector<int> rowStarts_;
  std::vector<uint32_t> pixels_;  // width x height averaged colours, 0xRRGGBB
  std::vector<uint32_t> shown_;   // what was sent, the same layout
  bool sent_ = false;
};

}  // namespace velokin
