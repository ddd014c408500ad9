// The farewell's exact cells and colours.
#include <gtest/gtest.h>

#include <string>

#include "driver/farewell.h"
#include "platform/scripted/scripted_platform.h"

namespace velokin {
namespace {

TEST(ShowFarewell, WritesTwelveLinesWithTheirColoursInOrder) {
  ScriptedPlatform platform;
  ShowFarewell(platform);
  const auto& writes = platform.consoleWrites;
  // Asserted rather than expected, because the loop below reads the writes in pairs and would run
  // past the end of an odd or short list.
  ASSERT_EQ(writes.size(), 24u) << "each line then its line end";
  std::vector<std::string> lines;
  std::vector<uint8_t> attributes;
  for (size_t i = 0; i < writes.size(); i += 2) {
    EXPECT_EQ(writes[i + 1].text, "\r\n");
    // The line end carries the colour of the text before it.
    EXPECT_EQ(writes[i + 1].attribute, writes[i].attribute);
    lines.push_back(writes[i].text);
    attributes.push_back(writes[i].attribute);
  }
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(lines[i], FarewellBanner[i]);
    EXPECT_EQ(attributes[i], 0x0E) << "banner line " << i + 1;
  }
  EXPECT_EQ(lines[8], FarewellContact);
  EXPECT_EQ(attributes[8], 0x0C);
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "Thats all folks.... Have a merry x-mas!");
  EXPECT_EQ(attributes[10], 0x0E);
  EXPECT_EQ(lines[11], FarewellSignature);
  EXPECT_EQ(attributes[11], 0x0E);
}

TEST(ShowFarewell, KeepsTheStartupBackgroundAndClearsBlink) {
  ScriptedPlatform platform;
  // 0x9F is the blink bit 0x80, background 1 and foreground 15. Keeping only the background and
  // adding the yellow 0x0E gives 0x1E.
  platform.SetStartupTextAttribute(0x9F);  // blinking white on blue
  ShowFarewell(platform);
  EXPECT_EQ(platform.consoleWrites[0].attribute, 0x1E);
  // Each line takes two writes, so index 16 is the ninth line, the contact; its 0x0C on the same
  // background gives 0x1C.
  EXPECT_EQ(platform.consoleWrites[16].attribute, 0x1C);
}

TEST(FarewellBanner, KeepsItsCellsAndColumns) {
  for (size_t i = 0; i < 8; ++i) {
    const std::string_view line = FarewellBanner[i];
    ASSERT_EQ(line.size(), 73u) << i;
    for (size_t column = 1; column <= line.size(); ++column) {
      // Plain char may be signed, and 0xDB would then compare as a negative number; the cast keeps
      // the byte value.
      const auto c = static_cast<uint8_t>(line[column - 1]);
      ASSERT_TRUE(c == 0x20 || c == 0xDB || c == 0xDC || c == 0xDF) << "line " << i + 1 << " col " << column;
      // Only the first six lines must stay within columns 4 to 71. The last two are bars that
      // reach column 72 and are compared whole below.
      if (i < 6 && c != 0x20) {
        EXPECT_TRUE(column >= 4 && column <= 71) << "line " << i + 1 << " col " << column;
      }
    }
  }
  // The pieces add up to the common width: 2 + 5 + 65 + 1 = 73 here and 3 + 1 + 67 + 1 + 1 = 73
  // for the next bar.
  const std::string bar7 = std::string(2, ' ') + std::string(5, '\xDB') + std::string(65, '\xDC') + " ";
  const std::string bar8 = std::string(3, ' ') + "\xDF" + std::string(67, '\xDB') + "\xDF" + " ";
  EXPECT_EQ(FarewellBanner[6], bar7);
  EXPECT_EQ(FarewellBanner[7], bar8);
}

TEST(FarewellTexts, KeepTheirWidthsAndPositions) {
  ASSERT_EQ(FarewellContact.size(), 73u);
  EXPECT_EQ(FarewellContact.substr(0, 5), "     ");
  EXPECT_NE(FarewellContact[5], ' ');
  // Indexes count from 0 and columns from 1. Five blanks, 64 cells of text and four blanks make up
  // the 73.
  EXPECT_NE(FarewellContact[68], ' ') << "ends at column 69";
  EXPECT_EQ(FarewellContact.substr(69), "    ");
  EXPECT_EQ(FarewellGoodbye.size(), 39u);
  ASSERT_EQ(FarewellSignature.size(), 72u);
  EXPECT_EQ(FarewellSignature.substr(0, 48), std::string(48, ' '));
  EXPECT_EQ(FarewellSignature.substr(48, 2), "- ");
  EXPECT_NE(FarewellSignature[50], ' ');
}

TEST(ShowFarewell, AFailedWriteIsARunTimeError) {
  ScriptedPlatform platform;
  platform.SetConsoleFails(true);
  try {
    ShowFarewell(platform);
    // Reached only if the failed write goes unnoticed; ShowFarewell must leave by throwing
    // ProgramExit.
    FAIL();
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.code, 101);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // leaves the rest of the message open.
    EXPECT_EQ(platform.errorReport.rfind("Runtime error 101 at ", 0), 0u);
  }
}

}  // namespace
}  // namespace velokin
