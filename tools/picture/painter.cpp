/*
 * Builds the finished canvas from the two asset files, stopping at the first faulty line.
 */
#include "tools/picture/painter.h"

#include "tools/picture/layers.h"
#include "tools/picture/palette_file.h"
#include "tools/picture/scene_file.h"

namespace velokin {

Canvas PaintPicture(const std::string& assetsFolder) {
  Canvas canvas;
  // The palette comes first because painters look up their ramps by name on the canvas.
  ApplyPalette(ReadSceneFile(assetsFolder + "/" + PaletteFileName), canvas);
  for (const SceneCommand& command : ReadSceneFile(assetsFolder + "/" + SceneFileName)) {
    const LayerPainter painter = FindLayerPainter(command.Kind());
    if (painter == nullptr) {
      command.Fail("unknown layer " + command.Kind());
    }
    painter(canvas, command);
    // Checked after painting, once the painter has read its values.
    command.CheckAllUsed();
  }
  return canvas;
}

}  // namespace velokin
