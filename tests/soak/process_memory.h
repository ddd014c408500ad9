// What the running process holds, for checking that a long run stays flat:
// its resident set and the bytes its allocator has handed out.
#pragma once

#include <cstdint>

namespace velokin {

struct ProcessMemory {
  uint64_t residentBytes;   // VmRSS
  uint64_t allocatedBytes;  // live heap blocks, as the allocator counts them
};

ProcessMemory MeasureProcessMemory();

}  // namespace velokin
