// What the recorder refuses, and that a refusal or a stop by a signal leaves
// the folder as it was: no file under the final name, no temporary one;
// what a killed run leaves, the next one removes.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "tests/tools_record/media_probe.h"
#include "tests/support/temp_folder.h"

// POSIX leaves it to the program to declare this. posix_spawn needs it to hand the test's own
// environment on to the recorder.
extern char** environ;

namespace velokin {
namespace {

// The full paths of everything below the folder, subfolders included. As a set it does not depend
// on the order in which the file system lists entries, so two listings can be compared directly.
// It holds names and not contents.
std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(entry.path().string());
  }
  return names;
}

// One command line that must fail, with what it must say.
struct Refusal {
  const char* name;
  const char* target;  // under the test's folder
  // Put in front of the target unquoted, so the shell splits them into arguments.
  const char* options;
  // 2 for what the command line's own check refuses, 1 for what is found wrong afterwards.
  int exitCode;
  const char* message;  // a part of what is said on standard error
};

class Refused : public ::testing::TestWithParam<Refusal> {};

// The options with "@" standing for the test's folder.
std::string InFolder(std::string options, const TempFolder& folder) {
  for (size_t at = options.find('@'); at != std::string::npos; at = options.find('@', at)) {
    options.replace(at, 1, folder.Path());
  }
  return options;
}

// Each case gets the same set of obstacles, whether it uses them or not, so that a row needs
// nothing but a target and options. The listing is taken once they exist and compared after the
// run.
TEST_P(Refused, SaysWhyAndLeavesNothing) {
  const Refusal c = GetParam();
  TempFolder folder;
  std::filesystem::create_directory(folder.File("a_folder.mkv"));
  std::ofstream(folder.File("a_file")) << "not a folder";
  // Data folders whose picture is a FIFO (which would hold a plain read
  // until a writer came) and a folder.
  std::filesystem::create_directories(folder.File("fifo_data"));
  // A recorder that opened this without looking first would hang the test, as no process ever
  // writes to it.
  mkfifo(folder.File("fifo_data/velokin.002").c_str(), 0600);
  std::filesystem::create_directories(folder.File("folder_data/velokin.002"));
  // Names a recording must not replace by a plain file.
  std::filesystem::create_symlink("a_file", folder.File("link.mp4"));
  // Nobody reads from this one, so opening it to write would block in the same way.
  mkfifo(folder.File("pipe.mkv").c_str(), 0600);
  const std::set<std::string> before = Listing(folder.Path());
  // The case's options come after --ticks 3, so a row with --seconds 60 is measured against 60 s.
  // The target is quoted so that control characters in a name reach the recorder unchanged.
  const CommandResult r = RunCommand(std::string(VELOKIN_RECORD) + " --ticks 3 " + InFolder(c.options, folder) + " " +
                                     Quoted(folder.File(c.target)) + " 2>&1");
  EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
  EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  // Nothing may be added, and nothing that stood there, such as the link and the FIFO, may be
  // removed either.
  EXPECT_EQ(Listing(folder.Path()), before);
}

// The two sizes too small fail in different ways. 2 MB over 60 s is 267 kbit/s for everything,
// which leaves something for the picture but not enough; 500 kB is 67 kbit/s, which the sound and
// the index use up. In the key's case the recording has ticks 0 to 2, so a key at tick 3 is one
// too late.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(Refusal{"UnknownExtension", "clip.avi", "", 1, "has no known extension: use .mkv, .mp4 or .webm"},
                      Refusal{"NoExtension", "clip", "", 1, "has no known extension"},
                      // A name that would set the terminal's title is named, never written out.
                      Refusal{"NameThatSetsTheTitle", "\x1b]0;owned\a.avi", "", 1,
                              "<U+001B>]0;owned<U+0007>.avi' has no known extension"},
                      Refusal{"NameEndsInASlash", "sub/", "", 1, "has no known extension"},
                      Refusal{"NameIsAFolder", "a_folder.mkv", "", 1, "is a folder"},
                      Refusal{"NameIsASymbolicLink", "link.mp4", "", 1, "link.mp4' is a symbolic link, which"},
                      Refusal{"NameIsAFifo", "pipe.mkv", "", 1, "pipe.mkv' is no plain file (a FIFO"},
                      Refusal{"MissingFolder", "missing/clip.mkv", "", 1, "cannot write in the folder"},
                      Refusal{"FolderIsAFile", "a_file/clip.mp4", "", 1, "cannot write in the folder"},
                      Refusal{"OddSizeFor420", "clip.mp4", "--size 961x720", 1, "even width and height"},
                      Refusal{"MissingPicture", "clip.mkv", "--data /nonexistent", 1, "cannot read the picture"},
                      Refusal{"PictureIsAFifo", "clip.mkv", "--data @/fifo_data", 1, "it is not a plain file"},
                      Refusal{"PictureIsAFolder", "clip.mkv", "--data @/folder_data", 1, "it is a folder"},
                      Refusal{"MaxSizeOfALosslessFile", "clip.mkv", "--max-size 16M", 1, "is lossless"},
                      Refusal{"MaxSizeOfAWebm", "clip.webm", "--max-size 16M", 1, "fits an .mp4 into a size"},
                      Refusal{"MaxSizeTooSmallForThePicture", "clip.mp4", "--seconds 60 --max-size 2M", 1,
                              "2.0 MB cannot hold 60 s of a 1280x960 picture"},
                      Refusal{"MaxSizeSmallerThanTheSound", "clip.mp4", "--seconds 60 --max-size 500k", 1,
                              "it leaves 0 kbit/s for the picture"},
                      Refusal{"SizeBeyondDecoders", "clip.mp4", "--size 7680x4320", 1,
                              "larger than video decoders take"},
                      Refusal{"KeyAfterTheEnd", "clip.mkv", "--key 3:S", 2, "comes after the recording's last tick"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(Refused, AFolderWithoutWritePermission) {
  // Permission bits do not hold root back, so the refusal could not be brought about. It is the
  // effective user that the system checks.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes in any folder";
  }
  TempFolder folder;
  const std::string locked = folder.File("locked");
  std::filesystem::create_directory(locked);
  // Readable and searchable but not writable, so the folder is found and only writing in it fails.
  chmod(locked.c_str(), 0555);
  const CommandResult r =
      RunCommand(std::string(VELOKIN_RECORD) + " --ticks 3 " + Quoted(locked + "/clip.mkv") + " 2>&1");
  // Given back before anything is checked, so that the folder can be cleared away whatever the
  // outcome.
  chmod(locked.c_str(), 0755);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("cannot write in the folder"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

// The parameter is the number of the signal sent.
class StoppedBySignal : public ::testing::TestWithParam<int> {};

// Starts a long recording into target and waits until it is under way: its
// temporary file has grown.
bool StartLongRecording(const std::string& target, pid_t& pid) {
  // The strings are kept in variables because the argument list below holds pointers into them,
  // which must stay good until the spawn.
  std::string record = VELOKIN_RECORD;
  std::string ticks = "100000";
  const char* argv[] = {record.c_str(), "--ticks", ticks.c_str(), target.c_str(), nullptr};
  // Spawned directly and not through a shell, so that pid is the recorder itself and a signal sent
  // to it is not taken by a shell in between.
  if (posix_spawn(&pid, record.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    return false;
  }
  const std::string folder = target.substr(0, target.rfind('/'));
  // Waits up to 10 s in steps of 10 ms. 100000 ticks are about an hour and a half of video, so the
  // recording is far from done when this returns.
  for (int i = 0; i < 1000; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      // A file that merely exists could still be from before the encoding; one with bytes in it
      // shows that output is being written.
      if (std::filesystem::file_size(entry.path()) > 0) {
        return true;
      }
    }
  }
  // The time ran out, but the recorder may still be running: pid is set and the caller has to end
  // it and wait for it.
  return false;
}

TEST_P(StoppedBySignal, LeavesNoFileBehind) {
  TempFolder folder;
  pid_t pid = 0;
  const bool started = StartLongRecording(folder.File("long.mkv"), pid);
  kill(pid, GetParam());
  int status = 0;
  waitpid(pid, &status, 0);
  // Checked after the process has ended, so that a start that took too long leaves no recorder
  // running behind the test.
  EXPECT_TRUE(started);
  // The recorder has to end by its own exit. Had the signal's default action ended it, this would
  // be false and there would have been no chance to remove the temporary file.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Neither the final name nor the temporary one may be there.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Gives the name without its SIG, as in INT or TERM, which makes a
                           // valid test name.
                           return std::string(sigabbrev_np(info.param));
                         });

// nohup velokin_record ... &: the terminal's closing (SIGHUP) must not end
// a recording started with SIGHUP ignored.
TEST(StoppedBySignal, AHangupIgnoredFromTheStartLetsTheRecordingFinish) {
  TempFolder folder;
  const std::string target = folder.File("nohup.mkv");
  std::string record = VELOKIN_RECORD;
  const char* argv[] = {record.c_str(), "--ticks", "3000", target.c_str(), nullptr};
  void (*before)(int) = std::signal(SIGHUP, SIG_IGN);  // as nohup starts it: inherited through exec
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, record.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ);
  // The child has its copy of the setting by now. It is put back before the assertion, which could
  // leave the test early with hangups still ignored for the tests that follow.
  std::signal(SIGHUP, before);
  ASSERT_EQ(spawned, 0);
  bool underWay = false;
  // The hangup has to come in the middle of the recording, once its handlers are set up and bytes
  // are being written; sent too early it would test nothing but the start.
  for (int i = 0; i < 1000 && !underWay; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      underWay = underWay || std::filesystem::file_size(entry.path()) > 0;
    }
  }
  kill(pid, SIGHUP);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(underWay);
  ASSERT_TRUE(WIFEXITED(status));
  // A normal end, in contrast to the exit code of 1 that a hangup brings when it was not ignored
  // from the start.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // All frames are there, so the recording was finished and not cut short and then tidied into a
  // valid file.
  EXPECT_EQ(ProbeValue(target, "v:0", "stream=nb_read_frames"), "3000");
}

TEST(KilledRecording, TheNextRunInTheFolderRemovesWhatItLeft) {
  TempFolder folder;
  pid_t pid = 0;
  const std::string target = folder.File("long.mkv");
  ASSERT_TRUE(StartLongRecording(target, pid));
  // SIGKILL cannot be caught, so the recorder has no chance to clean up, unlike with the signals
  // above.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  // One entry: the unfinished recording, which has not been given its final name.
  ASSERT_EQ(Listing(folder.Path()).size(), 1u) << "a killed run leaves its hidden file";
  const std::string left = *Listing(folder.Path()).begin();
  // Shares the hidden name and the "velokin-" with a number, but not the whole pattern. A clean-up
  // that matched loosely would delete it.
  std::ofstream(folder.File(".notes.velokin-4321-backup")) << "a user's own file, named much like ours";

  // Records under another name in the same folder, so the clean-up has to find the leftover by its
  // pattern and not by the new target's name.
  const CommandResult r =
      RunCommand(std::string(VELOKIN_RECORD) + " --ticks 3 " + Quoted(folder.File("next.mkv")) + " 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The message gives the bare file name, hence the cut after the last slash.
  EXPECT_NE(r.output.find("removed " + left.substr(left.rfind('/') + 1) + ", left by a recording that was killed"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(Listing(folder.Path()),
            (std::set<std::string>{folder.File(".notes.velokin-4321-backup"), folder.File("next.mkv")}));
}

// A recording made in another PID namespace (a container writing into a
// shared folder) has a process id this one cannot see; its lock is seen all
// the same, so another run's clean-up leaves its file alone.
TEST(KilledRecording, ALiveRecordingInAnotherPidNamespaceIsLeftAlone) {
  // Making a namespace needs rights that many machines do not grant, so a harmless command tries
  // it first.
  if (RunCommand("unshare --pid --fork true 2>/dev/null").exitCode != 0) {
    GTEST_SKIP() << "no PID namespace can be made here";
  }
  TempFolder folder;
  const std::string first = folder.File("first.mkv");
  // Processes started before it move the recorder's own id past the few the
  // namespace's first processes take.
  const std::string inside = "unshare --pid --fork sh -c 'for i in $(seq 40); do /bin/true; done; " +
                             std::string(VELOKIN_RECORD) + " --ticks 3000 " + Quoted(first) + "' >&2 &";
  const std::string second = std::string(VELOKIN_RECORD) + " --ticks 3 " + Quoted(folder.File("second.mkv"));
  // Holds the second run back until the first one's temporary file has bytes in it; before that
  // there would be nothing for a clean-up to take wrongly.
  const std::string wait =
      "while [ -z \"$(find " + Quoted(folder.Path()) + " -name '.first.mkv.*' -size +0)\" ]; do sleep 0.05; done";
  // One shell runs it all, because wait works only for a shell's own children. The first command
  // ends in an ampersand, so no semicolon may follow it. Its output goes to standard error, which
  // leaves the second run's messages and the listing in what is searched below.
  const CommandResult r =
      RunCommand(inside + " " + wait + "; " + second + " 2>&1; wait; ls -a " + Quoted(folder.Path()));
  EXPECT_EQ(r.output.find("removed"), std::string::npos) << r.output;
  // The first recording was still able to finish under its final name with every frame, so its
  // file was not taken from under it.
  EXPECT_EQ(ProbeValue(first, "v:0", "stream=nb_read_frames"), "3000") << r.output;
  EXPECT_TRUE(std::filesystem::exists(folder.File("second.mkv")));
}

// Two passes keep their statistics beside the file: on a disk that holds
// the size asked for but not them as well, one line at once, before any pass.
TEST(Refused, ADiskTooSmallForTwoPasses) {
  TempFolder folder;
  const std::string disk = folder.File("disk");
  std::filesystem::create_directory(disk);
  // A tmpfs of 12 MB stands in for a small disk. It is mounted inside a mount namespace of its
  // own, so the rest of the system does not see it and it goes away with the last process in
  // there.
  const std::string mount = "mount -t tmpfs -o size=12m none " + Quoted(disk);
  // Tries the very same mount and throws it away; the real run below mounts it afresh.
  if (RunCommand("unshare --mount sh -c " + Quoted(mount) + " 2>/dev/null").exitCode != 0) {
    GTEST_SKIP() << "no disk of a given size can be made here";
  }
  const std::string record = std::string(VELOKIN_RECORD) + " --seconds 60 --max-size 6M " + Quoted(disk + "/x.mp4");
  // The listing has to be made inside the namespace too, as outside it the folder would look empty
  // in any case. The exit code is printed because the last command's would hide it.
  const std::string run = mount + " && " + record + " 2>&1; echo exit $?; ls -A " + Quoted(disk);
  const CommandResult r = RunCommand("unshare --mount sh -c " + Quoted(run));
  // Position 0 means that nothing was said before the refusal. The 16.8 MB are 6 MB for the file
  // and the rest for the statistics, so the file alone would have fitted.
  EXPECT_EQ(r.output.find("velokin_record: the recording needs about 16.8 MB"), 0u) << r.output;
  EXPECT_NE(r.output.find("MB free; record less (--seconds) or elsewhere\nexit 1\n"), std::string::npos) << r.output;
  // The last seven characters are the exit line, so the listing that comes after it printed no
  // names.
  EXPECT_EQ(r.output.substr(r.output.size() - 7), "exit 1\n") << "the disk is left empty: " << r.output;
}

TEST(RecordingNotes, ABadTuneGivesASilentVideoAndSaysSo) {
  TempFolder folder;
  std::filesystem::create_directories(folder.File("data"));
  // Just the picture is copied: it is required, while the tune can be done without.
  std::filesystem::copy_file(std::string(VELOKIN_DATA_DIR) + "/velokin.002", folder.File("data/velokin.002"));
  // A FIFO in the tune's place would block a plain read for good, so it has to be recognised
  // before it is opened for reading.
  mkfifo(folder.File("data/velokin.001").c_str(), 0600);
  const CommandResult r = RunCommand(std::string(VELOKIN_RECORD) + " --ticks 3 --data " + Quoted(folder.File("data")) +
                                     " " + Quoted(folder.File("clip.mkv")) + " 2>&1");
  // Unlike a bad picture, which is refused, a bad tune still gives a finished recording.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("velokin.001 is not a plain file; the video is silent"), std::string::npos) << r.output;
  // The silence is told twice, in the warning with its cause and in the description of what was
  // recorded.
  EXPECT_NE(r.output.find("silent (no tune)"), std::string::npos) << r.output;
}

TEST(RecordingNotes, ASizeBeyondCommonDecodersIsMadeWithAWarning) {
  TempFolder folder;
  // 1920x1440 is 120 x 90 = 10800 blocks of 16x16 pixels, more than the 8160 of 1920x1080. It lies
  // between the sizes made without a word and those refused, such as 7680x4320.
  const CommandResult r = RunCommand(std::string(VELOKIN_RECORD) + " --ticks 3 --size 1920x1440 " +
                                     Quoted(folder.File("big.mp4")) + " 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1920x1440 is larger than many phones, TVs and players decode"), std::string::npos)
      << r.output;
  EXPECT_TRUE(std::filesystem::exists(folder.File("big.mp4")));
}

}  // namespace
}  // namespace velokin
