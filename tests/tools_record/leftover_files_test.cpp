// What a killed recording leaves, and that the next run takes away only
// that: our names, plain files of this user, whose lock no live run holds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tools/record/leftover_files.h"

namespace velokin {
namespace {

TEST(LeftoverFiles, OnlyTheRecordersOwnNamesAreTakenForItsFiles) {
  struct Case {
    std::string name;
    std::string locked;  // the hidden file whose lock tells; empty: not ours
  };
  const std::string hidden = ".greeting.mp4.velokin-record.a1B2c3.part";
  const Case cases[] = {
      {hidden, hidden},
      {hidden + ".pass", hidden},
      {hidden + ".pass.temp", hidden},
      {hidden + ".pass.mbtree", hidden},
      {hidden + ".pass.mbtree.temp", hidden},
      {".a b.mkv.velokin-record.zzzzzz.part", ".a b.mkv.velokin-record.zzzzzz.part"},
      {".notes.velokin-4321-backup", ""},               // a user's own file
      {".greeting.mp4.velokin-4242-a1B2c3", ""},        // an older run's name
      {"greeting.mp4.velokin-record.a1B2c3.part", ""},  // not hidden
      {".greeting.mp4.velokin-record.a1B2c.part", ""},
      {".greeting.mp4.velokin-record.a1B2c3", ""},
      {".greeting.mp4.velokin-record.a1B2c3.part.old", ""},
      {".velokin-record.a1B2c3.part", ""},  // no final name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRecordingName(c.name), !c.locked.empty()) << c.name;
    EXPECT_EQ(LockedNameOf(c.name), c.locked) << c.name;
  }
  const std::string made = TemporaryNamePattern("greeting.mp4");
  EXPECT_EQ(made, ".greeting.mp4.velokin-record.XXXXXX.part");
  EXPECT_EQ(made.substr(made.size() - TemporaryNameSuffixLength), ".part");
}

// Another process that holds path locked as a live run does, until the
// returned pipe is closed. Being a process of its own, its lock is not ours.
struct LockingProcess {
  pid_t pid;
  int release;
};

LockingProcess LockInAnotherProcess(const std::string& path) {
  int ready[2];
  int release[2];
  EXPECT_EQ(pipe(ready), 0);
  EXPECT_EQ(pipe(release), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    close(release[1]);
    const int fd = open(path.c_str(), O_RDWR);
    char byte = HoldRecordingLock(fd) ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    (void)!read(release[0], &byte, 1);  // until the test lets go
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char byte = 0;
  EXPECT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  close(ready[0]);
  return LockingProcess{child, release[1]};
}

TEST(LeftoverFiles, OnlyTheUnlockedFilesOfOurNamesGo) {
  TempFolder folder;
  const std::string stale = ".greeting.mp4.velokin-record.a1B2c3.part";
  const std::string living = ".other.mp4.velokin-record.q1w2e3.part";
  const std::string orphanStats = ".gone.mp4.velokin-record.z9z9z9.part.pass.mbtree";
  for (const std::string& name : {stale, stale + ".pass", living, living + ".pass.mbtree", orphanStats,
                                  std::string(".notes.velokin-4321-backup"), std::string("greeting.mp4")}) {
    std::ofstream(folder.File(name)) << "x";
  }
  // Our name on a folder or a link: not a file this recorder wrote.
  const std::string namedFolder = ".b.mp4.velokin-record.q1w2e3.part";
  const std::string namedLink = ".c.mp4.velokin-record.q1w2e3.part";
  std::filesystem::create_directory(folder.File(namedFolder));
  std::filesystem::create_symlink(folder.File("greeting.mp4"), folder.File(namedLink));
  const LockingProcess other = LockInAnotherProcess(folder.File(living));

  std::vector<std::string> removed = RemoveDeadRecordings(folder.Path());
  close(other.release);
  waitpid(other.pid, nullptr, 0);
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expected{stale, stale + ".pass", orphanStats};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  for (const std::string& kept : {living, living + ".pass.mbtree", std::string(".notes.velokin-4321-backup"),
                                  std::string("greeting.mp4"), namedFolder, namedLink}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder.File(kept)))) << kept;
  }
  // Once its run has let go, the lock no longer keeps it.
  removed = RemoveDeadRecordings(folder.Path());
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{living, living + ".pass.mbtree"}));
}

TEST(LeftoverFiles, AnotherUsersFilesStay) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file to another user";
  }
  TempFolder folder;
  const std::string name = ".greeting.mp4.velokin-record.a1B2c3.part";
  std::ofstream(folder.File(name)) << "x";
  ASSERT_EQ(chown(folder.File(name).c_str(), 65534, 65534), 0);
  EXPECT_TRUE(RemoveDeadRecordings(folder.Path()).empty());
  EXPECT_TRUE(std::filesystem::exists(folder.File(name)));
}

TEST(LeftoverFiles, AMissingFolderHasNothingToRemove) {
  EXPECT_TRUE(RemoveDeadRecordings("/nonexistent/folder").empty());
}

}  // namespace
}  // namespace velokin
