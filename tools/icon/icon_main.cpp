// velokin_icon PICTURE OUTDIR: the program's icon from the picture, as
// OUTDIR/hicolor/NxN/apps/velokin.png for the desktop's icon theme, and as
// OUTDIR/window_icon_pixels.inc, the RGB bytes of the window's own icon.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "driver/intro.h"
#include "platform/picture/png_writer.h"
#include "tools/headless/headless_run.h"
#include "tools/icon/icon_image.h"

namespace {

constexpr int ThemeSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int WindowIconSize = 64;

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Creates no folder itself: main calls it after the theme icons, whose WriteBytes calls have
// already made OUTDIR. The output is a bare comma-separated list for including inside an array
// initialiser, where the trailing comma is allowed.
bool WriteInclude(const std::filesystem::path& path, const velokin::RgbImage& icon) {
  std::ofstream out(path);
  out << "// Made by velokin_icon from the picture: " << icon.width << "x" << icon.height << " RGB.\n";
  for (size_t i = 0; i < icon.rgb.size(); ++i) {
    // The cast makes the stream print a number; a uint8_t would come out as a character. A line
    // ends after 24 values, which is eight RGB pixels.
    out << static_cast<unsigned>(icon.rgb[i]) << (i % 24 == 23 ? ",\n" : ",");
  }
  out << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PICTURE OUTDIR\n", argv[0]);
    return 2;
  }
  std::optional<std::vector<uint8_t>> picture = velokin::ReadWholeFile(argv[1]);
  // An empty file is treated like an unreadable one, so the intro is never started without picture
  // bytes.
  if (!picture || picture->empty()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  velokin::ScriptedPlatform platform;
  platform.AddFile(velokin::PictureFileName, std::move(*picture));
  std::optional<velokin::RgbImage> tree;
  // One tick is enough: the observer sees the window for tick 0, and the Esc scripted at tick 1
  // ends the run. The exit code is not used, because a tree left unset already tells that the
  // intro stopped before its first tick was observed.
  velokin::RunHeadless(platform, 1, [&tree](uint32_t, velokin::ScriptedPlatform& p) {
    tree = velokin::CutTree(p.VideoMemory(), velokin::BuildColourTable(p.Dac().Levels()));
  });
  if (!tree) {
    std::fprintf(stderr, "%s: the intro did not show %s: %s", argv[0], argv[1], platform.errorReport.c_str());
    return 1;
  }
  const std::filesystem::path out = argv[2];
  for (int size : ThemeSizes) {
    // Each size is scaled from the full cut-out tree, never from another icon, so losses do not
    // add up.
    const velokin::RgbImage icon = velokin::ScaleToSquare(*tree, size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    if (!WriteBytes(out / "hicolor" / folder / "apps" / "velokin.png",
                    velokin::EncodePng(icon.width, icon.height, icon.rgb))) {
      std::fprintf(stderr, "%s: cannot write the %s icon in %s\n", argv[0], folder.c_str(), argv[2]);
      return 1;
    }
  }
  if (!WriteInclude(out / "window_icon_pixels.inc", velokin::ScaleToSquare(*tree, WindowIconSize))) {
    std::fprintf(stderr, "%s: cannot write the window icon in %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
