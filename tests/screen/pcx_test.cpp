// The picture decoder on hand-made code streams, and the loader's file
// errors through the scripted platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/run_error.h"
#include "platform/scripted/scripted_platform.h"
#include "screen/pcx.h"

namespace velokin {
namespace {

using Bytes = std::vector<uint8_t>;

// A coded stream: the given codes, then rows of single pixels of colour 1
// to fill the rest of the 200 rows, then marker and palette.
struct Stream {
  Bytes bytes;
  void Codes(std::initializer_list<uint8_t> codes) { bytes.insert(bytes.end(), codes); }
  // A row is five runs of 63 and one of 5, together 320 pixels in 12 bytes. It ends exactly at the
  // row's edge, so rows can follow each other without spilling.
  void FillRows(int rows, uint8_t colour) {
    for (int r = 0; r < rows; ++r) {
      for (int i = 0; i < 5; ++i) {
        Codes({static_cast<uint8_t>(192 + 64 - 1), colour});  // 63 pixels
      }
      Codes({static_cast<uint8_t>(192 + 5), colour});
    }
  }
  void MarkerAndPalette(uint8_t marker = 12) {
    bytes.push_back(marker);
    // The levels count 0 to 255 three times over, so the last of them, number 767, is 255.
    for (int i = 0; i < 768; ++i) {
      bytes.push_back(static_cast<uint8_t>(i));
    }
  }
};

struct Decoded {
  // Zeroed, so a pixel the decoder leaves alone reads as 0.
  Screen screen{};
  Palette palette{};
};

Decoded Decode(const Bytes& bytes) {
  Decoded d;
  DecodePcxData(bytes.data(), bytes.size(), d.palette, d.screen);
  return d;
}

TEST(DecodePcxData, SingleBytesAndRunsGiveTheirPixels) {
  Stream s;
  // A byte from 192 up is a count, lower ones are pixels. 191 can therefore stand alone, while 200
  // needs a run of one: bare, it would mean eight pixels of the next byte.
  s.Codes({193, 5, 191, 193, 200, 195, 7});  // 5, 191, 200, 7 7 7
  // The first row already has 6 pixels; four runs of 63 and one of 62 add 314 to make 320.
  s.Codes({192 + 63, 0, 192 + 63, 0, 192 + 63, 0, 192 + 63, 0, 192 + 62, 0});
  s.FillRows(199, 1);
  s.MarkerAndPalette();
  const Decoded d = Decode(s.bytes);
  const uint8_t expected[] = {5, 191, 200, 7, 7, 7, 0};
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(d.screen[x], expected[x]) << "x " << x;
  }
  EXPECT_EQ(d.screen[320], 1);
  EXPECT_EQ(d.screen[63999], 1);
}

TEST(DecodePcxData, CountZeroWritesNothingAndConsumesTwoBytes) {
  Stream s;
  // If the 99 were not consumed with its count, it would be drawn at x = 0 and push the 4 to x =
  // 1.
  s.Codes({192, 99, 4});
  s.Codes({192 + 63, 2, 192 + 63, 2, 192 + 63, 2, 192 + 63, 2, 192 + 63, 2, 192 + 4, 2});
  s.FillRows(199, 1);
  s.MarkerAndPalette();
  const Decoded d = Decode(s.bytes);
  EXPECT_EQ(d.screen[0], 4);
  EXPECT_EQ(d.screen[1], 2);
  EXPECT_EQ(d.screen[319], 2);
}

TEST(DecodePcxData, RunPastTheRowEndIsCutAndTheNextRowStartsAfresh) {
  Stream s;
  for (int i = 0; i < 4; ++i) {
    s.Codes({192 + 63, 3, 192 + 12, 3});  // 300 pixels
  }
  // Four times 75 pixels bring the row to x = 300, so 20 of these 30 fit.
  s.Codes({192 + 30, 9});  // x 300..329: 10 pixels spill into row 1
  s.Codes({4});            // row 1 starts with this code at x = 0
  for (int i = 0; i < 5; ++i) {
    s.Codes({192 + 63, 6});
  }
  s.Codes({192 + 4, 6});
  s.FillRows(198, 1);
  s.MarkerAndPalette();
  const Decoded d = Decode(s.bytes);
  EXPECT_EQ(d.screen[299], 3);
  EXPECT_EQ(d.screen[300], 9);
  EXPECT_EQ(d.screen[319], 9);
  EXPECT_EQ(d.screen[320], 4);
  // The spill reached x = 9 of row 1. Row 1's own codes cover these places, so no 9 may be left.
  for (int x = 1; x < 10; ++x) {
    EXPECT_EQ(d.screen[320 + x], 6) << "spilled pixel " << x << " stayed";
  }
}

TEST(DecodePcxData, LastRowRunSpillsIntoTheHiddenBandOnly) {
  Stream s;
  s.FillRows(199, 1);
  for (int i = 0; i < 5; ++i) {
    s.Codes({192 + 63, 2});
  }
  s.Codes({192 + 4, 2});   // x = 319
  // Five runs of 63 and one of 4 fill x 0 to 318, so one pixel of this run lands on 63,999 and the
  // rest on 64,000 to 64,061.
  s.Codes({192 + 63, 8});  // spills 62 pixels past 63,999
  s.MarkerAndPalette();
  Decoded d = Decode(s.bytes);
  EXPECT_EQ(d.screen[63999], 8);
  EXPECT_EQ(d.screen[64061], 8);
  EXPECT_EQ(d.screen[64062], 0);
}

TEST(DecodePcxData, PaletteFollowsTheImageAndIsScaledToSixBits) {
  Stream s;
  s.FillRows(200, 1);
  s.bytes.push_back(77);  // a marker other than 12 is skipped all the same
  // Dropping the two low bits gives 255 / 4 = 63, 128 / 4 = 32 and 3 / 4 = 0. The 765 zeros below
  // complete the 768 levels.
  s.bytes.insert(s.bytes.end(), {255, 128, 3});
  s.bytes.resize(s.bytes.size() + 765, 0);
  s.bytes.push_back(99);  // trailing bytes are ignored
  const Decoded d = Decode(s.bytes);
  EXPECT_EQ(d.palette[0], 63);
  EXPECT_EQ(d.palette[1], 32);
  EXPECT_EQ(d.palette[2], 0);
}

TEST(DecodePcxData, DataEndingEarlyReadsAsZerosAndNeverPastTheEnd) {
  Stream s;
  s.Codes({192 + 10, 5});
  // Only these two bytes, in a buffer that ends exactly there.
  auto* exact = new uint8_t[2]{s.bytes[0], s.bytes[1]};
  Decoded d;
  // After the run of ten the missing bytes count as zeros, and a zero is a single pixel of colour
  // 0. The heap block has no spare byte, so a memory checker can notice a read past it.
  DecodePcxData(exact, 2, d.palette, d.screen);
  delete[] exact;
  EXPECT_EQ(d.screen[9], 5);
  EXPECT_EQ(d.screen[10], 0);
  EXPECT_EQ(d.screen[63999], 0);
  for (uint8_t level : d.palette) {
    EXPECT_EQ(level, 0);
  }
}

// --- The loader through the platform ------------------------------------------

Bytes ValidFile(uint8_t colour) {
  Stream s;
  s.FillRows(200, colour);
  s.MarkerAndPalette();
  // Were the filler decoded, 0xEE would be a count of 46 and spoil the picture, so a loader that
  // starts at the wrong place is noticed.
  Bytes file(128 + s.bytes.size(), 0xEE);  // the header, never read, then the data
  std::copy(s.bytes.begin(), s.bytes.end(), file.begin() + 128);
  return file;
}

// The loader reports failure by throwing ProgramExit; this turns it into a number, with 0 for a
// normal return.
int LoadExitCode(ScriptedPlatform& platform) {
  try {
    LoadPcxPicture(platform, "velokin.002");
  } catch (const ProgramExit& end) {
    return end.code;
  }
  return 0;
}

TEST(LoadPcxPicture, DecodesIntoTheWindowThenLoadsThePalette) {
  ScriptedPlatform platform;
  platform.AddFile("velokin.002", ValidFile(7));
  ASSERT_EQ(LoadExitCode(platform), 0);
  EXPECT_EQ(platform.VideoMemory()[12345], 7);
  // The 768 levels and one write more.
  ASSERT_EQ(platform.portWrites.size(), 769u);
  EXPECT_EQ(platform.Dac().Levels()[767], 255 >> 2);
  EXPECT_EQ(platform.openFiles, 0);
  EXPECT_EQ(platform.HeapFree(), 400000u) << "work buffer released";
}

TEST(LoadPcxPicture, FailuresStopWithTheirNumberAndReport) {
  struct Case {
    const char* what;
    bool present;
    Bytes bytes;
    ScriptedPlatform::FileFaults faults;
    int code;
  };
  // The faults go by position: opening, seeking, reading and closing are the first, second, fourth
  // and fifth. Their numbers come back unchanged as the exit code. The sixth makes a read come up
  // short, which ends in 100, as does a file that stops inside its header.
  const Case cases[] = {
      {"missing file", false, {}, {}, 2},
      {"missing directory", true, ValidFile(1), {3, 0, 0, 0, 0}, 3},
      {"unreadable", true, ValidFile(1), {5, 0, 0, 0, 0}, 5},
      {"seek fails", true, ValidFile(1), {0, 25, 0, 0, 0}, 25},
      {"read fails", true, ValidFile(1), {0, 0, 0, 30, 0}, 30},
      {"close fails", true, ValidFile(1), {0, 0, 0, 0, 6}, 6},
      {"short read", true, ValidFile(1), {0, 0, 0, 0, 0, 1000}, 100},
      {"shorter than the header", true, Bytes(100, 0), {}, 100},
  };
  for (const Case& c : cases) {
    // A fresh platform for each case, so that no fault, report or port write carries over to the
    // next.
    ScriptedPlatform platform;
    if (c.present) {
      platform.AddFile("velokin.002", c.bytes, c.faults);
    }
    EXPECT_EQ(LoadExitCode(platform), c.code) << c.what;
    EXPECT_EQ(platform.errorReport.rfind("Runtime error ", 0), 0u) << c.what;
    // This holds for the failing close as well, so the palette may be loaded only once the file
    // has been closed.
    EXPECT_TRUE(platform.portWrites.empty()) << c.what << ": the palette stays black";
  }
}

TEST(LoadPcxPicture, ExactlyTheHeaderReadsNothingAndRaisesNoError) {
  ScriptedPlatform platform;
  // Unlike the 100-byte file above, this one has its whole header; no picture data after it is not
  // a short read.
  platform.AddFile("velokin.002", Bytes(128, 0));
  EXPECT_EQ(LoadExitCode(platform), 0);
}

TEST(LoadPcxPicture, OversizeFileIsReadUpToTheBufferOnly) {
  ScriptedPlatform platform;
  Bytes file = ValidFile(4);
  // The real picture takes only 3,169 bytes after the header, so it is complete long before the
  // padding matters.
  file.resize(128 + 70000, 0xAB);
  platform.AddFile("velokin.002", file);
  EXPECT_EQ(LoadExitCode(platform), 0);
  EXPECT_EQ(platform.VideoMemory()[0], 4);
}

TEST(LoadPcxPicture, NoMemoryForTheWorkBufferIs203) {
  ScriptedPlatform platform;
  platform.AddFile("velokin.002", ValidFile(1));
  // One byte short of the 64,000 pixels of a full picture.
  platform.SetHeapLimit(63999);
  EXPECT_EQ(LoadExitCode(platform), 203);
}

}  // namespace
}  // namespace velokin
