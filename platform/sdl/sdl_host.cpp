// The SDL host, put together from its parts. Presenting and pacing live in
// Idle: the main loop's wait calls it whenever the tick has not moved, so the
// first Idle after a tick change shows the finished iteration, and every Idle
// sleeps until the next tick is due or an event arrives.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/dac_state.h"
#include "platform/desktop/data_search.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/terminal_console.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/key_buffer.h"
#include "platform/local_time.h"
#include "platform/run_error.h"
#include "platform/sdl/pointer_hider.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/quiet_alsa.h"
#include "platform/sdl/typed_keys.h"
#include "platform/sdl/window_drivers.h"
#include "platform/sdl/window_title.h"
#include "platform/sdl/x11_faults.h"
#include "platform/signal_guard.h"
#include "platform/tick_clock.h"
#include "platform/tune/host_tune_player.h"

namespace velokin {

namespace {

constexpr uint8_t EscCharacter = 27;
constexpr uint8_t HostStartupAttribute = 0x07;  // light grey on black
constexpr int StdoutFd = 1;
constexpr int StderrFd = 2;
constexpr int WindowLostExitCode = 1;

class SdlHost;
SdlHost* liveHost = nullptr;  // the one host, for the end of a lost display

class SdlHost final : public DosServices {
 public:
  SdlHost(const HostOptions& options, std::unique_ptr<Presenter> presenter)
      : start_(std::chrono::steady_clock::now()),
        clock_(LocalNsSinceMidnight()),
        window_(options.window),
        presenter_(std::move(presenter)),
        console_(StdoutFd, ConsoleStyle{::isatty(StdoutFd) == 1, LocaleCodeset()}),
        search_(options.dataFolder.empty() ? DefaultDataFolders()
                                           : std::vector<std::string>{options.dataFolder}) {
    UseTunePlayer(MakeHostTunePlayer(*this, options.mute));
    // At the bottom of the chain, so it runs last, after the tune player's
    // hook has closed the audio device.
    AddExitHook([this] { ShutDownSdl(); });
    liveHost = this;
  }

  ~SdlHost() override {
    liveHost = nullptr;
    EndTunePlayer();
    ShutDownSdl();
    console_.ResetColours();
  }

  SdlHost(const SdlHost&) = delete;

  // Xlib leaves no way back once the connection is broken: the hooks run
  // here, inside its handler, and the process ends without unwinding.
  [[noreturn]] static void EndOnLostConnection(const std::string& reason) {
    const std::string line = "velokin: " + reason + "\n";
    if (liveHost != nullptr) {
      liveHost->displayGone_ = true;
      liveHost->EndProgram(WindowLostExitCode, line);
    } else {
      WriteAll(StderrFd, line);
    }
    std::_Exit(WindowLostExitCode);
  }
  SdlHost& operator=(const SdlHost&) = delete;

  void SetVideoMode(uint8_t mode) override {
    if (mode == GraphicsMode) {
      screen_.fill(0);
      OpenWindow();
    } else if (mode == TextMode) {
      CloseWindow();
      console_.ClearScreen();
    }
  }

  Screen& VideoMemory() override { return screen_; }

  void OutPort(uint16_t port, uint8_t value) override { dac_.WritePort(port, value); }

  uint32_t TickCount() override { return clock_.TickAt(ElapsedNs()); }

  void Idle() override {
    const uint32_t tick = TickCount();
    if (presenter_ && presentedTick_ != tick) {
      presenter_->PresentIfChanged(screen_, dac_);
      presentedTick_ = tick;
    }
    if (presenter_) {
      const bool fullscreen = (SDL_GetWindowFlags(presenter_->Window()) & SDL_WINDOW_FULLSCREEN) != 0;
      pointer_.Update(fullscreen, ElapsedNs());
      title_.Update(presenter_->Window(), ElapsedNs());
    }
    // Capped at the tick deadline, at most one tick away, which is also how
    // late a Ctrl-C from the terminal can be noticed. SDL's wait pumps the
    // events itself and returns at once when one is waiting, so the events
    // are pumped here only after it, or around a plain sleep.
    const uint64_t waitNs = clock_.NsUntilNextTick(ElapsedNs());
    if (presenter_ && DriverWaitsForEvents()) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>((waitNs + 999999u) / 1000000u)) == 1) {
        Handle(event);
        PumpEvents();
      }
    } else {
      PumpEvents();
      std::this_thread::sleep_for(std::chrono::nanoseconds(waitNs));
    }
  }

  bool KeyPressed() override {
    PumpEvents();
    return SignalGuard::BreakRaised() || keys_.HasCharacter();
  }

  // With nothing waiting it gives 0 rather than waiting for a key; the
  // program always asks KeyPressed first.
  uint8_t ReadKey() override {
    PumpEvents();
    if (SignalGuard::BreakRaised() || keys_.BreakNext()) {
      Terminate(CtrlBreakExitCode, {});
    }
    return keys_.Read();
  }

  uint8_t StartupTextAttribute() override { return HostStartupAttribute; }

  bool WriteConsole(std::string_view cp437, uint8_t attribute) override { return console_.Write(cp437, attribute); }

  TimeOfDay GetTimeOfDay() override { return TimeOfDayFromNs(LocalNsSinceMidnight()); }

  // A Ctrl-C that cut an open short is the Ctrl-Break, not a file error.
  int OpenFile(const std::string& name, FileHandle& handle) override {
    const int result = search_.Open(Files(), name, handle);
    if (result != 0 && SignalGuard::BreakRaised()) {
      Terminate(CtrlBreakExitCode, {});
    }
    return result;
  }
 protected:
  // The chain's last hook has shut SDL down; the report goes out after it,
  // and the terminal gets its own colours back last.
  void EndProgram(int, std::string_view report) override {
    RunExitHooks();
    if (!report.empty()) {
      WriteAll(StderrFd, report);
      WriteAll(StderrFd, search_.MissReport());
    }
    console_.ResetColours();
  }

 private:
  uint64_t ElapsedNs() const {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count());
  }

  // SDL waits for events of the headless drivers by polling every
  // millisecond; they deliver none, so a plain sleep does the same for less.
  static bool DriverWaitsForEvents() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
  }

  // A mode set after text mode brings the window back; when that fails the
  // program runs on unseen rather than stopping in the middle of a mode set.
  void OpenWindow() {
    if (!presenter_ && sdlUp_ && !videoUp_) {
      std::string error;
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        videoUp_ = true;
        presenter_ = Presenter::Create(window_, error);
      } else {
        error = SDL_GetError();
      }
      if (!presenter_) {
        WriteAll(StderrFd, "velokin: " + error + "\n");
      }
    }
    if (presenter_) {
      presenter_->Show();
      SDL_StartTextInput();
      presentedTick_.reset();
    }
  }

  void CloseWindow() {
    presenter_.reset();
    if (videoUp_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      videoUp_ = false;
    }
  }

  void ShutDownSdl() {
    // With the display's connection broken, SDL's video would only end in
    // Xlib's error path again; the process ends right after the hooks.
    if (displayGone_) {
      return;
    }
    CloseWindow();
    if (sdlUp_) {
      SDL_Quit();
      sdlUp_ = false;
    }
  }

  void PumpEvents() {
    if (!videoUp_) {
      return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
      Handle(event);
    }
    typed_.EndOfEvents();
    const std::string fault = FirstX11Error();
    if (!fault.empty()) {
      Terminate(WindowLostExitCode, "velokin: the window was lost (" + fault + ")\n");
    }
    // A full buffer keeps the close waiting until the program has read a key.
    if (closePending_ && keys_.PushCharacter(EscCharacter)) {
      closePending_ = false;
    }
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window ends the intro the way Esc does, farewell and
        // all: an Esc goes into the key buffer behind what was typed ahead.
        closePending_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (presenter_ && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
          presenter_->Invalidate();
        }
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key);
        break;
      case SDL_MOUSEMOTION:
        pointer_.Moved(ElapsedNs());
        break;
      case SDL_TEXTINPUT:
        typed_.Text(event.text.text);
        break;
      default:
        break;
    }
  }

  void HandleKey(const SDL_KeyboardEvent& key) {
    const KeyAction action = typed_.KeyDown(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
    switch (action.kind) {
      case KeyAction::Kind::ToggleFullscreen:
        if (presenter_ && key.repeat == 0) {
          presenter_->ToggleFullscreen();
        }
        break;
      case KeyAction::Kind::Screenshot:
        if (presenter_ && key.repeat == 0) {
          SaveWhatIsShown();
        }
        break;
      default:
        break;
    }
  }

  void SaveWhatIsShown() {
    std::string error;
    const std::string path = SaveScreenshot(ScreenshotFolder(), ScreenshotPng(screen_, dac_.Levels()), error);
    title_.Note(presenter_->Window(), path.empty() ? "screenshot not saved: " + error : "saved " + WithTilde(path), ElapsedNs());
  }

  SignalGuard signals_;
  bool displayGone_ = false;
  std::chrono::steady_clock::time_point start_;
  TickClock clock_;
  Screen screen_{};
  DacState dac_;
  WindowOptions window_;
  std::unique_ptr<Presenter> presenter_;
  bool sdlUp_ = true;
  bool videoUp_ = true;
  std::optional<uint32_t> presentedTick_;
  KeyBuffer keys_;
  TypedKeys typed_{keys_};
  PointerHider pointer_;
  WindowTitle title_;
  bool closePending_ = false;
  TerminalConsole console_;
  DataSearch search_;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlHost(const HostOptions& options, std::string& error) {
  // The terminal's Ctrl-C and SIGTERM are ours (the Ctrl-Break stop), not
  // SDL's quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuietAlsa();
  WatchX11(SdlHost::EndOnLostConnection);
  if (!ChooseWindowDrivers(error)) {
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = NoDisplayReason(SDL_GetError(), std::getenv);
    return nullptr;
  }
  std::unique_ptr<Presenter> presenter = Presenter::Create(options.window, error);
  if (!presenter) {
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlHost>(options, std::move(presenter));
}

}  // namespace velokin
