// Finding a usable DRM render node without opening it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/display_probe.h"

namespace velokin {
namespace {

// Runs RenderNodeUsable on a scratch folder where ordinary files stand in for device nodes, so the
// result depends on their names and permissions and not on the machine's hardware. SetUp makes the
// folder, each test fills it through Make, and TearDown removes the files and then the folder.
class RenderNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/velokin-dri-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // rmdir removes only an empty folder, so a file must be listed in made_ to be cleaned up.
    for (const std::string& name : made_) {
      std::remove((folder_ + "/" + name).c_str());
    }
    ::rmdir(folder_.c_str());
  }
  void Make(const std::string& name, mode_t mode) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path).put('x');
    // chmod sets the exact mode, whatever the umask, and comes after the write.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    made_.push_back(name);
  }

  std::string folder_;
  std::vector<std::string> made_;
};

TEST_F(RenderNodeTest, FindsANodeThisProcessMayOpen) {
  Make("card0", 0600);
  Make("renderD128", 0600);
  EXPECT_TRUE(RenderNodeUsable(folder_));
}

TEST_F(RenderNodeTest, ACardWithoutARenderNodeIsNone) {
  Make("card0", 0600);
  EXPECT_FALSE(RenderNodeUsable(folder_));
}

TEST_F(RenderNodeTest, AnEmptyOrMissingFolderIsNone) {
  EXPECT_FALSE(RenderNodeUsable(folder_));
  EXPECT_FALSE(RenderNodeUsable(folder_ + "/missing"));
}

TEST_F(RenderNodeTest, ANodeWithoutPermissionIsNone) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root may open any node";
  }
  // Read permission alone is not enough. The second node then shows that an unusable one does not
  // end the search.
  Make("renderD128", 0400);
  EXPECT_FALSE(RenderNodeUsable(folder_));
  Make("renderD129", 0600);
  EXPECT_TRUE(RenderNodeUsable(folder_));
}

}  // namespace
}  // namespace velokin
