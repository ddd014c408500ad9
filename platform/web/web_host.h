// The browser machine behind the platform interface: the canvas for the
// graphics mode, a text screen in the page for text mode and reports, the
// tick from the page's monotonic clock, keys from key-down events, the data
// files from the in-memory file system the page filled, and the page's sound
// engine as the FM chip. Only the browser's main thread calls it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/picture/dac_colours.h"
#include "platform/services/dos_services.h"
#include "platform/services/key_action.h"
#include "platform/services/text_page.h"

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
  void Key(const KeyAction& action) { Keyboard().Put(action); }

  void SetVideoMode(uint8_t mode) override;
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
  uint8_t StartupTextAttribute() override { return TextModeAttribute; }
  bool WriteConsole(std::string_view cp437, uint8_t attribute) override;
  void SetConsoleCodePage(std::shared_ptr<const CodePage> page) override { textCodes_ = std::move(page); }
  TimeOfDay GetTimeOfDay() override;
  int OpenFile(const std::string& name, FileHandle& handle) override { return Files().Open(name, handle); }

 protected:
  // After the exit hooks (the tune has stopped): the report on the text
  // screen, and the page told of the end.
  void Report(int code, std::string_view report) override;

 private:
  void ShowText();

  bool graphics_ = false;
  bool presentNeeded_ = true;
  DacColours colours_;
  ColourTable canvasColours_{};
  std::array<uint8_t, VisibleBytes> shown_{};
  std::array<uint32_t, VisibleBytes> rgba_{};
  TextPage text_;
  std::shared_ptr<const CodePage> textCodes_;  // none: code page 437
};

}  // namespace velokin
