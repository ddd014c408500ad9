/*
 * Decodes a tune, strips the chosen channels cell by cell and encodes what is left.
 */
#include "channel_mute.h"

#include <algorithm>

#include "rad_reader.h"
#include "rad_writer.h"

namespace velokin {
namespace {

bool KeepsTiming(const RadCell& cell) {
  return cell.effect == RadEffectSetSpeed || cell.effect == RadEffectPatternBreak;
}

}  // namespace

std::vector<uint8_t> MuteChannels(const std::vector<uint8_t>& tune, const std::vector<int>& channels) {
  RadTune rad = ReadRadTune(tune);
  for (std::optional<RadPattern>& pattern : rad.patterns) {
    if (!pattern) continue;
    std::vector<RadLine> kept;
    for (RadLine& line : pattern->lines) {
      std::vector<RadCell> cells;
      for (RadCell cell : line.cells) {
        const bool muted = std::find(channels.begin(), channels.end(), cell.channel) != channels.end();
        if (muted && !KeepsTiming(cell)) continue;
        // The note, octave and instrument become 0, which leaves only the effect that sets the
        // timing.
        if (muted) cell = RadCell{cell.channel, 0, 0, 0, cell.effect, cell.parameter, cell.place};
        cells.push_back(cell);
      }
      line.cells = cells;
      // The writer refuses lines without cells and patterns without lines, so both are dropped; an
      // absent pattern still lasts its 64 lines.
      if (!line.cells.empty()) kept.push_back(line);
    }
    pattern->lines = kept;
    if (kept.empty()) pattern.reset();
  }
  return WriteRadTune(rad);
}

}  // namespace velokin
