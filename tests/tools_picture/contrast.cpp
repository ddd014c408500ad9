/*
 * Expands 6-bit palette levels into linear light, weights them into a luminance and compares two
 * of those, so the order of the two colours does not matter.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace velokin {

namespace {

double Linear(uint8_t level6) {
  const double c = level6 / 63.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double Luminance(const Palette& palette, int index) {
  // Entries are three bytes apiece, so index 2 starts at byte 6.
  const size_t at = static_cast<size_t>(index) * 3;
  return 0.2126 * Linear(palette[at]) + 0.7152 * Linear(palette[at + 1]) + 0.0722 * Linear(palette[at + 2]);
}

double ContrastRatio(const Palette& palette, int first, int second) {
  const double a = Luminance(palette, first);
  const double b = Luminance(palette, second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace velokin
