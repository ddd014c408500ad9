// Melting piled snow column by column, one pixel per visit, from the top down.
#include "snow/melt.h"

namespace velokin {

namespace {
constexpr int32_t ColumnCount = 320;
}  // namespace

void InitMeltOrder(MeltOrder& order, RandomSource& random) {
  // A repeated column is drawn again, so the draws match a replay exactly.
  std::array<bool, ColumnCount> taken{};
  for (uint16_t& entry : order.columns) {
    int32_t column = random.RandomInt(ColumnCount);
    while (taken[column]) {
      column = random.RandomInt(ColumnCount);
    }
    taken[column] = true;
    entry = static_cast<uint16_t>(column);
  }
}

void StepMelt(MeltOrder& order, Screen& screen, const Background& background) {
  for (int visit = 0; visit < MeltColumnsPerStep; ++visit) {
    order.cursor = static_cast<uint16_t>(order.cursor + 1);
    if (order.cursor >= ColumnCount) {
      order.cursor = 0;
    }
    const auto column = static_cast<int16_t>(order.columns[order.cursor]);
    for (int16_t y = MeltTopRow; y <= MeltBottomRow; ++y) {
      if (GetPixel(screen, column, y) >= FirstMeltColour) {
        PutPixel(screen, column, y, BackgroundAt(background, PixelOffset(column, y)));
        break;
      }
    }
  }
}

}  // namespace velokin
