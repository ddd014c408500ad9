/*
 * Lays a parsed score out as timed events per channel and encodes them as a tune. Instruments are
 * numbered first, because each voice looks its numbers up while its tokens are walked. Every
 * pattern is laid voice by voice, then given its speed change and pattern break on channels with
 * room. Once the order is known, gaps are left across pattern joins, and only then do the events
 * become cells. Score errors are thrown at the place they come from; most range checks on the
 * finished tune are left to the writer.
 */
#include "score_compiler.h"

#include <algorithm>
#include <map>

#include "pattern_joins.h"
#include "rad_writer.h"

namespace velokin {
namespace {

// Bounds the recursion, so a phrase that uses itself ends in an error.
constexpr int MaxPhraseDepth = 8;

[[noreturn]] void Fail(const SourcePlace& place, const std::string& what) { throw TuneError(place, what); }

// MIDI pitch 60 gives index 0 and octave 60 / 12 - 1 = 4, so C4.
std::string PitchName(int pitch) {
  static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return names[pitch % 12] + std::to_string(pitch / 12 - 1);
}

// Packs the settings in the order RadInstrument lists. The values are shifted without masking, so
// they must already lie in the ranges given for ScoreOperator: a decay of 16 would spill into the
// attack bits.
std::array<uint8_t, 11> InstrumentRegisters(const ScoreInstrument& instrument) {
  if (!instrument.modulator || !instrument.carrier) {
    Fail(instrument.place, "instrument '" + instrument.name + "' needs a modulator and a carrier");
  }
  const ScoreOperator& c = *instrument.carrier;
  const ScoreOperator& m = *instrument.modulator;
  auto characteristic = [](const ScoreOperator& op) {
    return static_cast<uint8_t>((op.tremolo << 7) | (op.vibrato << 6) | (op.hold << 5) | (op.keyScaleRate << 4) |
                                op.multiplier);
  };
  // Key scale level 1 with level 10 gives 4Ah.
  auto level = [](const ScoreOperator& op) { return static_cast<uint8_t>((op.keyScaleLevel << 6) | op.level); };
  auto rates = [](int high, int low) { return static_cast<uint8_t>((high << 4) | low); };
  return {characteristic(c),
          characteristic(m),
          level(c),
          level(m),
          rates(c.attack, c.decay),
          rates(m.attack, m.decay),
          rates(c.sustain, c.release),
          rates(m.sustain, m.release),
          static_cast<uint8_t>((instrument.feedback << 1) | (instrument.additive ? 1 : 0)),
          static_cast<uint8_t>(c.wave),
          static_cast<uint8_t>(m.wave)};
}

// Walks one voice's tokens through one pattern and leaves its events on the
// voice's channels.
class VoiceLayout {
 public:
  // One object serves one part of one pattern, so length, volume, instrument and bar position
  // start afresh each time. The references must outlive it.
  VoiceLayout(const Score& score, const std::map<std::string, int>& instruments, const ScoreVoice& voice,
              const ScorePattern& pattern, CompiledPattern& out)
      : score_(score), instruments_(instruments), voice_(voice), pattern_(pattern), out_(out) {
    instrument_ = InstrumentNumber(voice.instrument, voice.place);
    volume_ = voice.volume;
    // What the channel does when the pattern begins depends on where play
    // came from, so a rest always writes its key off there.
    sounding_.assign(voice.channels.size(), true);
    // Nor is the pitch known, so a legato voice strikes its first note.
    pitches_.assign(voice.channels.size(), 0);
  }

  void Lay(const ScorePart& part) {
    Walk(part.tokens, 0);
    // Running over the end is refused in Sound, so what is caught here is a voice that stops
    // short.
    if (line_ != pattern_.lengthLines) {
      Fail(part.place, "voice '" + voice_.name + "' fills " + std::to_string(line_) + " of the pattern's " +
                           std::to_string(pattern_.lengthLines) + " lines");
    }
  }

 private:
  int InstrumentNumber(const std::string& name, const SourcePlace& place) const {
    const auto found = instruments_.find(name);
    if (found == instruments_.end()) {
      Fail(place, "there is no instrument '" + name + "'");
    }
    return found->second;
  }

  void Walk(const std::vector<ScoreToken>& tokens, int depth) {
    for (const ScoreToken& token : tokens) {
      Step(token, depth);
    }
  }

  void Step(const ScoreToken& token, int depth) {
    switch (token.kind) {
      // Volume and instrument are not restored when a phrase ends, so a change made inside one
      // holds for the tokens after it.
      case ScoreToken::Kind::Volume: volume_ = token.volume; return;
      case ScoreToken::Kind::Instrument: instrument_ = InstrumentNumber(token.name, token.place); return;
      case ScoreToken::Kind::Phrase: {
        const auto found = score_.phrases.find(token.name);
        if (found == score_.phrases.end()) {
          Fail(token.place, "there is no phrase '" + token.name + "'");
        }
        // Tokens written in the pattern itself are at depth 0, so eight phrases may nest and a
        // ninth is refused.
        if (depth >= MaxPhraseDepth) {
          Fail(token.place, "phrases nest deeper than " + std::to_string(MaxPhraseDepth) + "; does '" + token.name +
                                "' use itself?");
        }
        for (int i = 0; i < token.repeat; ++i) {
          Walk(found->second, depth + 1);
        }
        return;
      }
      case ScoreToken::Kind::Bar:
        // A line of the score may end and the next begin with a bar line.
        if (line_ == lastBar_) {
          return;
        }
        // The first bar line has nothing before it to be measured against, so an upbeat may have
        // any length. With 16 lines to the bar, bar lines at 4 and 20 pass.
        if (lastBar_ >= 0 && line_ - lastBar_ != pattern_.barLines) {
          Fail(token.place, "this bar of voice '" + voice_.name + "' has " + std::to_string(line_ - lastBar_) +
                                " lines, not " + std::to_string(pattern_.barLines));
        }
        lastBar_ = line_;
        return;
      case ScoreToken::Kind::Note:
      case ScoreToken::Kind::Rest:
      case ScoreToken::Kind::Hold: Sound(token); return;
    }
  }

  // Turns a note, rest or hold into at most one event per channel of the voice, plus a key off
  // where a gap is due, then moves on by its length.
  void Sound(const ScoreToken& token) {
    if (token.durationLines != 0) {
      duration_ = token.durationLines;
    }
    // The length starts at 0 in each pattern, so none is carried over from the pattern before; a
    // leading rest or hold needs one too.
    if (duration_ == 0) {
      Fail(token.place, "the first note of a voice needs a length, as in C4:4");
    }
    if (line_ + duration_ > pattern_.lengthLines) {
      Fail(token.place,
           "voice '" + voice_.name + "' runs past the pattern's " + std::to_string(pattern_.lengthLines) + " lines");
    }
    if (token.pitches.size() > voice_.channels.size()) {
      Fail(token.place, "a stack of " + std::to_string(token.pitches.size()) + " notes, but voice '" + voice_.name +
                            "' has " + std::to_string(voice_.channels.size()) + " channels");
    }
    const bool note = token.kind == ScoreToken::Kind::Note;
    const size_t count = voice_.channels.size();
    // The index says which pitch of the stack falls to channel i. For a rotating voice with 3
    // channels and next_ at 2, channels 0, 1 and 2 get indexes 1, 2 and 0, so a single note lands
    // on channel 2.
    for (size_t i = 0; i < count; ++i) {
      // A rotating voice's notes start at its next channel in turn.
      const size_t index = voice_.rotate ? (i + count - next_) % count : i;
      ScoreEvent event;
      event.line = line_;
      event.place = token.place;
      event.effect = token.effect;
      if (note && index < token.pitches.size()) {
        event.pitch = token.pitches[index];
        if (event.pitch < RadLowestPitch || event.pitch > RadHighestPitch) {
          Fail(token.place, PitchName(event.pitch) + " is outside the range C#0..C8");
        }
        // Legato needs a known pitch that differs from the new one; a repeated pitch is struck
        // again, since sliding to the same pitch would not be heard as a new note.
        const bool slur =
            token.slur || (voice_.legato && sounding_[i] && pitches_[i] != 0 && pitches_[i] != event.pitch);
        event.kind = slur ? ScoreEvent::Kind::Slur : ScoreEvent::Kind::Attack;
        // The key off for the gap is added here, before the attack itself is appended below. The
        // other way round the channel's events would no longer ascend by line.
        if (!slur) {
          Attack(event, token);
          LeaveGap(voice_.channels[i]);
        }
        sounding_[i] = true;
        pitches_[i] = event.pitch;
      } else if (note && voice_.rotate) {
        continue;  // the other strings ring on
      } else if (token.kind != ScoreToken::Kind::Hold && sounding_[i]) {
        // Reached by a rest, and by a note with fewer pitches than the voice has channels: one
        // pitch after a stack of three releases the other two. Marking the channel silent keeps a
        // second rest from writing another key off.
        event.kind = ScoreEvent::Kind::KeyOff;
        sounding_[i] = false;
        pitches_[i] = 0;
      } else if (token.effect) {
        // The token's effect is still written where there is nothing to strike or release, as on a
        // hold.
        event.kind = ScoreEvent::Kind::EffectOnly;
      } else {
        continue;
      }
      out_.channels[voice_.channels[i]].push_back(event);
    }
    // Moves past all the channels just used, wrapping round: from 2, one note on 3 channels leads
    // back to 0.
    if (note && voice_.rotate) {
      next_ = (next_ + token.pitches.size()) % count;
    }
    line_ += duration_;
  }

  // Keys the channel off a few lines before an attack that follows a note
  // directly. A new attack restarts the tone's phase, which clicks when the
  // old tone is still loud; released first, it has faded. Notes from an
  // earlier pattern are left to LeaveGapsBetweenPatterns.
  void LeaveGap(int channel) {
    std::vector<ScoreEvent>& events = out_.channels[channel];
    if (voice_.gapLines == 0 || events.empty()) {
      return;
    }
    const ScoreEvent& previous = events.back();
    const bool note = previous.kind == ScoreEvent::Kind::Attack || previous.kind == ScoreEvent::Kind::Slur;
    if (!note || line_ - previous.line <= voice_.gapLines) {
      return;
    }
    ScoreEvent keyOff;
    keyOff.kind = ScoreEvent::Kind::KeyOff;
    keyOff.line = line_ - voice_.gapLines;
    keyOff.place = previous.place;
    events.push_back(keyOff);
  }

  // Every attack loads the instrument, which sets the channel back to full
  // volume, so a softer voice says its volume again on each note.
  void Attack(ScoreEvent& event, const ScoreToken& token) const {
    event.instrument = instrument_;
    if (volume_ == ScoreFullVolume) {
      return;
    }
    // The volume needs the effect slot of the cell, so a softer note cannot also use it for
    // something else.
    if (token.effect) {
      Fail(token.place, "a note at volume " + std::to_string(volume_) +
                            " cannot carry an effect too; a line holds one effect per channel");
    }
    event.effect = ScoreEffect{RadEffectSetVolume, volume_};
  }

  const Score& score_;
  const std::map<std::string, int>& instruments_;
  const ScoreVoice& voice_;
  const ScorePattern& pattern_;
  // Shared by all voices of the pattern; LayPattern makes sure that no two of them write to the
  // same channel.
  CompiledPattern& out_;
  int instrument_ = 0;
  int volume_ = ScoreFullVolume;
  int duration_ = 0;
  // The line the next token starts on, from 0 up to the pattern's length.
  int line_ = 0;
  // Line of the latest bar line, -1 before the first.
  int lastBar_ = -1;
  // Indexed by position in the voice's channel list, not by channel number.
  std::vector<bool> sounding_;
  std::vector<int> pitches_;  // what each channel sounds; 0 when released or not known
  size_t next_ = 0;           // a rotating voice's channel for its next note
};

// Puts a pattern-wide effect on the given line of a channel that has no
// effect there, preferring a channel that has nothing at all on that line.
void PlacePatternEffect(CompiledPattern& pattern, int line, ScoreEffect effect, const SourcePlace& place) {
  // Remembers the first usable event in case no channel is free. Nothing is inserted before the
  // function returns, so the pointer stays valid.
  ScoreEvent* shared = nullptr;
  for (int channel = RadChannelCount - 1; channel >= 0; --channel) {
    std::vector<ScoreEvent>& events = pattern.channels[channel];
    const auto at = std::find_if(events.begin(), events.end(), [line](const ScoreEvent& e) { return e.line == line; });
    if (at == events.end()) {
      ScoreEvent event;
      event.kind = ScoreEvent::Kind::EffectOnly;
      event.line = line;
      event.effect = effect;
      event.place = place;
      const auto after =
          std::find_if(events.begin(), events.end(), [line](const ScoreEvent& e) { return e.line > line; });
      // Inserting ahead of the first later event keeps the channel's lines ascending, which the
      // search in KeyOffAt depends on.
      events.insert(after, event);
      return;
    }
    if (!at->effect && shared == nullptr) {
      shared = &*at;
    }
  }
  if (shared == nullptr) {
    Fail(place, "line " + std::to_string(line) + " has an effect on every channel; no room for the pattern's own");
  }
  shared->effect = effect;
}

CompiledPattern LayPattern(const Score& score, const std::map<std::string, int>& instruments,
                           const ScorePattern& pattern) {
  CompiledPattern out;
  out.name = pattern.name;
  out.lengthLines = pattern.lengthLines;
  out.speed = pattern.speed;
  // Records which part holds each channel, so two voices sharing a channel, or one voice listed
  // twice, are refused.
  std::array<const ScorePart*, RadChannelCount> owners{};
  for (const ScorePart& part : pattern.parts) {
    const auto voice = std::find_if(score.voices.begin(), score.voices.end(),
                                    [&](const ScoreVoice& v) { return v.name == part.voice; });
    if (voice == score.voices.end()) {
      Fail(part.place, "there is no voice '" + part.voice + "'");
    }
    for (int channel : voice->channels) {
      if (owners[channel] != nullptr) {
        Fail(part.place, "channel " + std::to_string(channel) + " already belongs to voice '" + owners[channel]->voice +
                             "' in this pattern");
      }
      owners[channel] = &part;
    }
    VoiceLayout(score, instruments, *voice, pattern, out).Lay(part);
  }
  // The pattern's own effects wait until all voices are laid, as only then is it known which
  // channels have room.
  if (pattern.speed != 0) {
    PlacePatternEffect(out, 0, {RadEffectSetSpeed, pattern.speed}, pattern.place);
  }
  if (pattern.lengthLines < RadLinesPerPattern) {
    PlacePatternEffect(out, pattern.lengthLines - 1, {RadEffectPatternBreak, 0}, pattern.place);
  }
  return out;
}

RadCell EventCell(int channel, const ScoreEvent& event) {
  RadCell cell;
  cell.channel = static_cast<uint8_t>(channel);
  cell.place = event.place;
  if (event.effect) {
    cell.effect = static_cast<uint8_t>(event.effect->code);
    cell.parameter = static_cast<uint8_t>(event.effect->parameter);
  }
  switch (event.kind) {
    case ScoreEvent::Kind::Attack:
    case ScoreEvent::Kind::Slur: {
      // The file counts notes from C sharp (1) up to C (12), so a C belongs
      // to the octave below the one its name says.
      const int semitone = event.pitch % 12;
      // C4, pitch 60, becomes note 12 in octave 3, and A4, pitch 69, note 9 in octave 4. The ends
      // of the range, C#0 and C8, come out as octaves 0 and 7.
      const int octave = event.pitch / 12 - 1;
      cell.note = static_cast<uint8_t>(semitone == 0 ? 12 : semitone);
      cell.octave = static_cast<uint8_t>(semitone == 0 ? octave - 1 : octave);
      cell.instrument = static_cast<uint8_t>(event.instrument);
      break;
    }
    case ScoreEvent::Kind::KeyOff: cell.note = RadNoteKeyOff; break;
    case ScoreEvent::Kind::EffectOnly: break;
  }
  return cell;
}

std::optional<RadPattern> EncodePattern(const CompiledPattern& compiled, const SourcePlace& place) {
  RadPattern pattern;
  pattern.place = place;
  // Going line by line and then channel by channel yields the ascending order the writer insists
  // on, whatever order the voices were laid in.
  for (int line = 0; line < RadLinesPerPattern; ++line) {
    RadLine radLine;
    radLine.line = static_cast<uint8_t>(line);
    for (int channel = 0; channel < RadChannelCount; ++channel) {
      for (const ScoreEvent& event : compiled.channels[channel]) {
        if (event.line == line) {
          radLine.cells.push_back(EventCell(channel, event));
        }
      }
    }
    // Lines without events are skipped because the writer refuses a line with no cells.
    if (!radLine.cells.empty()) {
      pattern.lines.push_back(radLine);
    }
  }
  // A pattern with nothing to store becomes an absent slot, which plays as 64 empty lines.
  if (pattern.lines.empty()) {
    return std::nullopt;
  }
  return pattern;
}

}  // namespace

CompiledScore CompileScore(const Score& score) {
  CompiledScore compiled;
  RadTune& tune = compiled.tune;
  tune.description = score.title;
  tune.slowTimer = score.slowTimer;
  tune.initialSpeed = static_cast<uint8_t>(score.speed);
  tune.orderPlace = score.orderPlace;

  std::map<std::string, int> instruments;
  // Numbers follow the order of the score and start at 1, as 0 ends the list in the file.
  for (const ScoreInstrument& instrument : score.instruments) {
    RadInstrument rad;
    // Numbers past 31 are refused by the writer, which names the instrument.
    rad.number = static_cast<uint8_t>(std::min<size_t>(tune.instruments.size() + 1, 255));
    rad.registers = InstrumentRegisters(instrument);
    rad.place = instrument.place;
    instruments[instrument.name] = rad.number;
    tune.instruments.push_back(rad);
  }

  std::map<std::string, int> patternNumbers;
  for (const ScorePattern& pattern : score.patterns) {
    // The number is the pattern's index in both the score and the compiled list; the gap pass and
    // the encoding loop below rely on the two matching.
    const int number = static_cast<int>(compiled.patterns.size());
    if (number >= RadPatternCount) {
      Fail(pattern.place, "pattern '" + pattern.name + "' is number " + std::to_string(number + 1) +
                              "; the format holds " + std::to_string(RadPatternCount));
    }
    patternNumbers[pattern.name] = number;
    compiled.patterns.push_back(LayPattern(score, instruments, pattern));
  }

  // Tested after the patterns are laid, so a mistake inside a pattern is reported before a missing
  // order.
  if (score.order.empty()) {
    const SourcePlace end{score.fileName, score.lastLine};
    if (score.patterns.empty()) {
      Fail(end, "the score is empty: it has no pattern and no order");
    }
    Fail(end, "the score ends without an order line");
  }
  for (const ScoreOrderEntry& entry : score.order) {
    const auto found = patternNumbers.find(entry.pattern);
    if (found == patternNumbers.end()) {
      Fail(entry.place, "there is no pattern '" + entry.pattern + "'");
    }
    compiled.order.push_back(found->second);
    // Only this list gets the jump added below. The compiled order holds nothing but pattern
    // numbers, which the gap pass uses as indexes.
    tune.orders.push_back(static_cast<uint8_t>(found->second));
  }
  compiled.loopEntry = score.loopEntry;
  if (score.loopEntry >= static_cast<int>(score.order.size())) {
    Fail(score.orderPlace, "'loop:' has no pattern after it");
  }
  // Play starts over at entry 0 by itself; any other loop point needs a jump.
  if (score.loopEntry != 0) {
    // A loop to entry 2 is stored as 82h. The jump counts as an entry, so it leaves room for 127
    // patterns in the order.
    tune.orders.push_back(static_cast<uint8_t>(RadOrderJump | score.loopEntry));
  }
  // Needs the complete order and the checked loop entry, and must come before encoding, which
  // copies the events into cells.
  LeaveGapsBetweenPatterns(score, compiled);
  for (size_t number = 0; number < compiled.patterns.size(); ++number) {
    tune.patterns[number] = EncodePattern(compiled.patterns[number], score.patterns[number].place);
  }
  return compiled;
}

std::vector<uint8_t> ComposeTune(const Score& score) { return WriteRadTune(CompileScore(score).tune); }

}  // namespace velokin
