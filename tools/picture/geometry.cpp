/*
 * Scan-converts polygons and ellipses row by row, asking the shader for an index at each covered
 * pixel, and interpolates heights along a curve. Both fills sample row centres and share one
 * rounding rule for span ends, so shapes with a common edge neither overlap nor leave gaps there.
 */
#include "tools/picture/geometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velokin {

void FillPolygon(Canvas& canvas, const std::vector<Point>& outline, const Shader& shader) {
  if (outline.size() < 3) {
    return;
  }
  double top = outline[0].y;
  double bottom = outline[0].y;
  for (const Point& p : outline) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
  const int lastRow = std::min(PictureHeight - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<double> crossings;
  for (int y = firstRow; y <= lastRow; ++y) {
    const double centreY = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < outline.size(); ++i) {
      const Point& a = outline[i];
      const Point& b = outline[(i + 1) % outline.size()];
      // Counting only one end as inclusive makes a vertex exactly on the centre line cross once
      // where the outline passes through, which keeps crossings paired. Level edges never qualify,
      // so the division below cannot be by zero.
      if ((a.y <= centreY) != (b.y <= centreY)) {
        crossings.push_back(a.x + (centreY - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // The span takes centres from the left crossing up to but not including the right one:
      // crossings 2.5 and 5.5 fill columns 2 to 4, and a neighbour starting at 5.5 begins with 5.
      const int fromX = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int toX = static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1;
      for (int x = std::max(0, fromX); x <= std::min(PictureWidth - 1, toX); ++x) {
        const int index = shader(x, y);
        if (index >= 0) {
          canvas.Put(x, y, index);
        }
      }
    }
  }
}

void FillEllipse(Canvas& canvas, double centreX, double centreY, double radiusX, double radiusY, const Shader& shader) {
  const int firstRow = std::max(0, static_cast<int>(std::floor(centreY - radiusY)));
  const int lastRow = std::min(PictureHeight - 1, static_cast<int>(std::ceil(centreY + radiusY)));
  for (int y = firstRow; y <= lastRow; ++y) {
    const double dy = (y + 0.5 - centreY) / radiusY;
    // Rounding outwards can add rows whose centre misses the ellipse, and the square root below
    // would then get a negative number.
    if (dy * dy > 1) {
      continue;
    }
    const double halfWidth = radiusX * std::sqrt(1 - dy * dy);
    const int fromX = static_cast<int>(std::ceil(centreX - halfWidth - 0.5));
    const int toX = static_cast<int>(std::ceil(centreX + halfWidth - 0.5)) - 1;
    for (int x = std::max(0, fromX); x <= std::min(PictureWidth - 1, toX); ++x) {
      const int index = shader(x, y);
      if (index >= 0) {
        canvas.Put(x, y, index);
      }
    }
  }
}

std::vector<Point> PointsFromNumbers(const std::vector<double>& numbers) {
  if (numbers.size() % 2 != 0) {
    throw std::runtime_error("points need an even count of numbers");
  }
  std::vector<Point> points;
  for (size_t i = 0; i < numbers.size(); i += 2) {
    points.push_back({numbers[i], numbers[i + 1]});
  }
  return points;
}

// Needs at least one point. The early returns leave x strictly between the ends, so the search
// stops in time and p1.x < x <= p2.x keeps the divisor of t above zero.
double SmoothCurveAt(const std::vector<Point>& points, double x) {
  if (x <= points.front().x) {
    return points.front().y;
  }
  if (x >= points.back().x) {
    return points.back().y;
  }
  size_t i = 0;
  while (points[i + 1].x < x) {
    ++i;
  }
  const Point& p1 = points[i];
  const Point& p2 = points[i + 1];
  // An end segment lacks an outer neighbour, so its own end point stands in and the tangent there
  // becomes the segment's own slope.
  const Point& p0 = i > 0 ? points[i - 1] : p1;
  const Point& p3 = i + 2 < points.size() ? points[i + 2] : p2;
  const double t = (x - p1.x) / (p2.x - p1.x);
  // Tangents scaled to each segment's width keep uneven spacing from overshooting.
  const double m1 = (p2.y - p0.y) / (p2.x - p0.x) * (p2.x - p1.x);
  const double m2 = (p3.y - p1.y) / (p3.x - p1.x) * (p2.x - p1.x);
  const double t2 = t * t;
  const double t3 = t2 * t;
  // Cubic Hermite blend, passing through p1 at t = 0 and p2 at t = 1. For (0,0), (10,10), (20,0)
  // at x = 5, m1 is 10 and m2 is 0, giving 1.25 + 5 = 6.25.
  return (2 * t3 - 3 * t2 + 1) * p1.y + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2.y + (t3 - t2) * m2;
}

}  // namespace velokin
