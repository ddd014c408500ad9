// The kinds of layer a scene is painted from, one painter each. A painter
// reads its values from the command and paints over what lies beneath.
#pragma once

#include "tools/picture/canvas.h"
#include "tools/picture/scene_file.h"

namespace velokin {

using LayerPainter = void (*)(Canvas& canvas, const SceneCommand& command);

// The painter for a layer kind, or nullptr for an unknown kind.
LayerPainter FindLayerPainter(const std::string& kind);

void PaintSky(Canvas& canvas, const SceneCommand& command);
void PaintStars(Canvas& canvas, const SceneCommand& command);
void PaintSmoke(Canvas& canvas, const SceneCommand& command);
void PaintDots(Canvas& canvas, const SceneCommand& command);
void PaintMountains(Canvas& canvas, const SceneCommand& command);
void PaintForest(Canvas& canvas, const SceneCommand& command);
void PaintSnowfield(Canvas& canvas, const SceneCommand& command);
void PaintBand(Canvas& canvas, const SceneCommand& command);
void PaintPool(Canvas& canvas, const SceneCommand& command);
void PaintPath(Canvas& canvas, const SceneCommand& command);
void PaintTree(Canvas& canvas, const SceneCommand& command);
void PaintHouse(Canvas& canvas, const SceneCommand& command);
void PaintSnowman(Canvas& canvas, const SceneCommand& command);
void PaintFence(Canvas& canvas, const SceneCommand& command);
void PaintLantern(Canvas& canvas, const SceneCommand& command);

}  // namespace velokin
