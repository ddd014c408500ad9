// A random source that plays back a script of expected draws. A draw of the
// wrong kind, with an unexpected n, or past the end of the script fails the
// running test, so a test pins down the exact order of the draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "common/random.h"

namespace velokin {

class ScriptedRandom final : public RandomSource {
 public:
  // The next draw must be RandomInt(n); it returns result.
  void ExpectInt(int32_t n, int32_t result) { script_.push_back(Draw{false, n, result, 0.0}); }
  // The next draw must be RandomReal(); it returns result.
  void ExpectReal(double result) { script_.push_back(Draw{true, 0, 0, result}); }

  int32_t RandomInt(int32_t n) override {
    Draw draw;
    if (!Next(draw)) {
      return 0;
    }
    if (draw.real) {
      ADD_FAILURE() << "RandomInt(" << n << ") drawn where RandomReal() was expected";
      return 0;
    }
    EXPECT_EQ(draw.n, n) << "RandomInt drawn with an unexpected n";
    return draw.intResult;
  }

  double RandomReal() override {
    Draw draw;
    if (!Next(draw)) {
      return 0.0;
    }
    if (!draw.real) {
      ADD_FAILURE() << "RandomReal() drawn where RandomInt(" << draw.n << ") was expected";
      return 0.0;
    }
    return draw.realResult;
  }

  size_t Remaining() const { return script_.size(); }

 private:
  struct Draw {
    bool real;
    int32_t n;          // expected argument of RandomInt
    int32_t intResult;  // what RandomInt returns
    double realResult;  // what RandomReal returns
  };

  bool Next(Draw& draw) {
    if (script_.empty()) {
      ADD_FAILURE() << "a random draw beyond the end of the script";
      return false;
    }
    draw = script_.front();
    script_.pop_front();
    return true;
  }

  std::deque<Draw> script_;
};

}  // namespace velokin
