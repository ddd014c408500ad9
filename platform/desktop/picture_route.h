// Which way the picture reaches the window: a GPU renderer that scales the
// 320x200 texture, or our own scaler straight into the window's framebuffer.
// Chosen before any renderer exists, because merely making an OpenGL one on
// a machine without a GPU loads a software rasteriser with a thread per core
// and tens of megabytes, which stay loaded even when the renderer is dropped.
#pragma once

#include <string_view>

namespace velokin {

enum class PictureRoute { GpuRenderer, WindowSurface };

// What can be learnt about the display without loading any GL.
struct DisplayFacts {
  std::string_view videoDriver;   // SDL's current video driver
  std::string_view renderDriver;  // SDL_RENDER_DRIVER as the user set it, empty when unset
  bool serverRendersDirect;       // X11: the server lets clients render on its GPU (DRI3, DRI2 or NV-GLX)
  bool renderNodeUsable;          // a DRM render node (/dev/dri/renderD*) may be opened for reading and writing
};

PictureRoute ChoosePictureRoute(const DisplayFacts& facts);

}  // namespace velokin
