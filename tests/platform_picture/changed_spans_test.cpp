// Finding the runs of window bytes that changed between two frames.
#include <gtest/gtest.h>

#include <vector>

#include "platform/picture/changed_spans.h"

namespace velokin {
namespace {

// Writes runs of ones into a zeroed screen, has it compared with a screen left at zero, and checks
// the spans that come back. A run is a byte offset and a count; a span is a row, its first changed
// column and the column just past its last. One helper builds both screens for every case.
struct Change {
  int offset;
  int count;
};

std::vector<PictureSpan> SpansAfter(const std::vector<Change>& changes) {
  Screen before{};
  Screen now{};
  for (const Change& change : changes) {
    for (int i = 0; i < change.count; ++i) {
      now[static_cast<size_t>(change.offset + i)] = 1;
    }
  }
  std::vector<PictureSpan> spans{{7, 7, 7}};  // anything there is replaced
  FindChangedSpans(before.data(), now.data(), spans);
  return spans;
}

TEST(FindChangedSpans, GivesEachChangedRunByRowJoiningCloseOnes) {
  struct Case {
    const char* what;
    std::vector<Change> changes;
    std::vector<PictureSpan> expected;
  };
  // At 320 bytes a row, offset 63999 is row 199, column 319. The join cases pin the limit: changes
  // at 100 and 100 + SpanJoinGap have SpanJoinGap - 1 unchanged bytes between them and join; one
  // more keeps them apart.
  const Case cases[] = {
      {"nothing changed", {}, {}},
      {"the first byte", {{0, 1}}, {{0, 0, 1}}},
      {"the last visible byte", {{63999, 1}}, {{199, 319, 320}}},
      {"one byte inside a word", {{320 * 5 + 13, 1}}, {{5, 13, 14}}},
      {"a run across words", {{320 * 5 + 6, 5}}, {{5, 6, 11}}},
      {"a whole row", {{320 * 9, 320}}, {{9, 0, 320}}},
      {"a run over a row end is two spans", {{320 * 2 + 318, 4}}, {{2, 318, 320}, {3, 0, 2}}},
      {"close runs join", {{100, 1}, {100 + SpanJoinGap, 1}}, {{0, 100, 101 + SpanJoinGap}}},
      {"runs further apart stay apart",
       {{100, 1}, {101 + SpanJoinGap, 1}},
       {{0, 100, 101}, {0, 101 + SpanJoinGap, 102 + SpanJoinGap}}},
      {"the hidden band is never shown", {{64000, 1536}}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<PictureSpan> got = SpansAfter(c.changes);
    // A wrong count has to end the test here, as the loop reads expected at got's indices.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].row, c.expected[i].row) << c.what << " span " << i;
      EXPECT_EQ(got[i].first, c.expected[i].first) << c.what << " span " << i;
      EXPECT_EQ(got[i].end, c.expected[i].end) << c.what << " span " << i;
    }
  }
}

}  // namespace
}  // namespace velokin
