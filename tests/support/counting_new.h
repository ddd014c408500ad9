// Counts every operator new of the test program while counting is on, for
// tests that prove a hot path never allocates. Link counting_new into the
// test executable to replace the global allocator.
#pragma once

namespace velokin {

class AllocationCounter {
 public:
  AllocationCounter();   // starts counting from zero
  ~AllocationCounter();  // stops counting
  int Count() const;
};

}  // namespace velokin
