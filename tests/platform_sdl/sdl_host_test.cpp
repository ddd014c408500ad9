// The host end to end on SDL's dummy video and audio drivers: no display, no
// sound card, real time passing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/sdl/sdl_host.h"
#include "platform/signal_guard.h"
#include "screen/screen.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

// Standard output goes to a scratch file while a host lives, so text mode
// cannot clear the terminal the tests run in, and the console text can be
// read back as a pipe would get it.
class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a value that is already set, so a run can choose other drivers
    // from outside.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Text still buffered from before must leave now, or it would land in the capture file after
    // the dup2.
    std::fflush(stdout);
    savedStdout_ = ::dup(1);
    // O_EXCL fails if the file exists, so older text cannot mix with this host's output.
    const int fd = ::open(capturePath_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::dup2(fd, 1);
    ::close(fd);
    std::string error;
    host_ = CreateSdlHost({}, error);
    ASSERT_NE(host_, nullptr) << error;
  }

  void TearDown() override {
    // The host goes while standard output is still redirected, so what it writes as it closes
    // lands in the capture file. The flush does the same for buffered text, and then the terminal
    // is put back.
    host_.reset();
    std::fflush(stdout);
    ::dup2(savedStdout_, 1);
    ::close(savedStdout_);
    if (HasFailure()) {
      // Written to standard error, apart from the stream the tests redirect.
      std::fprintf(stderr, "standard output of the host:\n%s\n", Captured().c_str());
    }
  }

  // Sees only what has reached the file, not text still in a stream's buffer.
  std::string Captured() const {
    std::ifstream in(capturePath_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Ends the program and gives its exit code.
  int TerminateWith(int code) {
    // Terminate reports the end by throwing ProgramExit, and -1 stands for a call that came back.
    try {
      host_->Terminate(code, {});
    } catch (const ProgramExit& end) {
      return end.code;
    }
    return -1;
  }

  // A waiting Ctrl-Break comes out of ReadKey as ProgramExit, with -1 again for an ordinary
  // return.
  int ReadKeyExitCode() {
    try {
      host_->ReadKey();
    } catch (const ProgramExit& end) {
      return end.code;
    }
    return -1;
  }

  static void PushKeyDown(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  static void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The last byte is left out of the copy and is already zero, so a text that is too long is cut
    // but still terminated.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // An extended key adds two entries, 0 and then its code. With a break waiting, KeyPressed is
  // true and ReadKey throws, so tests that queue one read by hand instead.
  std::vector<uint8_t> ReadAll() {
    std::vector<uint8_t> characters;
    while (host_->KeyPressed()) {
      characters.push_back(host_->ReadKey());
    }
    return characters;
  }

  int savedStdout_ = -1;
  // Members are built in this order and destroyed in reverse. The path needs the folder first, and
  // the host must go before the signal guard.
  const TempFolder folder_;
  const std::string capturePath_ = folder_.File("stdout");
  SignalGuard signals_;  // main makes it, before the host
  std::unique_ptr<Platform> host_;
};

TEST_F(SdlHostTest, RunsAFewTicksAndEndsThroughTheHooks) {
  host_->SetVideoMode(GraphicsMode);
  Screen& screen = host_->VideoMemory();
  for (uint32_t offset = 0; offset < WindowBytes; ++offset) {
    ASSERT_EQ(screen[offset], 0) << offset;
  }
  // Register 1 is chosen once and the index moves on after three levels, so the six writes make
  // colour 1 full red and colour 2 full green.
  host_->OutPort(DacIndexPort, 1);
  for (uint8_t level : {63, 0, 0, 0, 63, 0}) {
    host_->OutPort(DacDataPort, level);
  }
  PutPixel(screen, 10, 10, 1);
  PutPixel(screen, 0, 200, 2);  // hidden band: kept, never shown
  const uint32_t first = host_->TickCount();
  for (int i = 0; i < 4; ++i) {
    host_->Idle();
    PutPixel(screen, static_cast<int16_t>(20 + i), 20, 2);
  }
  EXPECT_GE(host_->TickCount(), first);
  EXPECT_EQ(GetPixel(screen, 0, 200), 2);

  std::vector<int> order;
  host_->AddExitHook([&] { order.push_back(1); });
  host_->AddExitHook([&] { order.push_back(2); });
  EXPECT_EQ(TerminateWith(0), 0);
  // Hooks run in reverse order, the last one added first.
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_EQ(SDL_WasInit(0), 0u) << "SDL is shut down at the end";
}

TEST_F(SdlHostTest, TickCountStartsAtTheTimeOfDay) {
  const TimeOfDay now = host_->GetTimeOfDay();
  if (now.hours == 23 && now.minutes == 59) {
    GTEST_SKIP() << "too close to midnight for the day's count";
  }
  // Held in 64 bits because the product below outgrows 32 within the first hour or so: 3600 *
  // 1193182 is 4295455200.
  const uint64_t seconds = now.hours * 3600u + now.minutes * 60u + now.seconds;
  // The timer runs at 1193182 / 65536, about 18.2 ticks a second, so one o'clock is tick 65543.
  // The 40 ticks allowed below are about 2.2 seconds.
  const uint64_t expected = seconds * 1193182u / 65536u;
  const uint32_t tick = host_->TickCount();
  // Within a couple of seconds' worth of ticks.
  EXPECT_LE(tick > expected ? tick - expected : expected - tick, 40u) << "at " << seconds << " s";
}

TEST_F(SdlHostTest, KeysArriveAsTheBiosGivesThem) {
  host_->SetVideoMode(GraphicsMode);
  PushText("s");
  PushKeyDown(SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE);
  PushText("\xC3\xA4");                                // ä
  PushKeyDown(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);  // the window's, not the program's
  PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  PushKeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
  // Up gives the pair 0, 72, and the two fullscreen keys leave nothing between the umlaut and Esc.
  EXPECT_EQ(ReadAll(), (std::vector<uint8_t>{'s', 0, 72, 0x84, 27}));
}

TEST_F(SdlHostTest, TypeAheadHoldsFifteenKeys) {
  host_->SetVideoMode(GraphicsMode);
  // Twenty letters go in, and the last five find no room.
  PushText("abcdefghijklmnopqrst");
  EXPECT_EQ(ReadAll().size(), 15u);
}

TEST_F(SdlHostTest, ClosingTheWindowReadsAsEsc) {
  host_->SetVideoMode(GraphicsMode);
  PushText("x");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // The close request keeps its place in the queue, so the x typed before it is read first.
  EXPECT_EQ(ReadAll(), (std::vector<uint8_t>{'x', 27}));
}

TEST_F(SdlHostTest, ClosingWithAFullBufferWaitsForRoom) {
  host_->SetVideoMode(GraphicsMode);
  PushText("abcdefghijklmno");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  const std::vector<uint8_t> got = ReadAll();
  // Fifteen letters fill the buffer, so Esc waits until the first read frees a place and then
  // comes out as the sixteenth.
  ASSERT_EQ(got.size(), 16u);
  EXPECT_EQ(got.back(), 27);
}

TEST_F(SdlHostTest, CtrlBreakInTheWindowEndsWith255AfterTheHooks) {
  host_->SetVideoMode(GraphicsMode);
  bool hookRan = false;
  host_->AddExitHook([&] { hookRan = true; });
  PushKeyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
  // A waiting break counts as a key, so a program that polls before reading goes on to ReadKey,
  // where it ends.
  EXPECT_TRUE(host_->KeyPressed());
  EXPECT_EQ(ReadKeyExitCode(), 255);
  EXPECT_TRUE(hookRan);
}

TEST_F(SdlHostTest, CtrlBreakWaitsForTheKeysTypedBeforeIt) {
  host_->SetVideoMode(GraphicsMode);
  PushKeyDown(SDL_SCANCODE_S, SDLK_s, KMOD_LALT);
  PushText("s");  // X11 sends the letter of an Alt chord as text too
  PushKeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE);
  PushKeyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
  std::vector<uint8_t> read;
  // Exactly three reads, two for Alt+S and one for Esc; the letter sent as text adds none. A
  // fourth would meet the break and throw.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(host_->KeyPressed());
    read.push_back(host_->ReadKey());
  }
  EXPECT_EQ(read, (std::vector<uint8_t>{0, 31, 27}));
  EXPECT_TRUE(host_->KeyPressed());
  EXPECT_EQ(ReadKeyExitCode(), 255);
}

TEST_F(SdlHostTest, InterruptFromTheTerminalIsCtrlBreak) {
  host_->SetVideoMode(GraphicsMode);
  // raise returns after the handler has run, so the very next poll must already see the break.
  std::raise(SIGINT);
  EXPECT_TRUE(host_->KeyPressed());
  EXPECT_EQ(ReadKeyExitCode(), 255);
}

// The wait between ticks ends the program at once rather than leave the
// break to the next key poll.
TEST_F(SdlHostTest, InterruptEndsTheProgramInTheWait) {
  host_->SetVideoMode(GraphicsMode);
  std::raise(SIGTERM);
  try {
    host_->Idle();
    ADD_FAILURE() << "the wait returned";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.code, 255);
  }
}

TEST_F(SdlHostTest, AFailedOpenAfterAnInterruptIsCtrlBreak) {
  FileHandle handle = -1;
  std::raise(SIGINT);
  try {
    // Without a signal this same path just returns DosPathNotFound; with one pending, the failed
    // open throws instead.
    host_->OpenFile("/nonexistent-dir/velokin.002", handle);
    ADD_FAILURE() << "the open returned";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.code, 255);
  }
}

TEST_F(SdlHostTest, TextModeClosesTheWindowAndWritesPlainTextToAPipe) {
  host_->SetVideoMode(GraphicsMode);
  host_->Idle();
  host_->SetVideoMode(TextMode);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  host_->Idle();  // sleeps with no window
  EXPECT_EQ(host_->StartupTextAttribute(), 0x07);
  // The second arguments are not lengths, as the texts have 7 and 5 bytes.
  EXPECT_TRUE(host_->WriteConsole("\xDB\xDC ok\r\n", 14));
  EXPECT_TRUE(host_->WriteConsole("bye\r\n", 12));
  EXPECT_EQ(TerminateWith(0), 0);
  const std::string out = Captured();
  // Standard output is no terminal here: no colours, no clearing.
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  // Each CR LF arrives as a single LF, and the two texts follow each other directly.
  EXPECT_NE(out.find("ok\nbye\n"), std::string::npos) << out;
}

TEST_F(SdlHostTest, TunePlayerAnswersThroughTheHost) {
  EXPECT_EQ(host_->LoadTuneFile("velokin.001", 0, 0), 2) << "not installed yet";
  host_->InstallTunePlayer();
  // The exact error is left open; anything but 0 is a failure to load.
  EXPECT_NE(host_->LoadTuneFile("/nonexistent/velokin.001", 0, 0), 0);
  EXPECT_EQ(TerminateWith(0), 0);
}

TEST_F(SdlHostTest, FilesAndHeapGoThroughTheHost) {
  FileHandle handle = -1;
  EXPECT_EQ(host_->OpenFile("/nonexistent-dir/velokin.002", handle), DosPathNotFound);
  // The root folder exists but is no file, so the answer is access denied and not path not found.
  EXPECT_EQ(host_->OpenFile("/", handle), DosAccessDenied);
  EXPECT_EQ(host_->HeapMaxAvail(), 400000u);
  EXPECT_TRUE(host_->HeapReserve(64000));
  // A reservation comes straight off what is available: 400000 - 64000 = 336000.
  EXPECT_EQ(host_->HeapMaxAvail(), 336000u);
}

}  // namespace
}  // namespace velokin
