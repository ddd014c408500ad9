// The command line: what each option gives, and what is refused.
#include <gtest/gtest.h>

#include "platform/desktop/build_version.h"
#include "tests/tools_record/media_probe.h"
#include "tools/record/record_options.h"
#include "tools/record/recorder.h"

namespace velokin {
namespace {

// Every test goes through here, with /data as the default data folder, so a result of /data means
// that no --data was given and anything else came from the command line.
ParsedOptions Parse(std::vector<std::string> args) { return ParseRecordOptions(args, "/data"); }

TEST(RecordOptions, DefaultsAreOneCycleAtTheFormatsSizeSeededNow) {
  const ParsedOptions p = Parse({"greeting.mp4"});
  // A parse gives either options or an error text. The assertion ends the test before the lines
  // below would read through an empty optional, and prints the reason.
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->output, "greeting.mp4");
  EXPECT_EQ(p.options->dataDir, "/data");
  // 3501 ticks of 65536 / 1193182 s are 192.29 s.
  EXPECT_EQ(p.options->ticks, 3501u);
  EXPECT_FALSE(p.options->timeOfDay);
  EXPECT_TRUE(p.options->keys.empty());
  // Zero stands for "not asked for": the size is then left to the format, as the frame rate below
  // is left at one frame a tick.
  EXPECT_EQ(p.options->width, 0);
  EXPECT_EQ(p.options->threads, 4);
  EXPECT_EQ(p.options->quality, Quality::Shareable);
  EXPECT_EQ(p.options->maxBytes, 0u);
  EXPECT_EQ(p.options->framesPerSecond, 0);
}

TEST(RecordOptions, EveryOptionTakesItsValue) {
  // The two keys are given latest first, 150 before 20, so that the order checked below can come
  // only from sorting. They also differ in case alone, which has to survive.
  const ParsedOptions p = Parse({"--ticks",   "200",    "--time",     "18:30:05.25", "--key", "150:s",     "--key",
                                 "20:S",      "--size", "960x720",    "--data",      "here",  "--threads", "1",
                                 "--quality", "high",   "--max-size", "16M",         "--fps", "30",        "out.mkv"});
  ASSERT_TRUE(p.options) << p.error;
  const RecordOptions& o = *p.options;
  EXPECT_EQ(o.ticks, 200u);
  ASSERT_TRUE(o.timeOfDay);
  EXPECT_EQ(o.timeOfDay->hours, 18);
  EXPECT_EQ(o.timeOfDay->minutes, 30);
  EXPECT_EQ(o.timeOfDay->seconds, 5);
  EXPECT_EQ(o.timeOfDay->hundredths, 25);
  ASSERT_EQ(o.keys.size(), 2u);  // put in tick order
  EXPECT_EQ(o.keys[0].tick, 20u);
  EXPECT_EQ(o.keys[0].character, 'S');
  EXPECT_EQ(o.keys[1].tick, 150u);
  EXPECT_EQ(o.keys[1].character, 's');
  EXPECT_EQ(o.width, 960);
  EXPECT_EQ(o.height, 720);
  EXPECT_EQ(o.dataDir, "here");
  EXPECT_EQ(o.threads, 1);
  EXPECT_EQ(o.quality, Quality::High);
  // The unit is a power of a thousand: 16M is 16,000,000 bytes and not 16,777,216.
  EXPECT_EQ(o.maxBytes, 16000000u);
  EXPECT_EQ(o.framesPerSecond, 30);
}

TEST(RecordOptions, AValueMayFollowAnEqualsSign) {
  // All the other values here are good ones, so the refusal rests on the empty --data= alone:
  // nothing after the equals sign counts as an empty value, and the next argument is not taken in
  // its place.
  const ParsedOptions p = Parse({"--seconds=30", "--size=640x400", "--fps=60", "--data=", "x.mp4"});
  EXPECT_FALSE(p.options);  // an empty folder name
  const ParsedOptions q = Parse({"--seconds=30", "--size=640x400", "--fps=60", "--time=07:45", "x.mp4"});
  ASSERT_TRUE(q.options) << q.error;
  // 30 s x 1193182 / 65536 is 546.2 ticks, rounded to 546.
  EXPECT_EQ(q.options->ticks, 546u);
  EXPECT_EQ(q.options->width, 640);
  EXPECT_EQ(q.options->framesPerSecond, 60);
  EXPECT_EQ(q.options->timeOfDay->minutes, 45);
}

TEST(RecordOptions, SizesTakeDecimalUnits) {
  struct Case {
    const char* text;
    uint64_t bytes;
  };
  // A bare number is bytes, the unit may be written in either case and with or without the B, and
  // a fraction is taken before the unit is applied: 1.5G is 1,500,000,000.
  for (const Case c : {Case{"16M", 16000000}, Case{"25MB", 25000000}, Case{"800k", 800000}, Case{"1.5G", 1500000000},
                       Case{"123456", 123456}, Case{"2.5mb", 2500000}}) {
    const ParsedOptions p = Parse({"--max-size", c.text, "x.mp4"});
    ASSERT_TRUE(p.options) << c.text << ": " << p.error;
    EXPECT_EQ(p.options->maxBytes, c.bytes) << c.text;
  }
}

TEST(RecordOptions, SecondsBecomeTheNearestTick) {
  struct Case {
    const char* seconds;
    uint32_t ticks;
  };
  // One second is 18.2065 ticks: 192.29 s gives 3500.93 and so 3501, and 0.03 s gives 0.55 and so
  // 1. 86400 s would round to 1573043, but is held to 1573040, the largest count --ticks takes as
  // well.
  for (const Case c : {Case{"1", 18}, Case{"192.29", 3501}, Case{"3600", 65543}, Case{"0.03", 1},
                       Case{"86400", 1573040}}) {  // a day asked for is the whole BIOS day
    const ParsedOptions p = Parse({"--seconds", c.seconds, "x.mkv"});
    ASSERT_TRUE(p.options) << c.seconds << ": " << p.error;
    EXPECT_EQ(p.options->ticks, c.ticks) << c.seconds;
  }
}

TEST(RecordOptions, ShortTimesOfDayFillInZeros) {
  const ParsedOptions p = Parse({"--time", "07:45", "x.mkv"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->timeOfDay->hours, 7);
  EXPECT_EQ(p.options->timeOfDay->minutes, 45);
  EXPECT_EQ(p.options->timeOfDay->seconds, 0);
  EXPECT_EQ(p.options->timeOfDay->hundredths, 0);
}

TEST(RecordOptions, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Several rows sit just past a limit that other tests here show to be accepted: 1573041 ticks
  // against 1573040, 86400.1 s against 86400, 61 frames a second against 60. 0.01 s is 0.18 of a
  // tick and would round to no ticks at all. The key at 3501 is refused against the default
  // length, whose ticks run from 0 to 3500.
  const Case cases[] = {
      {{}, "no output file"},
      {{"a.mkv", "b.mkv"}, "more than one output file"},
      {{"--ticks", "0", "x.mkv"}, "--ticks wants"},
      {{"--ticks", "12x", "x.mkv"}, "--ticks wants"},
      {{"--ticks", "-5", "x.mkv"}, "--ticks wants"},
      {{"--ticks", "1573041", "x.mkv"}, "--ticks wants"},
      {{"--seconds", "0", "x.mkv"}, "--seconds wants"},
      {{"--seconds", "0.01", "x.mkv"}, "--seconds wants"},  // under half a tick
      {{"--seconds", "nan", "x.mkv"}, "--seconds wants"},
      {{"--seconds", "90000", "x.mkv"}, "--seconds wants"},
      {{"--time", "24:00", "x.mkv"}, "--time wants"},
      {{"--time", "12:60", "x.mkv"}, "--time wants"},
      {{"--time", "12", "x.mkv"}, "--time wants"},
      {{"--time", "12:00:00.5", "x.mkv"}, "--time wants"},
      {{"--time", "1:00", "x.mkv"}, "--time wants"},
      {{"--key", "200", "x.mkv"}, "--key wants"},
      {{"--key", "200:", "x.mkv"}, "--key wants"},
      {{"--key", "200:SS", "x.mkv"}, "--key wants"},
      {{"--key", ":S", "x.mkv"}, "--key wants"},
      {{"--key", "10:\x1b", "x.mkv"}, "--key wants"},
      {{"--key", "3501:S", "x.mkv"}, "comes after the recording's last tick, 3500"},
      {{"--size", "960", "x.mkv"}, "--size wants"},
      {{"--size", "8x8", "x.mkv"}, "--size wants"},
      {{"--size", "9000x720", "x.mkv"}, "--size wants"},
      {{"--threads", "many", "x.mkv"}, "--threads wants"},
      {{"--colour", "red", "x.mkv"}, "unknown option --colour"},
      {{"x.mkv", "--ticks"}, "--ticks needs a value"},
      {{"x.mkv", "--verbose"}, "unknown option --verbose"},
      {{"--colour=red", "x.mkv"}, "unknown option --colour"},
      {{"--seconds=", "x.mkv"}, "--seconds wants"},
      {{"--seconds", "86400.1", "x.mkv"}, "--seconds wants"},
      {{"--quality", "best", "x.mkv"}, "--quality wants shareable or high"},
      {{"--max-size", "16X", "x.mp4"}, "--max-size wants"},
      {{"--max-size", "0", "x.mp4"}, "--max-size wants"},
      {{"--max-size", "-5M", "x.mp4"}, "--max-size wants"},
      {{"--fps", "18", "x.mp4"}, "--fps wants"},
      {{"--fps", "61", "x.mp4"}, "--fps wants"},
      {{"--fps", "29.97", "x.mp4"}, "--fps wants"},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = Parse(c.args);
    std::string line;
    // The arguments joined into one line tell which row failed, since the loop reports all rows
    // from the same place.
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_FALSE(p.options) << line;
    // Just a part of the message is compared, so the wording around it may change while the option
    // it names may not.
    EXPECT_NE(p.error.find(c.message), std::string::npos) << line << "-> " << p.error;
  }
}

TEST(RecordOptions, HelpIsNoError) {
  // The command line is otherwise complete, yet no options come back. Empty options therefore do
  // not mean an error by themselves: help and version have to be looked at first.
  const ParsedOptions p = Parse({"x.mkv", "--help"});
  EXPECT_TRUE(p.help);
  EXPECT_FALSE(p.options);
}

TEST(RecordOptions, TheVersionIsNoErrorAndIsTheProgramsOwn) {
  const ParsedOptions p = Parse({"--version", "x.mkv"});
  EXPECT_TRUE(p.version);
  EXPECT_FALSE(p.options);
  // The flag alone does not show what gets printed, so the real program is run and its whole
  // output compared.
  const CommandResult r = RunCommand(std::string(VELOKIN_RECORD) + " --version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, std::string("velokin_record ") + VelokinVersion + "\n");
  // Finding the text at position 0 means that the output starts with it. The macro has to be a
  // string literal, as it is joined to the name before it at compile time.
  EXPECT_EQ(r.output.find("velokin_record " VELOKIN_PROJECT_VERSION), 0u) << r.output;
}

TEST(SoundClock, EachTicksSamplesStartAtOrAfterItsTimeWithoutDrift) {
  // The exact first sample of tick n is ceil(n x 65,536 x 48,000 / 1,193,182);
  // a day of ticks in 128-bit arithmetic, against the recorder's 64-bit one.
  for (uint64_t tick : {0ull, 1ull, 2ull, 3501ull, 65543ull, 1573040ull}) {
    // Adding 1193181, one less than the divisor, before the whole-number division rounds up. The
    // cast comes first so that the whole product is made in 128 bits.
    const unsigned __int128 exact = (static_cast<unsigned __int128>(tick) * 65536 * 48000 + 1193181) / 1193182;
    EXPECT_EQ(FirstSoundFrameOfTick(tick), static_cast<uint64_t>(exact)) << tick;
  }
  // The exact start is 2636.42 samples for tick 1 and 5272.84 for tick 2, rounded up to 2637 and
  // 5273. Adding up a rounded 2637 for each tick would give 5274 already, an error that grows with
  // every tick.
  EXPECT_EQ(FirstSoundFrameOfTick(1), 2637u);  // 2,636.5 samples a tick
  EXPECT_EQ(FirstSoundFrameOfTick(2), 5273u);
}

}  // namespace
}  // namespace velokin
