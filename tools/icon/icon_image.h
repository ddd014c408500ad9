// The program's icon: the picture's lit Christmas tree alone, on
// transparency, drawn by the picture's own painter at each size so every
// edge stays on whole pixels, and a hand-set 16 px one where a painted tree
// would be a blur of few pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velokin {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // (red, green, blue, alpha) per pixel, rows top to bottom
};

// The scene's lit tree (its tree with a star) painted alone at scale (its
// coordinates multiplied; 1 = as in the picture), cropped to its pixels, in
// the colours the window shows the palette in. The assets folder holds the
// picture's palette and scene; a fault in them throws std::runtime_error.
RgbaImage PaintLitTree(const std::string& assetsFolder, double scale);

// The tree by hand for 16x16, in the same palette's colours.
RgbaImage HandSetTree16(const std::string& assetsFolder);

// sprite with each pixel a factor x factor block, centred on a transparent
// size x size square (a pixel's odd half to the left and above).
RgbaImage OnSquare(const RgbaImage& sprite, int size, int factor);

// The largest scale at which the lit tree, painted, fits side x side.
double ScaleToFit(const std::string& assetsFolder, int side);

}  // namespace velokin
