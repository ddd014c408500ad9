// The 15-keystroke type-ahead buffer.
#include <gtest/gtest.h>

#include "platform/services/key_buffer.h"

namespace velokin {
namespace {

TEST(KeyBuffer, ReadsCharactersInTypedOrder) {
  KeyBuffer keys;
  EXPECT_FALSE(keys.HasCharacter());
  keys.PushCharacter('s');
  keys.PushCharacter(27);
  EXPECT_TRUE(keys.HasCharacter());
  EXPECT_EQ(keys.Read(), 's');
  EXPECT_EQ(keys.Read(), 27);
  EXPECT_FALSE(keys.HasCharacter());
  // Nothing left also reads as 0, the value that leads an extended key, so ask HasCharacter first
  // to tell the two apart.
  EXPECT_EQ(keys.Read(), 0);
}

TEST(KeyBuffer, ExtendedKeyReadsAsZeroThenScanCode) {
  KeyBuffer keys;
  keys.PushExtended(72);
  keys.PushCharacter('a');
  EXPECT_EQ(keys.Read(), 0);
  // The key is half read here, and its scan code alone still counts as waiting.
  EXPECT_TRUE(keys.HasCharacter());
  EXPECT_EQ(keys.Read(), 72);
  EXPECT_EQ(keys.Read(), 'a');
}

TEST(KeyBuffer, SixteenthKeyIsDroppedAndRoomComesBackWhenRead) {
  KeyBuffer keys;
  for (int i = 0; i < 15; ++i) {
    // Even places hold characters and odd ones extended keys, so the order is checked across both
    // kinds: place 1 is scan code 60, place 2 is 'C'.
    EXPECT_TRUE(i % 2 == 0 ? keys.PushCharacter(static_cast<uint8_t>('A' + i))
                           : keys.PushExtended(static_cast<uint8_t>(59 + i)))
        << "key " << i;
  }
  EXPECT_TRUE(keys.Full());
  EXPECT_FALSE(keys.PushCharacter('z'));
  EXPECT_FALSE(keys.PushExtended(80));
  EXPECT_EQ(keys.Read(), 'A');
  EXPECT_TRUE(keys.PushCharacter('z'));  // wraps round the ring
  for (int i = 1; i < 15; ++i) {
    if (i % 2 == 0) {
      EXPECT_EQ(keys.Read(), 'A' + i) << "key " << i;
    } else {
      EXPECT_EQ(keys.Read(), 0) << "key " << i;
      EXPECT_EQ(keys.Read(), 59 + i) << "key " << i;
    }
  }
  // Only the 'z' pushed after the read is here; the refused 'z' and scan code 80 left nothing
  // behind.
  EXPECT_EQ(keys.Read(), 'z');
  EXPECT_FALSE(keys.HasCharacter());
}

TEST(KeyBuffer, ExtendedKeyTakesOneSlot) {
  KeyBuffer keys;
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(keys.PushExtended(80));
  }
  // Fifteen extended keys take 30 reads, yet they fill only the 15 places.
  EXPECT_FALSE(keys.PushCharacter('x'));
}

TEST(KeyBuffer, CtrlBreakWaitsBehindTheKeysBeforeIt) {
  KeyBuffer keys;
  keys.PushCharacter(27);
  keys.PushExtended(72);
  keys.PushBreak();
  EXPECT_FALSE(keys.BreakNext());
  EXPECT_EQ(keys.Read(), 27);
  EXPECT_FALSE(keys.BreakNext());
  EXPECT_EQ(keys.Read(), 0);
  EXPECT_FALSE(keys.BreakNext()) << "the scan code of the arrow comes first";
  EXPECT_EQ(keys.Read(), 72);
  EXPECT_TRUE(keys.BreakNext());
  // The break itself counts as waiting, so a caller that polls HasCharacter does not miss it.
  EXPECT_TRUE(keys.HasCharacter());
}

}  // namespace
}  // namespace velokin
