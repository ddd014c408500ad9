#include "platform/picture/scaled_picture.h"

#include <cstring>

namespace velokin {

namespace {

int SourceIndex(int i, int count, int sourceCount) {
  return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * sourceCount / (2 * static_cast<int64_t>(count)));
}

}  // namespace

void ScaledPicture::Resize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  columns_.resize(static_cast<size_t>(width_));
  for (int x = 0; x < width_; ++x) {
    columns_[static_cast<size_t>(x)] = static_cast<uint16_t>(SourceIndex(x, width_, ScreenWidth));
  }
  rows_.resize(static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    rows_[static_cast<size_t>(y)] = static_cast<uint8_t>(SourceIndex(y, height_, ScreenHeight));
  }
}

void ScaledPicture::Convert(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes) const {
  auto* row = reinterpret_cast<uint8_t*>(pixels);
  const uint8_t* previous = nullptr;
  for (int y = 0; y < height_; ++y, row += pitchBytes) {
    if (y > 0 && rows_[static_cast<size_t>(y)] == rows_[static_cast<size_t>(y) - 1]) {
      std::memcpy(row, previous, static_cast<size_t>(width_) * sizeof(uint32_t));
      continue;
    }
    const uint8_t* source = screen.data() + static_cast<size_t>(rows_[static_cast<size_t>(y)]) * ScreenWidth;
    auto* out = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < width_; ++x) {
      out[x] = table[source[columns_[static_cast<size_t>(x)]]];
    }
    previous = row;
  }
}

}  // namespace velokin
