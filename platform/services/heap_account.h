// The heap as the program sees it: a count of free bytes, the memory itself
// coming from the C++ allocator. 400,000 bytes is what a DOS machine with
// 640 KiB had left after DOS and the program, far more than the run needs
// (the Background, the tune and the picture decoder's buffer), so only a
// runaway request fails.
#pragma once

#include <cstdint>

namespace velokin {

constexpr uint32_t HostHeapBytes = 400000;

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
