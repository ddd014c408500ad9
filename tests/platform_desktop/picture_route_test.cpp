// The choice between a GPU renderer and our own scaler, made before any GL
// is loaded.
#include <gtest/gtest.h>

#include "platform/desktop/picture_route.h"

namespace velokin {
namespace {

constexpr PictureRoute Gpu = PictureRoute::GpuRenderer;
constexpr PictureRoute Surface = PictureRoute::WindowSurface;

TEST(ChoosePictureRoute, UsesTheGpuOnlyWhereTheDisplayOffersOne) {
  struct Case {
    const char* what;
    // In order: the video driver's name, the renderer the user asked for ("" for none), whether
    // the X server offers DRI, and whether the machine has a render node.
    DisplayFacts facts;
    PictureRoute expected;
  };
  // A renderer asked for by name decides first, whatever the flags say. Without one, x11 goes by
  // the DRI flag alone, since a render node on this machine says nothing of a remote server;
  // wayland and kmsdrm go by the render node; dummy and offscreen take the surface even with both
  // flags set.
  const Case cases[] = {
      {"X server with DRI", {"x11", "", true, true}, Gpu},
      {"X server with DRI, no render node (a driver of its own)", {"x11", "", true, false}, Gpu},
      {"Xvfb or a remote X server, though this machine has a GPU", {"x11", "", false, true}, Surface},
      {"X server without a GPU", {"x11", "", false, false}, Surface},
      {"Wayland with a render node", {"wayland", "", false, true}, Gpu},
      {"Wayland without one", {"wayland", "", false, false}, Surface},
      {"KMS console with a render node", {"kmsdrm", "", false, true}, Gpu},
      {"KMS console without one", {"kmsdrm", "", false, false}, Surface},
      {"headless dummy", {"dummy", "", true, true}, Surface},
      {"headless offscreen", {"offscreen", "", false, true}, Surface},
      {"a driver we know nothing of is left to SDL", {"directfb", "", false, false}, Gpu},
      {"the user asks for the software renderer", {"x11", "software", true, true}, Surface},
      {"the user asks for OpenGL", {"x11", "opengl", false, false}, Gpu},
      {"the user asks for GLES on Wayland", {"wayland", "opengles2", false, false}, Gpu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePictureRoute(c.facts), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace velokin
