// The heap count.
#include <gtest/gtest.h>

#include "platform/services/heap_account.h"

namespace velokin {
namespace {

// Release is told the size, so a caller must give back the same number it reserved.
TEST(HeapAccount, ReservesUntilTheLimitAndGivesBack) {
  HeapAccount heap;
  EXPECT_EQ(heap.MaxAvail(), HostHeapBytes);
  EXPECT_TRUE(heap.Reserve(64000));
  EXPECT_TRUE(heap.Reserve(65528));
  EXPECT_EQ(heap.MaxAvail(), HostHeapBytes - 64000 - 65528);
  EXPECT_FALSE(heap.Reserve(HostHeapBytes));  // refused, and nothing taken
  EXPECT_EQ(heap.MaxAvail(), HostHeapBytes - 64000 - 65528);
  heap.Release(65528);
  heap.Release(64000);
  EXPECT_EQ(heap.MaxAvail(), HostHeapBytes);
}

TEST(HeapAccount, ReleasingTooMuchStopsAtTheLimit) {
  HeapAccount heap;
  ASSERT_TRUE(heap.Reserve(10));
  // Only 10 bytes are out, and taking UINT32_MAX from 10 would wrap round in unsigned arithmetic,
  // so the release has to stop at zero.
  heap.Release(UINT32_MAX);
  EXPECT_EQ(heap.MaxAvail(), HostHeapBytes);
}

}  // namespace
}  // namespace velokin
