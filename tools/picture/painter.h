// Paints the picture from its description: the palette file and the scene
// file in the assets folder, layer by layer in the order they are listed.
#pragma once

#include <string>

#include "tools/picture/canvas.h"

namespace velokin {

constexpr const char* PaletteFileName = "palette.txt";
constexpr const char* SceneFileName = "scene.txt";

// Throws std::runtime_error, naming file and line, on any fault in them.
Canvas PaintPicture(const std::string& assetsFolder);

}  // namespace velokin
