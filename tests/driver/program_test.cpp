// The whole program on the scripted platform: set-up order, the ends it can
// take, and what a long run with skips leaves on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <set>

#include "common/random.h"
#include "driver/intro.h"
#include "driver/program.h"
#include "platform/run_error.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/support/test_picture.h"

namespace velokin {
namespace {

// Runs the program in three ways on a scripted platform: RunProgram from start to end,
// SteppedProgram one iteration at a time, and the loop's own functions called by hand from the
// Loop fixture. Keys, Ctrl-Break and failures are scripted before or between the calls, and the
// tests then compare what the platform recorded, such as mode sets, events, port and console
// writes and the error report. A stepped run needs Start, then Iterate while Running, then Finish,
// which writes the farewell unless the program has already ended.
struct ProgramRun : ::testing::Test {
  ScriptedPlatform platform;
  int hookRuns = 0;

  void SetUp() override {
    platform.AddFile(PictureFileName, TestPictureFile());
    platform.AddExitHook([this] { ++hookRuns; });
  }
  int Run() { return RunProgram(platform); }
};

TEST_F(ProgramRun, EscEndsWithTheFarewellInTextModeAndExitCode0) {
  platform.ScriptKeys(5, {27});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(platform.modeSets, (std::vector<uint8_t>{GraphicsMode, TextMode}));
  EXPECT_EQ(platform.consoleWrites.size(), 24u);
  EXPECT_EQ(hookRuns, 1);
  EXPECT_TRUE(platform.errorReport.empty());
}

TEST_F(ProgramRun, SetsUpInOrder) {
  platform.ScriptKeys(1, {27});
  ASSERT_EQ(Run(), 0);
  // The first 64000 bytes are the decoder's work buffer, given back before the Background takes
  // its own 64000. The Background is held through the loop and released ahead of the text mode.
  const std::vector<std::string> expected = {"mode 19",       "reserve 64000", "open velokin.002", "release 64000",
                                             "reserve 64000", "install",       "load velokin.001", "release 64000",
                                             "mode 3",        "end 0"};
  EXPECT_EQ(platform.events, expected);
  // The palette is black before the picture is decoded, then loaded whole.
  ASSERT_EQ(platform.portWrites.size(), 1024u + 769u);
  // Blackening takes 1024 writes, four for each of 256 colours. The load then sends one index and
  // 256 * 3 = 768 colour values, 769 in all, so entry 1024 must be that index.
  EXPECT_EQ(platform.portWrites[1024].port, DacIndexPort);
  EXPECT_EQ(platform.tuneCalls.size(), 1u);
  EXPECT_EQ(platform.tuneCalls[0].offset, 0);
  EXPECT_EQ(platform.tuneCalls[0].size, 0);
}

TEST_F(ProgramRun, MissingPictureStopsWith2InGraphicsMode) {
  // The fixture's platform already holds the picture, so this test needs one of its own, with its
  // own hook counter.
  ScriptedPlatform bare;
  int runs = 0;
  bare.AddExitHook([&] { ++runs; });
  EXPECT_EQ(RunProgram(bare), 2);
  EXPECT_EQ(bare.modeSets, std::vector<uint8_t>{GraphicsMode});
  EXPECT_EQ(bare.errorReport, "Runtime error 002 at 0002:0020.\n");
  EXPECT_EQ(bare.installCalls, 0);
  EXPECT_TRUE(bare.consoleWrites.empty());
  EXPECT_EQ(runs, 1);
}

TEST_F(ProgramRun, NoMemoryForTheBackgroundStopsWith203BeforeTheTune) {
  platform.FailHeapReserve(1);  // the work buffer fits, the Background not
  EXPECT_EQ(Run(), 203);
  EXPECT_EQ(platform.errorReport, "Runtime error 203 at 0001:0010.\n");
  EXPECT_EQ(platform.installCalls, 0);
  EXPECT_EQ(hookRuns, 1);
}

TEST_F(ProgramRun, CtrlBreakEndsAtOnceWith255StillInGraphicsMode) {
  platform.ScriptCtrlBreak(40);
  EXPECT_EQ(Run(), 255);
  EXPECT_EQ(platform.modeSets, std::vector<uint8_t>{GraphicsMode});
  EXPECT_TRUE(platform.consoleWrites.empty());
  EXPECT_EQ(hookRuns, 1);
}

TEST_F(ProgramRun, FirstIterationStartsWithTheFirstTickAfterSetUp) {
  platform.SetTickCount(1000);
  platform.ScriptKeys(1001, {27});
  ASSERT_EQ(Run(), 0);
  // The snapshot starts at the current count, 1000, so one wait leads to tick 1001 and the Esc.
  // From a snapshot of 0 the loop would catch up without idling.
  EXPECT_EQ(platform.idleCalls, 1u);
}

// --- The same program, driven a step at a time as the browser drives it ------

TEST_F(ProgramRun, SteppedRunsUntilEscThenFinishesWithTheFarewell) {
  platform.ScriptKeys(3, {27});
  SteppedProgram program(platform);
  EXPECT_FALSE(program.Running());
  program.Start();
  ASSERT_TRUE(program.Running());
  EXPECT_EQ(program.Intro().TickSnapshot, 0u);
  int iterations = 0;
  while (program.Running()) {
    program.Iterate();
    ++iterations;
  }
  // The snapshot starts at 0 and each iteration waits for the next tick, so the third one runs at
  // tick 3 and reads the Esc.
  EXPECT_EQ(iterations, 3);
  EXPECT_TRUE(program.Intro().ExitFlag);
  // Esc stops the loop but does not end the program: Running and Ended are both false here, and
  // the mode stays graphics until Finish.
  EXPECT_FALSE(program.Ended());
  EXPECT_EQ(platform.modeSets, std::vector<uint8_t>{GraphicsMode});
  program.Finish();
  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_EQ(platform.modeSets, (std::vector<uint8_t>{GraphicsMode, TextMode}));
  EXPECT_EQ(platform.consoleWrites.size(), 24u);
  EXPECT_EQ(hookRuns, 1);
}

TEST_F(ProgramRun, SteppedCtrlBreakEndsTheIterationAndLeavesNothingToFinish) {
  platform.ScriptCtrlBreak(2);
  SteppedProgram program(platform);
  program.Start();
  while (program.Running()) {
    program.Iterate();
  }
  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitCode(), 255);
  // Copied before the extra calls, so the comparison shows that Finish and Iterate add no event
  // once the program has ended.
  const std::vector<std::string> events = platform.events;
  program.Finish();
  program.Iterate();
  EXPECT_EQ(platform.events, events);
  EXPECT_EQ(platform.modeSets, std::vector<uint8_t>{GraphicsMode});
  EXPECT_EQ(hookRuns, 1);
}

TEST_F(ProgramRun, SteppedStartWithoutThePictureEndsWith2) {
  ScriptedPlatform bare;
  SteppedProgram program(bare);
  // The stop happens inside Start, which still returns normally; the caller learns of it from
  // Ended and ExitCode.
  program.Start();
  EXPECT_TRUE(program.Ended());
  EXPECT_FALSE(program.Running());
  EXPECT_EQ(program.ExitCode(), 2);
  program.Finish();
  EXPECT_EQ(bare.modeSets, std::vector<uint8_t>{GraphicsMode});
}

TEST_F(ProgramRun, AnAllocationFailingInAnIterationIsTheOutOfMemoryStop) {
  SteppedProgram program(platform);
  program.Start();
  // The wait calls onIdle, so the exception starts inside Iterate, which turns it into stop 203
  // instead of letting it out. The reported address, 0001:0020, differs from the 0001:0010 of a
  // failed Background.
  platform.onIdle = [](ScriptedPlatform&) { throw std::bad_alloc(); };
  program.Iterate();
  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitCode(), 203);
  EXPECT_EQ(platform.errorReport, "Runtime error 203 at 0001:0020.\n");
  EXPECT_EQ(hookRuns, 1);
}

TEST(SeedFromTimeOfDay, PacksTheClockIntoBothHalves) {
  // Hour and minute fill the low 16 bits, 1 * 256 + 2 = 258, and seconds and hundredths the high
  // 16, 3 * 256 + 4 = 772. The largest half, 59 * 256 + 99 = 15203, fits.
  EXPECT_EQ(SeedFromTimeOfDay({1, 2, 3, 4}), (1u * 256 + 2) | ((3u * 256 + 4) << 16));
  EXPECT_EQ(SeedFromTimeOfDay({23, 59, 59, 99}), (23u * 256 + 59) | ((59u * 256 + 99) << 16));
}

TEST(FormatRunErrorReport, ThreeDigitsAndTwoHexGroups) {
  EXPECT_EQ(FormatRunErrorReport(2, {0x0002, 0x0020}), "Runtime error 002 at 0002:0020.\n");
  EXPECT_EQ(FormatRunErrorReport(203, {0xBEEF, 0x00AF}), "Runtime error 203 at BEEF:00AF.\n");
}

// --- The loop itself, stepped by hand -----------------------------------------

struct Loop : ::testing::Test {
  ScriptedPlatform platform;
  // The fixed seed makes every run draw the same sequence.
  Random random{12345};
  IntroState state;

  void SetUp() override {
    platform.AddFile(PictureFileName, TestPictureFile());
    // RunProgram enters graphics mode before the set-up; this fixture goes round RunProgram, so it
    // keeps that order itself.
    platform.SetVideoMode(GraphicsMode);
    SetUpIntro(state, platform, random);
  }
  void Iterate() {
    // The wait comes first, so a key scripted for TickCount() + 1 is due by the time StepIntro
    // polls.
    WaitForTick(state, platform);
    StepIntro(state, platform, random);
  }
  uint8_t Pixel(int x, int y) { return platform.VideoMemory()[static_cast<size_t>(y) * 320 + x]; }
};

TEST_F(Loop, StartValuesAreSet) {
  EXPECT_EQ(state.PhaseCounter, 0);
  EXPECT_EQ(state.Scroller.currentLine, 1);
  EXPECT_EQ(state.Scroller.step, 1);
  EXPECT_EQ(state.Blink, 0);
  EXPECT_EQ(state.Twinkle.countdown, 0);
  EXPECT_FALSE(state.ExitFlag);
  EXPECT_TRUE(std::equal(state.Background->begin(), state.Background->end(), TestPicturePixels().begin()));
}

TEST_F(Loop, SInTheFirstIterationStartsTheMeltInTheNext) {
  platform.ScriptKeys(1, {'S'});
  Iterate();
  // The skip sets 2999 and the same iteration counts on to 3000.
  EXPECT_EQ(state.PhaseCounter, 3000);
  Iterate();
  EXPECT_EQ(Pixel(319, 0), 2) << "the emblem is up";
  EXPECT_EQ(state.Snow.wind.velocity, 0.0);
  EXPECT_EQ(state.Snow.wind.position, 0.0);
}

TEST_F(Loop, SDuringTheMeltRunsTheLastMeltIterationThenSnowfallFromOne) {
  state.PhaseCounter = 3000;
  Iterate();  // emblem
  platform.ScriptKeys(platform.TickCount() + 1, {'s'});
  Iterate();
  // The skip sets 3499 and the iteration counts on to 3500, where the next one restores the corner
  // and restarts the cycle.
  EXPECT_EQ(state.PhaseCounter, 3500);
  Iterate();
  EXPECT_EQ(state.PhaseCounter, 1);
  EXPECT_EQ(Pixel(319, 0), (*state.Background)[319]) << "the corner is restored";
}

TEST_F(Loop, PhasesAlternateWithoutKeys) {
  for (int i = 0; i < 3000; ++i) {
    Iterate();
  }
  EXPECT_EQ(state.PhaseCounter, 3000);
  // The melt covers counters 3000 to 3500, which is 501 iterations. The next snowfall has no
  // counter 0, so it takes 2999 iterations and not 3000.
  for (int i = 0; i < 501; ++i) {
    Iterate();
  }
  EXPECT_EQ(state.PhaseCounter, 1) << "every later snowfall starts at 1";
  for (int i = 0; i < 2999; ++i) {
    Iterate();
  }
  EXPECT_EQ(state.PhaseCounter, 3000);
}

TEST_F(Loop, LongRunWithSkipsLeavesOnlyPictureAndEffectColours) {
  const std::set<int> effectColours = {1, 2, 3, 195, 223, 247, 248, 249, 250, 251, 252, 253, 254};
  const Background picture = *state.Background;
  // A generator of its own keeps the draws for the skips out of the sequence the effects use.
  Random keys(99);
  for (int i = 0; i < 20000; ++i) {
    if (keys.RandomInt(500) == 0) {
      platform.ScriptKeys(platform.TickCount() + 1, {'S'});
    }
    Iterate();
  }
  EXPECT_EQ(*state.Background, picture) << "nothing writes the Background";
  int strays = 0;
  for (uint32_t offset = 0; offset < VisibleBytes; ++offset) {
    const uint8_t pixel = platform.VideoMemory()[offset];
    // Effects may still be on the screen when the run stops, so their colours pass as well as the
    // picture's own pixel. Strays are counted to give one failure, not one for each pixel.
    if (pixel != picture[offset] && effectColours.count(pixel) == 0) {
      ++strays;
    }
  }
  EXPECT_EQ(strays, 0);
}

}  // namespace
}  // namespace velokin
