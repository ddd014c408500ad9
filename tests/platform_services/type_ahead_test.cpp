// Key actions as both hosts put them into the type-ahead buffer: in typed
// order, a Ctrl-Break behind the keys before it, and one that found the
// buffer full waiting for the first place a read frees.
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/type_ahead.h"
#include "tests/support/drain_keys.h"

namespace velokin {
namespace {

using Kind = KeyAction::Kind;

// Types a full buffer of 'a'.
void Fill(TypeAhead& typeAhead) {
  for (size_t i = 0; i < KeyBuffer::Capacity; ++i) {
    typeAhead.Put({Kind::Character, 'a'});
  }
}

TEST(TypeAhead, PutsWhatTheBiosBuffersInTypedOrder) {
  struct Case {
    const char* name;
    std::vector<KeyAction> actions;
    std::vector<int> expected;
  };
  const KeyAction s{Kind::Character, 's'};
  const KeyAction up{Kind::Extended, 72};
  const KeyAction ctrlBreak{Kind::CtrlBreak, 0};
  const std::vector<Case> cases = {
      {"a character", {s}, {'s'}},
      {"an extended key reads as 0, then its scan code", {up}, {0, 72}},
      {"a break behind the keys typed before it", {s, up, ctrlBreak}, {'s', 0, 72, Break}},
      {"keys typed after a break stay behind it", {ctrlBreak, s}, {Break, 's'}},
      {"the window's actions and None put nothing",
       {{Kind::ToggleFullscreen, 0}, {Kind::Screenshot, 0}, {Kind::None, 0}, s},
       {'s'}},
  };
  for (const Case& c : cases) {
    KeyBuffer keys;
    TypeAhead typeAhead(keys);
    for (const KeyAction& action : c.actions) {
      typeAhead.Put(action);
    }
    EXPECT_EQ(Drain(keys), c.expected) << c.name;
  }
}

TEST(TypeAhead, ABreakIntoAFullBufferWaitsForTheFirstPlaceThatFrees) {
  KeyBuffer keys;
  TypeAhead typeAhead(keys);
  Fill(typeAhead);
  typeAhead.Put({Kind::CtrlBreak, 0});
  typeAhead.Put({Kind::CtrlBreak, 0});  // a second break while one waits is lost
  EXPECT_EQ(keys.Read(), 'a');
  typeAhead.Put({Kind::Character, 'b'});  // the freed place is the break's
  typeAhead.Put({Kind::Character, 'c'});  // lost, as into a full buffer
  const std::vector<int> rest = Drain(keys);
  ASSERT_EQ(rest.size(), KeyBuffer::Capacity);
  EXPECT_EQ(rest.back(), Break);
  EXPECT_EQ(rest[rest.size() - 2], 'a');
}

TEST(TypeAhead, SettleGivesAWaitingBreakTheFreedPlace) {
  KeyBuffer keys;
  TypeAhead typeAhead(keys);
  Fill(typeAhead);
  typeAhead.Put({Kind::CtrlBreak, 0});
  typeAhead.Settle();  // still full: the break keeps waiting
  EXPECT_FALSE(keys.BreakNext());
  for (size_t i = 0; i < KeyBuffer::Capacity; ++i) {
    EXPECT_EQ(keys.Read(), 'a');
  }
  EXPECT_FALSE(keys.HasCharacter());
  typeAhead.Settle();
  EXPECT_TRUE(keys.BreakNext());
}

}  // namespace
}  // namespace velokin
