// The data files are read only when they are plain files: a FIFO answers at
// once instead of holding the recording up, a folder is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tools/record/data_file.h"

namespace velokin {
namespace {

TEST(DataFile, ReadsAPlainFileWhole) {
  TempFolder folder;
  std::ofstream(folder.File("f"), std::ios::binary) << std::string("ab\0c", 4);
  const DataFile f = ReadDataFile(folder.File("f"));
  ASSERT_TRUE(f.bytes) << f.problem;
  EXPECT_EQ(*f.bytes, (std::vector<uint8_t>{'a', 'b', 0, 'c'}));
  std::ofstream(folder.File("empty"));
  EXPECT_TRUE(ReadDataFile(folder.File("empty")).bytes);
}

TEST(DataFile, RefusesWhatIsNoPlainFileWithAReason) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.File("folder"));
  struct Case {
    std::string path;
    const char* problem;
  };
  for (const Case& c : {Case{folder.File("fifo"), "is not a plain file"}, Case{folder.File("folder"), "is a folder"},
                        Case{folder.File("missing"), "does not exist"}, Case{"/dev/zero", "is not a plain file"}}) {
    const DataFile f = ReadDataFile(c.path);
    EXPECT_FALSE(f.bytes) << c.path;
    EXPECT_EQ(f.problem, c.problem) << c.path;
  }
}

TEST(DataFile, RefusesAHugeFile) {
  TempFolder folder;
  std::filesystem::resize_file((std::ofstream(folder.File("big")), folder.File("big")), 17 << 20);
  EXPECT_EQ(ReadDataFile(folder.File("big")).problem, "is larger than 16 MB");
}

}  // namespace
}  // namespace velokin
