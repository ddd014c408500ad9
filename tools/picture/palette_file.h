// Fills the canvas palette from the palette description: "ramp FIRST COUNT
// NAME stop stop ..." spreads hex colours evenly over COUNT entries, and
// "colour INDEX NAME rrggbb" sets one entry.
#pragma once

#include <vector>

#include "tools/picture/canvas.h"
#include "tools/picture/scene_file.h"

namespace velokin {

// Throws when an entry is defined twice or a line is malformed.
void ApplyPalette(const std::vector<SceneCommand>& commands, Canvas& canvas);

}  // namespace velokin
