// A snowman in a top hat and scarf. His coal eyes sit on exact pixels, since
// the intro makes them glint now and then.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/picture/geometry.h"
#include "tools/picture/layers.h"
#include "tools/picture/shading.h"

namespace velokin {

namespace {

// Centre and radius in canvas pixels; lists of balls run from the head down.
struct Ball {
  double x;
  double y;
  double radius;
};

// The countdown tests i before decrementing it, so the unsigned index ends cleanly after ball 0
// and an empty list paints nothing.
void PaintBalls(Canvas& canvas, const Ramp& snow, const std::vector<Ball>& balls) {
  // Bottom ball first; each ball above casts a soft shadow on the one below.
  for (size_t i = balls.size(); i-- > 0;) {
    const Ball& ball = balls[i];
    const Ball* above = i > 0 ? &balls[i - 1] : nullptr;
    FillEllipse(canvas, ball.x, ball.y, ball.radius, ball.radius, [&](int x, int y) {
      // Pixel centres are scaled to -1..1 across the ball, the range SphereLight expects.
      const double nx = (x + 0.5 - ball.x) / ball.radius;
      const double ny = (y + 0.5 - ball.y) / ball.radius;
      double level = 0.12 + 0.88 * SphereLight(nx, ny);
      if (above != nullptr) {
        // The gap is measured from the upper ball's edge: the shadow takes the full 0.3 at or
        // inside that edge, 0.15 at 1.75 pixels and nothing from 3.5 pixels on.
        const double gap = std::hypot(x + 0.5 - above->x, y + 0.5 - above->y) - above->radius;
        level -= 0.3 * std::clamp(1 - gap / 3.5, 0.0, 1.0);
      }
      // Snow scattered round the rim keeps the shadow side from going flat.
      const double rim = nx * nx + ny * ny;
      // The light comes from the right, so nx < 0 picks the shadow side; 0.8 is a squared
      // distance, which limits the lift to roughly the outer tenth of the radius.
      if (rim > 0.8 && nx < 0) {
        level += 0.08;
      }
      return canvas.Shade(snow, level, x, y);
    });
  }
}

// The brim fills row brimY and the one below; the crown stands on top of it, ending at the row
// just above brimY.
void PaintHat(Canvas& canvas, const SceneCommand& command, double centreX, double brimY) {
  const Ramp& hat = canvas.RampNamed(command.Text("hat"));
  const Ramp& band = canvas.RampNamed(command.Text("scarf"));
  const Ramp& snow = canvas.RampNamed(command.Text("ramp"));
  const std::vector<double> size = command.Numbers("hatsize", 3);  // brim width, crown width, crown height
  // Rounding the left edge and then counting columns keeps the width exact: centre 100 and width
  // 15 give 92.5, rounded to 93, so columns 93 to 107.
  const int brimLeft = static_cast<int>(std::lround(centreX - size[0] / 2));
  const int crownLeft = static_cast<int>(std::lround(centreX - size[1] / 2));
  const int brim = static_cast<int>(brimY);
  const int crownTop = brim - static_cast<int>(size[2]);
  for (int x = brimLeft; x < brimLeft + static_cast<int>(size[0]); ++x) {
    const double across = (x + 0.5 - brimLeft) / size[0];
    canvas.Put(x, brim, canvas.Shade(hat, 0.25 + 0.6 * across, x, brim));
    canvas.Put(x, brim + 1, canvas.Shade(hat, 0.05 + 0.3 * across, x, brim + 1));
  }
  for (int x = crownLeft; x < crownLeft + static_cast<int>(size[1]); ++x) {
    const double across = (x + 0.5 - crownLeft) / size[1];
    for (int y = crownTop; y < brim; ++y) {
      // Two rows of snow lie on the crown, the second 0.25 darker. They are tested before the
      // band, so on a crown under four rows high the snow takes rows from the band.
      if (y < crownTop + 2) {
        canvas.Put(x, y, canvas.Shade(snow, 0.55 + 0.4 * across - 0.25 * (y - crownTop), x, y));
      } else if (y >= brim - 2) {
        canvas.Put(x, y, canvas.Shade(band, 0.2 + 0.7 * across, x, y));
      } else {
        // Felt takes the light in broad bands, not in a dither.
        canvas.Put(x, y, hat.first + std::min(hat.count - 1, static_cast<int>(across * across * hat.count)));
      }
    }
  }
}

void PaintScarf(Canvas& canvas, const SceneCommand& command, const Ball& head) {
  const Ramp& scarf = canvas.RampNamed(command.Text("scarf"));
  // The neck line sits one pixel above the head's lowest point, so the scarf overlaps the head and
  // leaves no gap.
  const double neckY = head.y + head.radius - 1;
  FillEllipse(canvas, head.x, neckY, head.radius + 1, 2.2, [&](int x, int y) {
    const double across = (x + 0.5 - (head.x - head.radius - 1)) / (2 * head.radius + 2);
    const double knit = ((x + y) % 3 == 0) ? 0.12 : 0;
    // The comparison counts as 0 or 1, so the half of the scarf below the neck line is 0.25
    // darker. The knit term lightens every third diagonal.
    return canvas.Shade(scarf, 0.15 + 0.7 * across + knit - 0.25 * (y + 0.5 > neckY), x, y);
  });
  // The loose end hangs down the shadow side, fringed at the bottom.
  const int endX = static_cast<int>(std::lround(head.x - head.radius + 1));
  const int endTop = static_cast<int>(std::lround(neckY + 1));
  for (int row = 0; row < 8; ++row) {
    // From row 5 on the end shifts one pixel left, and the last row leaves out its middle column
    // to form the fringe.
    const int sway = row > 4 ? -1 : 0;
    for (int column = 0; column < 3; ++column) {
      const bool fringe = row == 7 && column == 1;
      if (!fringe) {
        canvas.Put(endX + column + sway, endTop + row,
                   canvas.Shade(scarf, 0.2 + 0.25 * column + (row % 3 == 0 ? 0.12 : 0), endX + column, endTop + row));
      }
    }
  }
}

// Each group of four numbers is one straight segment, x0, y0, x1, y1; an incomplete group at the
// end is ignored.
void PaintArm(Canvas& canvas, const Ramp& bark, const std::vector<double>& line) {
  for (size_t i = 0; i + 3 < line.size(); i += 4) {
    const double x0 = line[i];
    const double y0 = line[i + 1];
    const double x1 = line[i + 2];
    const double y1 = line[i + 3];
    // Stepping along the longer axis leaves no holes: (0,0) to (6,3) takes 6 steps and sets one
    // pixel in each of 7 columns. A segment shorter than one pixel has 0 steps and sets a single
    // pixel, with t fixed at 0 to avoid dividing by zero.
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)));
    for (int s = 0; s <= steps; ++s) {
      const double t = steps == 0 ? 0 : static_cast<double>(s) / steps;
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
      const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      // The bark ramp needs at least three entries, as offsets 1 and 2 are used without a clamp.
      canvas.Put(x, y, bark.first + (s % 3 == 0 ? 1 : 2));
    }
  }
}

}  // namespace

// Paint order decides what covers what: arms go first so the balls hide any part that reaches into
// the body, then scarf and hat go over the head, and the face comes last.
void PaintSnowman(Canvas& canvas, const SceneCommand& command) {
  const Ramp& snow = canvas.RampNamed(command.Text("ramp"));
  const Ramp& coal = canvas.RampNamed(command.Text("coal"));
  const Ramp& carrot = canvas.RampNamed(command.Text("carrot"));
  const Ramp& bark = canvas.RampNamed(command.Text("bark"));
  const std::vector<double> numbers = command.Numbers("balls");
  std::vector<Ball> balls;
  for (size_t i = 0; i + 2 < numbers.size(); i += 3) {
    balls.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
  }
  PaintArm(canvas, bark, command.Numbers("arms"));
  PaintBalls(canvas, snow, balls);
  // The first triple in "balls" is the head, which places scarf and hat; front() needs at least
  // one complete triple.
  const Ball& head = balls.front();
  PaintScarf(canvas, command, head);
  PaintHat(canvas, command, head.x, command.Number("brim"));

  const std::vector<double> nose = command.Numbers("nose", 2);
  // Values are offsets into the carrot ramp and -1 leaves the pixel alone. They are capped at the
  // last entry, so a three-entry ramp paints 3 as 2.
  static constexpr int Carrot[2][5] = {{3, 3, 2, 2, 1}, {1, 1, 0, -1, -1}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 5; ++column) {
      if (Carrot[row][column] >= 0) {
        canvas.Put(static_cast<int>(nose[0]) + column, static_cast<int>(nose[1]) + row,
                   carrot.first + std::min(carrot.count - 1, Carrot[row][column]));
      }
    }
  }
  const std::vector<double> dots = command.Numbers("coaldots");
  for (size_t i = 0; i + 1 < dots.size(); i += 2) {
    canvas.Put(static_cast<int>(dots[i]), static_cast<int>(dots[i + 1]), coal.first + 1);
  }
  // The eyes: the darkest coal, one pixel each.
  const std::vector<double> eyes = command.Numbers("eyes", 3);
  // The three numbers are left x, right x and a shared y. Nothing is painted after the eyes here,
  // so the snowman's other parts can't cover them.
  canvas.Put(static_cast<int>(eyes[0]), static_cast<int>(eyes[2]), coal.first);
  canvas.Put(static_cast<int>(eyes[1]), static_cast<int>(eyes[2]), coal.first);
}

}  // namespace velokin
