/*
 * Compares tune records by value, each level resting on the one below it: tunes compare patterns,
 * patterns compare lines, and lines compare cells.
 */
#include "rad_tune.h"

namespace velokin {

bool operator==(const RadInstrument& a, const RadInstrument& b) {
  return a.number == b.number && a.registers == b.registers;
}

bool operator==(const RadCell& a, const RadCell& b) {
  return a.channel == b.channel && a.note == b.note && a.octave == b.octave && a.instrument == b.instrument &&
         a.effect == b.effect && a.parameter == b.parameter;
}

bool operator==(const RadLine& a, const RadLine& b) { return a.line == b.line && a.cells == b.cells; }

bool operator==(const RadPattern& a, const RadPattern& b) { return a.lines == b.lines; }

// An absent pattern equals only another absent one, and lists must match in order as well as
// content.
bool operator==(const RadTune& a, const RadTune& b) {
  return a.description == b.description && a.slowTimer == b.slowTimer && a.initialSpeed == b.initialSpeed &&
         a.instruments == b.instruments && a.orders == b.orders && a.patterns == b.patterns;
}

}  // namespace velokin
