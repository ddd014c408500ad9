// What hangs in the air: the night sky, its stars and chimney smoke.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/random.h"
#include "tools/picture/geometry.h"
#include "tools/picture/layers.h"

namespace velokin {

// A vertical gradient over whole rows, brightened towards an optional glow
// centre (the moon rises in a corner).
void PaintSky(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  const std::vector<double> rows = command.Numbers("rows", 2);
  const std::vector<double> glow = command.Has("glow") ? command.Numbers("glow", 4)
                                                       : std::vector<double>{0, 0, 1, 0};
  const double curve = command.NumberOr("curve", 1);
  for (int y = static_cast<int>(rows[0]); y <= static_cast<int>(rows[1]); ++y) {
    const double t = std::pow((y - rows[0]) / (rows[1] - rows[0]), curve);
    for (int x = 0; x < PictureWidth; ++x) {
      const double distance = std::hypot(x + 0.5 - glow[0], y + 0.5 - glow[1]) / glow[2];
      const double halo = distance < 1 ? glow[3] * (1 - distance) * (1 - distance) : 0;
      canvas.Put(x, y, canvas.Shade(ramp, t + halo, x, y));
    }
  }
}

// Single-pixel stars of random brightness, a few bright ones with a faint
// cross; none within keepout (x, y, radius), and never two side by side.
void PaintStars(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  Random random(static_cast<uint32_t>(command.Number("seed")));
  const std::vector<double> rows = command.Numbers("rows", 2);
  const std::vector<double> keepout = command.Numbers("keepout", 3);
  const int count = static_cast<int>(command.Number("count"));
  const int bright = static_cast<int>(command.Number("bright"));
  std::vector<Point> placed;
  for (int attempt = 0; static_cast<int>(placed.size()) < count && attempt < count * 50; ++attempt) {
    const int x = random.RandomInt(PictureWidth);
    const int y = static_cast<int>(rows[0]) + random.RandomInt(static_cast<int>(rows[1] - rows[0]) + 1);
    const double level = random.RandomReal();
    if (std::hypot(x - keepout[0], y - keepout[1]) < keepout[2]) {
      continue;
    }
    const bool crowded = std::any_of(placed.begin(), placed.end(), [&](const Point& p) {
      return std::abs(p.x - x) < 4 && std::abs(p.y - y) < 4;
    });
    if (crowded) {
      continue;
    }
    const bool isBright = static_cast<int>(placed.size()) < bright;
    placed.push_back({static_cast<double>(x), static_cast<double>(y)});
    // Lower stars dim into the haze over the horizon.
    const double fade = 1 - 0.55 * (y - rows[0]) / (rows[1] - rows[0]);
    const double shine = isBright ? 1.0 : (0.15 + 0.7 * level * level) * fade;
    canvas.Put(x, y, ramp.first + static_cast<int>(std::lround(shine * (ramp.count - 1))));
    if (isBright) {
      const int halo = ramp.first + (ramp.count - 1) / 3;
      canvas.Put(x - 1, y, halo);
      canvas.Put(x + 1, y, halo);
      canvas.Put(x, y - 1, halo);
      canvas.Put(x, y + 1, halo);
    }
  }
}

// Puffs rising from (x, y), growing and thinning as they drift; thin smoke
// is drawn as a sparse dither so the sky shows through.
void PaintSmoke(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  const std::vector<double> from = command.Numbers("from", 2);
  const int puffs = static_cast<int>(command.Number("puffs"));
  const double rise = command.Number("rise");
  const double drift = command.Number("drift");
  const double density = command.Number("density");
  for (int i = puffs - 1; i >= 0; --i) {
    const double t = static_cast<double>(i) / std::max(1, puffs - 1);
    const double centreX = from[0] + drift * t + 3 * std::sin(t * 5.0);
    const double centreY = from[1] - rise * t;
    const double radius = 2.5 + 6 * t;
    const double thickness = density * (1 - 0.85 * t);
    FillEllipse(canvas, centreX, centreY, radius * 1.3, radius, [&](int x, int y) {
      const double dx = (x + 0.5 - centreX) / (radius * 1.3);
      const double dy = (y + 0.5 - centreY) / radius;
      const double edge = 1 - (dx * dx + dy * dy);
      if (edge * thickness * 2 < DitherThreshold(x + 1, y + 2)) {
        return -1;
      }
      // Lit from the upper right, like everything else.
      return canvas.Shade(ramp, 0.35 + 0.35 * dx - 0.3 * dy + 0.2 * (1 - t), x, y);
    });
  }
}

}  // namespace velokin
