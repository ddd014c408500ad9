// The generator replays exactly for a seed and keeps its ranges; the
// rounding takes halves away from zero.
#include <gtest/gtest.h>

#include <array>

#include "common/random.h"
#include "common/rounding.h"

namespace velokin {
namespace {

TEST(Random, SameSeedSameDraws) {
  Random a(42);
  Random b(42);
  Random c(43);
  // Two unrelated runs over 320 values agree about once in 320 draws, so roughly 997 of the 1000
  // rounds should differ; a limit of 900 leaves wide room.
  int differences = 0;
  for (int i = 0; i < 1000; ++i) {
    const int32_t x = a.RandomInt(320);
    EXPECT_EQ(x, b.RandomInt(320));
    differences += x != c.RandomInt(320) ? 1 : 0;
    EXPECT_EQ(a.RandomReal(), b.RandomReal());
    // The value is thrown away, but the draw keeps this generator at one integer and one real per
    // round, in step with the other two.
    c.RandomReal();
  }
  EXPECT_GT(differences, 900) << "another seed gives another run";
}

TEST(Random, RandomIntCoversItsRangeEvenly) {
  Random random(7);
  for (int32_t n : {1, 2, 3, 6, 8, 12, 100, 318, 320}) {
    std::array<int, 320> counts{};
    // Scaling the draws by n gives each value an expected count of 2000 whatever the range, so one
    // tolerance serves all of them; 250 is more than five standard deviations.
    const int draws = 2000 * n;
    for (int i = 0; i < draws; ++i) {
      const int32_t value = random.RandomInt(n);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, n);
      ++counts[static_cast<size_t>(value)];
    }
    for (int32_t v = 0; v < n; ++v) {
      EXPECT_NEAR(counts[static_cast<size_t>(v)], 2000, 250) << "n " << n << " value " << v;
    }
  }
}

TEST(Random, RandomRealStaysInTheHalfOpenUnitRange) {
  Random random(1);
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const double r = random.RandomReal();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    sum += r;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(RoundHalfAway, HalvesGoAwayFromZero) {
  struct Case {
    double value;
    int32_t rounded;
  };
  // 2.5 to 3 rules out rounding halves to even, and -0.5 to -1 rules out adding a half and
  // flooring.
  const Case cases[] = {{0.5, 1}, {-0.5, -1}, {2.5, 3}, {-2.5, -3}, {1.49, 1}, {-1.51, -2}, {0.0, 0}, {12.99, 13}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfAway(c.value), c.rounded) << c.value;
  }
}

}  // namespace
}  // namespace velokin
