// The program from start to end on a given platform: graphics mode, the
// seed, the intro, text mode, the farewell. A host whose main loop may
// block runs it whole (RunProgram); one that must hand control back between
// frames (the browser) drives the same steps itself, one iteration at a
// time, so both keep the one order written here.
#pragma once

#include <cstdint>
#include <optional>

#include "common/random.h"
#include "driver/intro.h"
#include "platform/platform.h"

namespace velokin {

// Hours x 256 + minutes in the low half, seconds x 256 + hundredths in the
// high half.
constexpr uint32_t SeedFromTimeOfDay(TimeOfDay t) {
  return (static_cast<uint32_t>(t.hours) * 256u + t.minutes) |
         ((static_cast<uint32_t>(t.seconds) * 256u + t.hundredths) << 16u);
}

// The program's steps. Each one that ends the program (Ctrl-Break, a
// run-time error stop, the end after the farewell) leaves it Ended with its
// exit code; the steps after that do nothing.
class SteppedProgram {
 public:
  explicit SteppedProgram(Platform& platform) : platform_(platform) {}

  // Start-up: graphics mode, the seed from the time of day, the intro's
  // set-up.
  void Start();
  // The main loop goes on: set up, no Esc yet, not ended.
  bool Running() const { return started_ && !exitCode_ && !intro_.ExitFlag; }
  // One iteration: the wait for its tick, then its steps.
  void Iterate();
  // After Esc: the Background released, text mode, the farewell and the end.
  void Finish();

  bool Ended() const { return exitCode_.has_value(); }
  int ExitCode() const { return exitCode_.value_or(0); }
  const IntroState& Intro() const { return intro_; }

 private:
  // Runs a step, turning an allocation that fails into the run-time error
  // stop and the end of the program into the exit code.
  template <typename Step>
  void Guarded(Step step);

  Platform& platform_;
  Random random_{0};
  IntroState intro_;
  bool started_ = false;
  std::optional<int> exitCode_;
};

// Every step in order, down to the end. Returns the exit code.
int RunProgram(Platform& platform);

}  // namespace velokin
