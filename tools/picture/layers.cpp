/*
 * Maps the kind word of a scene command to the function that paints it, so a new kind needs an
 * entry in this table as well as a painter.
 */
#include "tools/picture/layers.h"

#include <map>
#include <string>

namespace velokin {

LayerPainter FindLayerPainter(const std::string& kind) {
  // Built once, on the first call, and shared by later ones.
  static const std::map<std::string, LayerPainter> painters = {
      {"sky", PaintSky},
      {"stars", PaintStars},
      {"smoke", PaintSmoke},
      {"dots", PaintDots},
      {"mountains", PaintMountains},
      {"forest", PaintForest},
      {"snowfield", PaintSnowfield},
      {"band", PaintBand},
      {"pool", PaintPool},
      {"path", PaintPath},
      {"tree", PaintTree},
      {"house", PaintHouse},
      {"snowman", PaintSnowman},
      {"fence", PaintFence},
      {"lantern", PaintLantern},
  };
  const auto found = painters.find(kind);
  return found == painters.end() ? nullptr : found->second;
}

}  // namespace velokin
