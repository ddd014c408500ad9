// The shown picture kept up to date frame by frame: only the runs of window
// bytes that changed since the last frame are converted, and the output
// rectangles they cover are what needs sending to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display_window.h"
#include "platform/picture/changed_spans.h"
#include "platform/picture/colour_table.h"
#include "platform/picture/scaled_picture.h"

namespace velokin {

class PictureUpdater {
 public:
  // The output size, as ScaledPicture::Resize; the next Update must be whole.
  void Resize(int width, int height) { picture_.Resize(width, height); }
  const ScaledPicture& Picture() const { return picture_; }

  // Finds where the visible bytes of screen differ from those of the last
  // Update; true when they do anywhere.
  bool FindChanges(const Screen& screen);

  // Brings pixels (the shown picture's top-left corner, pitchBytes a row) up
  // to date with screen: all of it when whole (after a resize, a new table,
  // or when the pixels were lost), otherwise only what the last FindChanges
  // found on this same screen; pixels must then still hold the last Update.
  void Update(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes, bool whole);

  // The output rectangles the last Update changed, relative to the picture's
  // top-left corner; one covering all of it after a whole one.
  const std::vector<OutputRect>& ChangedRects() const { return rects_; }

 private:
  ScaledPicture picture_;
  std::array<uint8_t, VisibleBytes> shown_{};
  std::vector<PictureSpan> spans_;
  std::vector<OutputRect> rects_;
};

}  // namespace velokin
