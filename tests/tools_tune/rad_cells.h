// A cell of a RAD pattern, written out in one line for the tests' tunes.
#pragma once

#include <cstdint>

#include "rad_tune.h"

namespace velokin {

inline RadCell Cell(uint8_t channel, uint8_t note, uint8_t octave, uint8_t instrument, uint8_t effect = 0,
                    uint8_t parameter = 0) {
  RadCell cell;
  cell.channel = channel;
  cell.note = note;
  cell.octave = octave;
  cell.instrument = instrument;
  cell.effect = effect;
  cell.parameter = parameter;
  return cell;
}

}  // namespace velokin
