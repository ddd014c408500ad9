// The sums behind --max-size and the free-space check.
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tools/record/media_format.h"
#include "tools/record/record_budget.h"
#include "tools/record/record_error.h"

namespace velokin {
namespace {

constexpr double CycleSeconds = 3501 * 65536.0 / 1193182.0;

TEST(RecordBudget, TheRateLeavesRoomForTheSoundTheIndexAndTheEncodersAim) {
  const double rest = NonVideoBytes(CycleSeconds, 128000, 3501);
  EXPECT_GT(rest, 128000 / 8 * CycleSeconds);
  const int64_t rate = VideoBitRateFor(16000000, CycleSeconds, rest);
  // 16 MB over 192.3 s is 665.6 kbit/s; the sound takes 128 of it.
  EXPECT_GT(rate, 480000);
  EXPECT_LT(rate, 537000);
  // A longer file at the same size: a lower rate; sound alone over the size: none.
  EXPECT_LT(VideoBitRateFor(16000000, 2 * CycleSeconds, NonVideoBytes(2 * CycleSeconds, 128000, 7002)), rate);
  EXPECT_LE(VideoBitRateFor(1000000, CycleSeconds, rest), 0);
}

TEST(RecordBudget, AnOvershootLowersTheRateByTheVideosShare) {
  const double rest = 300000;
  const int64_t rate = VideoBitRateFor(1000000, 20.0, rest);
  // 10 % too much picture: the picture's rate comes down by more than 10 %.
  const auto aimedVideo = static_cast<uint64_t>(1000000 * 0.97 - rest);
  const int64_t corrected = CorrectedBitRate(rate, 1000000, rest, static_cast<uint64_t>(rest) + aimedVideo * 11 / 10);
  EXPECT_LT(corrected, rate * 10 / 11);
  EXPECT_GT(corrected, rate * 8 / 10);
  // Under the aim: never raised.
  EXPECT_LE(CorrectedBitRate(rate, 1000000, rest, 500000), rate);
}

TEST(RecordBudget, TheFloorGrowsWithThePicture) {
  EXPECT_EQ(LowestVideoBitRate(1280, 800), 250000);
  EXPECT_EQ(LowestVideoBitRate(640, 400), 125000);
  EXPECT_GT(LowestVideoBitRate(2560, 1600), LowestVideoBitRate(1280, 800));
}

TEST(RecordBudget, TheSoundGivesWayBeforeThePicture) {
  struct Case {
    uint64_t maxBytes;
    int sound;
  };
  // A cycle at 1280x960 beside 128 kbit/s of AAC: 25 MB leaves the picture
  // its own rate, 19 MB a little less, 14 MB and 9 MB much less.
  const Case cases[] = {{25000000, 128000}, {19000000, 96000}, {14000000, 64000}, {9000000, 64000}};
  for (const Case& c : cases) {
    EXPECT_EQ(SoundBitRateFor(c.maxBytes, CycleSeconds, 3501, 128000, 1280, 960), c.sound) << c.maxBytes;
  }
  // Never above the quality's own.
  EXPECT_EQ(SoundBitRateFor(25000000, CycleSeconds, 3501, 64000, 1280, 960), 64000);
}

TEST(RecordBudget, TwoPassStatisticsAreCountedAsTheyWereMeasured) {
  // A cycle at 1280x960 left 33.6 MB of block offsets and 0.4 MB of text.
  const uint64_t stats = TwoPassStatsBytes(3501, 1280, 960);
  EXPECT_GE(stats, 34000000u);
  EXPECT_LT(stats, 37000000u);
  EXPECT_LT(TwoPassStatsBytes(3501, 640, 480), stats / 3);
}

TEST(RecordBudget, BlocksCountPartialBlocks) {
  EXPECT_EQ(BlocksOf(1920, 1080), 8160);  // 68 rows of blocks for 67.5
  EXPECT_LE(BlocksOf(1920, 1080), CommonDecoderBlocks);
  EXPECT_GT(BlocksOf(1920, 1440), CommonDecoderBlocks);
  EXPECT_EQ(BlocksOf(4096, 2304), LargestBlocks);
}

TEST(RecordBudget, EstimatesGrowWithLengthAndArea) {
  const MediaFormat& mp4 = *FindMediaFormat("x.mp4");
  const uint64_t cycle = EstimatedBytes(mp4, Quality::Shareable, 1280, 960, CycleSeconds);
  EXPECT_GT(cycle, 10000000u);
  EXPECT_LT(cycle, 25000000u);
  EXPECT_EQ(EstimatedBytes(mp4, Quality::Shareable, 640, 400, CycleSeconds), cycle);  // never below the default's
  EXPECT_GT(EstimatedBytes(mp4, Quality::Shareable, 2560, 1920, CycleSeconds), 3 * cycle);
  EXPECT_GT(EstimatedBytes(mp4, Quality::High, 1280, 960, CycleSeconds), cycle);
}

TEST(RecordBudget, FreeSpaceTooSmallIsSaidWithBothFigures) {
  TempFolder folder;
  EXPECT_NO_THROW(CheckFreeSpace(folder.Path(), 1000));
  try {
    CheckFreeSpace(folder.Path(), 900000000000000000ull);
    FAIL() << "no refusal";
  } catch (const RecordError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("needs about 900000000.0 GB"), std::string::npos) << text;
    EXPECT_NE(text.find(" free"), std::string::npos) << text;
  }
  EXPECT_NO_THROW(CheckFreeSpace("/nonexistent/folder", 900000000000000000ull));
}

TEST(RecordBudget, SizesReadInPowersOfAThousand) {
  EXPECT_EQ(ByteSizeText(27.8e9), "27.8 GB");
  EXPECT_EQ(ByteSizeText(16e6), "16.0 MB");
  EXPECT_EQ(ByteSizeText(950e3), "950 kB");
}

}  // namespace
}  // namespace velokin
