// The one random generator of the intro. Effects draw through RandomSource so
// tests can script the draws; the program uses the seeded Random.
#pragma once

#include <cstdint>

namespace velokin {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer 0 .. n-1; n is at least 1.
  virtual int32_t RandomInt(int32_t n) = 0;
  // A uniform real in [0, 1).
  virtual double RandomReal() = 0;
};

// A small, fast, well-mixed generator (64-bit state, permuted output).
// Deterministic for a given seed, so a run can be replayed exactly.
class Random final : public RandomSource {
 public:
  explicit Random(uint32_t seed);
  int32_t RandomInt(int32_t n) override;
  double RandomReal() override;

 private:
  uint32_t Next32();
  uint64_t state_;
};

}  // namespace velokin
