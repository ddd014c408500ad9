#include "tools/icon/icon_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/picture/colour_table.h"
#include "tools/picture/canvas.h"
#include "tools/picture/layers.h"
#include "tools/picture/painter.h"
#include "tools/picture/palette_file.h"
#include "tools/picture/scene_file.h"

namespace velokin {

namespace {

// Where the tree is drawn on the painter's canvas: its middle, so a tree
// scaled about its own centre stays on the 320x200 canvas.
constexpr double CanvasCentreX = 160;
constexpr double CanvasCentreY = 100;
// The painter's patterns repeat every 4 columns (the ordered dither) and
// every 12 rows (the dither's 4 and the needle strokes' 3).
constexpr double PatternColumnsPx = 4;
constexpr double PatternRowsPx = 12;
constexpr int Blank = 0;  // a palette entry the tree never paints
// Below this scale the baubles (four pixels across at any scale) and the
// bead garlands would cover the tree; the lights alone light it then.
constexpr double BaubleScale = 0.6;
// Lights painted closer than this merge into blots: the later ones go.
constexpr double LightSpacingPx = 3.5;

Canvas PaletteCanvas(const std::string& assetsFolder) {
  Canvas canvas;
  ApplyPalette(ReadSceneFile(assetsFolder + "/" + PaletteFileName), canvas);
  return canvas;
}

SceneCommand LitTree(const std::string& assetsFolder) {
  for (const SceneCommand& command : ReadSceneFile(assetsFolder + "/" + SceneFileName)) {
    if (command.Kind() == "tree" && command.Has("star")) {
      return command;
    }
  }
  throw std::runtime_error(assetsFolder + "/" + SceneFileName + " has no tree with a star");
}

std::string Joined(const std::vector<double>& numbers) {
  std::ostringstream out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%.4f", i == 0 ? "" : ",", numbers[i]);
    out << text;
  }
  return out.str();
}

// The lights (x, y, colour a light) without those too near an earlier one.
std::vector<double> Spaced(const std::vector<double>& lights) {
  std::vector<double> kept;
  for (size_t i = 0; i + 2 < lights.size(); i += 3) {
    bool clear = true;
    for (size_t j = 0; j + 2 < kept.size(); j += 3) {
      const double dx = lights[i] - kept[j];
      const double dy = lights[i + 1] - kept[j + 1];
      clear = clear && dx * dx + dy * dy >= LightSpacingPx * LightSpacingPx;
    }
    if (clear) {
      kept.insert(kept.end(), lights.begin() + static_cast<std::ptrdiff_t>(i),
                  lights.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
  }
  return kept;
}

// The tree's values with every length and position scaled about the tree's
// middle (x, and the middle of its height) and moved to the canvas's middle.
// group: how many numbers a list entry has; positions: which of them are x
// and y (the rest are lengths or, for lights and baubles, colour numbers).
SceneCommand Scaled(const SceneCommand& tree, double scale) {
  const double x = tree.Number("x");
  const std::vector<double> trunk = tree.Numbers("trunk", 3);
  const double top = tree.Numbers("star", 2)[1];
  const double middleY = (top + trunk[2]) / 2;
  // Moved by whole periods of the painter's patterns, so that at scale 1
  // every pixel is shaded as in the picture.
  const auto step = [](double shift, double period) { return std::round(shift / period) * period; };
  const double shiftX = step(CanvasCentreX - x * scale, PatternColumnsPx);
  const double shiftY = step(CanvasCentreY - middleY * scale, PatternRowsPx);
  const auto at = [&](double value, bool isY) { return value * scale + (isY ? shiftY : shiftX); };
  std::map<std::string, std::string> values;
  for (const char* key : {"ramp", "snow", "bark", "curve", "starramp", "lightramps", "baubleramps"}) {
    values[key] = tree.Text(key);
  }
  values["x"] = Joined({at(x, false)});
  values["tips"] = Joined({tree.Number("tips") * scale});
  values["snowdepth"] = Joined({tree.Number("snowdepth") * scale});
  values["trunk"] = Joined({std::max(1.0, trunk[0] * scale), at(trunk[1], true), at(trunk[2], true)});
  const std::vector<double> star = tree.Numbers("star", 2);
  values["star"] = Joined({at(star[0], false), at(star[1], true)});
  struct ListForm {
    const char* key;
    std::string pattern;  // per number of an entry: x, y, length, or kept as it is
  };
  const bool baubles = scale >= BaubleScale;
  for (const ListForm& form : {ListForm{"tiers", "yyl"}, ListForm{"lights", "xyk"}, ListForm{"garlands", "xyxyl"},
                               ListForm{"baubles", "xyk"}}) {
    if (!baubles && (std::string(form.key) == "garlands" || std::string(form.key) == "baubles")) {
      continue;
    }
    std::vector<double> numbers = tree.Numbers(form.key);
    for (size_t i = 0; i < numbers.size(); ++i) {
      const char kind = form.pattern[i % form.pattern.size()];
      if (kind == 'x' || kind == 'y') {
        numbers[i] = at(numbers[i], kind == 'y');
      } else if (kind == 'l') {
        numbers[i] *= scale;
      }
    }
    values[form.key] = Joined(form.key == std::string("lights") ? Spaced(numbers) : numbers);
  }
  if (!baubles) {
    values.erase("baubleramps");
  }
  return SceneCommand(tree.Kind() + " scaled", "tree", {}, values);
}

// The colours the window shows the palette in: the 8-bit levels as the
// 6-bit DAC holds them.
ColourTable ShownColours(const Canvas& canvas) {
  std::array<uint8_t, 768> levels{};
  for (size_t i = 0; i < levels.size(); ++i) {
    levels[i] = static_cast<uint8_t>(canvas.PaletteData()[i] >> 2);
  }
  return BuildColourTable(levels);
}

void PutPixel(RgbaImage& image, const ColourTable& colours, int index) {
  const uint32_t pixel = colours[static_cast<size_t>(index)];
  image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                       static_cast<uint8_t>(pixel), static_cast<uint8_t>(index == Blank ? 0 : 255)});
}

// The canvas's painted pixels, cropped.
RgbaImage Cropped(const Canvas& canvas) {
  const ColourTable colours = ShownColours(canvas);
  int left = PictureWidth, right = -1, top = PictureHeight, bottom = -1;
  for (int y = 0; y < PictureHeight; ++y) {
    for (int x = 0; x < PictureWidth; ++x) {
      if (canvas.At(x, y) != Blank) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  RgbaImage image;
  if (right < 0) {
    return image;
  }
  image.width = right - left + 1;
  image.height = bottom - top + 1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      PutPixel(image, colours, canvas.At(x, y));
    }
  }
  return image;
}

}  // namespace

RgbaImage PaintLitTree(const std::string& assetsFolder, double scale) {
  Canvas canvas = PaletteCanvas(assetsFolder);
  const SceneCommand tree = Scaled(LitTree(assetsFolder), scale);
  PaintTree(canvas, tree);
  return Cropped(canvas);
}

double ScaleToFit(const std::string& assetsFolder, int side) {
  // Painted sizes grow with the scale, though not quite in proportion (the
  // star and the baubles keep their few pixels), so the scale is found by
  // halving the step.
  double low = 0.05;
  double high = 4.0;
  for (int step = 0; step < 30; ++step) {
    const double middle = (low + high) / 2;
    const RgbaImage tree = PaintLitTree(assetsFolder, middle);
    (tree.width <= side && tree.height <= side ? low : high) = middle;
  }
  return low;
}

RgbaImage HandSetTree16(const std::string& assetsFolder) {
  // Y star, S snow, s snow in shade, G needles, g needles in shade, R, B, O
  // lights (red, blue, gold), T trunk; '.' is clear.
  static constexpr const char* Rows[16] = {
      ".......Y........", "......YYY.......", ".......Y........", "......SGg.......",
      ".....SGRgg......", "....SGGGgOg.....", ".....SGGgg......", "....SGBGggg.....",
      "...SGGGOgRgg....", "..SGRGGGggBgg...", "....SGGGggg.....", "...SGOGGgRgg....",
      "..SGGBGGgggOg...", ".SSGGGRGGgBggg..", "......TTT.......", "................",
  };
  const Canvas canvas = PaletteCanvas(assetsFolder);
  const SceneCommand tree = LitTree(assetsFolder);
  const auto entry = [&](const std::string& ramp, double level) {
    const Ramp& r = canvas.RampNamed(ramp);
    return r.first + static_cast<int>(level * (r.count - 1) + 0.5);
  };
  const std::map<char, int> entries = {
      {'Y', entry(tree.Text("starramp"), 1.0)},
      {'S', entry(tree.Text("snow"), 0.9)},
      {'s', entry(tree.Text("snow"), 0.6)},
      {'G', entry(tree.Text("ramp"), 0.9)},
      {'g', entry(tree.Text("ramp"), 0.6)},
      {'R', entry("red", 1.0)},
      {'B', entry("blue", 0.67)},
      {'O', entry("bulb_gold", 1.0)},
      {'T', entry(tree.Text("bark"), 0.45)},
  };
  const ColourTable colours = ShownColours(canvas);
  RgbaImage square{16, 16, {}};
  for (const char* row : Rows) {
    for (int x = 0; x < 16; ++x) {
      const auto found = entries.find(row[x]);
      PutPixel(square, colours, found == entries.end() ? Blank : found->second);
    }
  }
  return square;
}

RgbaImage OnSquare(const RgbaImage& sprite, int size, int factor) {
  RgbaImage square{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
  const int width = sprite.width * factor;
  const int height = sprite.height * factor;
  const int left = (size - width) / 2;
  const int top = (size - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int sx = left + x;
      const int sy = top + y;
      if (sx < 0 || sy < 0 || sx >= size || sy >= size) {
        continue;
      }
      const uint8_t* from = &sprite.rgba[(static_cast<size_t>(y / factor) * sprite.width + x / factor) * 4];
      std::copy(from, from + 4, &square.rgba[(static_cast<size_t>(sy) * size + sx) * 4]);
    }
  }
  return square;
}

}  // namespace velokin
