// The built picture cut at every length, each loaded through the scripted
// platform: a file shorter than its header stops with the short-read report,
// any longer cut loads, and none reads or writes out of bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driver/intro.h"
#include "platform/run_error.h"
#include "platform/scripted/scripted_platform.h"
#include "screen/pcx.h"
#include "tests/support/intro_files.h"

namespace velokin {
namespace {

TEST(PicturePrefix, EveryCutOfTheBuiltPictureLoadsOrStopsWithTheShortReadReport) {
  const IntroFiles files = ReadIntroFiles(VELOKIN_DATA_DIR);
  ASSERT_TRUE(files.builtPicture) << "velokin.002 is not built in " << VELOKIN_DATA_DIR;
  int failures = 0;
  for (size_t length = 0; length <= files.picture.size() && failures < 5; ++length) {
    // Given the picture cut after length bytes
    ScriptedPlatform platform;
    platform.AddFile(PictureFileName,
                     std::vector<uint8_t>(files.picture.begin(), files.picture.begin() + static_cast<long>(length)));
    const uint32_t heapBefore = platform.HeapFree();
    // When it is loaded
    int code = -1;
    try {
      LoadPcxPicture(platform, PictureFileName);
    } catch (const ProgramExit& end) {
      code = end.code;
    }
    // Then only a cut inside the header stops the program, with its report
    const bool inHeader = length < PcxHeaderBytes;
    const bool ok = inHeader ? code == RunErrorDiskRead && platform.errorReport == "Runtime error 100 at 0002:0051.\n"
                             : code == -1 && platform.errorReport.empty() && platform.HeapFree() == heapBefore &&
                                   platform.openFiles == 0;
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "cut after " << length << " bytes: code " << code << ", report '" << platform.errorReport << "'";
    }
  }
}

}  // namespace
}  // namespace velokin
