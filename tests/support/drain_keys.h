// The type-ahead buffer read out to the end, as the tests compare it.
#pragma once

#include <vector>

#include "platform/services/key_buffer.h"

namespace velokin {

constexpr int Break = -1;

// The characters in reading order, Break where a read would stop.
inline std::vector<int> Drain(KeyBuffer& keys) {
  std::vector<int> read;
  while (keys.HasCharacter()) {
    if (keys.BreakNext()) {
      read.push_back(Break);
      keys.Read();
      keys.Read();
    } else {
      read.push_back(keys.Read());
    }
  }
  return read;
}

}  // namespace velokin
