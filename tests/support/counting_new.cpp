/*
 * Replaces the global operator new and delete with malloc and free, and tallies calls to new while
 * counting is switched on.
 */
#include "tests/support/counting_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

void* operator new(std::size_t bytes) {
  if (counting) {
    ++allocations;
  }
  // malloc(0) may return null, which would look like exhausted memory here, so zero bytes become
  // one.
  if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) {
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace velokin {

AllocationCounter::AllocationCounter() {
  allocations = 0;
  counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

int AllocationCounter::Count() const { return allocations.load(); }

}  // namespace velokin
