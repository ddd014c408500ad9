// A score as the musician wrote it, parsed but not yet laid out: instruments
// with named operator settings, voices bound to channels, reusable phrases,
// patterns with one token stream per voice, and the order of the patterns.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tune_error.h"

namespace velokin {

constexpr int ScoreFullVolume = 64;

struct ScoreEffect {
  int code = 0;       // 1..15
  int parameter = 0;  // 0..99
};

struct ScoreToken {
  enum class Kind {
    Note,        // one pitch, or a stack of pitches for a voice of several channels
    Rest,        // key off, then silence
    Hold,        // whatever sounds goes on; nothing is written
    Volume,      // volume of the following attacks, 0..64
    Instrument,  // instrument of the following attacks
    Phrase,      // the tokens of a named phrase, repeated
    Bar,         // a bar line, checked against the pattern's bar length
  };
  Kind kind = Kind::Note;
  std::vector<int> pitches;  // Note: MIDI note numbers, lowest channel first (C4 = 60)
  bool slur = false;         // Note: change pitch without a new attack
  int durationLines = 0;     // Note, Rest, Hold: 0 keeps the voice's previous duration
  std::optional<ScoreEffect> effect;
  int volume = ScoreFullVolume;  // Volume
  std::string name;              // Instrument, Phrase
  int repeat = 1;                // Phrase
  SourcePlace place;
};

struct ScoreOperator {
  int multiplier = 1;     // 0..15 (0 is half the note's frequency)
  int level = 0;          // total level, 0..63 in 0.75 dB steps of attenuation
  int keyScaleLevel = 0;  // 0..3
  int attack = 15;        // 0..15
  int decay = 0;          // 0..15
  int sustain = 0;        // 0..15, 0 the loudest
  int release = 0;        // 0..15
  int wave = 0;           // 0..3
  bool tremolo = false;
  bool vibrato = false;
  bool hold = false;  // stays at the sustain level while the key is down
  bool keyScaleRate = false;
};

struct ScoreInstrument {
  std::string name;
  std::optional<ScoreOperator> modulator;
  std::optional<ScoreOperator> carrier;
  int feedback = 0;       // 0..7
  bool additive = false;  // false: the modulator modulates the carrier
  SourcePlace place;
};

struct ScoreVoice {
  std::string name;
  std::vector<int> channels;  // 0..8; a stack of pitches is spread over them
  std::string instrument;
  int volume = ScoreFullVolume;
  // Lines taken from the end of a note that runs straight into a new
  // attack, so the old tone can release instead of being cut off.
  int gapLines = 0;
  // A new pitch straight after a sounding one slides there without a new
  // strike, so a melody sings instead of being plucked note by note.
  bool legato = false;
  // Single notes take the voice's channels in turn and ring on until their
  // channel comes round again, as the strings of a harp do; a strike never
  // lands on a tone still sounding.
  bool rotate = false;
  SourcePlace place;
};

struct ScorePart {
  std::string voice;
  std::vector<ScoreToken> tokens;
  SourcePlace place;
};

struct ScorePattern {
  std::string name;
  int lengthLines = 64;  // shorter patterns end with a pattern break
  int speed = 0;         // timer steps per line from here on; 0 leaves it
  int barLines = 16;
  std::vector<ScorePart> parts;  // one per voice, in order of appearance
  SourcePlace place;
};

struct ScoreOrderEntry {
  std::string pattern;
  SourcePlace place;
};

struct Score {
  std::string fileName;
  std::string title;
  int speed = 6;
  bool slowTimer = false;
  std::vector<ScoreInstrument> instruments;
  std::vector<ScoreVoice> voices;
  std::map<std::string, std::vector<ScoreToken>> phrases;
  std::vector<ScorePattern> patterns;
  std::vector<ScoreOrderEntry> order;
  int loopEntry = 0;  // order entry that play returns to after the last one
  SourcePlace orderPlace;
  int lastLine = 1;  // where the file ends: what is missing is missing there
};

}  // namespace velokin
