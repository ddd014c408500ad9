// The machine that every real host gives the same way: the display window
// and the DAC behind it, the BIOS tick from the host's clock, read-only files
// over POSIX descriptors, the heap count, the exit-hook chain, the tune
// player, the BIOS keyboard with its Ctrl-Break rule, and the program's end
// (the exit hooks, then the report). A host says how a name finds its file, which
// FM chip plays the tune, how its key events reach the keyboard and where
// the report goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/dac_state.h"
#include "platform/exit_hooks.h"
#include "platform/host_clock.h"
#include "platform/platform.h"
#include "platform/run_error.h"
#include "platform/services/bios_keyboard.h"
#include "platform/services/heap_account.h"
#include "platform/services/posix_files.h"
#include "platform/tune/tune_player.h"

namespace velokin {

class DosServices : public Platform {
 public:
  Screen& VideoMemory() override { return screen_; }
  void OutPort(uint16_t port, uint8_t value) override { dac_.WritePort(port, value); }
  uint32_t TickCount() override { return clock_.Tick(); }

  int SeekFile(FileHandle handle, uint32_t position) override { return files_.Seek(handle, position); }
  int FileSize(FileHandle handle, uint32_t& size) override { return files_.Size(handle, size); }
  int ReadFile(FileHandle handle, uint8_t* buffer, uint32_t count, uint32_t& bytesRead) override {
    return files_.Read(handle, buffer, count, bytesRead);
  }
  int CloseFile(FileHandle handle) override { return files_.Close(handle); }

  bool HeapReserve(uint32_t bytes) override { return heap_.Reserve(bytes); }
  void HeapRelease(uint32_t bytes) override { heap_.Release(bytes); }
  uint32_t HeapMaxAvail() override { return heap_.MaxAvail(); }

  void AddExitHook(std::function<void()> hook) override { exitHooks_.Push(std::move(hook)); }

  void InstallTunePlayer() override { tune_->Install(); }
  uint8_t LoadTuneFile(const std::string& name, int32_t offset, int32_t size) override {
    return tune_->LoadTuneFile(name, offset, size);
  }

  bool KeyPressed() override {
    PollInput();
    return keyboard_.KeyPressed();
  }
  // With nothing waiting it gives 0 rather than waiting for a key; the
  // program always asks KeyPressed first.
  uint8_t ReadKey() override {
    PollInput();
    EndAtBreak();
    return keyboard_.Read();
  }

 protected:
  // The tick starts at sinceMidnightNs, the local time of day the host came
  // up; outsideBreak, when given, tells of a break from outside the keyboard.
  explicit DosServices(uint64_t sinceMidnightNs, bool (*outsideBreak)() = nullptr)
      : clock_(sinceMidnightNs), keyboard_(outsideBreak) {}

  // Takes the host's waiting events in before each look at the keyboard.
  virtual void PollInput() {}
  BiosKeyboard& Keyboard() { return keyboard_; }
  // A due break ends the program with the Ctrl-Break's code.
  void EndAtBreak() {
    if (keyboard_.BreakDue()) {
      Terminate(CtrlBreakExitCode, {});
    }
  }
  // A break from outside that cut a file operation short (a Ctrl-C while
  // the open waits) is the Ctrl-Break, not a file error.
  int EndAtOutsideBreak(int result) {
    if (result != 0 && keyboard_.OutsideBreak()) {
      Terminate(CtrlBreakExitCode, {});
    }
    return result;
  }

  // Every end runs the exit hooks, newest first, and then reports: the
  // report must come after the tune has stopped and the display is back.
  void EndProgram(int code, std::string_view report) final {
    BeforeExitHooks(code, report);
    RunExitHooks();
    Report(code, report);
  }
  // What a host must do before the hooks run (take its window down, say).
  virtual void BeforeExitHooks(int /*code*/, std::string_view /*report*/) {}
  // Shows the report, if any, where this host's person reads it.
  virtual void Report(int code, std::string_view report) = 0;

  // The player reads its tune through this platform, so the host makes it
  // once the platform is whole.
  void UseTunePlayer(std::unique_ptr<TunePlayer> tune) { tune_ = std::move(tune); }
  // A host whose chip must close before the host's own shutdown ends it early.
  void EndTunePlayer() { tune_.reset(); }

  PosixFiles& Files() { return files_; }
  void RunExitHooks() { exitHooks_.RunAll(); }

  // What the host shows and paces by.
  Screen screen_{};
  DacState dac_;
  HostClock clock_;

 private:
  PosixFiles files_;
  HeapAccount heap_;
  ExitHookChain exitHooks_;
  BiosKeyboard keyboard_;
  std::unique_ptr<TunePlayer> tune_;
};

}  // namespace velokin
