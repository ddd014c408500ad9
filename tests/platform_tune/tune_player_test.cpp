// The tune player over the scripted platform: every result code, the offset and
// size rules, the heap it takes and gives back, and its exit hook at each
// way the program can end.
#include "platform/tune/tune_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/run_error.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/tune/recording_fm_chip.h"
#include "tools/tune/tune_fixtures.h"

namespace velokin {
namespace {

// Runs the real tune player against a scripted platform and a recording chip, so neither DOS nor
// sound hardware is involved. A test normally puts files into the fake, installs the player, loads
// a tune, and then compares the result code, the free heap and the logged calls. Chip calls and
// platform events share one list in the rig, which lets a test check their order across both.
// Ending the program runs the exit hooks and then throws ProgramExit, so the state after the end
// can still be examined.
constexpr uint32_t MaxTuneBytes = 65528;
constexpr char TuneName[] = "velokin.001";
constexpr size_t VersionByte = 16;  // right after the signature

// The order tests compare these strings literally, so a changed name has to be changed there too.
// The switch has no default, which lets a compiler warn about an enumerator left out; the final
// return covers values outside the enum.
const char* CallName(FmChipCall call) {
  switch (call) {
    case FmChipCall::Probe: return "chip probe";
    case FmChipCall::Start: return "chip start";
    case FmChipCall::Stop: return "chip stop";
    case FmChipCall::Close: return "chip close";
  }
  return "?";
}

// A fake running the real player; the chip's calls join the fake's event
// log, so their order against heap releases and other hooks can be read.
struct PlayerRig {
  // The chip moves into the fake, so the rig keeps its own share of the log to read afterwards.
  // The callback captures this, so a rig must stay where it was built and not be copied or moved.
  explicit PlayerRig(bool chipAnswers = true) : log(std::make_shared<FmChipLog>()) {
    log->onCall = [this](FmChipCall call) { fake.events.push_back(CallName(call)); };
    fake.UseTunePlayer(std::make_unique<RecordingFmChip>(log, chipAnswers));
  }

  // The events logged since the last call.
  std::vector<std::string> NewEvents() {
    // Events are copied and not removed; seen is the index of the first one not yet handed out.
    // Tests also call this and drop the result, to leave the setup out of a later comparison.
    std::vector<std::string> fresh(fake.events.begin() + static_cast<long>(seen), fake.events.end());
    seen = fake.events.size();
    return fresh;
  }

  int CountCalls(FmChipCall call) const {
    return static_cast<int>(std::count(log->calls.begin(), log->calls.end(), call));
  }

  ScriptedPlatform fake;
  std::shared_ptr<FmChipLog> log;
  size_t seen = 0;
};

// The 0xEE bytes in front cannot pass for a signature, so a read that starts too early is refused
// instead of loading by luck.
std::vector<uint8_t> Padded(std::vector<uint8_t> bytes, size_t before, size_t after) {
  bytes.insert(bytes.begin(), before, 0xEE);
  bytes.insert(bytes.end(), after, 0x00);
  return bytes;
}

TEST(TunePlayerTest, ResultCodes) {
  using Faults = ScriptedPlatform::FileFaults;
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  std::vector<uint8_t> notRad = tune;
  // Index 3 is the space in "RAD ", the last of the four bytes the player checks itself before the
  // replay sees the tune.
  notRad[3] = '!';
  std::vector<uint8_t> refused = tune;  // "RAD " holds, the rest of the signature not
  refused[10] = '?';
  std::vector<uint8_t> cut = tune;  // passes our checks, not the replay's
  // Forty bytes keep the signature and the version byte at 16 but end inside the pattern offsets.
  cut.resize(40);
  std::vector<uint8_t> version20h = tune;
  version20h[VersionByte] = 0x20;
  const auto tuneSize = static_cast<int32_t>(tune.size());
  Faults shortRead;
  shortRead.readLimit = 20;
  Faults openDenied;
  openDenied.open = DosAccessDenied;

  // The defaults describe a machine on which everything works, so a row gives only what it breaks.
  // The fields are positional: to change a late one, a row must repeat the defaults before it, as
  // "file missing" does with 400000 and -1.
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    Faults faults;
    int32_t offset;
    int32_t size;
    uint8_t expected;
    bool install = true;
    bool chipAnswers = true;
    uint32_t heapLimit = 400000;
    // -1 lets reservations through; 0 refuses the first one.
    int failReserve = -1;
    bool present = true;  // the file exists
  };
  // Code 0 means playing, 1 read but no chip, 2 not installed, 3 bad signature, 4 bad version, 5
  // not opened, 6 a bad span or failed file call, 7 no memory. Several rows sit right at a limit:
  // offset 1 with the full size ends one byte past the file, and the heap limit of "free block too
  // small" is one byte under the tune. The last row pads its file so that 65,529 bytes really
  // exist; otherwise the span check would answer 6 before the block limit could answer 7.
  const std::vector<Case> cases = {
      {"valid tune", tune, {}, 0, 0, 0},
      {"valid tune, exact size", tune, {}, 0, tuneSize, 0},
      {"slow-timer tune", MakeFixtureTune(FixtureKind::SlowTimer), {}, 0, 0, 0},
      {"no chip answered", tune, {}, 0, 0, 1, true, false},
      {"not installed", tune, {}, 0, 0, 2, false},
      {"signature not RAD", notRad, {}, 0, 0, 3},
      {"replay refuses the signature", refused, {}, 0, 0, 3},
      {"replay refuses a cut module", cut, {}, 0, 0, 3},
      {"file shorter than the signature", {'R', 'A', 'D'}, {}, 0, 0, 3},
      {"version 11h", MakeFixtureTune(FixtureKind::WrongVersion), {}, 0, 0, 4},
      {"version 20h", version20h, {}, 0, 0, 4},
      {"file ends before the version", {'R', 'A', 'D', ' ', 'b', 'y'}, {}, 0, 0, 4},
      {"file missing", tune, {}, 0, 0, 5, true, true, 400000, -1, false},
      {"open denied", tune, openDenied, 0, 0, 5},
      {"empty file", std::vector<uint8_t>{}, {}, 0, 0, 6},
      {"offset at the end", tune, {}, tuneSize, 0, 6},
      {"offset past the end", tune, {}, tuneSize + 1, 0, 6},
      {"offset plus size past the end", tune, {}, 1, tuneSize, 6},
      {"size past the end", tune, {}, 0, tuneSize + 1, 6},
      {"negative offset", tune, {}, -1, 10, 6},
      {"negative size", tune, {}, 0, -1, 6},
      {"size query fails", tune, {0, 0, DosInvalidHandle, 0, 0}, 0, 0, 6},
      {"seek fails", tune, {0, DosSeekError, 0, 0, 0}, 0, 0, 6},
      {"read fails", tune, {0, 0, 0, DosReadFault, 0}, 0, 0, 6},
      {"read comes back short", tune, shortRead, 0, 0, 6},
      {"close fails", tune, {0, 0, 0, 0, DosInvalidHandle}, 0, 0, 6},
      {"free block too small", tune, {}, 0, 0, 7, true, true, static_cast<uint32_t>(tune.size()) - 1},
      {"reservation refused", tune, {}, 0, 0, 7, true, true, 400000, 0},
      {"size beyond the largest block",
       Padded(tune, 0, MaxTuneBytes),
       {},
       0,
       static_cast<int32_t>(MaxTuneBytes) + 1,
       7},
  };
  for (const Case& c : cases) {
    PlayerRig rig(c.chipAnswers);
    if (c.present) {
      rig.fake.AddFile(TuneName, c.file, c.faults);
    }
    rig.fake.SetHeapLimit(c.heapLimit);
    rig.fake.FailHeapReserve(c.failReserve);
    if (c.install) {
      rig.fake.InstallTunePlayer();
    }
    EXPECT_EQ(rig.fake.LoadTuneFile(TuneName, c.offset, c.size), c.expected) << c.name;
    // The handle must be closed on every path, also when reading or closing is scripted to fail.
    EXPECT_EQ(rig.fake.openFiles, 0) << c.name;
    // Checks both directions at once: code 0 needs exactly one start with the right bytes, and
    // another code must not show that. Comparing with the whole file works because the rows
    // expecting 0 all read from offset 0 to the end.
    EXPECT_EQ(rig.CountCalls(FmChipCall::Start) == 1 && rig.log->startedTune == c.file, c.expected == 0) << c.name;
    // A failed load keeps nothing; without a chip the tune stays read.
    const uint32_t kept = c.expected <= 1 ? static_cast<uint32_t>(c.file.size()) : 0;
    EXPECT_EQ(rig.fake.HeapFree(), c.heapLimit - kept) << c.name;
  }
}

TEST(TunePlayerTest, ReadsTheGivenSpanOfTheFile) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  const auto tuneSize = static_cast<int32_t>(tune.size());
  struct Case {
    const char* name;
    size_t before;
    size_t after;
    int32_t offset;
    int32_t size;
    size_t expectedBytes;  // read, from the offset on
  };
  // Size 0 means the rest of the file, but at most 65,528 bytes. With 100 bytes in front and 50
  // behind, offset 100 and size 0 give the tune plus 50; with 70,000 behind, the read stops at the
  // limit and still succeeds, unlike an explicit size above it.
  const Case cases[] = {
      {"tune inside a larger file", 100, 50, 100, tuneSize, tune.size()},
      {"size 0 reads to the end", 100, 50, 100, 0, tune.size() + 50},
      {"size 0 on a long file stops at the largest block", 0, 70000, 0, 0, MaxTuneBytes},
      {"size 0 from an offset on a long file", 7, 70000, 7, 0, MaxTuneBytes},
      {"the largest block exactly", 0, MaxTuneBytes - tune.size(), 0, static_cast<int32_t>(MaxTuneBytes), MaxTuneBytes},
      {"span ends at the last byte", 3, 0, 3, tuneSize, tune.size()},
  };
  for (const Case& c : cases) {
    PlayerRig rig;
    const std::vector<uint8_t> file = Padded(tune, c.before, c.after);
    rig.fake.AddFile(TuneName, file);
    const uint32_t heapBefore = rig.fake.HeapFree();
    rig.fake.InstallTunePlayer();
    ASSERT_EQ(rig.fake.LoadTuneFile(TuneName, c.offset, c.size), 0) << c.name;
    // Starts at c.before and not at c.offset; the two are equal in every row, so a new row must
    // keep them so.
    const std::vector<uint8_t> expected(file.begin() + static_cast<long>(c.before),
                                        file.begin() + static_cast<long>(c.before + c.expectedBytes));
    EXPECT_EQ(rig.log->startedTune, expected) << c.name;
    // The heap is charged for the bytes read, not for the size of the file.
    EXPECT_EQ(heapBefore - rig.fake.HeapFree(), c.expectedBytes) << c.name;
  }
}

TEST(TunePlayerTest, SecondLoadReleasesTheFirstTune) {
  PlayerRig rig;
  const std::vector<uint8_t> small = MakeFixtureTune(FixtureKind::Minimal);
  const std::vector<uint8_t> large = Padded(MakeFixtureTune(FixtureKind::SlowTimer), 0, 1000);
  rig.fake.AddFile("small", small);
  rig.fake.AddFile("large", large);
  const uint32_t heapBefore = rig.fake.HeapFree();
  rig.fake.InstallTunePlayer();
  ASSERT_EQ(rig.fake.LoadTuneFile("small", 0, 0), 0);
  rig.NewEvents();

  ASSERT_EQ(rig.fake.LoadTuneFile("large", 0, 0), 0);
  EXPECT_EQ(heapBefore - rig.fake.HeapFree(), large.size());
  // The old tune is stopped before its buffer goes back, so memory is not released under a playing
  // tune. Its release comes before the new file is even opened, so the two tunes are never held
  // together and the second load can use the space of the first.
  const std::vector<std::string> expected = {"load large",
                                             "chip stop",
                                             "release " + std::to_string(small.size()),
                                             "open large",
                                             "reserve " + std::to_string(large.size()),
                                             "chip start"};
  EXPECT_EQ(rig.NewEvents(), expected);
  EXPECT_EQ(rig.log->startedTune, large);
}

TEST(TunePlayerTest, FailedSecondLoadLeavesNothingPlayingAndTheHeapWhole) {
  PlayerRig rig;
  rig.fake.AddFile("good", MakeFixtureTune(FixtureKind::Minimal));
  rig.fake.AddFile("bad", MakeFixtureTune(FixtureKind::WrongVersion));
  const uint32_t heapBefore = rig.fake.HeapFree();
  rig.fake.InstallTunePlayer();
  ASSERT_EQ(rig.fake.LoadTuneFile("good", 0, 0), 0);
  // The old tune is already gone when the bad version is found, so a failed load ends in silence
  // and does not fall back to the first tune.
  EXPECT_EQ(rig.fake.LoadTuneFile("bad", 0, 0), 4);
  EXPECT_EQ(rig.fake.HeapFree(), heapBefore);
  // The one stop belongs to the good tune; the bad one was never started.
  EXPECT_EQ(rig.CountCalls(FmChipCall::Stop), 1);
}

TEST(TunePlayerTest, SecondInstallDoesNothing) {
  PlayerRig rig;
  rig.fake.InstallTunePlayer();
  rig.fake.InstallTunePlayer();
  EXPECT_EQ(rig.CountCalls(FmChipCall::Probe), 1);
  EXPECT_THROW(rig.fake.Terminate(0, {}), ProgramExit);
  // A second hook or a second probe would show here as another close or above as another probe.
  EXPECT_EQ(rig.CountCalls(FmChipCall::Close), 1);
}

// Each way the program ends runs the player's hook first, which stops the
// tune, gives its buffer back and closes the chip, then the older hooks.
TEST(TunePlayerTest, ExitHookRunsFirstAndInOrderAtEveryEnd) {
  struct Case {
    const char* name;
    int exitCode;
    std::function<void(ScriptedPlatform&)> end;
  };
  const Case cases[] = {
      {"normal end", 0, [](ScriptedPlatform& fake) { fake.Terminate(0, {}); }},
      {"run-time error", RunErrorHeapOverflow,
       [](ScriptedPlatform& fake) {
         RunError(fake, RunErrorHeapOverflow, CodePosition{0x1234, 0x0042});
       }},
      {"Ctrl-Break", CtrlBreakExitCode,
       [](ScriptedPlatform& fake) {
         fake.ScriptCtrlBreak(0);
         // The scripted break strikes during this wait for a key and ends the program from inside
         // the call.
         fake.ReadKey();
       }},
  };
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  for (const Case& c : cases) {
    PlayerRig rig;
    rig.fake.AddFile(TuneName, tune);
    const uint32_t heapBefore = rig.fake.HeapFree();
    // Added before the player installs its own hook. Hooks run newest first, so this one must come
    // last in the expected events.
    rig.fake.AddExitHook([&rig] { rig.fake.events.push_back("older hook"); });
    rig.fake.InstallTunePlayer();
    ASSERT_EQ(rig.fake.LoadTuneFile(TuneName, 0, 0), 0) << c.name;
    rig.NewEvents();

    // Starts at -1 so that an end which returns without throwing cannot pass for exit code 0.
    int code = -1;
    try {
      c.end(rig.fake);
    } catch (const ProgramExit& exit) {
      code = exit.code;
    }
    EXPECT_EQ(code, c.exitCode) << c.name;
    const std::vector<std::string> expected = {"end " + std::to_string(c.exitCode), "chip stop",
                                               "release " + std::to_string(tune.size()), "chip close", "older hook"};
    EXPECT_EQ(rig.NewEvents(), expected) << c.name;
    EXPECT_EQ(rig.fake.HeapFree(), heapBefore) << c.name;
  }
}

TEST(TunePlayerTest, ExitHookWithoutChipGivesTheReadTuneBack) {
  PlayerRig rig(false);
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  rig.fake.AddFile(TuneName, tune);
  const uint32_t heapBefore = rig.fake.HeapFree();
  rig.fake.InstallTunePlayer();
  ASSERT_EQ(rig.fake.LoadTuneFile(TuneName, 0, 0), 1);
  rig.NewEvents();
  EXPECT_THROW(rig.fake.Terminate(0, {}), ProgramExit);
  // No chip answered the probe, so there is nothing to stop or close, but the buffer read at code
  // 1 still has to be released.
  const std::vector<std::string> expected = {"end 0", "release " + std::to_string(tune.size())};
  EXPECT_EQ(rig.NewEvents(), expected);
  EXPECT_EQ(rig.fake.HeapFree(), heapBefore);
}

TEST(TunePlayerTest, ExitHookWithNothingLoadedOnlyClosesTheChip) {
  PlayerRig rig;
  rig.fake.InstallTunePlayer();
  EXPECT_EQ(rig.fake.LoadTuneFile(TuneName, 0, 0), 5);
  rig.NewEvents();
  EXPECT_THROW(rig.fake.Terminate(0, {}), ProgramExit);
  // The failed load left no tune and no buffer, so stop and release are absent; the chip has been
  // open since the install.
  const std::vector<std::string> expected = {"end 0", "chip close"};
  EXPECT_EQ(rig.NewEvents(), expected);
}

TEST(TunePlayerTest, LoadAfterTheExitHookFindsThePlayerGone) {
  PlayerRig rig;
  rig.fake.AddFile(TuneName, MakeFixtureTune(FixtureKind::Minimal));
  rig.fake.InstallTunePlayer();
  EXPECT_THROW(rig.fake.Terminate(0, {}), ProgramExit);
  // The hook undoes the installation, so a late load gets the same code as one made before any
  // install.
  EXPECT_EQ(rig.fake.LoadTuneFile(TuneName, 0, 0), 2);
}

// The platform still holds the hook after the player is destroyed, so the hook must notice that
// and not touch the dead object. The log is shared and outlives the chip, and its single probe
// shows that the late hook made no chip call.
TEST(TunePlayerTest, HookOutlivingThePlayerDoesNothing) {
  ScriptedPlatform fake;
  auto log = std::make_shared<FmChipLog>();
  {
    TunePlayer player(fake, std::make_unique<RecordingFmChip>(log));
    player.Install();
  }
  EXPECT_THROW(fake.Terminate(0, {}), ProgramExit);
  EXPECT_EQ(log->calls, std::vector<FmChipCall>{FmChipCall::Probe});
}

TEST(TunePlayerTest, WithoutAPlayerTheFakeOnlyLogs) {
  ScriptedPlatform fake;
  // With no player attached, the fake returns this preset result and records the call; no file was
  // added for it to look up.
  fake.SetTuneResult(5);
  fake.InstallTunePlayer();
  EXPECT_EQ(fake.LoadTuneFile(TuneName, 0, 0), 5);
  ASSERT_EQ(fake.tuneCalls.size(), 1u);
  EXPECT_EQ(fake.tuneCalls[0].name, TuneName);
}

}  // namespace
}  // namespace velokin
