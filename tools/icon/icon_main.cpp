// velokin_icon ASSETS OUTDIR: the program's icon from the picture's
// description (ASSETS: its palette and scene), as
// OUTDIR/hicolor/NxN/apps/velokin.png for the desktop's icon theme, as
// OUTDIR/window_icon_pixels.inc, the RGBA bytes of the window's own icon,
// and as OUTDIR/window_icons_argb.inc, every size for X11's _NET_WM_ICON:
// width, height and the pixels as 0xAARRGGBB, one size after another.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/picture/png_writer.h"
#include "tools/icon/icon_image.h"

namespace {

constexpr int WindowIconSize = 64;

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteInclude(const std::filesystem::path& path, const velokin::RgbaImage& icon) {
  std::ofstream out(path);
  out << "// Made by velokin_icon from the picture: " << icon.width << "x" << icon.height << " RGBA.\n";
  for (size_t i = 0; i < icon.rgba.size(); ++i) {
    out << static_cast<unsigned>(icon.rgba[i]) << (i % 32 == 31 ? ",\n" : ",");
  }
  out << "\n";
  return static_cast<bool>(out);
}

bool WriteArgbSizes(const std::filesystem::path& path, const std::vector<velokin::RgbaImage>& icons) {
  std::ofstream out(path);
  out << "// Made by velokin_icon from the picture: each size's width, height and ARGB pixels.\n";
  for (const velokin::RgbaImage& icon : icons) {
    out << icon.width << "u," << icon.height << "u,\n";
    for (size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
      const uint32_t argb = static_cast<uint32_t>(icon.rgba[i + 3]) << 24 | static_cast<uint32_t>(icon.rgba[i]) << 16 |
                            static_cast<uint32_t>(icon.rgba[i + 1]) << 8 | icon.rgba[i + 2];
      out << "0x" << std::hex << argb << std::dec << "u" << (i / 4 % 8 == 7 ? ",\n" : ",");
    }
    out << "\n";
  }
  return static_cast<bool>(out);
}

// The icon at size: the tree as the picture has it, each of its pixels 2x2
// at 256 and 1x1 at 128; painted anew to fit the smaller sizes with a pixel
// or more to spare around; set by hand at 16.
velokin::RgbaImage Icon(const std::string& assets, int size) {
  if (size == 16) {
    return velokin::HandSetTree16(assets);
  }
  if (size >= 128) {
    return velokin::OnSquare(velokin::PaintLitTree(assets, 1.0), size, size / 128);
  }
  const int room = size - size / 16 * 2;
  return velokin::OnSquare(velokin::PaintLitTree(assets, velokin::ScaleToFit(assets, room)), size, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ASSETS OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[2];
  try {
    std::vector<velokin::RgbaImage> icons;
    for (int size : {16, 32, 48, 64, 128, 256}) {
      const velokin::RgbaImage& icon = icons.emplace_back(Icon(argv[1], size));
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      if (!WriteBytes(out / "hicolor" / folder / "apps" / "velokin.png",
                      velokin::EncodePngRgba(icon.width, icon.height, icon.rgba))) {
        std::fprintf(stderr, "%s: cannot write the %s icon in %s\n", argv[0], folder.c_str(), argv[2]);
        return 1;
      }
    }
    if (!WriteInclude(out / "window_icon_pixels.inc", Icon(argv[1], WindowIconSize)) ||
        !WriteArgbSizes(out / "window_icons_argb.inc", icons)) {
      std::fprintf(stderr, "%s: cannot write the window icon in %s\n", argv[0], argv[2]);
      return 1;
    }
  } catch (const std::runtime_error& fault) {
    std::fprintf(stderr, "%s: %s\n", argv[0], fault.what());
    return 1;
  }
  return 0;
}
