// The sound server's chip against a private PulseAudio daemon with a null
// sink, whose monitor gives back what the sink played; and the choice
// between the server and SDL's devices.
#include "platform/tune/pulse_fm_chip.h"

#include <gtest/gtest.h>
#include <pulse/simple.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/tune/desktop_fm_chip.h"
#include "tests/support/sample_peak.h"
#include "tests/support/temp_folder.h"
#include "tools/tune/tune_fixtures.h"

namespace velokin {
namespace {

constexpr int SinkRateHz = 44100;  // not the chip's own choice, so a resampling would show
constexpr auto PlayTime = std::chrono::milliseconds(700);
constexpr auto TailTime = std::chrono::milliseconds(400);

// A stream of the test's own on the private server, 16-bit stereo at the
// sink's rate; null when the server takes none.
pa_simple* OpenStream(pa_stream_direction_t direction, const char* device, const char* name,
                      const pa_buffer_attr* buffer = nullptr) {
  const pa_sample_spec spec{PA_SAMPLE_S16NE, SinkRateHz, 2};
  int error = 0;
  return pa_simple_new(nullptr, "test", direction, device, name, &spec, nullptr, buffer, &error);
}

// A daemon of its own: its own runtime folder and socket, no modules but a
// null sink and the socket, ended with the test. Its blocks go over the
// socket, not shared memory: PulseAudio 16 aborts now and then when it
// hands one client's shared block on to another's recording, which the
// monitor does here.
class PrivateSoundServer {
 public:
  PrivateSoundServer() {
    const std::string runtime = folder_.File("runtime");
    socket_ = runtime + "/native";
    setenv("PULSE_RUNTIME_PATH", runtime.c_str(), 1);
    setenv("HOME", folder_.Path().c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
    unsetenv("PULSE_SINK");
    daemon_ = fork();
    if (daemon_ == 0) {
      const std::string sink = "--load=module-null-sink sink_name=test_null rate=" + std::to_string(SinkRateHz);
      execlp("pulseaudio", "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--system=no",
             "--disable-shm=yes", "-n", "--log-target=stderr", "--log-level=error", sink.c_str(),
             "--load=module-native-protocol-unix auth-anonymous=1", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  ~PrivateSoundServer() {
    if (daemon_ > 0) {
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
    }
  }

  // Until the server takes a client, for a few seconds at most.
  bool Answers() const {
    for (int tries = 0; tries < 100; ++tries) {
      pa_simple* probe = OpenStream(PA_STREAM_RECORD, "test_null.monitor", "probe");
      if (probe != nullptr) {
        pa_simple_free(probe);
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  const TempFolder folder_;
  std::string socket_;
  pid_t daemon_ = -1;
};

// What the sink plays, read from its monitor on a thread of its own.
class SinkRecording {
 public:
  SinkRecording() {
    source_ = OpenStream(PA_STREAM_RECORD, "test_null.monitor", "recording");
    if (source_ != nullptr) {
      reader_ = std::thread([this] {
        std::vector<int16_t> piece(1024);
        int error = 0;
        while (!done_ && pa_simple_read(source_, piece.data(), piece.size() * sizeof(int16_t), &error) == 0) {
          samples_.insert(samples_.end(), piece.begin(), piece.end());
        }
      });
    }
  }

  ~SinkRecording() { Finish(); }

  bool Recording() const { return source_ != nullptr; }

  const std::vector<int16_t>& Finish() {
    done_ = true;
    if (reader_.joinable()) {
      reader_.join();
    }
    if (source_ != nullptr) {
      pa_simple_free(source_);
      source_ = nullptr;
    }
    return samples_;
  }

 private:
  pa_simple* source_ = nullptr;
  std::atomic<bool> done_{false};
  std::thread reader_;
  std::vector<int16_t> samples_;
};

// Silence played at a short latency the whole time, as a desktop's other
// sounds would: it keeps the sink running (a sink with no stream stops its
// monitor) and at the short blocks a real device has (an idle null sink
// renders two seconds at a time).
class SilenceKeeper {
 public:
  SilenceKeeper() {
    const uint32_t bytes = SinkRateHz / 50 * 4;  // 20 ms
    const pa_buffer_attr buffer{static_cast<uint32_t>(-1), bytes, static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                                static_cast<uint32_t>(-1)};
    sink_ = OpenStream(PA_STREAM_PLAYBACK, "test_null", "silence", &buffer);
    if (sink_ != nullptr) {
      writer_ = std::thread([this, bytes] {
        const std::vector<char> zeros(bytes / 4, 0);
        int error = 0;
        while (!done_ && pa_simple_write(sink_, zeros.data(), zeros.size(), &error) == 0) {
        }
      });
    }
  }

  ~SilenceKeeper() {
    done_ = true;
    if (writer_.joinable()) {
      writer_.join();
    }
    if (sink_ != nullptr) {
      pa_simple_free(sink_);
    }
  }

  bool Playing() const { return sink_ != nullptr; }

 private:
  pa_simple* sink_ = nullptr;
  std::atomic<bool> done_{false};
  std::thread writer_;
};

// One server for the suite, warmed up once: the null sink takes up to two
// seconds to follow the first short stream.
class PulseFmChipTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::system("command -v pulseaudio >/dev/null 2>&1") != 0) {
      return;
    }
    server_ = new PrivateSoundServer();
    if (server_->Answers()) {
      keeper_ = new SilenceKeeper();
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }
  }

  static void TearDownTestSuite() {
    delete keeper_;
    keeper_ = nullptr;
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (server_ == nullptr) {
      GTEST_SKIP() << "no pulseaudio here (apt-get install pulseaudio)";
    }
    ASSERT_TRUE(keeper_ != nullptr && keeper_->Playing());
  }

  static PrivateSoundServer* server_;
  static SilenceKeeper* keeper_;
  const std::vector<uint8_t> tune_ = MakeFixtureTune(FixtureKind::Minimal);
};

PrivateSoundServer* PulseFmChipTest::server_ = nullptr;
SilenceKeeper* PulseFmChipTest::keeper_ = nullptr;

// Frames up to the last that sounds, or 0.
size_t SoundingFrames(const std::vector<int16_t>& samples) {
  for (size_t i = samples.size(); i > 0; --i) {
    if (samples[i - 1] != 0) {
      return (i + 1) / 2;
    }
  }
  return 0;
}

// The stop rewrites what the server holds with a fade of that same sound,
// so the sink's output falls to zero within the fade instead of stopping
// mid-wave, however much the server held.
TEST_F(PulseFmChipTest, PlaysAtTheSinksRateAndFadesOutAtTheStop) {
  SinkRecording recording;
  ASSERT_TRUE(recording.Recording());
  PulseFmChip chip;
  ASSERT_TRUE(chip.Probe());
  EXPECT_EQ(chip.SampleRateHz(), SinkRateHz);
  ASSERT_TRUE(chip.Start(tune_.data(), tune_.size()));
  std::this_thread::sleep_for(PlayTime);
  chip.Stop();
  chip.Close();
  std::this_thread::sleep_for(TailTime);
  const std::vector<int16_t>& samples = recording.Finish();

  const int peak = Peak(samples);
  ASSERT_GT(peak, 1000);
  const size_t end = SoundingFrames(samples);
  ASSERT_GT(end, FadeFrames);
  for (size_t frame = end - FadeFrames; frame < end; ++frame) {
    const int bound = static_cast<int>(static_cast<long>(peak) * static_cast<long>(end - frame) / FadeFrames) + 1;
    for (size_t channel = 0; channel < 2; ++channel) {
      ASSERT_LE(std::abs(static_cast<int>(samples[frame * 2 + channel])), bound) << "frame " << frame << " of " << end;
    }
  }
}

// The tune goes over the silence the server already holds, so it sounds
// well before that silence (a quarter of a second) would have played out.
TEST_F(PulseFmChipTest, ATuneStartedAfterSilenceSoundsAtOnce) {
  PulseFmChip chip;
  ASSERT_TRUE(chip.Probe());
  SinkRecording recording;
  ASSERT_TRUE(recording.Recording());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(chip.Start(tune_.data(), tune_.size()));
  std::this_thread::sleep_for(PlayTime);
  chip.Close();
  const std::vector<int16_t>& samples = recording.Finish();
  size_t first = 0;
  while (first < samples.size() && samples[first] == 0) {
    ++first;
  }
  ASSERT_LT(first, samples.size());
  // The recording began 200 ms before the start; the rewrite's margin is
  // 15 ms, a server's unrewritten quarter second would be 250.
  EXPECT_LT(first / 2, static_cast<size_t>(SinkRateHz) * 330 / 1000);
}

TEST_F(PulseFmChipTest, StopAndCloseAreHarmlessWithoutAServerOrATune) {
  PulseFmChip unopened;
  unopened.Stop();
  unopened.Close();
  EXPECT_FALSE(unopened.Start(tune_.data(), tune_.size()));
  PulseFmChip silent;
  ASSERT_TRUE(silent.Probe());
  silent.Stop();
  silent.Close();
  EXPECT_TRUE(silent.Probe());
  silent.Close();
}

TEST(PulseFmChipAloneTest, NoServerMeansNoChipAndNothingLeftOpen) {
  const TempFolder folder;
  setenv("PULSE_SERVER", ("unix:" + folder.File("nobody")).c_str(), 1);
  PulseFmChip chip;
  EXPECT_FALSE(chip.Probe());
  EXPECT_EQ(chip.SampleRateHz(), 0);
  chip.Close();
}

TEST(DesktopFmChipTest, TheServerIsTriedFirstUnlessAnotherDriverIsNamed) {
  struct Case {
    const char* driver;
    bool server;
  };
  const Case cases[] = {
      {nullptr, true},  {"", true},      {"pulseaudio", true}, {"pulse", true},           {"alsa", false},
      {"dummy", false}, {"disk", false}, {"pipewire", false},  {"pulseaudio,alsa", true}, {"alsa,pulseaudio", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SoundServerTriedFirst(c.driver), c.server) << (c.driver != nullptr ? c.driver : "unset");
  }
}

// Without a server the desktop's chip is SDL's: here its PulseAudio driver
// fails too, and the dummy one answers.
TEST(DesktopFmChipTest, WithoutAServerSdlsDeviceAnswers) {
  const TempFolder folder;
  setenv("PULSE_SERVER", ("unix:" + folder.File("nobody")).c_str(), 1);
  setenv("SDL_AUDIODRIVER", "pulseaudio,dummy", 1);
  DesktopFmChip chip;
  ASSERT_TRUE(chip.Probe());
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  EXPECT_TRUE(chip.Start(tune.data(), tune.size()));
  chip.Stop();
  chip.Close();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace velokin
