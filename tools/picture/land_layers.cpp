// The land from the far mountains to the dark band at the foot of the
// picture. The moon stands in the top-right corner, so faces turned to the
// right are the lit ones.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/random.h"
#include "tools/picture/geometry.h"
#include "tools/picture/layers.h"

namespace velokin {

namespace {

// A ridge through the control points with midpoint displacement between
// them, as one height per column.
std::vector<double> RidgeHeights(const std::vector<Point>& controls, double roughness, Random& random) {
  std::vector<Point> ridge = controls;
  for (int pass = 0; pass < 6; ++pass) {
    std::vector<Point> finer;
    for (size_t i = 0; i + 1 < ridge.size(); ++i) {
      const Point& a = ridge[i];
      const Point& b = ridge[i + 1];
      const double span = b.x - a.x;
      finer.push_back(a);
      finer.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2 + (random.RandomReal() - 0.5) * span * roughness});
    }
    finer.push_back(ridge.back());
    ridge = finer;
  }
  std::vector<double> heights(PictureWidth);
  size_t segment = 0;
  for (int x = 0; x < PictureWidth; ++x) {
    const double centre = x + 0.5;
    while (segment + 2 < ridge.size() && ridge[segment + 1].x < centre) {
      ++segment;
    }
    const Point& a = ridge[segment];
    const Point& b = ridge[segment + 1];
    const double t = std::clamp((centre - a.x) / (b.x - a.x), 0.0, 1.0);
    heights[static_cast<size_t>(x)] = a.y + (b.y - a.y) * t;
  }
  return heights;
}

double HeightAt(const std::vector<double>& heights, int x) {
  return heights[static_cast<size_t>(std::clamp(x, 0, PictureWidth - 1))];
}

}  // namespace

// Snowy peaks: faces that fall away to the right catch the moon, the others
// lie in blue shadow. The edge between them runs down and to the left from
// each crest, like a spur, and the rock shows below a wavy snow line before
// everything fades into haze towards the base.
void PaintMountains(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  Random random(static_cast<uint32_t>(command.Number("seed")));
  const std::vector<double> heights =
      RidgeHeights(PointsFromNumbers(command.Numbers("ridge")), command.Number("roughness"), random);
  const double base = command.Number("base");
  const double haze = command.Number("haze");
  const double hazeLevel = command.Number("hazelevel");
  const double snowLine = command.Number("snowline");
  const auto faceLight = [&](double x) {
    const int column = static_cast<int>(std::floor(x));
    const double slope = (HeightAt(heights, column + 5) - HeightAt(heights, column - 5)) / 10;
    return std::clamp(0.5 + 1.6 * slope, 0.0, 1.0);
  };
  for (int x = 0; x < PictureWidth; ++x) {
    const double top = heights[static_cast<size_t>(x)];
    const double capRows = snowLine * (1 + 0.45 * std::sin(x * 0.19) + 0.25 * std::sin(x * 0.57 + 1));
    for (int y = static_cast<int>(std::ceil(top - 0.5)); y < base; ++y) {
      const double depth = y + 0.5 - top;
      const double lit = faceLight(x + depth * 0.7);
      const double rock = std::clamp((depth - capRows) / 4, 0.0, 1.0);
      const double surface = (0.3 + 0.7 * lit) * (1 - 0.45 * rock);
      const double fade = std::pow(std::clamp((y - top) / (base - top), 0.0, 1.0), 0.8) * haze;
      canvas.Put(x, y, canvas.Shade(ramp, surface * (1 - fade) + hazeLevel * fade, x, y));
    }
  }
}

// A line of small firs along a curve, dark with moonlit right edges, and the
// shaded ground beneath them down to bottom.
void PaintForest(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  Random random(static_cast<uint32_t>(command.Number("seed")));
  const std::vector<Point> line = PointsFromNumbers(command.Numbers("line"));
  const std::vector<double> heights = command.Numbers("heights", 2);
  const std::vector<double> span = command.Numbers("span", 2);
  const double bottom = command.Number("bottom");
  for (int x = static_cast<int>(span[0]); x <= static_cast<int>(span[1]); ++x) {
    const double ground = SmoothCurveAt(line, x + 0.5);
    for (int y = static_cast<int>(std::ceil(ground - 0.5)); y < bottom; ++y) {
      canvas.Put(x, y, canvas.Shade(ramp, 0.08 + 0.1 * (y - ground) / (bottom - ground), x, y));
    }
  }
  for (double x = span[0]; x <= span[1]; x += 2 + random.RandomInt(3)) {
    const double ground = SmoothCurveAt(line, x);
    const double height = heights[0] + random.RandomReal() * (heights[1] - heights[0]);
    const double apex = ground - height;
    const std::vector<Point> outline = {
        {x, apex}, {x + height * 0.36, ground + 0.5}, {x - height * 0.36, ground + 0.5}};
    FillPolygon(canvas, outline, [&](int px, int py) {
      const double across = (px + 0.5 - x) / (height * 0.36 + 0.5);
      const double down = (py + 0.5 - apex) / height;
      return canvas.Shade(ramp, 0.12 + 0.55 * std::max(0.0, across) * (1 - 0.6 * down), px, py);
    });
  }
}

// Snow from a smooth surface curve down to bottom: a bright crust where the
// surface turns to the moon, shading towards the bottom level below it.
void PaintSnowfield(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  const std::vector<Point> surface = PointsFromNumbers(command.Numbers("surface"));
  const double bottom = command.Number("bottom");
  const std::vector<double> levels = command.Numbers("levels", 2);  // at the surface, at the bottom
  const double depth = command.Number("depth");                     // rows over which the crust fades
  const std::vector<double> span =
      command.Has("span") ? command.Numbers("span", 2) : std::vector<double>{0, PictureWidth - 1};
  for (int x = static_cast<int>(span[0]); x <= static_cast<int>(span[1]); ++x) {
    const double top = SmoothCurveAt(surface, x + 0.5);
    const double slope = (SmoothCurveAt(surface, x + 2.5) - SmoothCurveAt(surface, x - 1.5)) / 4;
    const double turn = std::clamp(slope * 2.2, -0.35, 0.35);
    for (int y = static_cast<int>(std::ceil(top - 0.5)); y <= bottom; ++y) {
      const double below = y + 0.5 - top;
      const double crust = std::exp(-below / depth);
      const double body = levels[0] + (levels[1] - levels[0]) * std::clamp(below / (bottom - top), 0.0, 1.0);
      const double rim = below < 1 ? 0.12 : 0;
      canvas.Put(x, y, canvas.Shade(ramp, body + crust * turn + rim, x, y));
    }
  }
}

// Whole rows from the first row's entry down the ramp, undithered, so that
// text on it reads on a calm ground.
void PaintBand(Canvas& canvas, const SceneCommand& command) {
  const Ramp& ramp = canvas.RampNamed(command.Text("ramp"));
  const std::vector<double> rows = command.Numbers("rows", 2);
  const std::vector<double> entries = command.Numbers("entries");
  for (int y = static_cast<int>(rows[0]); y <= static_cast<int>(rows[1]); ++y) {
    const size_t at = std::min(static_cast<size_t>(y - rows[0]), entries.size() - 1);
    for (int x = 0; x < PictureWidth; ++x) {
      canvas.Put(x, y, ramp.first + static_cast<int>(entries[at]));
    }
  }
}

// A pool of light (or, with a negative strength, of shadow) on the snow:
// within the ellipse, pixels of the from ramp move to the to ramp, lighter
// or darker towards the middle and thinning out in a dither at the rim.
void PaintPool(Canvas& canvas, const SceneCommand& command) {
  const Ramp& from = canvas.RampNamed(command.Text("from"));
  const Ramp& to = canvas.RampNamed(command.Text("to"));
  const std::vector<double> centre = command.Numbers("centre", 2);
  const std::vector<double> radius = command.Numbers("radius", 2);
  const double strength = command.Number("strength");
  FillEllipse(canvas, centre[0], centre[1], radius[0], radius[1], [&](int x, int y) {
    const int index = canvas.At(x, y);
    if (!from.Holds(index)) {
      return -1;
    }
    const double dx = (x + 0.5 - centre[0]) / radius[0];
    const double dy = (y + 0.5 - centre[1]) / radius[1];
    const double glow = strength * (1 - std::sqrt(dx * dx + dy * dy));
    if (std::fabs(glow) * 3 < DitherThreshold(x + 2, y)) {
      return -1;
    }
    const double level = static_cast<double>(index - from.first) / std::max(1, from.count - 1);
    return canvas.Shade(to, level * 0.9 + glow * 0.3, x, y);
  });
}

// A path trodden into the snow along the points, widening towards the
// viewer: a shadowed trench whose near rim catches the light.
void PaintPath(Canvas& canvas, const SceneCommand& command) {
  const Ramp& snow = canvas.RampNamed(command.Text("ramp"));
  const std::vector<Point> points = PointsFromNumbers(command.Numbers("points"));
  const std::vector<double> widths = command.Numbers("widths", 2);  // at the first and last point
  std::vector<Point> line;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    for (int k = 0; k < 16; ++k) {
      const double t = k / 16.0;
      line.push_back(
          {points[i].x + (points[i + 1].x - points[i].x) * t, points[i].y + (points[i + 1].y - points[i].y) * t});
    }
  }
  line.push_back(points.back());
  const double top = std::min(points.front().y, points.back().y);
  const double bottom = std::max(points.front().y, points.back().y);
  for (int y = static_cast<int>(top) - 2; y <= static_cast<int>(bottom) + 2; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      const int index = canvas.At(x, y);
      if (!snow.Holds(index)) {
        continue;
      }
      double nearest = 1e9;
      double offset = 0;
      double along = 0;
      for (size_t i = 0; i < line.size(); ++i) {
        const double d = std::hypot(x + 0.5 - line[i].x, y + 0.5 - line[i].y);
        if (d < nearest) {
          nearest = d;
          offset = y + 0.5 - line[i].y;
          along = static_cast<double>(i) / (line.size() - 1);
        }
      }
      const double half = (widths[0] + (widths[1] - widths[0]) * along) / 2;
      if (nearest > half) {
        continue;
      }
      const double level = static_cast<double>(index - snow.first) / (snow.count - 1);
      const double inside = 1 - nearest / half;
      const double change = offset < 0 ? -0.28 * std::sqrt(inside) : (inside < 0.35 ? 0.1 : -0.12);
      canvas.Put(x, y, canvas.Shade(snow, level + change, x, y));
    }
  }
}

}  // namespace velokin
