// The SDL host, put together from its parts. Presenting and pacing live in
// Idle: the main loop's wait calls it whenever the tick has not moved, so the
// first Idle after a tick change shows the finished iteration, and every Idle
// sleeps until the next tick is due or an event arrives.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/desktop/close_hint.h"
#include "platform/desktop/data_search.h"
#include "platform/desktop/end_report.h"
#include "platform/desktop/environment_traps.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/standard_streams.h"
#include "platform/desktop/terminal_console.h"
#include "platform/desktop/text_picture.h"
#include "platform/local_time.h"
#include "platform/run_error.h"
#include "platform/sdl/display_start.h"
#include "platform/sdl/pointer_hider.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/quiet_alsa.h"
#include "platform/sdl/typed_keys.h"
#include "platform/sdl/window_drivers.h"
#include "platform/sdl/window_title.h"
#include "platform/sdl/x11_faults.h"
#include "platform/services/dos_services.h"
#include "platform/signal_guard.h"
#include "platform/tune/host_tune_player.h"

namespace velokin {

namespace {

constexpr uint8_t EscCharacter = 27;
constexpr uint8_t HostStartupAttribute = 0x07;  // light grey on black
constexpr int StdoutFd = 1;
constexpr int StderrFd = 2;
constexpr int WindowLostExitCode = 1;
constexpr int FarewellPollMs = 100;  // how late a Ctrl-C during the farewell is noticed

class SdlHost;
// The one host, for the end of a lost display and for the watchdog, which
// holds the lock while it ends the process so the host outlives its use.
std::mutex liveHostLock;
SdlHost* liveHost = nullptr;

class SdlHost final : public DosServices {
 public:
  SdlHost(const HostOptions& options, std::unique_ptr<Presenter> presenter, const std::string& codeset)
      : DosServices(LocalNsSinceMidnight(), &SignalGuard::BreakRaised),
        window_(options.window),
        presenter_(std::move(presenter)),
        title_(TitleText::ForCodeset(codeset)),
        onTerminal_(::isatty(StdoutFd) == 1),
        console_(StdoutFd, ConsoleStyleFor(onTerminal_, std::getenv("TERM"), std::getenv("NO_COLOR"), codeset)),
        search_(options.dataFolder.empty() ? DefaultDataFolders() : std::vector<std::string>{options.dataFolder}) {
    UseTunePlayer(MakeHostTunePlayer(*this, options.mute));
    title_.Show(presenter_->Window());
    std::lock_guard<std::mutex> lock(liveHostLock);
    liveHost = this;
  }

  ~SdlHost() override {
    {
      std::lock_guard<std::mutex> lock(liveHostLock);
      liveHost = nullptr;
    }
    EndTunePlayer();
    ShutDownSdl();
    console_.ResetColours();
  }

  SdlHost(const SdlHost&) = delete;

  // Xlib leaves no way back once the connection is broken: the hooks run
  // here, inside its handler, and the process ends without unwinding.
  [[noreturn]] static void EndOnLostConnection(const std::string& reason) {
    const std::string line = "velokin: " + reason + "\n";
    std::lock_guard<std::mutex> lock(liveHostLock);
    if (liveHost != nullptr) {
      liveHost->displayGone_ = true;
      liveHost->EndProgram(WindowLostExitCode, line);
    } else {
      WriteAll(StderrFd, line);
    }
    std::_Exit(WindowLostExitCode);
  }

  // The watchdog's end, on its own thread, while the main thread is held
  // (inside Xlib, most likely): SDL is left alone, as on a lost display,
  // and what the exit hooks do besides (the sound) is done here.
  // The watchdog's wake at a break, on its thread: an event cuts the main
  // loop's wait short (SDL sends it to the window over a connection of its
  // own), so the break is read at once rather than at the next tick. Only
  // when nothing holds the host or its video: the wake is never worth a
  // wait.
  static void Wake() {
    const std::unique_lock<std::mutex> host(liveHostLock, std::try_to_lock);
    if (!host || liveHost == nullptr) {
      return;
    }
    const std::unique_lock<std::mutex> video(liveHost->videoLock_, std::try_to_lock);
    if (video && liveHost->videoUp_) {
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    }
  }

  // A program that had ended normally (the farewell held in the window
  // when the display stopped) keeps its 0: the break only cut the wait.
  [[noreturn]] static void EndStalled() {
    std::lock_guard<std::mutex> lock(liveHostLock);
    bool ended = false;
    if (liveHost != nullptr) {
      ended = liveHost->endingNormally_;
      liveHost->displayGone_ = true;
      liveHost->RunExitHooks();
      liveHost->console_.ResetColours();
    }
    std::_Exit(ended ? 0 : CtrlBreakExitCode);
  }
  SdlHost& operator=(const SdlHost&) = delete;

  void SetVideoMode(uint8_t mode) override {
    if (mode == GraphicsMode) {
      screen_.fill(0);
      OpenWindow();
    } else if (mode == TextMode) {
      if (FarewellInWindow()) {
        text_.Clear();
        textShown_ = true;
      } else {
        CloseWindow();
      }
      console_.ClearScreen();
    }
  }

  // A Ctrl-Break at the head of the keys, or a Ctrl-C or SIGTERM, ends the
  // program here too, as it would at the next read of the keyboard, so the
  // prompt does not wait for the next tick: the key's event, or the
  // watchdog's wake, cuts the wait short. Keys typed before the break still
  // go first.
  void Idle() override {
    EndAtBreak();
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
    // Capped at the tick deadline, at most one tick away. SDL's wait pumps the
    // events itself and returns at once when one is waiting, so the events
    // are pumped here only after it, or around a plain sleep.
    const uint64_t waitNs = clock_.NsUntilNextTick();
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
    EndAtBreak();
  }

  uint8_t StartupTextAttribute() override { return HostStartupAttribute; }

  // With the text screen in the window, the window is the console a person
  // reads: standard output (a pipe, a file, nothing at all when started from
  // the menu) still gets the text, but a closed or full one is no failure.
  bool WriteConsole(std::string_view cp437, uint8_t attribute) override {
    const bool written = console_.Write(cp437, attribute);
    if (textShown_) {
      text_.Write(cp437, attribute);
      return true;
    }
    return written;
  }

  void SetConsoleCodePage(std::shared_ptr<const CodePage> page) override {
    console_.SetCodePage(*page);
    textCodes_ = std::move(page);
  }

  TimeOfDay GetTimeOfDay() override { return TimeOfDayFromNs(LocalNsSinceMidnight()); }

  int OpenFile(const std::string& name, FileHandle& handle) override {
    return EndAtOutsideBreak(search_.Open(Files(), name, handle));
  }

 protected:
  void PollInput() override { PumpEvents(); }

  // Any end but the normal one, which may hold the farewell in the window,
  // takes the window first, so that nothing stays on the screen while the
  // sound closes.
  void BeforeExitHooks(int code, std::string_view report) override {
    endingNormally_ = code == 0 && report.empty();
    if (!endingNormally_ && !displayGone_) {
      CloseWindow();
    }
  }

  // After the hooks, when the tune player's has closed the audio device: the
  // farewell stands in a silent window, as the screen kept it once the
  // program had ended; then SDL goes, the report goes out, and the terminal
  // gets its own colours back last.
  void Report(int /*code*/, std::string_view report) override {
    HoldFarewell();
    ShutDownSdl();
    ReportEnd(report, search_, console_);
  }

 private:
  uint64_t ElapsedNs() const { return clock_.ElapsedNs(); }

  // SDL waits for events of the headless drivers by polling every
  // millisecond; they deliver none, so a plain sleep does the same for less.
  static bool DriverWaitsForEvents() { return !HeadlessVideoDriver(); }

  // Nobody may see the terminal (a program started from the menu has none):
  // the farewell is shown in the window, unless the window itself was closed
  // or no screen shows it.
  bool FarewellInWindow() const { return !onTerminal_ && presenter_ && !closeAsked_ && DriverWaitsForEvents(); }

  // The farewell stays until a key, a click or the window's close (or a
  // Ctrl-C or SIGTERM, or the window lost): the program has ended by then,
  // with 0, and the window's bottom row says so.
  void HoldFarewell() {
    if (!textShown_ || !endingNormally_ || displayGone_ || !presenter_) {
      return;
    }
    const std::vector<uint32_t> picture = TextPicture(WithCloseHint(text_), textCodes_ ? *textCodes_ : IntroCodePage());
    bool shown = presenter_->PresentPixels(picture, TextPictureWidth, TextPictureHeight);
    SDL_Window* window = presenter_->Window();
    for (;;) {
      const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
      pointer_.Update(fullscreen, ElapsedNs());
      SDL_Event event;
      const bool got = SDL_WaitEventTimeout(&event, FarewellPollMs) == 1;
      if (SignalGuard::BreakRaised() || !FirstX11Error().empty()) {
        return;
      }
      if (!got) {
        shown = shown || presenter_->PresentPixels(picture, TextPictureWidth, TextPictureHeight);
        continue;
      }
      switch (event.type) {
        case SDL_QUIT:
        case SDL_MOUSEBUTTONDOWN: return;
        case SDL_KEYDOWN:
          if (event.key.repeat == 0) {
            return;
          }
          break;
        case SDL_MOUSEMOTION: pointer_.Moved(ElapsedNs()); break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            shown = presenter_->PresentPixels(picture, TextPictureWidth, TextPictureHeight);
          }
          break;
        default: break;
      }
    }
  }

  // A mode set after text mode brings the window back; when that fails the
  // program runs on unseen rather than stopping in the middle of a mode set.
  void OpenWindow() {
    if (!presenter_ && sdlUp_ && !videoUp_) {
      std::string error;
      std::unique_lock<std::mutex> video(videoLock_);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        videoUp_ = true;
        video.unlock();
        presenter_ = Presenter::Create(window_, error);
      } else {
        error = SDL_GetError();
      }
      if (!presenter_) {
        WriteAll(StderrFd, "velokin: " + error + "\n");
      }
    }
    if (presenter_) {
      textShown_ = false;
      title_.Show(presenter_->Window());
      presenter_->Show();
      SDL_StartTextInput();
      presentedTick_.reset();
    }
  }

  void CloseWindow() {
    presenter_.reset();
    if (videoUp_) {
      const std::lock_guard<std::mutex> video(videoLock_);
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
      const std::lock_guard<std::mutex> video(videoLock_);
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
    if (closePending_ && Keyboard().PushCharacter(EscCharacter)) {
      closePending_ = false;
    }
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window ends the intro the way Esc does, farewell and
        // all: an Esc goes into the key buffer behind what was typed ahead.
        closePending_ = true;
        closeAsked_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (presenter_ &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
          presenter_->Invalidate();
        }
        break;
      case SDL_KEYDOWN: HandleKey(event.key); break;
      case SDL_MOUSEMOTION: pointer_.Moved(ElapsedNs()); break;
      case SDL_TEXTINPUT: typed_.Text(event.text.text); break;
      default: break;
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
      default: break;
    }
  }

  void SaveWhatIsShown() {
    title_.Note(presenter_->Window(), SaveScreenshotWithNote(ScreenshotPng(screen_, dac_.Levels())), ElapsedNs());
  }

  std::atomic<bool> displayGone_{false};
  WindowOptions window_;
  std::unique_ptr<Presenter> presenter_;
  bool sdlUp_ = true;
  bool videoUp_ = true;
  std::mutex videoLock_;  // held while SDL's video starts or stops, against the watchdog's wake
  std::optional<uint32_t> presentedTick_;
  TypedKeys typed_{Keyboard().Input()};
  PointerHider pointer_;
  WindowTitle title_;
  bool closePending_ = false;
  bool closeAsked_ = false;  // the window's close ended the intro: no farewell in it
  bool onTerminal_;
  TerminalConsole console_;
  TextPage text_;
  std::shared_ptr<const CodePage> textCodes_;  // none: code page 437
  bool textShown_ = false;                     // the text screen is in the window
  std::atomic<bool> endingNormally_{false};    // read by the watchdog too
  DataSearch search_;
};

}  // namespace

void WakeHost() { SdlHost::Wake(); }

void EndStalledHost() { SdlHost::EndStalled(); }

std::unique_ptr<Platform> CreateSdlHost(const HostOptions& options, std::string& error) {
  KeepStandardStreamsOpen();
  // The terminal's Ctrl-C and SIGTERM are ours (the Ctrl-Break stop), not
  // SDL's quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Xlib converts the window's title by the C library's character type; the
  // rest of the locale (numbers, messages) stays "C".
  std::setlocale(LC_CTYPE, "");
  QuietAlsa();
  DefuseEnvironmentTraps();
  std::unique_ptr<Presenter> presenter;
  {
    DisplayStart start;  // bounded until the window is made
    if (!ChooseWindowDrivers(error) || !start.AskX11(error)) {
      return nullptr;
    }
    WatchX11(SdlHost::EndOnLostConnection);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = start.NoVideoReason(SDL_GetError());
      return nullptr;
    }
    presenter = Presenter::Create(options.window, error);
    if (!presenter) {
      SDL_Quit();
      return nullptr;
    }
  }
  if (!presenter->SizeNote().empty()) {
    WriteAll(StderrFd, presenter->SizeNote());
  }
  return std::make_unique<SdlHost>(options, std::move(presenter), LocaleCodeset());
}

}  // namespace velokin
