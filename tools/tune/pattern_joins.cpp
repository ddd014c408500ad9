/*
 * Edits patterns already laid out so that a note held over a pattern's end is released before the
 * next strike. For each neighbouring pair in the order it finds the last sound of one pattern and
 * the first of the next per channel, then sets a key off between them. The edits are made in
 * place, so a pattern played several times carries them in all its plays.
 */
#include "pattern_joins.h"

#include <algorithm>

namespace velokin {
namespace {

// The gap of the voice that plays each channel in a pattern, 0 where none.
std::array<int, RadChannelCount> ChannelGaps(const Score& score, const ScorePattern& pattern) {
  std::array<int, RadChannelCount> gaps{};
  for (const ScorePart& part : pattern.parts) {
    for (const ScoreVoice& voice : score.voices) {
      if (voice.name != part.voice) continue;
      for (int channel : voice.channels) gaps[channel] = voice.gapLines;
    }
  }
  return gaps;
}

bool IsNote(const ScoreEvent& event) {
  return event.kind == ScoreEvent::Kind::Attack || event.kind == ScoreEvent::Kind::Slur;
}

// The last event that starts or stops a sound, or null.
const ScoreEvent* LastSound(const std::vector<ScoreEvent>& events) {
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->kind != ScoreEvent::Kind::EffectOnly) return &*it;
  }
  return nullptr;
}

const ScoreEvent* FirstSound(const std::vector<ScoreEvent>& events) {
  for (const ScoreEvent& event : events) {
    if (event.kind != ScoreEvent::Kind::EffectOnly) return &event;
  }
  return nullptr;
}

// Puts a key off on the line, keeping an effect that already stands there.
void KeyOffAt(std::vector<ScoreEvent>& events, int line, const SourcePlace& place) {
  const auto at = std::find_if(events.begin(), events.end(), [line](const ScoreEvent& e) { return e.line >= line; });
  if (at != events.end() && at->line == line) {
    at->kind = ScoreEvent::Kind::KeyOff;
    return;
  }
  ScoreEvent keyOff;
  keyOff.kind = ScoreEvent::Kind::KeyOff;
  keyOff.line = line;
  // The place may belong to an event in this same vector, so it is copied before the insert moves
  // the elements.
  keyOff.place = place;
  events.insert(at, keyOff);
}

}  // namespace

void LeaveGapsBetweenPatterns(const Score& score, CompiledScore& compiled) {
  const size_t count = compiled.order.size();
  for (size_t i = 0; i < count; ++i) {
    const int from = compiled.order[i];
    const int to = compiled.order[i + 1 < count ? i + 1 : static_cast<size_t>(compiled.loopEntry)];
    const std::array<int, RadChannelCount> gaps = ChannelGaps(score, score.patterns[to]);
    CompiledPattern& before = compiled.patterns[from];
    CompiledPattern& after = compiled.patterns[to];
    for (int channel = 0; channel < RadChannelCount; ++channel) {
      const ScoreEvent* strike = FirstSound(after.channels[channel]);
      const ScoreEvent* sounding = LastSound(before.channels[channel]);
      // A pattern met again may already start with a key off or end with one; neither passes this
      // test, so no second one is added.
      if (gaps[channel] == 0 || strike == nullptr || strike->kind != ScoreEvent::Kind::Attack || sounding == nullptr ||
          !IsNote(*sounding)) {
        continue;
      }
      const int line = strike->line - gaps[channel];
      if (line >= 0) {
        KeyOffAt(after.channels[channel], line, strike->place);
      } else if (before.lengthLines + line > sounding->line) {
        KeyOffAt(before.channels[channel], before.lengthLines + line, sounding->place);
      }
    }
  }
}

}  // namespace velokin
