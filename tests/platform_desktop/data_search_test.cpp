// The data-file search over a scratch tree: the current folder, the program's
// folder and the installed one, each holding the files or not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/data_search.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

constexpr const char* Picture = "velokin.002";
constexpr const char* Tune = "velokin.001";

class DataSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"/current", "/program", "/installed"}) {
      ASSERT_EQ(::mkdir((root_ + folder).c_str(), 0755), 0);
    }
    char before[4096];
    ASSERT_NE(::getcwd(before, sizeof before), nullptr);
    before_ = before;
    ASSERT_EQ(::chdir((root_ + "/current").c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(::chdir(before_.c_str()), 0); }

  // The file holds the name of the folder it lies in, so a read tells where
  // it was found.
  void Put(const std::string& folder, const std::string& name) {
    std::ofstream(root_ + "/" + folder + "/" + name) << folder;
  }

  DataSearch Search() { return DataSearch({"", root_ + "/program", root_ + "/installed"}); }

  // The folder the file came from, or the error number as text.
  std::string OpenedFrom(DataSearch& search, const std::string& name) {
    FileHandle handle = -1;
    const int error = search.Open(files_, name, handle);
    if (error != 0) {
      return "error " + std::to_string(error);
    }
    uint8_t bytes[32] = {};
    uint32_t got = 0;
    EXPECT_EQ(files_.Read(handle, bytes, sizeof bytes, got), 0);
    EXPECT_EQ(files_.Close(handle), 0);
    return std::string(reinterpret_cast<char*>(bytes), got);
  }

  const TempFolder folder_;
  const std::string root_ = folder_.Path();
  std::string before_;
  PosixFiles files_;
};

TEST_F(DataSearchTest, TakesThePictureFromTheFirstFolderThatHasIt) {
  struct Case {
    std::vector<std::string> holders;  // folders that have the picture
    std::string expected;
  };
  const Case cases[] = {
      {{"current", "program", "installed"}, "current"},
      {{"program", "installed"}, "program"},
      {{"installed"}, "installed"},
      {{"current", "installed"}, "current"},
  };
  for (const Case& c : cases) {
    for (const char* folder : {"current", "program", "installed"}) {
      ::unlink((root_ + "/" + folder + "/" + Picture).c_str());
    }
    for (const std::string& holder : c.holders) {
      Put(holder, Picture);
    }
    DataSearch search = Search();
    EXPECT_EQ(OpenedFrom(search, Picture), c.expected);
    EXPECT_EQ(search.MissReport(), "");
  }
}

TEST_F(DataSearchTest, TheTuneComesFromThePicturesFolder) {
  Put("program", Picture);
  Put("current", Tune);  // not where the picture is: not taken
  Put("program", Tune);
  DataSearch search = Search();
  EXPECT_EQ(OpenedFrom(search, Picture), "program");
  EXPECT_EQ(OpenedFrom(search, Tune), "program");
}

TEST_F(DataSearchTest, ATuneMissingBesideThePictureIsMissing) {
  Put("current", Picture);
  Put("installed", Tune);
  DataSearch search = Search();
  EXPECT_EQ(OpenedFrom(search, Picture), "current");
  EXPECT_EQ(OpenedFrom(search, Tune), "error 2");
  EXPECT_EQ(search.MissReport(), "");  // only a search in vain is reported
}

TEST_F(DataSearchTest, NowhereGivesTheCurrentFoldersErrorAndNamesEveryFolder) {
  DataSearch search = Search();
  EXPECT_EQ(OpenedFrom(search, Picture), "error 2");
  EXPECT_EQ(search.MissReport(), "velokin: looked for velokin.002 in " + root_ + "/current, " + root_ + "/program, " +
                                     root_ + "/installed\n");
  // Found later (put there meanwhile): the report goes.
  Put("installed", Picture);
  EXPECT_EQ(OpenedFrom(search, Picture), "installed");
  EXPECT_EQ(search.MissReport(), "");
}

TEST_F(DataSearchTest, APictureThatCannotBeOpenedStopsTheSearch) {
  ASSERT_EQ(::mkdir((root_ + "/current/" + Picture).c_str(), 0755), 0);  // a folder in its place
  Put("program", Picture);
  DataSearch search = Search();
  EXPECT_EQ(OpenedFrom(search, Picture), "error 5");
  EXPECT_EQ(search.MissReport(), "");
}

TEST_F(DataSearchTest, AGivenFolderIsTheOnlyOne) {
  Put("current", Picture);
  DataSearch search({root_ + "/missing"});
  EXPECT_EQ(OpenedFrom(search, Picture), "error 3");  // the folder itself is not there
  EXPECT_EQ(search.MissReport(), "velokin: looked for velokin.002 in " + root_ + "/missing\n");
}

TEST_F(DataSearchTest, ANameWithAFolderIsOpenedAsItIs) {
  Put("installed", Picture);
  Put("program", "other");
  DataSearch search = Search();
  EXPECT_EQ(OpenedFrom(search, root_ + "/program/other"), "program");
  EXPECT_EQ(OpenedFrom(search, Picture), "installed");  // the first plain name still chooses
}

TEST_F(DataSearchTest, DefaultFoldersAreTheCurrentOneThenTheProgramsThenTheInstalledOne) {
  const std::vector<std::string> folders = DefaultDataFolders();
  ASSERT_EQ(folders.size(), 3u);  // the current folder is the scratch one, not the program's
  EXPECT_EQ(folders[0], "");
  char program[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", program, sizeof program - 1), 0);
  const std::string programPath = program;
  EXPECT_EQ(folders[1], programPath.substr(0, programPath.rfind('/')));
  EXPECT_NE(folders[2].find("share/games/velokin"), std::string::npos) << folders[2];
}

}  // namespace
}  // namespace velokin
