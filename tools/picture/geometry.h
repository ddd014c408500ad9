// Filling shapes at pixel centres: a pixel belongs to a shape when its centre
// (x + 0.5, y + 0.5) lies inside, so neighbouring shapes meet without gaps.
#pragma once

#include <functional>
#include <vector>

#include "tools/picture/canvas.h"

namespace velokin {

struct Point {
  double x = 0;
  double y = 0;
};

// Gives the palette index for a covered pixel; -1 leaves the pixel alone.
using Shader = std::function<int(int x, int y)>;

// Even-odd fill of a closed outline.
void FillPolygon(Canvas& canvas, const std::vector<Point>& outline, const Shader& shader);

void FillEllipse(Canvas& canvas, double centreX, double centreY, double radiusX, double radiusY, const Shader& shader);

// Flat pairs of numbers from a scene file as points.
std::vector<Point> PointsFromNumbers(const std::vector<double>& numbers);

// The height of a smooth curve through points sorted by x at column x
// (Catmull-Rom between neighbours, flat beyond the ends).
double SmoothCurveAt(const std::vector<Point>& points, double x);

}  // namespace velokin
