// Small tunes for tests anywhere in the tree, made by the same writer as the
// intro's tune: a good one, a slow-timer one and three broken ones.
#pragma once

#include <cstdint>
#include <vector>

namespace velokin {

enum class FixtureKind {
  Minimal,         // one instrument, one short pattern that loops; plays at 50 steps a second
  SlowTimer,       // the same with flags bit 6 set: 18.2 steps a second
  WrongVersion,    // a good tune whose version byte is 11h
  Truncated,       // header, instruments and offsets intact; pattern data cut short
  WrongSignature,  // a good tune whose first four bytes are not "RAD "
};

std::vector<uint8_t> MakeFixtureTune(FixtureKind kind);

}  // namespace velokin
