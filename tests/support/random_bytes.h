// Bytes of no pattern at all, the same for the same seed: what a compressor
// cannot pack and an inflater or a reader must survive.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace velokin {

inline std::string RandomBytes(std::mt19937& random, size_t n) {
  std::string out(n, '\0');
  for (char& c : out) {
    c = static_cast<char>(random() & 0xFF);
  }
  return out;
}

inline std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  return RandomBytes(random, n);
}

}  // namespace velokin
