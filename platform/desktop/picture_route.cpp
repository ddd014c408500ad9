#include "platform/desktop/picture_route.h"

namespace velokin {

PictureRoute ChoosePictureRoute(const DisplayFacts& facts) {
  // The user's own choice of renderer stands; SDL's software renderer is
  // slower at scaling than the route it stands for.
  if (!facts.renderDriver.empty()) {
    return facts.renderDriver == "software" ? PictureRoute::WindowSurface : PictureRoute::GpuRenderer;
  }
  if (facts.videoDriver == "x11") {
    // An X server without these extensions (Xvfb, a remote display, an Xorg
    // without a GPU) leaves GL to a software rasteriser in the client.
    return facts.serverRendersDirect ? PictureRoute::GpuRenderer : PictureRoute::WindowSurface;
  }
  if (facts.videoDriver == "wayland" || facts.videoDriver == "kmsdrm") {
    return facts.renderNodeUsable ? PictureRoute::GpuRenderer : PictureRoute::WindowSurface;
  }
  if (facts.videoDriver == "dummy" || facts.videoDriver == "offscreen") {
    return PictureRoute::WindowSurface;
  }
  // Anything else is left to SDL's own pick of renderer.
  return PictureRoute::GpuRenderer;
}

}  // namespace velokin
