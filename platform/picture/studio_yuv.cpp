/*
 * The costly colour arithmetic is done once per palette entry and packed into the same 32-bit
 * table form as ordinary pixels, so ScaledPicture can expand it unchanged. The split then needs
 * only shifts and sums, working down the picture in pairs of rows, because a repeated pair is
 * copied from plane rows written just before.
 */
#include "platform/picture/studio_yuv.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/dac_state.h"

namespace velokin {

namespace {

// BT.709 luma weights.
constexpr double Kr = 0.2126;
constexpr double Kb = 0.0722;

uint32_t Fixed(double value, double scale) { return static_cast<uint32_t>(std::lround(value * scale)); }

}  // namespace

ColourTable BuildStudioYuvTable(const std::array<uint8_t, 768>& levels) {
  ColourTable table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const double r = DacLevelTo8Bit(levels[i * 3]) / 255.0;
    const double g = DacLevelTo8Bit(levels[i * 3 + 1]) / 255.0;
    const double b = DacLevelTo8Bit(levels[i * 3 + 2]) / 255.0;
    const double y = Kr * r + (1.0 - Kr - Kb) * g + Kb * b;
    // The divisor is twice the largest possible b - y, reached at pure blue, so cb stays within
    // -0.5..0.5; cr does likewise with red. Equal levels give 0 for both.
    const double cb = (b - y) / (2.0 * (1.0 - Kb));
    const double cr = (r - y) / (2.0 * (1.0 - Kr));
    // Y' runs from 16 to 235 and fits its byte. Cb and Cr reach at most 240, or 3840 in
    // sixteenths, which fits 12 bits, so the fields cannot run into each other.
    table[i] = (Fixed(16.0 + 219.0 * y, 1.0) << 24) | (Fixed(128.0 + 224.0 * cb, 16.0) << 12) |
               Fixed(128.0 + 224.0 * cr, 16.0);
  }
  return table;
}

void SplitStudioYuv420(const uint32_t* packed, int pitchBytes, const ScaledPicture& scaled, const YuvPlanes& planes) {
  const int width = scaled.Width();
  const int height = scaled.Height();
  const auto* bytes = reinterpret_cast<const uint8_t*>(packed);
  for (int y = 0; y < height; y += 2) {
    // Both rows must match their counterparts two rows up, as the colour samples mix the pair. At
    // six output rows per picture row, rows 2 to 5 are copied; at three, rows 2 and 3 show
    // different picture rows and are computed.
    if (y > 0 && scaled.SourceRow(y) == scaled.SourceRow(y - 2) && scaled.SourceRow(y + 1) == scaled.SourceRow(y - 1)) {
      uint8_t* luma = planes.y + static_cast<std::ptrdiff_t>(y) * planes.yPitch;
      std::memcpy(luma, luma - 2 * planes.yPitch, static_cast<size_t>(width));
      std::memcpy(luma + planes.yPitch, luma - planes.yPitch, static_cast<size_t>(width));
      uint8_t* cb = planes.cb + static_cast<std::ptrdiff_t>(y / 2) * planes.cbPitch;
      uint8_t* cr = planes.cr + static_cast<std::ptrdiff_t>(y / 2) * planes.crPitch;
      std::memcpy(cb, cb - planes.cbPitch, static_cast<size_t>(width / 2));
      std::memcpy(cr, cr - planes.crPitch, static_cast<size_t>(width / 2));
      continue;
    }
    const auto* top = reinterpret_cast<const uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * pitchBytes);
    const auto* bottom = reinterpret_cast<const uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y + 1) * pitchBytes);
    uint8_t* lumaTop = planes.y + static_cast<std::ptrdiff_t>(y) * planes.yPitch;
    uint8_t* lumaBottom = lumaTop + planes.yPitch;
    uint8_t* cb = planes.cb + static_cast<std::ptrdiff_t>(y / 2) * planes.cbPitch;
    uint8_t* cr = planes.cr + static_cast<std::ptrdiff_t>(y / 2) * planes.crPitch;
    for (int x = 0; x < width; x += 2) {
      const uint32_t a = top[x], b = top[x + 1], c = bottom[x], d = bottom[x + 1];
      lumaTop[x] = static_cast<uint8_t>(a >> 24);
      lumaTop[x + 1] = static_cast<uint8_t>(b >> 24);
      lumaBottom[x] = static_cast<uint8_t>(c >> 24);
      lumaBottom[x + 1] = static_cast<uint8_t>(d >> 24);
      // Four samples of 16ths: divide by 64 with rounding.
      const uint32_t cbSum = ((a >> 12) & 0xFFF) + ((b >> 12) & 0xFFF) + ((c >> 12) & 0xFFF) + ((d >> 12) & 0xFFF);
      const uint32_t crSum = (a & 0xFFF) + (b & 0xFFF) + (c & 0xFFF) + (d & 0xFFF);
      // Adding 32, half of 64, rounds to nearest: four neutral samples of 2048 sum to 8192, and
      // 8224 >> 6 gives 128.
      cb[x / 2] = static_cast<uint8_t>((cbSum + 32) >> 6);
      cr[x / 2] = static_cast<uint8_t>((crSum + 32) >> 6);
    }
  }
}

}  // namespace velokin
