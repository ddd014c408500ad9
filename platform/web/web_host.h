// The browser machine behind the platform interface: the canvas for the
// graphics mode, a text screen in the page for text mode and reports, the
// tick from the page's monotonic clock, keys from key-down events, the data
// files from the in-memory file system the page filled, and the page's sound
// engine as the FM chip. Only the browser's main thread calls it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dac_state.h"
#include "platform/services/dos_services.h"
#include "platform/services/key_action.h"
#include "platform/services/key_buffer.h"
#include "platform/services/text_page.h"
#include "platform/services/type_ahead.h"
#include "platform/tick_clock.h"

namespace velokin {

class WebHost final : public DosServices {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Shows the window bytes through the DAC when either changed since the
  // last time; the frame callback calls it after the iterations it ran.
  void Present();
  void Key(const KeyAction& action) { typeAhead_.Put(action); }

  void SetVideoMode(uint8_t mode) override;
  Screen& VideoMemory() override { return screen_; }
  void OutPort(uint16_t port, uint8_t value) override { dac_.WritePort(port, value); }
  uint32_t TickCount() override;
  // One reading of the clock: the tick and the page time it was read at.
  struct TickReading {
    uint32_t tick;
    double ms;
  };
  TickReading ReadTick() const;
  // Time to the next tick: more than 0, at most one tick.
  double MsUntilNextTick() const;
  // The frame callback runs the loop only once the tick has moved, so the
  // wait never comes here in the browser; should it, it shows the picture.
  void Idle() override { Present(); }
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  uint8_t StartupTextAttribute() override { return TextModeAttribute; }
  bool WriteConsole(std::string_view cp437, uint8_t attribute) override;
  void SetConsoleCodePage(std::shared_ptr<const CodePage> page) override { textCodes_ = std::move(page); }
  TimeOfDay GetTimeOfDay() override;
  int OpenFile(const std::string& name, FileHandle& handle) override { return Files().Open(name, handle); }

 protected:
  // The exit hooks (the tune stops), then the report on the text screen.
  void EndProgram(int code, std::string_view report) override;

 private:
  uint64_t SinceMidnightNs() const;
  uint64_t ElapsedNs(double nowMs) const;
  void ShowText();

  double startMs_;
  TickClock clock_;
  Screen screen_{};
  DacState dac_;
  bool graphics_ = false;
  bool presentNeeded_ = true;
  uint64_t presentedDac_ = 0;
  std::array<uint8_t, VisibleBytes> shown_{};
  std::array<uint32_t, VisibleBytes> rgba_{};
  TextPage text_;
  std::shared_ptr<const CodePage> textCodes_;  // none: code page 437
  KeyBuffer keys_;
  TypeAhead typeAhead_{keys_};
};

}  // namespace velokin
