#include "platform/terminal/cell_picture.h"

#include <algorithm>
#include <cstdlib>

namespace velokin {

namespace {

constexpr int PictureAspectWidth = 4;
constexpr int PictureAspectHeight = 3;
constexpr const char* UpperHalfBlock = "\xE2\x96\x80";  // U+2580
// A cell is sent again once one of its colours moved this far in a channel
// from what the terminal shows: a flake drifting inside a cell shifts its
// average by a step or two, which nobody sees but every tick would send.
constexpr int NoticeableStep = 6;

bool Noticeable(uint32_t shown, uint32_t now) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((shown >> shift) & 0xFFu);
    const int b = static_cast<int>((now >> shift) & 0xFFu);
    if (std::abs(a - b) >= NoticeableStep) {
      return true;
    }
  }
  return false;
}

// Picture pixels [starts[i], starts[i + 1]) for each of count cells over
// size pixels; never empty, so a terminal wider than the picture repeats
// pixels.
std::vector<int> Starts(int count, int size) {
  std::vector<int> starts(static_cast<size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    starts[static_cast<size_t>(i)] = std::min(i * size / count, size - 1);
  }
  starts.back() = size;
  for (int i = 1; i <= count; ++i) {
    starts[static_cast<size_t>(i)] = std::max(starts[static_cast<size_t>(i)], starts[static_cast<size_t>(i) - 1] + 1);
  }
  return starts;
}

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

void AppendRgb(std::string& out, uint32_t rgb) {
  AppendNumber(out, static_cast<int>((rgb >> 16) & 0xFFu));
  out += ';';
  AppendNumber(out, static_cast<int>((rgb >> 8) & 0xFFu));
  out += ';';
  AppendNumber(out, static_cast<int>(rgb & 0xFFu));
}

}  // namespace

CellFit FitPicture(int columns, int rows, bool halfBlocks) {
  CellFit fit;
  fit.rowsPerCell = halfBlocks ? 2 : 1;
  // A cell is about twice as tall as wide: one picture row of a half block
  // is square, a whole cell two squares tall.
  const int squaresPerRow = 2 / fit.rowsPerCell;
  const int heightSquares = std::max(1, rows) * 2;
  fit.width = std::max(1, std::min(columns, heightSquares * PictureAspectWidth / PictureAspectHeight));
  const int wantedSquares = (fit.width * PictureAspectHeight + PictureAspectWidth / 2) / PictureAspectWidth;
  fit.height = std::max(1, std::min(wantedSquares / squaresPerRow, std::max(1, rows) * fit.rowsPerCell));
  fit.left = std::max(0, (columns - fit.width) / 2);
  const int cellRows = (fit.height + fit.rowsPerCell - 1) / fit.rowsPerCell;
  fit.top = std::max(0, (rows - cellRows) / 2);
  return fit;
}

CellPicture::CellPicture(const CellFit& fit)
    : fit_(fit),
      columnStarts_(Starts(fit.width, ScreenWidth)),
      rowStarts_(Starts(fit.height, ScreenHeight)),
      pixels_(static_cast<size_t>(fit.width) * static_cast<size_t>(fit.height)),
      shown_(pixels_.size()) {}

void CellPicture::Sample(const Screen& screen, const ColourTable& colours) {
  for (int y = 0; y < fit_.height; ++y) {
    const int y0 = rowStarts_[static_cast<size_t>(y)];
    const int y1 = rowStarts_[static_cast<size_t>(y) + 1];
    for (int x = 0; x < fit_.width; ++x) {
      const int x0 = columnStarts_[static_cast<size_t>(x)];
      const int x1 = columnStarts_[static_cast<size_t>(x) + 1];
      uint32_t red = 0;
      uint32_t green = 0;
      uint32_t blue = 0;
      for (int py = y0; py < y1; ++py) {
        const uint8_t* row = screen.data() + py * ScreenWidth;
        for (int px = x0; px < x1; ++px) {
          const uint32_t argb = colours[row[px]];
          red += (argb >> 16) & 0xFFu;
          green += (argb >> 8) & 0xFFu;
          blue += argb & 0xFFu;
        }
      }
      const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
      pixels_[static_cast<size_t>(y * fit_.width + x)] =
          (((red + count / 2) / count) << 16) | (((green + count / 2) / count) << 8) | ((blue + count / 2) / count);
    }
  }
}

std::string CellPicture::Update(const Screen& screen, const ColourTable& colours, bool whole) {
  Sample(screen, colours);
  whole = whole || !sent_;
  std::string out;
  if (whole) {
    out += "\x1b[0m\x1b[2J";
  }
  const int cellRows = (fit_.height + fit_.rowsPerCell - 1) / fit_.rowsPerCell;
  // What the terminal has now: the cursor's cell and the colours in effect.
  int cursorRow = -1;
  int cursorColumn = -1;
  bool foregroundSet = false;
  bool backgroundSet = false;
  uint32_t foreground = 0;
  uint32_t background = 0;
  for (int row = 0; row < cellRows; ++row) {
    for (int column = 0; column < fit_.width; ++column) {
      const size_t upper = static_cast<size_t>(row * fit_.rowsPerCell * fit_.width + column);
      const bool hasLower = fit_.rowsPerCell == 2 && row * 2 + 1 < fit_.height;
      const size_t lower = upper + static_cast<size_t>(fit_.width);
      const uint32_t above = pixels_[upper];
      const uint32_t below = hasLower ? pixels_[lower] : 0;
      const bool changed = Noticeable(shown_[upper], above) || (hasLower && Noticeable(shown_[lower], below));
      if (!whole && !changed) {
        continue;
      }
      shown_[upper] = above;
      if (hasLower) {
        shown_[lower] = below;
      }
      if (cursorRow != row || cursorColumn != column) {
        out += "\x1b[";
        AppendNumber(out, fit_.top + row + 1);
        out += ';';
        AppendNumber(out, fit_.left + column + 1);
        out += 'H';
      }
      // A cell of one colour is a space on it; the half block otherwise,
      // or always with one picture row a cell.
      const bool block = fit_.rowsPerCell == 2 && above != below;
      const uint32_t back = fit_.rowsPerCell == 2 ? below : above;
      const bool newForeground = block && (!foregroundSet || foreground != above);
      const bool newBackground = !backgroundSet || background != back;
      if (newForeground || newBackground) {
        out += "\x1b[";
        if (newForeground) {
          out += "38;2;";
          AppendRgb(out, above);
          foreground = above;
          foregroundSet = true;
        }
        if (newBackground) {
          out += newForeground ? ";48;2;" : "48;2;";
          AppendRgb(out, back);
          background = back;
          backgroundSet = true;
        }
        out += 'm';
      }
      out += block ? UpperHalfBlock : " ";
      cursorRow = row;
      cursorColumn = column + 1;
    }
  }
  sent_ = true;
  return out;
}

}  // namespace velokin
