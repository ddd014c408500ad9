// A log cottage seen from the front left: the gable end in the shadow, the
// long side facing us under a snow-laden roof, warm light in the windows and
// a chimney with a flat cap. The ridge and the sills are level ledges where
// snow collects; the gable edges are steep and shed it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/picture/geometry.h"
#include "tools/picture/layers.h"

namespace velokin {

namespace {

constexpr int LogRows = 4;

struct HouseShape {
  double gableLeft;
  double gableRight;
  double eave;
  double apex;
  double bottom;
  double length;
  double overhang;
  double Middle() const { return (gableLeft + gableRight) / 2; }
  double Slope() const { return (eave - apex) / (gableRight - Middle()); }  // rows per column
  Point LeftEave() const { return {gableLeft - overhang, eave + overhang * Slope()}; }
  Point RightEave() const { return {gableRight + overhang, eave + overhang * Slope()}; }
  Point Apex() const { return {Middle(), apex}; }
};

// Rounded logs: lit along the top, dark in the seam below.
double LogLevel(int y, double top) {
  static constexpr double Profile[LogRows] = {0.85, 0.7, 0.5, 0.18};
  const int row = ((y - static_cast<int>(top)) % LogRows + LogRows) % LogRows;
  return Profile[row];
}

void PaintWalls(Canvas& canvas, const SceneCommand& command, const HouseShape& house) {
  const Ramp& wood = canvas.RampNamed(command.Text("wall"));
  const double sideRight = house.gableRight + house.length;
  // The long side, in moonlight, darker under the eave.
  FillPolygon(canvas,
              {{house.gableRight, house.eave},
               {sideRight, house.eave},
               {sideRight, house.bottom},
               {house.gableRight, house.bottom}},
              [&](int x, int y) {
                const double underEave = std::clamp(1 - (y - house.eave) / 7.0, 0.0, 1.0);
                const double grain = ((x * 7 + (y / LogRows) * 13) % 23 == 0) ? -0.12 : 0;
                return canvas.Shade(wood, 0.2 + 0.55 * LogLevel(y, house.eave) - 0.3 * underEave + grain, x, y);
              });
  // The gable end turns away from the moon.
  FillPolygon(canvas,
              {{house.gableLeft, house.eave},
               {house.gableRight, house.eave},
               {house.gableRight, house.bottom},
               {house.gableLeft, house.bottom}},
              [&](int x, int y) { return canvas.Shade(wood, 0.06 + 0.32 * LogLevel(y, house.eave), x, y); });
  // Upright boards in the gable triangle.
  FillPolygon(canvas, {{house.gableLeft, house.eave}, house.Apex(), {house.gableRight, house.eave}}, [&](int x, int y) {
    const int board = (x - static_cast<int>(house.gableLeft)) % 4;
    return canvas.Shade(wood, board == 3 ? 0.02 : 0.16 + 0.05 * board, x, y);
  });
  // Log ends stick out at the front corner, one per log.
  for (double y = house.eave; y + LogRows <= house.bottom + 1; y += LogRows) {
    const double cx = house.gableRight;
    FillEllipse(canvas, cx, y + 1.7, 2.2, 1.8, [&](int x, int py) {
      return canvas.Shade(wood, (x + 0.5 > cx ? 0.75 : 0.45) - 0.2 * (py + 0.5 > y + 2.5), x, py);
    });
  }
}

// A band of thickness rows hanging below (or, negative, lying above) the line a-b.
std::vector<Point> StripAlong(const Point& a, const Point& b, double thickness) {
  return {a, b, {b.x, b.y + thickness}, {a.x, a.y + thickness}};
}

void PaintRoof(Canvas& canvas, const SceneCommand& command, const HouseShape& house) {
  const Ramp& snow = canvas.RampNamed(command.Text("snow"));
  const Ramp& board = canvas.RampNamed(command.Text("board"));
  const Ramp& ice = canvas.RampNamed(command.Text("ice"));
  const Point apex = house.Apex();
  const Point ridgeEnd = {apex.x + house.length, apex.y};
  const Point eaveStart = house.RightEave();
  const Point eaveEnd = {eaveStart.x + house.length, eaveStart.y};
  const double roofRows = eaveStart.y - apex.y;

  // The fascia under the snow, then the snow itself: a deep, soft blanket
  // brightest along the ridge, bulging over the eave in rounded lumps.
  FillPolygon(canvas, StripAlong({eaveStart.x - 1, eaveStart.y + 1}, {eaveEnd.x + 1, eaveEnd.y + 1}, 3),
              [&](int x, int y) { return canvas.Shade(board, 0.55 - 0.2 * (y - eaveStart.y - 1), x, y); });
  FillPolygon(canvas, {apex, ridgeEnd, eaveEnd, eaveStart}, [&](int x, int y) {
    const double down = (y + 0.5 - apex.y) / roofRows;
    return canvas.Shade(snow, 0.92 - 0.32 * down, x, y);
  });
  // The snow rolls over the eave in a thick lip with a wavy underside.
  for (int x = static_cast<int>(eaveStart.x) - 1; x <= static_cast<int>(eaveEnd.x); ++x) {
    const double lip = 2.3 + 0.6 * std::sin(x * 0.9) + 0.4 * std::sin(x * 0.37);
    for (int row = 0; row < 4; ++row) {
      if (row < lip) {
        const int y = static_cast<int>(eaveStart.y) + row;
        canvas.Put(x, y, canvas.Shade(snow, 0.72 - 0.16 * row, x, y));
      }
    }
  }
  // Icicles of uneven length along the fascia.
  static constexpr int Icicles[] = {3, 1, 4, 2, 0, 5, 1, 3, 2, 4, 0, 2};
  int which = 0;
  for (int x = static_cast<int>(eaveStart.x) + 2; x < eaveEnd.x - 1; x += 3) {
    const int length = Icicles[which++ % 12];
    for (int row = 0; row < length; ++row) {
      canvas.Put(x, static_cast<int>(eaveStart.y) + 4 + row, ice.first + std::max(0, ice.count - 1 - row));
    }
  }

  // Bargeboards under a rim of snow on both gable edges.
  const Point left = house.LeftEave();
  FillPolygon(canvas, StripAlong(left, apex, 3),
              [&](int x, int y) { return canvas.Shade(board, 0.25 + 0.1 * ((x + y) % 2), x, y); });
  FillPolygon(canvas, StripAlong(apex, eaveStart, 3), [&](int x, int y) { return canvas.Shade(board, 0.55, x, y); });
  FillPolygon(canvas, StripAlong(left, apex, -2.5), [&](int x, int y) {
    return canvas.Shade(snow, 0.55 + 0.25 * (y + 0.5 < left.y - (x + 0.5 - left.x) * house.Slope() - 1.2), x, y);
  });
  FillPolygon(canvas, StripAlong({apex.x - 1, apex.y}, ridgeEnd, -2),
              [&](int x, int y) { return canvas.Shade(snow, 0.97, x, y); });
}

void PaintChimney(Canvas& canvas, const SceneCommand& command, const HouseShape& house) {
  const Ramp& stone = canvas.RampNamed(command.Text("stone"));
  const Ramp& snow = canvas.RampNamed(command.Text("snow"));
  const std::vector<double> chimney = command.Numbers("chimney", 3);  // left, top, width
  const int left = static_cast<int>(chimney[0]);
  const int top = static_cast<int>(chimney[1]);
  const int width = static_cast<int>(chimney[2]);
  const int foot = static_cast<int>(house.apex) + 8;
  for (int y = top + 3; y <= foot; ++y) {
    for (int x = left; x < left + width; ++x) {
      const int course = (y - top - 3) / 3;
      const bool mortarRow = (y - top - 3) % 3 == 2;
      const bool mortarJoint = (x - left + (course % 2) * 2) % 4 == 3;
      const double across = (x + 0.5 - left) / width;
      // Each stone one flat colour, lighter towards the moon; mortar dark.
      const int shade =
          mortarRow || mortarJoint ? 0 : 1 + static_cast<int>(across * (stone.count - 2) + (course % 3) * 0.4);
      canvas.Put(x, y, stone.first + std::min(stone.count - 1, shade));
    }
  }
  // The cap stone, one pixel wider each side, with a cushion of snow on it.
  for (int x = left - 1; x <= left + width; ++x) {
    canvas.Put(x, top + 2, canvas.Shade(stone, 0.15 + 0.5 * (x - left + 1) / (width + 1.0), x, top + 2));
    canvas.Put(x, top + 1, canvas.Shade(snow, 0.6 + 0.3 * (x - left + 1) / (width + 1.0), x, top + 1));
    if (x > left - 1 && x < left + width) {
      canvas.Put(x, top, canvas.Shade(snow, 0.85, x, top));
    }
  }
  // The chimney's shadow falls on the roof to its left; snow is banked
  // against its foot.
  for (int y = foot - 8; y <= foot; ++y) {
    for (int x = left - 3; x < left; ++x) {
      if (snow.Holds(canvas.At(x, y))) {
        canvas.Put(x, y, canvas.Shade(snow, 0.5 + 0.08 * (left - x), x, y));
      }
    }
  }
  FillEllipse(canvas, left + width / 2.0, foot + 0.5, width / 2.0 + 2, 2.5, [&](int x, int y) {
    const bool crest = y + 0.5 < foot;
    return canvas.Shade(snow, crest ? 0.98 : 0.8, x, y);
  });
}

// A lit window: dark frame, cross bars, glass glowing brightest low in the
// middle where the lamp stands, red curtains in the top corners and a
// snowy sill that sticks out one pixel each side.
void PaintWindow(Canvas& canvas, const SceneCommand& command, int left, int top, int width, int height) {
  const Ramp& frame = canvas.RampNamed(command.Text("frame"));
  const Ramp& glass = canvas.RampNamed(command.Text("glass"));
  const Ramp& curtain = canvas.RampNamed(command.Text("curtain"));
  const Ramp& snow = canvas.RampNamed(command.Text("snow"));
  const int right = left + width - 1;
  const int bottom = top + height - 1;
  const int barX = left + width / 2;
  const int barY = top + height / 2;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const bool edge = x == left || x == right || y == top || y == bottom;
      if (edge || x == barX || y == barY) {
        canvas.Put(x, y, frame.first + (edge ? 1 : 2));
        continue;
      }
      const double dx = (x + 0.5 - (left + width / 2.0)) / (width / 2.0);
      const double dy = (y + 0.5 - (top + height * 0.7)) / height;
      double level = 1 - 0.6 * std::sqrt(dx * dx + dy * dy * 2.5);
      if (y == top + 1 || x == left + 1) {
        level -= 0.2;  // the frame's shadow on the glass
      }
      canvas.Put(x, y, canvas.Shade(glass, level, x, y));
    }
  }
  const int drape = height / 3;
  for (int row = 0; row < drape; ++row) {
    const int reach = std::max(1, (drape - row) * 2 / 3);
    for (int k = 0; k < reach; ++k) {
      canvas.Put(left + 1 + k, top + 1 + row, curtain.first + 1 + (k == 0 ? 0 : 1));
      canvas.Put(right - 1 - k, top + 1 + row, curtain.first + 1 + (k == 0 ? 0 : 1));
    }
  }
  for (int x = left - 1; x <= right + 1; ++x) {
    canvas.Put(x, bottom + 1, frame.first + 1);
    canvas.Put(x, bottom, canvas.Shade(snow, 0.6 + 0.35 * (x - left + 1) / (width + 2.0), x, bottom));
  }
  canvas.Put(left - 1, top, frame.first);
  canvas.Put(right + 1, top, frame.first);
}

void PaintDoor(Canvas& canvas, const SceneCommand& command) {
  const Ramp& board = canvas.RampNamed(command.Text("board"));
  const Ramp& frame = canvas.RampNamed(command.Text("frame"));
  const Ramp& glass = canvas.RampNamed(command.Text("glass"));
  const Ramp& fir = canvas.RampNamed(command.Text("wreath"));
  const Ramp& bow = canvas.RampNamed(command.Text("curtain"));
  const std::vector<double> door = command.Numbers("door", 4);
  const int left = static_cast<int>(door[0]);
  const int top = static_cast<int>(door[1]);
  const int width = static_cast<int>(door[2]);
  const int height = static_cast<int>(door[3]);
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const bool edge = x == left || x == left + width - 1 || y == top;
      const bool seam = (x - left) % 3 == 0;
      const double level = edge ? 0.05 : seam ? 0.2 : 0.45 + 0.25 * (x - left) / width;
      canvas.Put(x, y, canvas.Shade(board, level, x, y));
    }
  }
  // A small lit pane high in the door.
  for (int y = top + 3; y < top + 6; ++y) {
    for (int x = left + 3; x < left + width - 3; ++x) {
      canvas.Put(x, y, canvas.Shade(glass, 0.7, x, y));
    }
  }
  canvas.Put(left + width - 3, top + height / 2 + 2, frame.first + 2);
  // A wreath with a red bow.
  const double cx = left + width / 2.0;
  const double cy = top + height * 0.42;
  FillEllipse(canvas, cx, cy, 3.5, 3.5, [&](int x, int y) {
    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
    if (d < 1.6) {
      return -1;
    }
    return canvas.Shade(fir, 0.45 + 0.4 * (x + 0.5 - cx) / 3.5 - 0.3 * (y + 0.5 - cy) / 3.5, x, y);
  });
  const int bowX = static_cast<int>(cx);
  const int bowY = static_cast<int>(cy + 2.5);
  canvas.Put(bowX - 1, bowY, bow.Last());
  canvas.Put(bowX, bowY, bow.first + 1);
  canvas.Put(bowX + 1, bowY, bow.Last());
  canvas.Put(bowX - 1, bowY + 1, bow.first + 1);
  canvas.Put(bowX + 1, bowY + 1, bow.first + 1);
}

}  // namespace

void PaintHouse(Canvas& canvas, const SceneCommand& command) {
  const std::vector<double> gable = command.Numbers("gable", 2);
  const HouseShape house{gable[0],
                         gable[1],
                         command.Number("eave"),
                         command.Number("apex"),
                         command.Number("bottom"),
                         command.Number("length"),
                         command.Number("overhang")};
  PaintWalls(canvas, command, house);
  PaintRoof(canvas, command, house);
  PaintChimney(canvas, command, house);
  const std::vector<double> windows = command.Numbers("windows");
  for (size_t i = 0; i + 3 < windows.size(); i += 4) {
    PaintWindow(canvas, command, static_cast<int>(windows[i]), static_cast<int>(windows[i + 1]),
                static_cast<int>(windows[i + 2]), static_cast<int>(windows[i + 3]));
  }
  PaintDoor(canvas, command);
}

}  // namespace velokin
