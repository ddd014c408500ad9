#include "platform/sdl/presenter.h"

#include <cstring>

#include "platform/sdl/viewport.h"

namespace velokin {

namespace {
constexpr int LogicalHeight = 240;  // 200 lines stretched to 4:3
}  // namespace

std::unique_ptr<Presenter> Presenter::Create(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Window* window =
      SDL_CreateWindow("velokin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth * DefaultWindowScale,
                       LogicalHeight * DefaultWindowScale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, ScreenWidth, LogicalHeight);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // A software renderer scales pixel by pixel, slowly; there the picture is
  // scaled by us into a texture of the shown size, which the renderer then
  // only copies. A GPU scales for free from the 320x200 texture.
  SDL_RendererInfo info{};
  const bool scaleHere = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  auto presenter = std::unique_ptr<Presenter>(new Presenter(window, renderer, scaleHere));
  if (!presenter->MakeTexture(ScreenWidth, ScreenHeight)) {
    error = std::string("cannot make the picture texture: ") + SDL_GetError();
    return nullptr;
  }
  return presenter;
}

bool Presenter::MakeTexture(int width, int height) {
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  // The colour table's layout, in the window's own variant of it when it has
  // one, and opaque: a software renderer then copies rows as they are
  // instead of converting or blending every pixel.
  const Uint32 format = SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ARGB8888
                                                                                      : SDL_PIXELFORMAT_RGB888;
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture_ == nullptr) {
    picture_.Resize(0, 0);
    return false;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  picture_.Resize(width, height);
  return true;
}

Presenter::~Presenter() {
  if (texture_ != nullptr) {
    SDL_DestroyTexture(texture_);
  }
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void Presenter::Show() {
  SDL_ShowWindow(window_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  redrawNeeded_ = true;
}

void Presenter::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawNeeded_ = true;
}

void Presenter::PresentIfChanged(const Screen& screen, const DacState& dac) {
  const bool dacChanged = !coloursBuilt_ || dac.Version() != dacVersion_;
  const bool pixelsChanged = std::memcmp(shown_.data(), screen.data(), shown_.size()) != 0;
  if (!dacChanged && !pixelsChanged && !redrawNeeded_) {
    return;
  }
  if (dacChanged) {
    colours_ = BuildColourTable(dac.Levels());
    dacVersion_ = dac.Version();
    coloursBuilt_ = true;
  }
  std::memcpy(shown_.data(), screen.data(), shown_.size());
  redrawNeeded_ = false;

  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const ViewportRect fit = FitViewport(outputWidth, outputHeight);
  if (fit.width <= 0 || fit.height <= 0) {
    return;  // minimised: nothing to show
  }
  const int width = scaleHere_ ? fit.width : ScreenWidth;
  const int height = scaleHere_ ? fit.height : ScreenHeight;
  if ((width != picture_.Width() || height != picture_.Height()) && !MakeTexture(width, height)) {
    return;  // tried again at the next present
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    picture_.Convert(screen, colours_, static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(texture_);
  }
  const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  // Only bars need black: a picture that covers the whole window overwrites
  // every pixel anyway, and a clear would cost a second full-window pass.
  if (fit.width != outputWidth || fit.height != outputHeight) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

}  // namespace velokin
