// Colour measures for the picture's tests: relative luminance and the
// contrast ratio of two colours as the web accessibility guidelines define
// them, on the 6-bit levels the intro loads into the DAC.
#pragma once

#include <array>
#include <cstdint>

#include "screen/screen.h"

namespace velokin {

// Relative luminance 0..1 of palette entry index.
double Luminance(const Palette& palette, int index);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const Palette& palette, int first, int second);

}  // namespace velokin
