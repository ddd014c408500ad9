// The heap as the program sees it: a count of free bytes (HostHeapBytes at
// the start), the memory itself coming from the C++ allocator.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace velokin {

class HeapAccount {
 public:
  bool Reserve(uint32_t bytes) {
    if (bytes > free_) {
      return false;
    }
    free_ -= bytes;
    return true;
  }
  // Releasing more than was reserved never raises the count above the heap.
  void Release(uint32_t bytes) { free_ = bytes > HostHeapBytes - free_ ? HostHeapBytes : free_ + bytes; }
  // Nothing is fragmented, so the largest free block is all that is free.
  uint32_t MaxAvail() const { return free_; }

 private:
  uint32_t free_ = HostHeapBytes;
};

}  // namespace velokin
