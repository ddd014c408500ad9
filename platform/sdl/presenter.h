// The window that stands in for the VGA monitor: visible window bytes through
// the DAC colours, at 4:3, letterboxed in black, scaled nearest-neighbour.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dac_state.h"
#include "platform/desktop/host_options.h"
#include "platform/desktop/viewport.h"
#include "platform/display_window.h"
#include "platform/picture/dac_colours.h"
#include "platform/picture/picture_updater.h"

namespace velokin {

class Presenter {
 public:
  // A hidden window with its renderer and texture, as options ask; null with
  // the reason when SDL cannot make one. SDL video must be up.
  static std::unique_ptr<Presenter> Create(const WindowOptions& options, std::string& error);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Shows the window, black, as a mode set leaves the monitor.
  void Show();
  void ToggleFullscreen();
  SDL_Window* Window() const { return window_; }
  // A line for the error stream when the window is smaller than asked, or
  // empty.
  const std::string& SizeNote() const { return sizeNote_; }
  // The window was exposed or resized: the next Present redraws even when
  // the picture is unchanged.
  void Invalidate() { redrawNeeded_ = true; }

  // Shows offsets 0..63,999 through the DAC, when they, the DAC or the window
  // changed since the last time.
  void PresentIfChanged(const Screen& screen, const DacState& dac);

  // Shows width x height opaque 0xAARRGGBB pixels (the text screen) at 4:3,
  // letterboxed, scaled nearest-neighbour; the next PresentIfChanged draws
  // the picture whole again. False when it drew nothing, the window just
  // held back to the screen: a call a little later shows them.
  bool PresentPixels(const std::vector<uint32_t>& pixels, int width, int height);

 private:
  // renderer and texture are null when the picture goes straight into the
  // window's surface (in place of a software renderer).
  Presenter(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, ViewportScaling scaling)
      : window_(window), renderer_(renderer), texture_(texture), scaling_(scaling) {}
  // The drawing for window, which is destroyed when there is none.
  static std::unique_ptr<Presenter> ForWindow(SDL_Window* window, ViewportScaling scaling, std::string& error);
  // Null, with the window left as it was, when the driver has no
  // framebuffer of its own to give (SDL's Wayland and KMS/DRM drivers).
  static std::unique_ptr<Presenter> ForWindowSurface(SDL_Window* window, ViewportScaling scaling);
  void PresentThroughRenderer(const Screen& screen);
  // Sends only what changed since the last present, unless whole.
  void PresentToSurface(const Screen& screen, bool whole);

  SDL_Window* window_;
  std::string sizeNote_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  SDL_Texture* pixelsTexture_ = nullptr;  // PresentPixels' own, made on its first call
  ViewportScaling scaling_;
  PictureUpdater picture_;       // at 320x200 for the renderer, at the shown size for the surface
  ViewportRect shownAt_{};       // where the surface showed it last
  std::vector<SDL_Rect> rects_;  // what the surface sends of a frame
  DacColours colours_;
  bool redrawNeeded_ = true;
};

}  // namespace velokin
