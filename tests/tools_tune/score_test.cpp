// The score: notes and their timing come out as written, and every mistake
// is reported with the file and line where it stands.
#include <gtest/gtest.h>

#include <string>

#include "score_compiler.h"
#include "score_parser.h"

namespace velokin {
namespace {

// A one-voice score around the given pattern lines.
std::string Score(const std::string& voiceLines, const std::string& extra = "") {
  return "instrument bell\n"                                                     // 1
         "  modulator mult 2 level 10 attack 15 decay 5 sustain 15 release 6\n"  // 2
         "  carrier mult 1 level 0 attack 15 decay 3 sustain 15 release 6\n"     // 3
         "voice lead channel 0 instrument bell\n"                                // 4
         "voice pad channels 3 4 5 instrument bell volume 40\n"                  // 5
         "phrase three: C4:1 D4 E4\n"                                            // 6
         + extra +                                                               // 7..
         "pattern a length 16 bar 8\n" + voiceLines + "order a\n";
}

CompiledScore Compile(const std::string& text) { return CompileScore(ParseScore(text, "t.score")); }

TEST(Score, PitchesLengthsStacksAndSlursComeOutAsWritten) {
  const CompiledScore compiled =
      Compile(Score("  lead: | C4:2 C#4 Bb3:4 | _A4:1 r ~:2 $three*1 r:1 |\n"
                    "  pad: E4+G4+C5:8 r:8\n"));
  const std::vector<ScoreEvent>& lead = compiled.patterns[0].channels[0];
  struct Expected {
    int line;
    ScoreEvent::Kind kind;
    int pitch;
  };
  const Expected expected[] = {
      {0, ScoreEvent::Kind::Attack, 60},  {2, ScoreEvent::Kind::Attack, 61},  {4, ScoreEvent::Kind::Attack, 58},
      {8, ScoreEvent::Kind::Slur, 69},    {9, ScoreEvent::Kind::KeyOff, 0},   {12, ScoreEvent::Kind::Attack, 60},
      {13, ScoreEvent::Kind::Attack, 62}, {14, ScoreEvent::Kind::Attack, 64}, {15, ScoreEvent::Kind::KeyOff, 0},
  };
  // A size mismatch must stop the test here, since the loop indexes expected by lead's size.
  ASSERT_EQ(lead.size(), std::size(expected));
  for (size_t i = 0; i < lead.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lead[i].line, expected[i].line);
    EXPECT_EQ(lead[i].kind, expected[i].kind);
    EXPECT_EQ(lead[i].pitch, expected[i].pitch);
  }
  // A stack spreads lowest first; the softer voice says its volume on each attack.
  const int stack[] = {64, 67, 72};
  for (int channel = 3; channel <= 5; ++channel) {
    const ScoreEvent& first = compiled.patterns[0].channels[channel].at(0);
    EXPECT_EQ(first.pitch, stack[channel - 3]);
    // Fatal, because the next two checks dereference the optional.
    ASSERT_TRUE(first.effect.has_value());
    EXPECT_EQ(first.effect->code, RadEffectSetVolume);
    EXPECT_EQ(first.effect->parameter, 40);
  }
}

TEST(Score, AGapKeysOffBeforeAnAttackThatFollowsANoteButNotAfterARestOrAShortNote) {
  const std::string text =
      Score("  solo: C4:4 D4:1 E4:3 r:2 F4:2 _G4:2 A4:2\n", "voice solo channel 1 instrument bell gap 1\n");
  const CompiledScore compiled = CompileScore(ParseScore(text, "t.score"));
  const std::vector<ScoreEvent>& events = compiled.patterns[0].channels[1];
  struct Expected {
    int line;
    ScoreEvent::Kind kind;
  };
  const Expected expected[] = {
      {0, ScoreEvent::Kind::Attack},  {3, ScoreEvent::Kind::KeyOff},  // C4 gives its last line
      {4, ScoreEvent::Kind::Attack},                                  // D4 is too short to give one
      {5, ScoreEvent::Kind::Attack},  {8, ScoreEvent::Kind::KeyOff},  // E4 ends in the rest
      {10, ScoreEvent::Kind::Attack},                                 // after a rest: nothing to release
      {12, ScoreEvent::Kind::Slur},                                   // a slur does not strike
      {13, ScoreEvent::Kind::KeyOff}, {14, ScoreEvent::Kind::Attack},
      {15, ScoreEvent::Kind::KeyOff},  // the pattern loops into its own first strike
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].line, expected[i].line);
    EXPECT_EQ(events[i].kind, expected[i].kind);
  }
}

struct ExpectedEvent {
  int channel;
  int line;
  ScoreEvent::Kind kind;
  int pitch;
};

// The notes and key offs on the given channels of the first pattern, in line
// order (not the pattern's own break).
std::vector<ExpectedEvent> EventsOn(const CompiledScore& compiled, const std::vector<int>& channels) {
  std::vector<ExpectedEvent> events;
  for (int line = 0; line < RadLinesPerPattern; ++line) {
    for (int channel : channels) {
      for (const ScoreEvent& e : compiled.patterns[0].channels[channel]) {
        if (e.line == line && e.kind != ScoreEvent::Kind::EffectOnly) {
          events.push_back({channel, e.line, e.kind, e.pitch});
        }
      }
    }
  }
  return events;
}

// A failed ASSERT_EQ returns from this helper alone, not from the calling test; here it keeps the
// loop from reading past want.
void ExpectEvents(const std::vector<ExpectedEvent>& got, const std::vector<ExpectedEvent>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].channel, want[i].channel);
    EXPECT_EQ(got[i].line, want[i].line);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].pitch, want[i].pitch);
  }
}

// C4's 4 lines carry over to both D4s, which start at 4 and 8. The step from C4 to D4 becomes a
// slur with no key off before it. The second D4 has no new pitch to slide to, so it is struck. E4
// follows a rest, so there is no sounding note to slide from.
TEST(Score, ALegatoVoiceSlidesToNewPitchesAndStrikesRepeatsAndNotesAfterRests) {
  const CompiledScore compiled =
      Compile(Score("  sing: C4:4 D4 D4 r:1 E4:3\n", "voice sing channel 1 instrument bell legato gap 1\n"));
  using K = ScoreEvent::Kind;
  ExpectEvents(EventsOn(compiled, {1}), {
                                            {1, 0, K::Attack, 60},  // nothing known before the pattern
                                            {1, 4, K::Slur, 62},
                                            {1, 7, K::KeyOff, 0},  // a repeat is struck, after its gap
                                            {1, 8, K::Attack, 62},
                                            {1, 12, K::KeyOff, 0},
                                            {1, 13, K::Attack, 64},
                                            {1, 15, K::KeyOff, 0},  // before the loop strikes again
                                        });
}

TEST(Score, ARotatingVoiceTakesItsChannelsInTurnAndLetsEachRingUntilItComesRound) {
  const CompiledScore compiled =
      Compile(Score("  harp: F3:2 C4 F4 A4 F4:4 r:4\n", "voice harp channels 6 7 8 instrument bell rotate gap 1\n"));
  using K = ScoreEvent::Kind;
  ExpectEvents(EventsOn(compiled, {6, 7, 8}), {
                                                  {6, 0, K::Attack, 53},
                                                  {7, 2, K::Attack, 60},
                                                  {8, 4, K::Attack, 65},
                                                  {6, 5, K::KeyOff, 0},  // its gap before it comes round
                                                  {6, 6, K::Attack, 69},
                                                  {7, 7, K::KeyOff, 0},
                                                  {7, 8, K::Attack, 65},
                                                  {6, 12, K::KeyOff, 0},  // a rest releases every string
                                                  {7, 12, K::KeyOff, 0},
                                                  {8, 12, K::KeyOff, 0},
                                              });
}

TEST(Score, ANoteSoundingIntoTheNextPatternsStrikeGivesUpItsGapWhereverTheGapFalls) {
  const std::string text =
      "instrument bell\n"
      "  modulator mult 2 level 10 attack 15 decay 5 sustain 15 release 6\n"
      "  carrier mult 1 level 0 attack 15 decay 3 sustain 15 release 6\n"
      "voice bass channel 2 instrument bell gap 1\n"
      "voice harp channels 6 7 instrument bell gap 2 rotate\n"
      "pattern a length 16\n"
      "  bass: C3:16\n"
      "  harp: F3:8 A3:8\n"
      "pattern b length 16\n"
      "  bass: ~:8 G2:8\n"
      "  harp: r:2 C4:6 E4:8\n"
      "order a b\n";
  const CompiledScore compiled = CompileScore(ParseScore(text, "t.score"));
  using K = ScoreEvent::Kind;
  // Pitch is left out, since this test is about where strikes and releases fall.
  auto events = [&](int pattern, int channel) {
    std::vector<std::pair<int, K>> got;
    for (const ScoreEvent& e : compiled.patterns[pattern].channels[channel]) {
      if (e.kind != K::EffectOnly) got.emplace_back(e.line, e.kind);
    }
    return got;
  };
  using Events = std::vector<std::pair<int, K>>;
  // a's C3 rings on through b's hold into b's G2: the gap falls in b; G2
  // rings into a's C3 when the order comes round: the gap ends b.
  EXPECT_EQ(events(0, 2), (Events{{0, K::Attack}}));
  EXPECT_EQ(events(1, 2), (Events{{7, K::KeyOff}, {8, K::Attack}, {15, K::KeyOff}}));
  // b's C4 on channel 6 rings into a's first strike, F3 on the first line:
  // two lines from the end of b. b's E4 on channel 7 rings into a's A3 on
  // line 8: two lines before it, in a.
  EXPECT_EQ(events(0, 6), (Events{{0, K::Attack}}));
  EXPECT_EQ(events(1, 6), (Events{{0, K::KeyOff}, {2, K::Attack}, {14, K::KeyOff}}));
  EXPECT_EQ(events(0, 7), (Events{{6, K::KeyOff}, {8, K::Attack}}));
  // b starts with a rest, which releases whatever a left sounding.
  EXPECT_EQ(events(1, 7), (Events{{0, K::KeyOff}, {8, K::Attack}}));
}

TEST(Score, APatternOpeningWithASlurTakesOverTheNoteLeftSoundingAndKeepsItsEffects) {
  const std::string text =
      "instrument bell\n"
      "  modulator mult 2 level 10 attack 15 decay 5 sustain 15 release 6\n"
      "  carrier mult 1 level 0 attack 15 decay 3 sustain 15 release 6\n"
      "voice flute channel 1 instrument bell gap 1\n"
      "pattern a length 16\n"
      "  flute: C5:16\n"
      "pattern b length 16\n"
      "  flute: _D5:4=312 _E5:4=C40 r:8\n"
      "order a b\n";
  const CompiledScore compiled = CompileScore(ParseScore(text, "t.score"));
  using K = ScoreEvent::Kind;
  // No gap before b: its first note is no strike, so a's C5 sings on into it.
  const std::vector<ScoreEvent>& a = compiled.patterns[0].channels[1];
  // The raw list is counted, effect-only events included, so a single event proves there is no key
  // off here.
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].kind, K::Attack);
  const std::vector<ScoreEvent>& b = compiled.patterns[1].channels[1];
  ASSERT_EQ(b.size(), 3u);
  // An effect is written as one code character and two decimal digits: 312 is effect 3 with
  // parameter 12, C40 a volume of 40.
  const struct {
    int line;
    K kind;
    int pitch;
    int effect;
    int parameter;
  } expected[] = {{0, K::Slur, 74, RadEffectToneSlide, 12},  // glides there
                  {4, K::Slur, 76, RadEffectSetVolume, 40},  // a slur says a new volume
                  {8, K::KeyOff, 0, 0, 0}};
  for (size_t i = 0; i < b.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b[i].line, expected[i].line);
    EXPECT_EQ(b[i].kind, expected[i].kind);
    EXPECT_EQ(b[i].pitch, expected[i].pitch);
    // An event without an effect compares as 0, which is how the KeyOff row states that it has
    // none.
    EXPECT_EQ(b[i].effect ? b[i].effect->code : 0, expected[i].effect);
    EXPECT_EQ(b[i].effect ? b[i].effect->parameter : 0, expected[i].parameter);
  }
}

// An octave in the format runs from C# as note 1 to C as note 12, so C4 is note 12 of octave 3
// while A4 is note 9 of octave 4. C#0 and C8 are the two ends of the range; C0 and C#8 lie just
// outside it and are refused in the error cases.
TEST(Score, NotesBecomeTheFormatsNoteAndOctaveWithCBelongingToTheOctaveBelow) {
  const CompiledScore compiled = Compile(Score("  lead: C4:4 A4 C#0 C8\n"));
  std::vector<RadCell> cells;
  for (const RadLine& line : compiled.tune.patterns[0]->lines) {
    for (const RadCell& cell : line.cells) {
      if (cell.channel == 0) cells.push_back(cell);
    }
  }
  const struct {
    int note;
    int octave;
  } expected[] = {{12, 3}, {9, 4}, {1, 0}, {12, 7}};
  ASSERT_EQ(cells.size(), std::size(expected));
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cells[i].note, expected[i].note);
    EXPECT_EQ(cells[i].octave, expected[i].octave);
  }
  EXPECT_EQ(cells[0].instrument, 1);
}

TEST(Score, ShortPatternsEndWithABreakAndSpeedsAreSetOnTheirFirstLine) {
  const CompiledScore compiled =
      CompileScore(ParseScore(Score("  lead: C4:16\n") + "pattern b speed 9\n  lead: r:64\norder b\n", "t.score"));
  // Looks through the cells of all channels, since the effect need not sit in lead's cell, and
  // returns the first one that is not 0. A line that is absent or has no effect gives {0, 0},
  // which then fails the comparison.
  auto effectAt = [&](int pattern, int line) {
    for (const RadLine& l : compiled.tune.patterns[pattern]->lines) {
      if (l.line != line) continue;
      for (const RadCell& cell : l.cells) {
        // The int{} conversions give both returns the same pair type, which a lambda with a
        // deduced return type needs.
        if (cell.effect != 0) return std::make_pair(int{cell.effect}, int{cell.parameter});
      }
    }
    return std::make_pair(0, 0);
  };
  EXPECT_EQ(effectAt(0, 15), std::make_pair(int{RadEffectPatternBreak}, 0));
  EXPECT_EQ(effectAt(1, 0), std::make_pair(int{RadEffectSetSpeed}, 9));
}

// Order lines add up: the first gives entry 0, the second entries 1 and 2. The mark stands before
// b, so the jump after the last entry carries 1. That is a position in the order list, not a
// pattern number, though b happens to be pattern 1 too.
TEST(Score, LoopMarkAddsAJumpToItsEntry) {
  const CompiledScore compiled =
      CompileScore(ParseScore(Score("  lead: C4:16\n") + "pattern b\n  lead: r:64\norder loop: b a\n", "t.score"));
  // The first order line lists a; the second adds the loop.
  EXPECT_EQ(compiled.tune.orders, (std::vector<uint8_t>{0, 1, 0, RadOrderJump | 1}));
  EXPECT_EQ(compiled.loopEntry, 1);
}

// line counts from 1, and name labels the case in a failure's trace.
struct ErrorCase {
  const char* name;
  std::string text;
  int line;
  const char* message;  // part of the expected message
};

TEST(Score, MistakesAreReportedWithTheirFileAndLine) {
  std::string manyPatterns;
  // The score already holds pattern a, so p31 is the 33rd. These lines start at 10, which puts p31
  // on 41.
  for (int i = 0; i < 32; ++i) manyPatterns += "pattern p" + std::to_string(i) + "\n";
  std::string manyInstruments;
  for (int i = 0; i < 31; ++i) {
    manyInstruments += "instrument i" + std::to_string(i) +
                       "\n modulator mult 1 level 0 attack 1 decay 1 sustain 1 release 1"
                       "\n carrier mult 1 level 0 attack 1 decay 1 sustain 1 release 1\n";
  }
  const ErrorCase cases[] = {
      {"unknown statement", Score("  lead: C4:16\n", "tempo 5\n"), 7, "unknown statement"},
      {"not a note", Score("  lead: H4:16\n"), 8, "not a note"},
      {"note too high", Score("  lead: C#8:16\n"), 8, "outside the range"},
      {"note too low", Score("  lead: C0:16\n"), 8, "outside the range"},
      {"bar too short", Score("  lead: | C4:4 D4:2 | E4:10 |\n"), 8, "has 6 lines, not 8"},
      {"voice too short", Score("  lead: C4:15\n"), 8, "fills 15 of the pattern's 16"},
      {"voice too long", Score("  lead: C4:8\n  lead: D4:9\n"), 9, "runs past"},
      {"first note without length", Score("  lead: C4 D4:15\n"), 8, "needs a length"},
      {"unknown voice", Score("  bass: C4:16\n"), 8, "no voice 'bass'"},
      {"unknown phrase", Score("  lead: $four r:13\n"), 8, "no phrase 'four'"},
      {"unknown instrument", Score("  lead: @harp C4:16\n"), 8, "no instrument 'harp'"},
      {"stack too wide", Score("  lead: C4+E4:16\n"), 8, "stack of 2 notes"},
      {"volume and effect", Score("  pad: C4:16=A05\n"), 8, "cannot carry an effect"},
      {"bad effect", Score("  lead: C4:16=G05\n"), 8, "effect 'G05'"},
      {"volume too high", Score("  lead: v65 C4:16\n"), 8, "outside 0..64"},
      {"part outside a pattern", Score("  lead: C4:16\n", "  lead: C4:16\n"), 7, "outside any pattern"},
      {"operator outside an instrument", Score("  lead: C4:16\n", "carrier mult 1\n"), 7, "right after an instrument"},
      {"operator setting missing", "instrument x\n modulator mult 1 level 0 attack 1 decay 1 sustain 1\n", 2,
       "lacks 'release'"},
      {"instrument without carrier",
       "instrument x\n modulator mult 1 level 0 attack 1 decay 1 sustain 1 release 1\n"
       "voice v channel 0 instrument x\npattern a\n v: r:64\norder a\n",
       1, "needs a modulator and a carrier"},
      {"33rd pattern", Score("  lead: C4:16\n", "") + manyPatterns, 41, "the format holds 32"},
      {"32nd instrument", Score("  lead: C4:16\n", manyInstruments), 97, "at most 31 instruments"},
      {"unknown pattern in the order", Score("  lead: C4:16\n") + "order z\n", 10, "no pattern 'z'"},
      {"phrase using itself", Score("  lead: $loop\n", "phrase loop: C4:1 $loop\n"), 7, "use itself"},
      {"effect 4", Score("  lead: C4:16=405\n"), 8, "no effect 4"},
      {"effect B", Score("  lead: C4:16=B01\n"), 8, "no effect B"},
      {"effect E", Score("  lead: C4:16=E10\n"), 8, "no effect E"},
      {"volume past 64", Score("  lead: C4:16=C70\n"), 8, "a volume, is 70, outside 0..64"},
      {"break past the last line", Score("  lead: C4:16=D70\n"), 8, "is 70, outside 0..63"},
      {"speed past 31", Score("  lead: C4:8 r:8=F40\n"), 8, "a speed, is 40, outside 1..31"},
      {"speed 0", Score("  lead: C4:8 r:8=F00\n"), 8, "a speed, is 00, outside 1..31"},
      {"empty score", "", 1, "the score is empty"},
      {"score of comments", "; a tune\n; to come\n", 2, "the score is empty"},
      {"no order", Score("  lead: C4:16\n").substr(0, Score("  lead: C4:16\n").rfind("order")), 8,
       "ends without an order"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Parsing and composing run in one expression, so a case passes whichever of the two finds
      // the mistake. An exception other than TuneError escapes the loop and fails the test.
      ComposeTune(ParseScore(c.text, "t.score"));
      ADD_FAILURE() << "accepted";
    } catch (const TuneError& error) {
      const std::string message = error.what();
      const std::string place = "t.score:" + std::to_string(c.line) + ": ";
      // rfind from position 0 can match at the start alone, so the message must begin with the
      // place.
      EXPECT_EQ(message.rfind(place, 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

TEST(Score, TwoVoicesOnOneChannelInAPatternAreRefused) {
  const std::string text = Score("  lead: C4:16\n  solo: D4:16\n", "voice solo channel 0 instrument bell\n");
  try {
    CompileScore(ParseScore(text, "t.score"));
    ADD_FAILURE() << "accepted";
  } catch (const TuneError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("t.score:10: channel 0 already belongs", 0), 0u) << error.what();
  }
}

// With no score text to point into, the place is the path without a line number.
TEST(Score, AMissingScoreFileIsNamed) {
  try {
    LoadScore("/nonexistent/tune.score");
    ADD_FAILURE() << "loaded";
  } catch (const TuneError& error) {
    EXPECT_EQ(std::string(error.what()), "/nonexistent/tune.score: cannot open the score");
  }
}

}  // namespace
}  // namespace velokin
