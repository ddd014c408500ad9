// Things that stand in the snow: a rail fence and a street lantern. Their
// level tops (rails, post caps, the lantern's roof) are ledges for snow.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/picture/geometry.h"
#include "tools/picture/layers.h"

namespace velokin {

void PaintFence(Canvas& canvas, const SceneCommand& command) {
  const Ramp& wood = canvas.RampNamed(command.Text("ramp"));
  const Ramp& snow = canvas.RampNamed(command.Text("snow"));
  const std::vector<double> from = command.Numbers("from", 2);
  const std::vector<double> to = command.Numbers("to", 2);
  const double height = command.Number("height");
  const double spacing = command.Number("spacing");
  const std::vector<double> rails = command.Numbers("rails");
  const auto groundAt = [&](double x) { return from[1] + (to[1] - from[1]) * (x - from[0]) / (to[0] - from[0]); };

  for (double railHeight : rails) {
    for (int x = static_cast<int>(from[0]); x <= static_cast<int>(to[0]); ++x) {
      const int y = static_cast<int>(std::lround(groundAt(x) - railHeight));
      canvas.Put(x, y - 1, canvas.Shade(snow, 0.7 + 0.2 * ((x / 3) % 2), x, y - 1));
      canvas.Put(x, y, canvas.Shade(wood, 0.6, x, y));
      canvas.Put(x, y + 1, canvas.Shade(wood, 0.25, x, y + 1));
    }
  }
  for (double x = from[0]; x <= to[0] + 0.01; x += spacing) {
    const int left = static_cast<int>(std::lround(x));
    const int ground = static_cast<int>(std::lround(groundAt(x)));
    const int top = ground - static_cast<int>(height);
    for (int y = top; y <= ground + 4; ++y) {
      canvas.Put(left, y, canvas.Shade(wood, 0.3, left, y));
      canvas.Put(left + 1, y, canvas.Shade(wood, 0.75, left + 1, y));
      canvas.Put(left + 2, y, canvas.Shade(wood, 0.1, left + 2, y));
    }
    // A cap of snow a little wider than the post.
    for (int k = -1; k <= 3; ++k) {
      canvas.Put(left + k, top - 1, canvas.Shade(snow, 0.55 + 0.1 * k, left + k, top - 1));
    }
    for (int k = 0; k <= 2; ++k) {
      canvas.Put(left + k, top - 2, canvas.Shade(snow, 0.8 + 0.1 * k, left + k, top - 2));
    }
  }
}

// An iron lantern on a post: a roof with a snow cushion, four panes of warm
// light, a base plate and a post down into the snow.
void PaintLantern(Canvas& canvas, const SceneCommand& command) {
  const Ramp& iron = canvas.RampNamed(command.Text("ramp"));
  const Ramp& glass = canvas.RampNamed(command.Text("glass"));
  const Ramp& snow = canvas.RampNamed(command.Text("snow"));
  const int x = static_cast<int>(command.Number("x"));
  const int top = static_cast<int>(command.Number("top"));
  const int bottom = static_cast<int>(command.Number("bottom"));
  // Roof: widening downwards, 3..9 pixels, with snow on it.
  for (int row = 0; row < 3; ++row) {
    for (int k = -1 - row; k <= 1 + row; ++k) {
      canvas.Put(x + k, top + row, canvas.Shade(iron, 0.25 + 0.12 * (k + 3) / 2.0, x + k, top + row));
    }
  }
  for (int k = -2; k <= 2; ++k) {
    canvas.Put(x + k, top - 1, canvas.Shade(snow, 0.7 + 0.05 * k, x + k, top - 1));
  }
  canvas.Put(x, top - 2, canvas.Shade(snow, 0.9, x, top - 2));
  canvas.Put(x, top - 3, iron.first + 1);
  // Glass, 5 wide and 6 high, with a centre bar.
  for (int row = 0; row < 6; ++row) {
    const int y = top + 3 + row;
    canvas.Put(x - 3, y, iron.first + 1);
    canvas.Put(x + 3, y, iron.first);
    for (int k = -2; k <= 2; ++k) {
      const double flame = 1 - 0.25 * std::abs(k) - 0.12 * std::abs(row - 3);
      canvas.Put(x + k, y, k == 0 && row < 2 ? iron.first + 1 : canvas.Shade(glass, flame, x + k, y));
    }
  }
  for (int k = -3; k <= 3; ++k) {
    canvas.Put(x + k, top + 9, canvas.Shade(iron, 0.3 + 0.08 * (k + 3), x + k, top + 9));
  }
  for (int k = -1; k <= 1; ++k) {
    canvas.Put(x + k, top + 10, iron.first + 1);
  }
  for (int y = top + 11; y <= bottom; ++y) {
    canvas.Put(x - 1, y, iron.first);
    canvas.Put(x, y, iron.first + 2);
  }
}

}  // namespace velokin
