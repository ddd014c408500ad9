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
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  if (texture == nullptr) {
    error = std::string("cannot make the picture texture: ") + SDL_GetError();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<Presenter>(new Presenter(window, renderer, texture));
}

Presenter::~Presenter() {
  SDL_DestroyTexture(texture_);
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
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    ConvertScreen(screen, colours_, static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(texture_);
  }
  std::memcpy(shown_.data(), screen.data(), shown_.size());
  redrawNeeded_ = false;
  Draw();
}

void Presenter::Draw() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const ViewportRect fit = FitViewport(width, height);
  const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

}  // namespace velokin
