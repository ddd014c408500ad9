/*
 * FindChanges compares the screen with shown_, the copy of what was last drawn, and leaves the
 * runs in spans_; Update draws them, brings shown_ level and uses the runs up. A whole Update
 * needs no search before it.
 */
#include "platform/picture/picture_updater.h"

#include <cstring>

namespace velokin {

bool PictureUpdater::FindChanges(const Screen& screen) {
  FindChangedSpans(shown_.data(), screen.data(), spans_);
  return !spans_.empty();
}

void PictureUpdater::Update(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes,
                            bool whole) {
  rects_.clear();
  if (whole) {
    picture_.Convert(screen, table, pixels, pitchBytes);
    rects_.push_back(OutputRect{0, 0, picture_.Width(), picture_.Height()});
    std::memcpy(shown_.data(), screen.data(), shown_.size());
    spans_.clear();
    return;
  }
  for (const PictureSpan& span : spans_) {
    const size_t offset = static_cast<size_t>(span.row) * ScreenWidth + static_cast<size_t>(span.first);
    // Copied even if the run covers no output pixel in a reduced picture; otherwise FindChanges
    // would report it again every frame.
    std::memcpy(shown_.data() + offset, screen.data() + offset, static_cast<size_t>(span.end - span.first));
    const OutputRect rect = picture_.SpanRect(span);
    if (rect.width > 0 && rect.height > 0) {
      picture_.ConvertSpan(screen, table, pixels, pitchBytes, span);
      rects_.push_back(rect);
    }
  }
  spans_.clear();
}

}  // namespace velokin
