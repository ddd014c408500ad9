#include "tests/soak/process_memory.h"

#include <malloc.h>

#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// From the AddressSanitizer run-time, which replaces malloc and so has the
// only true count of live blocks.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace velokin {

namespace {

uint64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      uint64_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

uint64_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace

ProcessMemory MeasureProcessMemory() { return {ResidentBytes(), AllocatedBytes()}; }

}  // namespace velokin
