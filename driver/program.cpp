/*
 * Runs the program's steps, each inside Guarded, which turns a ProgramExit into a stored exit code
 * that makes the later steps do nothing. RunProgram calls Start, then Iterate while Running holds,
 * then Finish, which after an early end returns at once.
 */
#include "driver/program.h"

#include <new>

#include "driver/farewell.h"
#include "platform/run_error.h"
#include "screen/dac.h"

namespace velokin {

namespace {
constexpr CodePosition OutOfMemory{0x0001, 0x0020};
}  // namespace

template <typename Step>
void SteppedProgram::Guarded(Step step) {
  if (exitCode_) {
    return;
  }
  try {
    try {
      step();
    } catch (const std::bad_alloc&) {
      // RunError leaves by ProgramExit, which a handler beside this one would not catch, hence the
      // outer try.
      RunError(platform_, RunErrorHeapOverflow, OutOfMemory);
    }
  } catch (const ProgramExit& end) {
    exitCode_ = end.code;
  }
}

void SteppedProgram::Start() {
  Guarded([this] {
    SetGraphicsMode(platform_);
    random_ = Random(SeedFromTimeOfDay(platform_.GetTimeOfDay()));
    SetUpIntro(intro_, platform_, random_);
    // Reached only when the set-up returned, so Running stays false after a failed start.
    started_ = true;
  });
}

void SteppedProgram::Iterate() {
  Guarded([this] {
    WaitForTick(intro_, platform_);
    StepIntro(intro_, platform_, random_);
  });
}

void SteppedProgram::Finish() {
  Guarded([this] {
    ReleaseBackground(intro_, platform_);
    SetTextMode(platform_);
    ShowFarewell(platform_);
    platform_.Terminate(0, {});
  });
}

int RunProgram(Platform& platform) {
  SteppedProgram program(platform);
  program.Start();
  while (program.Running()) {
    program.Iterate();
  }
  program.Finish();
  return program.ExitCode();
}

}  // namespace velokin
