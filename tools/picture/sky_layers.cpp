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
  const std::vector<double> glow = command.Has("glow") ? command.Numbers("glow", 4) : std::vector<double>{0, 0, 1, 0};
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
    const bool crowded = std::any_of(placed.begin(), placed.end(),
                                     [&](const Point& p) { return std::abs(p.x - x) < 4 && std::abs(p.y - y) < 4; });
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

// Small lights far away, each a bright pixel between two dim ones: lit
// windows of a distant farm or village.
void PaintDots(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  const std::vector<double> points = command.Numbers("points");
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    const int x = static_cast<int>(points[i]);
    const int y = static_cast<int>(points[i + 1]);
    canvas.Put(x, y, ramp.Last());
    canvas.Put(x + 1, y, ramp.first);
  }
}

// A plume rising from (x, y) that widens and thins as it drifts. Its edges
// are dithered so the sky shows through.
void PaintSmoke(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  const std::vector<double> from = command.Numbers("from", 2);
  const double rise = command.Number("rise");
  const double drift = command.Number("drift");
  const double density = command.Number("density");
  const double width = command.Number("width");
  const auto centreAt = [&](double t) {
    return Point{from[0] + drift * t * t + 2.5 * std::sin(t * 7), from[1] - rise * t};
  };
  const int left = static_cast<int>(from[0] + std::min(0.0, drift) - width - 4);
  const int right = static_cast<int>(from[0] + std::max(0.0, drift) + width + 4);
  for (int y = static_cast<int>(from[1] - rise - width); y <= static_cast<int>(from[1]); ++y) {
    for (int x = left; x <= right; ++x) {
      double thickness = 0;
      double across = 0;
      for (double t = 0; t <= 1; t += 0.01) {
        const Point c = centreAt(t);
        const double radius = 1.2 + width * t * (1 + 0.22 * std::sin(t * 20));  // puffs
        const double d = std::hypot(x + 0.5 - c.x, (y + 0.5 - c.y) * 1.2) / radius;
        const double here = (1 - d) * (1 - 0.8 * t) * density;
        if (here > thickness) {
          thickness = here;
          across = (x + 0.5 - c.x) / radius;
        }
      }
      // Coverage rises steeply with thickness, so the dithered fringe stays
      // narrow instead of scattering lone pixels over the sky.
      if (std::clamp(thickness * 4 - 0.35, 0.0, 1.0) < DitherThreshold(x + 1, y + 2)) {
        continue;
      }
      canvas.Put(x, y, canvas.Shade(ramp, 0.25 + 0.5 * thickness + 0.3 * across, x, y));
    }
  }
}

}  // namespace velokin
