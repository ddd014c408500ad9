// Permuted congruential generator: a 64-bit LCG whose top bits are rotated
// into a 32-bit output. Multiplier and increment are the usual full-period
// 64-bit constants.
#include "common/random.h"

namespace velokin {

namespace {
constexpr uint64_t LcgMultiplier = 6364136223846793005ULL;
constexpr uint64_t LcgIncrement = 1442695040888963407ULL;
}  // namespace

Random::Random(uint32_t seed) : state_(0) {
  Next32();
  state_ += seed;
  Next32();
}

uint32_t Random::Next32() {
  const uint64_t old = state_;
  state_ = old * LcgMultiplier + LcgIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int32_t Random::RandomInt(int32_t n) {
  // Multiply-shift maps 32 random bits onto 0 .. n-1 without a division; the
  // bias is below n / 2^32, far under anything the intro could show.
  return static_cast<int32_t>((static_cast<uint64_t>(Next32()) * static_cast<uint32_t>(n)) >> 32u);
}

double Random::RandomReal() { return Next32() * (1.0 / 4294967296.0); }

}  // namespace velokin
