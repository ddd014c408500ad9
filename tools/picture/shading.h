// The one light of the picture: the moon, high up to the right and a little
// in front, shared by every painter that shades round or flat surfaces.
#pragma once

#include <cmath>

namespace velokin {

// Diffuse moonlight 0..1 on a sphere at the point (nx, ny) of its disc,
// both -1..1 with y pointing down.
inline double SphereLight(double nx, double ny) {
  constexpr double Lx = 0.55;
  constexpr double Ly = -0.5;
  constexpr double Lz = 0.67;
  const double rest = 1 - nx * nx - ny * ny;
  const double nz = rest > 0 ? std::sqrt(rest) : 0;
  const double diffuse = nx * Lx + ny * Ly + nz * Lz;
  return diffuse > 0 ? diffuse : 0;
}

}  // namespace velokin
