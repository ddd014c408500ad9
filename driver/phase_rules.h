// Which steps an iteration runs, and what S does, as pure functions of the
// phase counter, so the rules can be read and tested as a table.
#pragma once

#include <cstdint>

namespace velokin {

constexpr int32_t MeltStart = 3000;  // first melt iteration
constexpr int32_t MeltEnd = 3500;    // last melt iteration

// Every iteration that is not a snowfall's is a melt's: StepMelt, the wind
// set to rest.
struct PhaseStep {
  bool snowfall;      // StepSnow twice, drawing
  bool endSnowfall;   // flakes erased, emblem drawn
  bool sparkle;       // corner rays redrawn
  bool restartCycle;  // counter back to 0, corner cleared
};

constexpr PhaseStep PhaseStepFor(int32_t counter) {
  if (counter < MeltStart) {
    return {true, false, false, false};
  }
  return {false, counter == MeltStart, counter % 4 == 1, counter == MeltEnd};
}

// S ends the current phase: the loop's own +1 then lands on the first melt
// iteration, or on the last one.
constexpr int32_t CounterAfterSkip(int32_t counter) { return counter < MeltStart ? MeltStart - 1 : MeltEnd - 1; }

}  // namespace velokin
