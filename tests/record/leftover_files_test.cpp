// What a killed recording leaves, and that the next run takes away only
// that: our names, plain files of this user, of runs that are over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tools/record/leftover_files.h"

namespace velokin {
namespace {

// A process id that was in use a moment ago and is over now.
pid_t EndedProcess() {
  // The child leaves by _exit, so it runs none of the test program's exit handlers and flushes no
  // copied buffers. The wait is needed: until its parent collects it, an ended child still holds
  // its process id and would look alive.
  const pid_t child = fork();
  if (child == 0) {
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  return child;
}

TEST(LeftoverFiles, TheNamesOfARecordingAreKnownByTheirWriter) {
  struct Case {
    std::string name;
    std::optional<pid_t> writer;
  };
  // The accepted shape is a leading dot, the output name, the writer's id, six characters and at
  // most one of the known suffixes. The refused rows each break one part: five characters instead
  // of six, the unknown suffix .old, id 0, which is no single process, or an id too large for
  // pid_t.
  const Case cases[] = {
      {".greeting.mp4.velokin-4242-a1B2c3", 4242},
      {".greeting.mp4.velokin-4242-a1B2c3.pass", 4242},
      {".greeting.mp4.velokin-4242-a1B2c3.pass.temp", 4242},
      {".greeting.mp4.velokin-4242-a1B2c3.pass.mbtree", 4242},
      {".greeting.mp4.velokin-4242-a1B2c3.pass.mbtree.temp", 4242},
      {".a b.mkv.velokin-7-zzzzzz", 7},
      {".greeting.mp4.XXXXXX", std::nullopt},             // an older run's name: no writer to ask
      {"greeting.mp4.velokin-4242-a1B2c3", std::nullopt},  // not hidden
      {".greeting.mp4.velokin-0-a1B2c3", std::nullopt},
      {".greeting.mp4.velokin-4242-a1B2c", std::nullopt},
      {".greeting.mp4.velokin-4242-a1B2c3.old", std::nullopt},
      {".greeting.mp4.velokin-99999999999-a1B2c3", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriterOfTemporaryName(c.name), c.writer) << c.name;
  }
  const std::string made = TemporaryNamePattern("greeting.mp4", 4242);
  EXPECT_EQ(made, ".greeting.mp4.velokin-4242-XXXXXX");
  // Fills the six X's as mkstemp would, to show that the names made are also the names recognised.
  EXPECT_EQ(WriterOfTemporaryName(made.substr(0, made.size() - 6) + "q1w2e3"), 4242);
}

TEST(LeftoverFiles, OnlyTheFilesOfEndedRunsGo) {
  TempFolder folder;
  const pid_t ended = EndedProcess();
  const std::string dead = ".greeting.mp4.velokin-" + std::to_string(ended) + "-a1B2c3";
  // The parent waits for this test and so is certainly running; together with our own id it stands
  // for recordings still under way.
  const std::string living = ".greeting.mp4.velokin-" + std::to_string(getppid()) + "-a1B2c3";
  const std::string mine = ".greeting.mp4.velokin-" + std::to_string(getpid()) + "-a1B2c3";
  for (const std::string& name : {dead, dead + ".pass.mbtree", living, mine, std::string(".greeting.mp4.OTHER1"),
                                  std::string("greeting.mp4")}) {
    std::ofstream(folder.File(name)) << "x";
  }
  // Our name on a folder or a link: not a file this recorder wrote.
  const std::string deadFolder = ".b.mp4.velokin-" + std::to_string(ended) + "-q1w2e3";
  const std::string deadLink = ".c.mp4.velokin-" + std::to_string(ended) + "-q1w2e3";
  std::filesystem::create_directory(folder.File(deadFolder));
  std::filesystem::create_symlink(folder.File("greeting.mp4"), folder.File(deadLink));

  std::vector<std::string> removed = RemoveDeadRecordings(folder.Path());
  // A folder is listed in no particular order. Sorted, the plain name comes before the same name
  // with a suffix.
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{dead, dead + ".pass.mbtree"}));
  for (const std::string& kept : {living, mine, std::string(".greeting.mp4.OTHER1"), std::string("greeting.mp4"),
                                  deadFolder, deadLink}) {
    // Asks about the link itself, not about greeting.mp4 behind it.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder.File(kept)))) << kept;
  }
}

TEST(LeftoverFiles, AnotherUsersFilesStay) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file to another user";
  }
  TempFolder folder;
  const std::string name = ".greeting.mp4.velokin-" + std::to_string(EndedProcess()) + "-a1B2c3";
  std::ofstream(folder.File(name)) << "x";
  // The name fits and its writer has ended, so only the owner is left as a reason to keep the
  // file.
  ASSERT_EQ(chown(folder.File(name).c_str(), 65534, 65534), 0);
  EXPECT_TRUE(RemoveDeadRecordings(folder.Path()).empty());
  EXPECT_TRUE(std::filesystem::exists(folder.File(name)));
}

TEST(LeftoverFiles, AMissingFolderHasNothingToRemove) {
  // A folder that cannot be listed gives an empty result, not an exception.
  EXPECT_TRUE(RemoveDeadRecordings("/nonexistent/folder").empty());
}

}  // namespace
}  // namespace velokin
