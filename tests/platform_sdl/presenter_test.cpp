// What the window shows, tick after tick, on SDL's dummy video driver, whose
// window surface is a plain framebuffer as on a machine without a GPU.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/desktop/viewport.h"
#include "platform/picture/colour_table.h"
#include "platform/sdl/presenter.h"

namespace velokin {
namespace {

// Drives a Presenter on an SDL window and compares the window's surface, pixel by pixel, with a
// picture worked out here from the same bytes and palette. The fixture owns the screen bytes and
// the palette state; a test changes them, presents, and then calls one of the two checks. The
// random generator has a fixed seed, so each run sees the same bytes.
class PresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already named in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string error;
    presenter_ = Presenter::Create(WindowOptions{}, error);
    ASSERT_NE(presenter_, nullptr) << error;
    presenter_->Show();
    for (uint32_t offset = 0; offset < WindowBytes; ++offset) {
      screen_[offset] = static_cast<uint8_t>(random_());
    }
    SetPalette(1);
  }
  void TearDown() override {
    // The presenter goes while SDL's video is still up, since its window belongs to that
    // subsystem.
    presenter_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void SetPalette(int seed) {
    // One index write, then 768 levels: 256 colours of three, each level kept within 0 to 63. The
    // seed shifts them all: the first level is 13 for seed 1 and 26 for seed 2.
    dac_.WriteIndex(0);
    for (int i = 0; i < 768; ++i) {
      dac_.WriteData(static_cast<uint8_t>((i * 7 + seed * 13) % 64));
    }
  }

  // Every pixel of the window: a width x height source, nearest-neighbour
  // at 4:3 in its place, black around it. pixelAt gives the source's pixel.
  template <typename PixelAt>
  void ExpectWindowShows(int width, int height, PixelAt pixelAt, const char* when) {
    SDL_Surface* surface = SDL_GetWindowSurface(presenter_->Window());
    ASSERT_NE(surface, nullptr);
    const ViewportRect fit = FitViewport(surface->w, surface->h, ViewportScaling::FourToThree);
    for (int y = 0; y < surface->h; ++y) {
      // The pitch counts bytes and may be more than four times the width, so the row is found in
      // bytes before the cast.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        uint32_t expected = 0xFF000000u;
        if (x >= fit.x && x < fit.x + fit.width && y >= fit.y && y < fit.y + fit.height) {
          // Samples at the middle of each window pixel, in whole numbers. With 720 source columns
          // on 960 pixels, the pixels 0, 1, 2 and 3 take the columns 0, 1, 1 and 2.
          const int column = (2 * (x - fit.x) + 1) * width / (2 * fit.width);
          const int line = (2 * (y - fit.y) + 1) * height / (2 * fit.height);
          expected = pixelAt(column, line);
        }
        // The surface's top byte is masked out of the comparison, so pixelAt must give pixels with
        // 0xFF there.
        if ((row[x] | 0xFF000000u) != expected) {
          // FAIL returns from this function, so a wrong frame gives one report and not one for
          // each pixel.
          FAIL() << when << ": pixel " << x << "," << y << " of " << surface->w << "x" << surface->h;
        }
      }
    }
  }

  void ExpectWindowShowsScreen(const char* when) {
    // Built anew from dac_ at each check, so the expected picture follows a palette change.
    const ColourTable table = BuildColourTable(dac_.Levels());
    ExpectWindowShows(
        ScreenWidth, ScreenHeight,
        [&](int column, int line) { return table[screen_[static_cast<size_t>(line) * ScreenWidth + column]]; }, when);
  }

  std::mt19937 random_{78};
  std::unique_ptr<Presenter> presenter_;
  Screen screen_{};
  DacState dac_;
};

TEST_F(PresenterTest, KeepsShowingTheWindowBytesThroughChangesPalettesAndResizes) {
  presenter_->PresentIfChanged(screen_, dac_);
  ExpectWindowShowsScreen("the first frame");
  for (int tick = 0; tick < 5; ++tick) {
    for (int flake = 0; flake < 300; ++flake) {
      screen_[random_() % WindowBytes] = static_cast<uint8_t>(random_());
    }
    presenter_->PresentIfChanged(screen_, dac_);
    ExpectWindowShowsScreen("a tick with changed bytes");
  }
  SetPalette(2);
  presenter_->PresentIfChanged(screen_, dac_);
  ExpectWindowShowsScreen("a new palette");
  // The first size is exactly 4:3 and leaves no bars, the second has bars at the sides, the third
  // above and below.
  for (const auto& size : {std::pair<int, int>{1000, 750}, {1000, 700}, {700, 1000}}) {
    SDL_SetWindowSize(presenter_->Window(), size.first, size.second);
    presenter_->Invalidate();  // as the host does on the resize event
    presenter_->PresentIfChanged(screen_, dac_);
    ExpectWindowShowsScreen("after a resize");
    // The XOR is sure to change the byte, where a random value might repeat the old one, and
    // VisibleBytes keeps the change inside the shown part.
    screen_[random_() % VisibleBytes] ^= 0x55;
    presenter_->PresentIfChanged(screen_, dac_);
    ExpectWindowShowsScreen("a tick after the resize");
  }
}

// The text screen's pixels at 4:3 in windows of two shapes, and the picture
// whole again at the next tick after it.
TEST_F(PresenterTest, ShowsOtherPixelsAtFourToThreeAndThePictureAgainAfter) {
  presenter_->PresentIfChanged(screen_, dac_);
  constexpr int Width = 720;
  constexpr int Height = 400;
  std::vector<uint32_t> pixels(static_cast<size_t>(Width) * Height);
  for (uint32_t& pixel : pixels) {
    pixel = 0xFF000000u | (random_() & 0xFFFFFFu);
  }
  for (const auto& size : {std::pair<int, int>{960, 720}, {1000, 700}}) {
    SDL_SetWindowSize(presenter_->Window(), size.first, size.second);
    // There is no Invalidate after the resize here, so PresentPixels has to cope with the new size
    // by itself.
    presenter_->PresentPixels(pixels, Width, Height);
    ExpectWindowShows(
        Width, Height, [&](int column, int line) { return pixels[static_cast<size_t>(line) * Width + column]; },
        "the other pixels");
  }
  // Neither screen_ nor dac_ has changed since the first present, so comparing them alone would
  // find nothing to draw and leave the other pixels standing.
  presenter_->PresentIfChanged(screen_, dac_);
  ExpectWindowShowsScreen("the picture after the other pixels");
}

}  // namespace
}  // namespace velokin
