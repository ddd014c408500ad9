// A fir of stacked tiers with snow on its branches, lights, baubles and a
// star on top. Each tier's upper edge is steep by the trunk and flattens
// towards the tips, so falling snow runs off near the middle and collects out
// on the branch ends.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tools/picture/geometry.h"
#include "tools/picture/layers.h"

namespace velokin {

namespace {

struct Tier {
  double top;
  double bottom;
  double halfWidth;
};

std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream stream(list);
  for (std::string name; std::getline(stream, name, ',');) {
    names.push_back(name);
  }
  return names;
}

// Distance to the nearest branch tip along the lower edge, 0 at a tip and 1
// half way between two tips.
double TipWave(double dx, double period) {
  const double phase = std::fabs(dx) / period;
  return 2 * std::fabs(phase - std::floor(phase) - 0.5);
}

struct TierShape {
  Tier tier;
  double curve;
  double period;
  double TopAt(double dx) const {
    const double u = std::min(1.0, std::fabs(dx) / tier.halfWidth);
    return tier.top + (tier.bottom - tier.top - 3) * std::pow(u, curve);
  }
  double BottomAt(double dx) const {
    const double u = std::min(1.0, std::fabs(dx) / tier.halfWidth);
    const double lift = 0.22 * (tier.bottom - tier.top) * (1 - u) * (1 - u);
    return tier.bottom - lift - 2.2 * (1 - TipWave(dx, period)) * (1 - u * 0.3);
  }
};

void PaintTier(Canvas& canvas, const SceneCommand& command, double centreX, const TierShape& shape) {
  const Ramp& fir = canvas.RampNamed(command.Text("ramp"));
  const Ramp& snow = canvas.RampNamed(command.Text("snow"));
  const double snowDepth = command.Number("snowdepth");
  const int from = static_cast<int>(std::floor(centreX - shape.tier.halfWidth));
  const int to = static_cast<int>(std::ceil(centreX + shape.tier.halfWidth));
  for (int x = from; x <= to; ++x) {
    const double dx = x + 0.5 - centreX;
    if (std::fabs(dx) > shape.tier.halfWidth) {
      continue;
    }
    const double side = dx / shape.tier.halfWidth;
    const double u = std::fabs(side);
    const double top = shape.TopAt(dx);
    const double bottom = shape.BottomAt(dx);
    const double snowRows = 0.8 + snowDepth * std::pow(u, 1.4) + 0.6 * std::sin(dx * 1.7);
    for (int y = static_cast<int>(std::ceil(top - 0.5)); y < bottom; ++y) {
      const double inTop = y + 0.5 - top;
      const double v = std::clamp(inTop / std::max(1.0, bottom - top), 0.0, 1.0);
      if (inTop < snowRows) {
        canvas.Put(x, y, canvas.Shade(snow, 0.5 + 0.35 * side + 0.15 * (1 - inTop / snowRows), x, y));
        continue;
      }
      // Needle clumps as short strokes running down and out from the trunk.
      const double stroke = std::fmod(y - u * shape.tier.halfWidth * 0.55 + 100, 3.0);
      const double needles = stroke < 1 ? 0.1 : 0;
      const double level = 0.42 + 0.28 * side - 0.42 * v + needles;
      canvas.Put(x, y, canvas.Shade(fir, level, x, y));
    }
  }
}

void PaintTrunk(Canvas& canvas, const SceneCommand& command, double centreX) {
  const Ramp& bark = canvas.RampNamed(command.Text("bark"));
  const std::vector<double> trunk = command.Numbers("trunk", 3);  // width, top, bottom
  const int left = static_cast<int>(std::lround(centreX - trunk[0] / 2));
  for (int x = left; x < left + static_cast<int>(trunk[0]); ++x) {
    for (int y = static_cast<int>(trunk[1]); y <= static_cast<int>(trunk[2]); ++y) {
      const double across = (x + 0.5 - left) / trunk[0];
      canvas.Put(x, y, canvas.Shade(bark, 0.15 + 0.7 * across - 0.2 * (y > trunk[2] - 3), x, y));
    }
  }
}

void PaintLights(Canvas& canvas, const SceneCommand& command) {
  if (!command.Has("lights")) {
    return;
  }
  const std::vector<std::string> names = SplitNames(command.Text("lightramps"));
  const std::vector<double> lights = command.Numbers("lights");
  const Ramp& fir = canvas.RampNamed(command.Text("ramp"));
  for (size_t i = 0; i + 2 < lights.size(); i += 3) {
    const int x = static_cast<int>(lights[i]);
    const int y = static_cast<int>(lights[i + 1]);
    const Ramp& bulb = canvas.RampNamed(names.at(static_cast<size_t>(lights[i + 2])));
    // The bulb's glow tints the needles around it but not the snow.
    const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : around) {
      if (fir.Holds(canvas.At(x + step[0], y + step[1]))) {
        canvas.Put(x + step[0], y + step[1], bulb.first);
      }
    }
    canvas.Put(x, y, bulb.Last());
  }
}

// Round baubles four pixels across, lit from the upper right.
void PaintBaubles(Canvas& canvas, const SceneCommand& command) {
  if (!command.Has("baubles")) {
    return;
  }
  static constexpr const char* Shape[4] = {".##.", "####", "####", ".##."};
  static constexpr double Light[4][4] = {
      {0, 0.6, 0.9, 0}, {0.3, 0.55, 1.0, 0.75}, {0.15, 0.35, 0.5, 0.4}, {0, 0.1, 0.2, 0}};
  const std::vector<std::string> names = SplitNames(command.Text("baubleramps"));
  const std::vector<double> baubles = command.Numbers("baubles");
  for (size_t i = 0; i + 2 < baubles.size(); i += 3) {
    const Ramp& ramp = canvas.RampNamed(names.at(static_cast<size_t>(baubles[i + 2])));
    const int left = static_cast<int>(baubles[i]) - 1;
    const int top = static_cast<int>(baubles[i + 1]) - 1;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        if (Shape[row][column] == '#') {
          const double level = Light[row][column];
          canvas.Put(left + column, top + row, ramp.first + static_cast<int>(std::lround(level * (ramp.count - 1))));
        }
      }
    }
  }
}

// Strings of gold beads sagging from one point to another, one bead every
// other pixel, only where they lie on needles.
void PaintGarlands(Canvas& canvas, const SceneCommand& command) {
  if (!command.Has("garlands")) {
    return;
  }
  const Ramp& fir = canvas.RampNamed(command.Text("ramp"));
  const Ramp& gold = canvas.RampNamed(command.Text("starramp"));
  const std::vector<double> garlands = command.Numbers("garlands");
  for (size_t i = 0; i + 4 < garlands.size(); i += 5) {
    const double x0 = garlands[i];
    const double y0 = garlands[i + 1];
    const double x1 = garlands[i + 2];
    const double y1 = garlands[i + 3];
    const double sag = garlands[i + 4];
    for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); x += 2) {
      const double t = (x - x0) / (x1 - x0);
      const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)));
      if (fir.Holds(canvas.At(x, y))) {
        canvas.Put(x, y, gold.first + (x % 4 == 0 ? 2 : 1));
      }
    }
  }
}

void PaintTopStar(Canvas& canvas, const SceneCommand& command) {
  if (!command.Has("star")) {
    return;
  }
  // 1..3 = rising brightness. Small, so that snow heaped on it stays in the
  // rows where the melt reaches it.
  static constexpr const char* Star[5] = {"..3..", "..3..", "33333", ".232.", ".2.2."};
  const Ramp& gold = canvas.RampNamed(command.Text("starramp"));
  const std::vector<double> centre = command.Numbers("star", 2);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const char cell = Star[row][column];
      if (cell != '.') {
        const int step = cell - '1';
        canvas.Put(static_cast<int>(centre[0]) - 2 + column, static_cast<int>(centre[1]) - 2 + row,
                   gold.first + std::min(gold.count - 1, step * (gold.count - 1) / 2));
      }
    }
  }
}

}  // namespace

void PaintTree(Canvas& canvas, const SceneCommand& command) {
  const double centreX = command.Number("x");
  const std::vector<double> numbers = command.Numbers("tiers");
  const double curve = command.Number("curve");
  const double period = command.Number("tips");
  PaintTrunk(canvas, command, centreX);
  std::vector<TierShape> shapes;
  for (size_t i = 0; i + 2 < numbers.size(); i += 3) {
    shapes.push_back({Tier{numbers[i], numbers[i + 1], numbers[i + 2]}, curve, period});
  }
  // Lower tiers first: each tier above hangs over the one below it.
  for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape) {
    PaintTier(canvas, command, centreX, *shape);
  }
  PaintGarlands(canvas, command);
  PaintBaubles(canvas, command);
  PaintLights(canvas, command);
  PaintTopStar(canvas, command);
}

}  // namespace velokin
