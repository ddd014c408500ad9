/*
 * Turns the text of a score into a Score, one line at a time. ParseScore strips the comment from
 * each line and gives the rest to a fresh LineParser, whose Parse splits it into words and picks a
 * handler by the first word. The handlers write straight into the shared Score, and a Block kept
 * outside the per-line objects remembers which instrument or pattern is still open. Note words go
 * through ParseToken, which calls ParseTail, ParseEffect and ParsePitch. The first mistake throws
 * a TuneError and ends the parse. Names that refer to voices, instruments, phrases or patterns are
 * stored without a lookup.
 */
#include "score_parser.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace velokin {
namespace {

// Caps a pattern's length, its bar length and a note's length. Lines count from 0, so the highest
// line a pattern break can name is one less, 63.
constexpr int MaxScoreLines = 64;
constexpr int MaxRepeat = 64;
constexpr int MaxGapLines = 8;

// The statement group that instrument and part lines belong to.
enum class Block { None, Instrument, Pattern };

// Lives for one line of text. What must outlast the line sits behind the two references, score_
// and block_; words_ is filled by Parse, and the other methods count on that.
class LineParser {
 public:
  LineParser(Score& score, Block& block, const SourcePlace& place) : score_(score), block_(block), place_(place) {}

  void Parse(const std::string& text);

 private:
  // Marked noreturn so that value-returning methods such as ParseEffect can end in a call to it
  // without a return statement.
  [[noreturn]] void Fail(const std::string& what) const { throw TuneError(place_, what); }

  int Number(const std::string& word, int low, int high, const std::string& what) const;
  int TakeNumber(size_t& i, int low, int high, const std::string& what) const;
  std::string TakeName(size_t& i, const std::string& what) const;
  void ExpectEnd(size_t i) const;

  void ParseTitle(const std::string& text);
  void ParseInstrument();
  void ParsePart(const std::string& voice);
  void ParseInstrumentLine(const std::string& keyword);
  ScoreOperator ParseOperator() const;
  void ParseVoice();
  void ParsePattern();
  void ParseOrder();
  void ParseTokens(size_t from, std::vector<ScoreToken>& into) const;
  ScoreToken ParseToken(const std::string& word) const;
  std::string ParseTail(std::string word, ScoreToken& token) const;
  ScoreEffect ParseEffect(const std::string& text) const;
  int ParsePitch(const std::string& text) const;
  ScoreInstrument& CurrentInstrument(const std::string& keyword) const;

  Score& score_;
  Block& block_;
  // Copied into instruments, voices, patterns, parts, order entries and tokens, so that later
  // errors can still name the line.
  SourcePlace place_;
  // The words of the line. Word 0 is the keyword, which the helpers quote in their messages;
  // splitting on whitespace never yields an empty word, so [0] and back() on a word are valid.
  std::vector<std::string> words_;
};

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// A ';' starts a comment unless it stands inside double quotes.
std::string StripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    }
    if (line[i] == ';' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

// A letter first, then letters, digits, '_' or '-'. This keeps ':', '*', '=' and '+' out of names,
// so the token syntax can use them as marks. The casts matter because the cctype functions are
// undefined for negative char values.
bool IsName(const std::string& word) {
  if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) {
    return false;
  }
  for (char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
      return false;
    }
  }
  return true;
}

void LineParser::Parse(const std::string& text) {
  words_ = SplitWords(text);
  // A blank or comment-only line returns before the block is reset, so it may stand between an
  // instrument or pattern and its own lines.
  if (words_.empty()) {
    return;
  }
  const std::string& keyword = words_[0];
  // These lines and the "voice:" lines below need the open block, so both tests must stay above
  // the reset. The colon test also comes before the other keywords, so a voice may be called
  // "speed": "speed:" is then a part, not a statement.
  if (keyword == "modulator" || keyword == "carrier" || keyword == "feedback" || keyword == "connection") {
    return ParseInstrumentLine(keyword);
  }
  if (keyword.back() == ':') {
    return ParsePart(keyword.substr(0, keyword.size() - 1));
  }
  // Any other statement closes the instrument or pattern that went before.
  block_ = Block::None;
  if (keyword == "title") {
    // Takes the raw line rather than the words, since splitting would lose the spacing inside the
    // quotes.
    return ParseTitle(text);
  }
  if (keyword == "speed") {
    size_t i = 1;
    score_.speed = TakeNumber(i, 1, 31, "the initial speed");
    return ExpectEnd(i);
  }
  if (keyword == "timer") {
    if (words_.size() != 2 || (words_[1] != "normal" && words_[1] != "slow")) {
      Fail("timer takes 'normal' or 'slow'");
    }
    score_.slowTimer = words_[1] == "slow";
    return;
  }
  if (keyword == "instrument") {
    return ParseInstrument();
  }
  if (keyword == "voice") {
    return ParseVoice();
  }
  if (keyword == "pattern") {
    return ParsePattern();
  }
  if (keyword == "order") {
    return ParseOrder();
  }
  if (keyword == "phrase") {
    if (words_.size() < 2 || words_[1].back() != ':') {
      Fail("phrase takes a name followed by ':'");
    }
    const std::string name = words_[1].substr(0, words_[1].size() - 1);
    if (!IsName(name)) {
      Fail("'" + name + "' is not a phrase name");
    }
    // Tokens are appended to what the name already holds, which is how a second phrase line with
    // the same name continues the first.
    ParseTokens(2, score_.phrases[name]);
    return;
  }
  Fail("unknown statement '" + keyword + "'");
}

void LineParser::ParseInstrument() {
  size_t i = 1;
  ScoreInstrument instrument;
  instrument.name = TakeName(i, "an instrument name");
  instrument.place = place_;
  ExpectEnd(i);
  for (const ScoreInstrument& other : score_.instruments) {
    if (other.name == instrument.name) {
      Fail("instrument '" + instrument.name + "' is defined twice");
    }
  }
  score_.instruments.push_back(instrument);
  // Set only after the push: an open Instrument block means that instruments.back() is the one
  // being described, and CurrentInstrument relies on it.
  block_ = Block::Instrument;
}

// Adds tokens to the newest pattern, reusing the part if the voice already has one there, so a
// pattern holds at most one part per voice. The voice itself is not looked up, so its definition
// may come later in the score.
void LineParser::ParsePart(const std::string& voice) {
  if (block_ != Block::Pattern) {
    Fail("'" + voice + ":' stands outside any pattern");
  }
  if (!IsName(voice)) {
    Fail("'" + voice + "' is not a voice name");
  }
  ScorePattern& pattern = score_.patterns.back();
  ScorePart* part = nullptr;
  for (ScorePart& existing : pattern.parts) {
    if (existing.voice == voice) {
      part = &existing;
    }
  }
  if (part == nullptr) {
    pattern.parts.push_back({voice, {}, place_});
    // Taken after the push, because growing the vector may move the parts. The part keeps the
    // place of its first line.
    part = &pattern.parts.back();
  }
  ParseTokens(1, part->tokens);
}

// Accepts plain decimal digits only, so a sign, a space or an empty word fails as "must be a
// number". Leading zeros are fine: "05" is 5.
int LineParser::Number(const std::string& word, int low, int high, const std::string& what) const {
  const std::string range = std::to_string(low) + ".." + std::to_string(high);
  // Nine digits at most: 999999999 still fits a 32-bit int, so std::stoi below cannot overflow and
  // throw an exception other than TuneError.
  bool digits = !word.empty() && word.size() <= 9;
  for (char c : word) {
    digits = digits && std::isdigit(static_cast<unsigned char>(c));
  }
  if (!digits) {
    Fail(what + " must be a number " + range + ", not '" + word + "'");
  }
  const int value = std::stoi(word);
  if (value < low || value > high) {
    Fail(what + " is " + word + ", outside " + range);
  }
  return value;
}

// Reads the word at i and moves i past it, so callers can walk through the line with one index.
// Running out of words is reported with the keyword of the line.
int LineParser::TakeNumber(size_t& i, int low, int high, const std::string& what) const {
  if (i >= words_.size()) {
    Fail(words_[0] + " lacks " + what);
  }
  return Number(words_[i++], low, high, what);
}

std::string LineParser::TakeName(size_t& i, const std::string& what) const {
  if (i >= words_.size()) {
    Fail(words_[0] + " lacks " + what);
  }
  if (!IsName(words_[i])) {
    Fail("'" + words_[i] + "' is not " + what);
  }
  return words_[i++];
}

void LineParser::ExpectEnd(size_t i) const {
  if (i < words_.size()) {
    Fail("unexpected '" + words_[i] + "'");
  }
}

// The title runs from the first quote to the last, so quotes inside it are kept. An empty pair
// gives an empty title; a lone quote fails because open and close are then the same position.
void LineParser::ParseTitle(const std::string& text) {
  const size_t open = text.find('"');
  const size_t close = text.rfind('"');
  if (open == std::string::npos || close == open) {
    Fail("title takes a text in double quotes");
  }
  // The '\r' is allowed because files are read in binary and std::getline cuts only at '\n', so a
  // line ending in CRLF still carries it here.
  if (text.find_first_not_of(" \t\r", close + 1) != std::string::npos) {
    Fail("unexpected text after the title");
  }
  score_.title = text.substr(open + 1, close - open - 1);
}

// The reference points into the instruments vector and holds only until the next instrument is
// pushed, so use it within the current line.
ScoreInstrument& LineParser::CurrentInstrument(const std::string& keyword) const {
  if (block_ != Block::Instrument) {
    Fail("'" + keyword + "' belongs right after an instrument line");
  }
  return score_.instruments.back();
}

void LineParser::ParseInstrumentLine(const std::string& keyword) {
  ScoreInstrument& instrument = CurrentInstrument(keyword);
  if (keyword == "modulator" || keyword == "carrier") {
    std::optional<ScoreOperator>& slot = keyword == "modulator" ? instrument.modulator : instrument.carrier;
    // A second modulator or carrier is an error, whereas a repeated feedback or connection line
    // simply replaces the earlier value.
    if (slot) {
      Fail("instrument '" + instrument.name + "' already has a " + keyword);
    }
    slot = ParseOperator();
    return;
  }
  size_t i = 1;
  if (keyword == "feedback") {
    instrument.feedback = TakeNumber(i, 0, 7, "the feedback");
  } else {
    if (i >= words_.size() || (words_[i] != "fm" && words_[i] != "additive")) {
      Fail("connection takes 'fm' or 'additive'");
    }
    instrument.additive = words_[i++] == "additive";
  }
  ExpectEnd(i);
}

// Reads the settings in any order by matching words against two tables of member pointers; a new
// setting needs just a new row. "mult 2 tremolo" stores 2 in multiplier and sets the tremolo flag.
ScoreOperator LineParser::ParseOperator() const {
  struct Field {
    const char* name;
    int ScoreOperator::*value;
    int high;
    bool required;
  };
  static const Field fields[] = {
      {"mult", &ScoreOperator::multiplier, 15, true},   {"level", &ScoreOperator::level, 63, true},
      {"attack", &ScoreOperator::attack, 15, true},     {"decay", &ScoreOperator::decay, 15, true},
      {"sustain", &ScoreOperator::sustain, 15, true},   {"release", &ScoreOperator::release, 15, true},
      {"ksl", &ScoreOperator::keyScaleLevel, 3, false}, {"wave", &ScoreOperator::wave, 3, false},
  };
  struct Flag {
    const char* name;
    bool ScoreOperator::*value;
  };
  static const Flag flags[] = {{"tremolo", &ScoreOperator::tremolo},
                               {"vibrato", &ScoreOperator::vibrato},
                               {"hold", &ScoreOperator::hold},
                               {"ksr", &ScoreOperator::keyScaleRate}};
  ScoreOperator op;
  // Holds setting names only, as TakeNumber steps over their values. It serves both the check for
  // repeats and the check for required settings at the end.
  std::vector<std::string> seen;
  for (size_t i = 1; i < words_.size();) {
    const std::string& word = words_[i++];
    for (const std::string& done : seen) {
      if (done == word) {
        Fail("'" + word + "' is given twice");
      }
    }
    seen.push_back(word);
    bool known = false;
    for (const Flag& flag : flags) {
      if (word == flag.name) {
        op.*flag.value = true;
        known = true;
      }
    }
    for (const Field& field : fields) {
      if (word == field.name) {
        op.*field.value = TakeNumber(i, 0, field.high, word);
        known = true;
      }
    }
    if (!known) {
      Fail("unknown operator setting '" + word + "'");
    }
  }
  // Can run only once the whole line is read, because the order is free. "carrier mult 1" ends
  // here with "carrier lacks 'level'"; ksl and wave may be left out and keep their defaults.
  for (const Field& field : fields) {
    bool given = false;
    for (const std::string& done : seen) {
      given = given || done == field.name;
    }
    if (field.required && !given) {
      Fail(words_[0] + " lacks '" + field.name + "'");
    }
  }
  return op;
}

void LineParser::ParseVoice() {
  size_t i = 1;
  ScoreVoice voice;
  voice.name = TakeName(i, "a voice name");
  voice.place = place_;
  for (const ScoreVoice& other : score_.voices) {
    if (other.name == voice.name) {
      Fail("voice '" + voice.name + "' is defined twice");
    }
  }
  while (i < words_.size()) {
    const std::string& key = words_[i++];
    if (key == "channel" || key == "channels") {
      // Takes words for as long as they begin with a digit: "channels 0 1 2 instrument lead" gives
      // three channels and stops at "instrument". A word like "3x" enters the loop and is refused
      // by Number.
      while (i < words_.size() && std::isdigit(static_cast<unsigned char>(words_[i][0]))) {
        voice.channels.push_back(Number(words_[i++], 0, 8, "a channel"));
      }
    } else if (key == "instrument") {
      voice.instrument = TakeName(i, "an instrument name");
    } else if (key == "volume") {
      voice.volume = TakeNumber(i, 0, ScoreFullVolume, "the volume");
    } else if (key == "gap") {
      voice.gapLines = TakeNumber(i, 0, MaxGapLines, "the gap");
    } else if (key == "legato") {
      voice.legato = true;
    } else if (key == "rotate") {
      voice.rotate = true;
    } else {
      Fail("unknown voice setting '" + key + "'");
    }
  }
  // Also catches a "channel" keyword with no number after it, which the loop above lets through.
  if (voice.channels.empty()) {
    Fail("voice '" + voice.name + "' has no channel");
  }
  if (voice.instrument.empty()) {
    Fail("voice '" + voice.name + "' has no instrument");
  }
  score_.voices.push_back(voice);
}

void LineParser::ParsePattern() {
  size_t i = 1;
  ScorePattern pattern;
  pattern.name = TakeName(i, "a pattern name");
  pattern.place = place_;
  for (const ScorePattern& other : score_.patterns) {
    if (other.name == pattern.name) {
      Fail("pattern '" + pattern.name + "' is defined twice");
    }
  }
  while (i < words_.size()) {
    const std::string& key = words_[i++];
    if (key == "length") {
      pattern.lengthLines = TakeNumber(i, 1, MaxScoreLines, "the length");
    } else if (key == "speed") {
      pattern.speed = TakeNumber(i, 1, 31, "the speed");
    } else if (key == "bar") {
      pattern.barLines = TakeNumber(i, 1, MaxScoreLines, "the bar length");
    } else {
      Fail("unknown pattern setting '" + key + "'");
    }
  }
  score_.patterns.push_back(pattern);
  // Opens the pattern for the "voice:" lines that follow; ParsePart adds to patterns.back().
  block_ = Block::Pattern;
}

void LineParser::ParseOrder() {
  if (score_.orderPlace.line == 0) {
    score_.orderPlace = place_;
  }
  for (size_t i = 1; i < words_.size(); ++i) {
    // Must come before the name check, which would refuse the colon. The loop entry is the index
    // of the next pattern to be added, counted across all order lines: "order intro loop: a b"
    // gives 1.
    if (words_[i] == "loop:") {
      score_.loopEntry = static_cast<int>(score_.order.size());
      continue;
    }
    if (!IsName(words_[i])) {
      Fail("'" + words_[i] + "' is not a pattern name");
    }
    score_.order.push_back({words_[i], place_});
  }
}

void LineParser::ParseTokens(size_t from, std::vector<ScoreToken>& into) const {
  for (size_t i = from; i < words_.size(); ++i) {
    into.push_back(ParseToken(words_[i]));
  }
}

// Tests the marked forms first: bar, '@' or '$' names, then volume. These return early and take no
// length or effect, so "$riff:4" fails as a name. What remains is a rest, a hold or pitches, with
// the optional tail.
ScoreToken LineParser::ParseToken(const std::string& word) const {
  ScoreToken token;
  token.place = place_;
  if (word == "|") {
    token.kind = ScoreToken::Kind::Bar;
    return token;
  }
  if (word[0] == '@' || word[0] == '$') {
    const size_t star = word.find('*');
    // For "$riff*4" the star is at 5, so four characters from position 1 give "riff", and the
    // count is read from "4".
    token.name = word.substr(1, star == std::string::npos ? std::string::npos : star - 1);
    if (!IsName(token.name)) {
      Fail("'" + word + "' does not name anything");
    }
    if (word[0] == '@') {
      if (star != std::string::npos) {
        Fail("an instrument change cannot repeat");
      }
      token.kind = ScoreToken::Kind::Instrument;
    } else {
      token.kind = ScoreToken::Kind::Phrase;
      if (star != std::string::npos) {
        token.repeat = Number(word.substr(star + 1), 1, MaxRepeat, "the repeat count");
      }
    }
    return token;
  }
  // The digit test leaves other words starting with 'v' to the pitch branch, which refuses them as
  // notes.
  if (word[0] == 'v' && word.size() > 1 && std::isdigit(static_cast<unsigned char>(word[1]))) {
    token.kind = ScoreToken::Kind::Volume;
    token.volume = Number(word.substr(1), 0, ScoreFullVolume, "the volume");
    return token;
  }
  const std::string head = ParseTail(word, token);
  if (head == "r") {
    token.kind = ScoreToken::Kind::Rest;
  } else if (head == "~") {
    token.kind = ScoreToken::Kind::Hold;
  } else {
    std::string pitches = head;
    // One '_' slurs the whole stack. Inside it, as in "E4+_G4", the mark reaches ParsePitch and
    // fails.
    if (!pitches.empty() && pitches[0] == '_') {
      token.slur = true;
      pitches.erase(0, 1);
    }
    size_t start = 0;
    while (true) {
      const size_t plus = pitches.find('+', start);
      // On the last pitch, plus is npos and the count is huge, which substr cuts to the end of the
      // string. A trailing '+' or an empty head leaves an empty piece that ParsePitch rejects.
      token.pitches.push_back(ParsePitch(pitches.substr(start, plus - start)));
      if (plus == std::string::npos) {
        break;
      }
      start = plus + 1;
    }
  }
  return token;
}

// The effects a version 1 file defines and the parameters each takes. The
// replay runs whatever code it reads, so an effect outside these does
// something no score means: a speed of 0 stalls play, for one.
struct EffectRange {
  int code;
  int low;
  int high;
  const char* name;
};
// The ranges are decimal, although the code is a hex digit: "D63" is code 13 with parameter 63.
constexpr EffectRange DefinedEffects[] = {
    {0x1, 0, 99, "a slide up"},
    {0x2, 0, 99, "a slide down"},
    {0x3, 0, 99, "a tone slide"},
    {0x5, 0, 99, "a tone and volume slide"},
    {0xA, 0, 99, "a volume slide"},
    {0xC, 0, ScoreFullVolume, "a volume"},
    {0xD, 0, MaxScoreLines - 1, "a pattern break's line"},
    {0xF, 1, 31, "a speed"},
};

// The size test comes first so that text[0] is read only from a three-character word. Lower-case
// codes work too. "A0F" fails because the parameter is not decimal, "F00" because a speed starts
// at 1, and "B05" because no row has code 11.
ScoreEffect LineParser::ParseEffect(const std::string& text) const {
  const bool hexCode = text.size() == 3 && std::isxdigit(static_cast<unsigned char>(text[0]));
  if (!hexCode || text[0] == '0') {
    Fail("effect '" + text + "' must be a code 1..F and two digits, as in =A05");
  }
  const int code = std::stoi(text.substr(0, 1), nullptr, 16);
  for (const EffectRange& range : DefinedEffects) {
    if (range.code == code) {
      return {code, Number(text.substr(1), range.low, range.high, "effect '" + text + "', " + range.name + ",")};
    }
  }
  Fail("effect '" + text + "': the format has no effect " + text.substr(0, 1) + " (it has 1, 2, 3, 5, A, C, D and F)");
}

// Splits off ":lines" and "=EPP" and returns what stands before them.
std::string LineParser::ParseTail(std::string word, ScoreToken& token) const {
  // The effect has to come off first, since it stands last: "C4:4=A05" yields effect A05, then
  // length 4, then "C4". Written the other way round, "C4=A05:4" fails, as "A05:4" is not three
  // characters.
  const size_t equals = word.find('=');
  if (equals != std::string::npos) {
    token.effect = ParseEffect(word.substr(equals + 1));
    word.erase(equals);
  }
  const size_t colon = word.find(':');
  if (colon != std::string::npos) {
    token.durationLines = Number(word.substr(colon + 1), 1, MaxScoreLines, "the length in lines");
    word.erase(colon);
  }
  return word;
}

// Gives the MIDI note number, with C4 as 60. "Bb3" is 11 - 1 = 10, plus 12 * (3 + 1), so 58.
// Accidentals may cross the octave: "Cb4" is 59, the same as B3. The format's lowest and highest
// notes are not checked here.
int LineParser::ParsePitch(const std::string& text) const {
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const bool letter = !text.empty() && text[0] >= 'A' && text[0] <= 'G';
  size_t i = 1;
  int semitone = letter ? semitones[text[0] - 'A'] : 0;
  if (letter && i < text.size() && (text[i] == '#' || text[i] == 'b')) {
    semitone += text[i] == '#' ? 1 : -1;
    ++i;
  }
  // The octave is one digit and must be the last character, so "C10" is refused. The size
  // comparison also guards the read of text[i].
  const bool octave = letter && i + 1 == text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  if (!octave) {
    Fail("'" + text + "' is not a note (write it like C4, F#3 or Bb5)");
  }
  return 12 * (text[i] - '0' + 1) + semitone;
}

}  // namespace

Score ParseScore(const std::string& text, const std::string& fileName) {
  Score score;
  score.fileName = fileName;
  // Declared outside the loop because it has to carry the open instrument or pattern from one line
  // to the next.
  Block block = Block::None;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    LineParser(score, block, {fileName, lineNumber}).Parse(StripComment(line));
  }
  score.lastLine = std::max(lineNumber, 1);
  return score;
}

Score LoadScore(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw TuneError({path, 0}, "cannot open the score");
  }
  std::ostringstream text;
  // An empty file inserts nothing and only sets the fail state of the string stream; str() is then
  // empty and parses as a score with no statements.
  text << in.rdbuf();
  return ParseScore(text.str(), path);
}

}  // namespace velokin
