// The key poll and the tick wait, on the scripted platform.
#include <gtest/gtest.h>

#include "driver/intro.h"
#include "platform/scripted/scripted_platform.h"

namespace velokin {
namespace {

// Drives PollKeys and WaitForTick with a scripted platform and a bare IntroState, so no picture or
// set-up is involved. The tests put a starting counter or snapshot in the state, script keys or a
// tick count on the platform, make the calls and read the result back. PollKeys answers through
// PhaseCounter and ExitFlag, or with a ProgramExit on Ctrl-Break. WaitForTick answers through
// TickSnapshot, and the platform's idleCalls shows whether it had to wait.
TEST(PollKeys, EachKeyInEachPhase) {
  struct Case {
    int32_t counter;
    uint8_t key;
    int32_t counterAfter;
    bool exit;
  };
  // A skip goes to the last value of the phase the counter is in: below 3000 that is 2999, from
  // 3000 on it is 3499, so 3500 even steps back by one. Esc raises the flag and leaves the counter
  // alone.
  const Case cases[] = {
      {0, 'S', 2999, false},    {1, 's', 2999, false},    {2999, 'S', 2999, false}, {3000, 'S', 3499, false},
      {3200, 's', 3499, false}, {3499, 'S', 3499, false}, {3500, 'S', 3499, false}, {100, 27, 100, true},
      {3100, 27, 3100, true},   {100, 'x', 100, false},   {100, 'T', 100, false},   {100, 0, 100, false},
      {100, 13, 100, false},    {3100, 'r', 3100, false},
  };
  for (const Case& c : cases) {
    ScriptedPlatform platform;
    IntroState state;
    state.PhaseCounter = c.counter;
    platform.PushKeys({c.key});
    PollKeys(state, platform);
    EXPECT_EQ(state.PhaseCounter, c.counterAfter) << "key " << int(c.key) << " at " << c.counter;
    EXPECT_EQ(state.ExitFlag, c.exit) << "key " << int(c.key) << " at " << c.counter;
    EXPECT_FALSE(platform.KeyPressed()) << "the key is consumed";
  }
}

TEST(PollKeys, NoKeyWaitingChangesNothing) {
  ScriptedPlatform platform;
  IntroState state;
  state.PhaseCounter = 42;
  PollKeys(state, platform);
  EXPECT_EQ(state.PhaseCounter, 42);
  EXPECT_FALSE(state.ExitFlag);
}

TEST(PollKeys, ExtendedKeyTakesTwoPollsAndItsScanCodeIsTestedLikeACharacter) {
  struct Case {
    uint8_t scanCode;
    int32_t counterAfter;
    bool exit;
  };
  // Delete (scan code 83) reads as "S"; F12's 134 as nothing.
  const Case cases[] = {{83, 2999, false}, {115, 2999, false}, {27, 10, true}, {72, 10, false}, {134, 10, false}};
  for (const Case& c : cases) {
    ScriptedPlatform platform;
    IntroState state;
    state.PhaseCounter = 10;
    platform.PushKeys({0, c.scanCode});
    PollKeys(state, platform);
    EXPECT_EQ(state.PhaseCounter, 10) << "the 0 is dropped";
    PollKeys(state, platform);
    EXPECT_EQ(state.PhaseCounter, c.counterAfter) << int(c.scanCode);
    EXPECT_EQ(state.ExitFlag, c.exit) << int(c.scanCode);
  }
}

TEST(PollKeys, CtrlBreakEndsTheProgramWith255) {
  ScriptedPlatform platform;
  IntroState state;
  platform.ScriptCtrlBreak(0);
  try {
    PollKeys(state, platform);
    // Reached if PollKeys returns normally; a ProgramExit jumps past it into the handler.
    FAIL() << "Ctrl-Break returned";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.code, 255);
  }
}

TEST(WaitForTick, WaitsForTheNextTickThenAdvancesTheSnapshotByOne) {
  ScriptedPlatform platform;
  IntroState state;
  platform.SetTickCount(500);
  state.TickSnapshot = 500;
  WaitForTick(state, platform);
  EXPECT_EQ(platform.idleCalls, 1u);
  EXPECT_EQ(state.TickSnapshot, 501u);
}

TEST(WaitForTick, AfterAStallTheMissedIterationsRunBackToBack) {
  ScriptedPlatform platform;
  IntroState state;
  state.TickSnapshot = 100;
  platform.SetTickCount(106);  // an iteration took six ticks
  for (int i = 0; i < 6; ++i) {
    // Each call moves the snapshot one tick, 100 to 106 in six calls, without idling while it lags
    // behind the count.
    WaitForTick(state, platform);
  }
  EXPECT_EQ(platform.idleCalls, 0u) << "no wait while catching up";
  EXPECT_EQ(state.TickSnapshot, 106u);
  WaitForTick(state, platform);
  EXPECT_EQ(platform.idleCalls, 1u) << "caught up: wait again";
}

TEST(WaitForTick, CountGoingBackwardsAtMidnightKeepsOneIterationPerTick) {
  ScriptedPlatform platform;
  IntroState state;
  state.TickSnapshot = 0x1800AF;  // the last tick before midnight
  platform.SetTickCount(2);       // the count restarted
  WaitForTick(state, platform);
  // Adding one would give 0x1800B0, far above the restarted count of 2, so the snapshot takes the
  // count itself.
  EXPECT_EQ(state.TickSnapshot, 2u);
  EXPECT_EQ(platform.idleCalls, 0u);
  for (int i = 0; i < 5; ++i) {
    WaitForTick(state, platform);
  }
  EXPECT_EQ(platform.idleCalls, 5u) << "paced again: one wait per iteration";
  EXPECT_EQ(state.TickSnapshot, 7u);
}

TEST(WaitForTick, SnapshotWrapsAt32Bits) {
  ScriptedPlatform platform;
  IntroState state;
  state.TickSnapshot = 0xFFFFFFFFu;
  platform.SetTickCount(0xFFFFFFFFu);
  WaitForTick(state, platform);
  // Unsigned addition wraps, 0xFFFFFFFF plus one giving 0, and the single idle call shows that the
  // wrap neither skips the wait nor prolongs it.
  EXPECT_EQ(state.TickSnapshot, 0u);
  EXPECT_EQ(platform.idleCalls, 1u);
}

}  // namespace
}  // namespace velokin
