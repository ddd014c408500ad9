#include "platform/sdl/presenter.h"

#include <cstring>

#include "platform/desktop/picture_route.h"
#include "platform/desktop/viewport.h"
#include "platform/desktop/window_fit.h"
#include "platform/sdl/display_limit.h"
#include "platform/sdl/display_probe.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_placement.h"

namespace velokin {

namespace {

// The colour table's pixels are 0xAARRGGBB; these window formats take them
// as they are.
bool TakesTablePixels(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

// True when the renderer draws with the CPU: SDL's software renderer, or an
// OpenGL one on a GL that rasterises in software (Mesa without a GPU, as in
// a virtual machine), which costs many times what a plain copy does.
bool RendersInSoftware(const SDL_RendererInfo& info) {
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    return true;
  }
  if (std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString != nullptr ? reinterpret_cast<const char*>(getString(GlRenderer)) : nullptr;
  if (name == nullptr) {
    return false;
  }
  for (const char* softwareGl : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (std::strstr(name, softwareGl) != nullptr) {
      return true;
    }
  }
  return false;
}

// A GPU renderer first when asked, else (or when there is none) SDL's
// software one, which draws into the window's framebuffer.
SDL_Renderer* MakeRenderer(SDL_Window* window, bool gpuFirst) {
  SDL_Renderer* renderer = gpuFirst ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// SDL says nothing when a driver has no framebuffer for its software
// renderer and no GL renderer could be made either.
std::string DrawingFailure() {
  const char* reason = SDL_GetError();
  if (reason != nullptr && *reason != '\0') {
    return reason;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string("SDL's ") + (driver != nullptr ? driver : "video") +
         " driver has no framebuffer of its own and no OpenGL renderer could be made";
}

// SDL's own words for a failed allocation.
bool OutOfMemory() {
  const char* reason = SDL_GetError();
  return reason != nullptr && std::strcmp(reason, "Out of memory") == 0;
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Create(const WindowOptions& options, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A window surface is the system's own framebuffer (shared memory on X11),
  // not a GL texture that a machine without a GPU would render in software.
  // SDL decides this the first time any window asks for its surface, so it
  // is said here, before a software renderer can ask. The environment still
  // overrides it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  WindowPlacement place = PlaceWindow(options);
  // Where nothing else fits the window (headless drivers), it is still held
  // to the largest screen SDL knows.
  const WindowSize largest = LargestDisplay();
  const auto [width, height] = HeldTo({place.width, place.height}, largest);
  const Uint32 fullscreen = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  // The title comes from the host before the window is shown.
  SDL_Window* window =
      SDL_CreateWindow("velokin", place.x, place.y, width, height,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen);
  if (window == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, SmallestWindowWidth, SmallestWindowHeight);
  if (largest.width > 0 && largest.height > 0) {
    SDL_SetWindowMaximumSize(window, largest.width, largest.height);
  }
  PlaceInFrame(window, options, place);
  SetProgramIcon(window);
  std::unique_ptr<Presenter> presenter = ForWindow(window, options.scaling, error);
  if (presenter) {
    presenter->sizeNote_ = place.note;
  }
  return presenter;
}

std::unique_ptr<Presenter> Presenter::ForWindow(SDL_Window* window, ViewportScaling scaling, std::string& error) {
  const PictureRoute route = ChoosePictureRoute(ProbeDisplay(window));
  const bool surfaceTakesTable = TakesTablePixels(SDL_GetWindowPixelFormat(window));
  // Without a framebuffer of the driver's own, SDL's software renderer has
  // nothing to draw into either: only a GL renderer (on a software
  // rasteriser, if need be) reaches the window then.
  bool noSurface = false;
  if (route == PictureRoute::WindowSurface && surfaceTakesTable) {
    if (auto presenter = ForWindowSurface(window, scaling)) {
      return presenter;
    }
    // A GL renderer would need more memory still, and Mesa does not
    // survive the want of it.
    if (OutOfMemory()) {
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(window, &width, &height);
      error = "not enough memory for a window of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
      SDL_DestroyWindow(window);
      return nullptr;
    }
    noSurface = true;
  }
  SDL_Renderer* renderer = MakeRenderer(window, route == PictureRoute::GpuRenderer || noSurface);
  // The probe can be wrong (a remote display, a GPU without a GL driver): a
  // renderer that turns out to scale pixel by pixel is left out after all.
  SDL_RendererInfo info{};
  if (renderer != nullptr && !noSurface && surfaceTakesTable && SDL_GetRendererInfo(renderer, &info) == 0 &&
      RendersInSoftware(info)) {
    SDL_DestroyRenderer(renderer);
    if (auto presenter = ForWindowSurface(window, scaling)) {
      return presenter;
    }
    renderer = MakeRenderer(window, true);
  }
  if (renderer == nullptr) {
    error = "cannot draw into the window: " + DrawingFailure();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Otherwise the renderer (a GPU, usually) scales the 320x200 texture. It
  // is opaque, so no pixel is blended.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  if (texture == nullptr) {
    error = std::string("cannot make the picture texture: ") + SDL_GetError();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  auto presenter = std::unique_ptr<Presenter>(new Presenter(window, renderer, texture, scaling));
  presenter->picture_.Resize(ScreenWidth, ScreenHeight);
  return presenter;
}

// Without a GPU we scale the picture ourselves straight into the window's
// surface, and no renderer is made.
std::unique_ptr<Presenter> Presenter::ForWindowSurface(SDL_Window* window, ViewportScaling scaling) {
  if (SDL_GetWindowSurface(window) == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<Presenter>(new Presenter(window, nullptr, nullptr, scaling));
}

Presenter::~Presenter() {
  if (pixelsTexture_ != nullptr) {
    SDL_DestroyTexture(pixelsTexture_);
  }
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  SDL_DestroyWindow(window_);
}

void Presenter::Show() {
  SDL_ShowWindow(window_);
  if (renderer_ != nullptr) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
  }
  redrawNeeded_ = true;
}

void Presenter::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawNeeded_ = true;
}

void Presenter::PresentIfChanged(const Screen& screen, const DacState& dac) {
  const bool dacChanged = colours_.Update(dac);
  const bool pixelsChanged = picture_.FindChanges(screen);
  if (!dacChanged && !redrawNeeded_ && !pixelsChanged) {
    return;
  }
  // Resized past the largest screen (by another program: the window's
  // maximum size keeps a window manager from it), the window is shrunk
  // back before anything is drawn at that size; the next present draws it
  // whole.
  if (redrawNeeded_ && HoldWindowToLargestDisplay(window_)) {
    return;
  }
  const bool whole = dacChanged || redrawNeeded_;
  redrawNeeded_ = false;
  if (renderer_ != nullptr) {
    PresentThroughRenderer(screen);
  } else {
    PresentToSurface(screen, whole);
  }
}

void Presenter::PresentThroughRenderer(const Screen& screen) {
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const ViewportRect fit = FitViewport(outputWidth, outputHeight, scaling_);
  if (fit.width <= 0 || fit.height <= 0) {
    return;  // minimised: nothing to show
  }
  void* pixels = nullptr;
  int pitch = 0;
  // A locked texture need not keep its pixels, so it is filled whole.
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    picture_.Update(screen, colours_.Table(), static_cast<uint32_t*>(pixels), pitch, true);
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void Presenter::PresentToSurface(const Screen& screen, bool whole) {
  // A resize gives the window a new surface; asking each time follows it.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;
  }
  const ViewportRect fit = FitViewport(surface->w, surface->h, scaling_);
  if (fit.width <= 0 || fit.height <= 0) {
    return;  // minimised: nothing to show
  }
  if (fit.width != picture_.Picture().Width() || fit.height != picture_.Picture().Height()) {
    picture_.Resize(fit.width, fit.height);
    whole = true;
  }
  whole = whole || fit.x != shownAt_.x || fit.y != shownAt_.y;
  shownAt_ = fit;
  // Only bars need black: a picture that covers the whole window overwrites
  // every pixel anyway.
  if (whole && (fit.width != surface->w || fit.height != surface->h)) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    return;
  }
  auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(fit.y) * surface->pitch +
                 static_cast<ptrdiff_t>(fit.x) * static_cast<ptrdiff_t>(sizeof(uint32_t));
  picture_.Update(screen, colours_.Table(), reinterpret_cast<uint32_t*>(origin), surface->pitch, whole);
  if (SDL_MUSTLOCK(surface)) {
    SDL_UnlockSurface(surface);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  rects_.clear();
  for (const OutputRect& rect : picture_.ChangedRects()) {
    rects_.push_back(SDL_Rect{fit.x + rect.x, fit.y + rect.y, rect.width, rect.height});
  }
  if (!rects_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
}

}  // namespace velokin

namespace velokin {

bool Presenter::PresentPixels(const std::vector<uint32_t>& pixels, int width, int height) {
  redrawNeeded_ = true;
  // Held to the screen as the picture is (PresentIfChanged): nothing is
  // drawn at the size given from outside, nor until the held one is in place.
  if (HoldWindowToLargestDisplay(window_)) {
    return false;
  }
  if (renderer_ != nullptr) {
    if (pixelsTexture_ == nullptr) {
      pixelsTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
      if (pixelsTexture_ == nullptr) {
        return true;
      }
      SDL_SetTextureBlendMode(pixelsTexture_, SDL_BLENDMODE_NONE);
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const ViewportRect fit = FitViewport(outputWidth, outputHeight);
    SDL_UpdateTexture(pixelsTexture_, nullptr, pixels.data(), width * static_cast<int>(sizeof(uint32_t)));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderCopy(renderer_, pixelsTexture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
    return true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return true;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    return true;
  }
  const ViewportRect fit = FitViewport(surface->w, surface->h);
  for (int y = 0; y < fit.height; ++y) {
    const int64_t sourceRow = (int64_t{y} * 2 + 1) * height / (int64_t{fit.height} * 2);
    const uint32_t* in = pixels.data() + sourceRow * width;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(fit.y + y) * surface->pitch) +
                fit.x;
    for (int x = 0; x < fit.width; ++x) {
      out[x] = in[(int64_t{x} * 2 + 1) * width / (int64_t{fit.width} * 2)];
    }
  }
  if (SDL_MUSTLOCK(surface)) {
    SDL_UnlockSurface(surface);
  }
  SDL_UpdateWindowSurface(window_);
  return true;
}

}  // namespace velokin
