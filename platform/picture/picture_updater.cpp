#include "platform/picture/picture_updater.h"

#include <cstring>

namespace velokin {

bool PictureUpdater::Changed(const Screen& screen) const {
  return std::memcmp(shown_.data(), screen.data(), shown_.size()) != 0;
}

void PictureUpdater::Update(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes,
                            bool whole) {
  rects_.clear();
  if (whole) {
    picture_.Convert(screen, table, pixels, pitchBytes);
    rects_.push_back(OutputRect{0, 0, picture_.Width(), picture_.Height()});
  } else {
    FindChangedSpans(shown_.data(), screen.data(), spans_);
    for (const PictureSpan& span : spans_) {
      const OutputRect rect = picture_.SpanRect(span);
      if (rect.width > 0 && rect.height > 0) {
        picture_.ConvertSpan(screen, table, pixels, pitchBytes, span);
        rects_.push_back(rect);
      }
    }
  }
  std::memcpy(shown_.data(), screen.data(), shown_.size());
}

}  // namespace velokin
