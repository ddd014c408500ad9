// What the recorder refuses, and that a refusal or a stop by a signal leaves
// the folder as it was: no file under the final name, no temporary one.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "tests/record/media_probe.h"
#include "tests/support/temp_folder.h"

// POSIX leaves this declaration to the program. It stands outside the namespace because inside it
// would name another variable, not the C library's.
extern char** environ;

namespace velokin {
namespace {

// Goes into subfolders too, so a file left in a_folder.mkv also shows up. Full paths in a set make
// two listings comparable whatever order the folder is read in.
std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(entry.path().string());
  }
  return names;
}

struct Refusal {
  // Becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
  const char* name;
  const char* target;   // under the test's folder
  const char* options;
  int exitCode;
  const char* message;  // a part of what is said on standard error
};

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, SaysWhyAndLeavesNothing) {
  const Refusal c = GetParam();
  TempFolder folder;
  std::filesystem::create_directory(folder.File("a_folder.mkv"));
  std::ofstream(folder.File("a_file")) << "not a folder";
  // Taken after the folder and the file are made, so that only what the recorder adds or removes
  // makes a difference.
  const std::set<std::string> before = Listing(folder.Path());
  // The options follow --ticks 3, which gives ticks 0 to 2; a key at tick 3 is thus the first one
  // too late. Standard error is joined to the output so that the message can be searched.
  const CommandResult r = RunCommand(std::string(VELOKIN_RECORD) + " --ticks 3 " + c.options + " " +
                                     Quoted(folder.File(c.target)) + " 2>&1");
  EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
  EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  EXPECT_EQ(Listing(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(Refusal{"UnknownExtension", "clip.avi", "", 1, "has no known extension: use .mkv, .mp4 or .webm"},
                      Refusal{"NoExtension", "clip", "", 1, "has no known extension"},
                      Refusal{"NameEndsInASlash", "sub/", "", 1, "has no known extension"},
                      Refusal{"NameIsAFolder", "a_folder.mkv", "", 1, "is a folder"},
                      Refusal{"MissingFolder", "missing/clip.mkv", "", 1, "cannot write in the folder"},
                      Refusal{"FolderIsAFile", "a_file/clip.mp4", "", 1, "cannot write in the folder"},
                      Refusal{"OddSizeFor420", "clip.mp4", "--size 961x720", 1, "even width and height"},
                      Refusal{"MissingPicture", "clip.mkv", "--data /nonexistent", 1, "cannot read the picture"},
                      Refusal{"KeyAfterTheEnd", "clip.mkv", "--key 3:S", 2, "comes after the recording's last tick"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(Refused, AFolderWithoutWritePermission) {
  // Permission bits do not hold root back, so the recorder would succeed and the test would say
  // nothing about refusal.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes in any folder";
  }
  TempFolder folder;
  const std::string locked = folder.File("locked");
  std::filesystem::create_directory(locked);
  chmod(locked.c_str(), 0555);
  const CommandResult r =
      RunCommand(std::string(VELOKIN_RECORD) + " --ticks 3 " + Quoted(locked + "/clip.mkv") + " 2>&1");
  // Restored before the checks, so that whatever was left inside can be deleted even when one of
  // them fails.
  chmod(locked.c_str(), 0755);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("cannot write in the folder"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

class StoppedBySignal : public ::testing::TestWithParam<int> {};

TEST_P(StoppedBySignal, LeavesNoFileBehind) {
  TempFolder folder;
  const std::string target = folder.File("long.mkv");
  // Named strings, because argv holds bare pointers into them that must stay valid until the
  // spawn.
  std::string record = VELOKIN_RECORD;
  // About 91 minutes of recording, far more than can be done before the signal comes.
  std::string ticks = "100000";
  const char* argv[] = {record.c_str(), "--ticks", ticks.c_str(), target.c_str(), nullptr};
  pid_t pid = 0;
  // Started without a shell, so pid is the recorder itself and the signal reaches it directly.
  ASSERT_EQ(posix_spawn(&pid, record.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
  // Wait until the recording is under way: its temporary file has grown.
  bool started = false;
  // Looks every 10 ms, up to 1000 times, so a recorder that writes nothing holds the test for some
  // ten seconds and not forever.
  for (int i = 0; i < 1000 && !started; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      started = started || std::filesystem::file_size(entry.path()) > 0;
    }
  }
  // Sent even when nothing was seen to start; otherwise waitpid would sit through the whole
  // recording. The check of started therefore waits until the process is gone.
  kill(pid, GetParam());
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(started);
  // A process killed by the signal's default action has not exited in this sense. The recorder
  // must catch the signal, clean up and return 1 by itself.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
}  // namespace velokin
