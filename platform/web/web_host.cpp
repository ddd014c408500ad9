#include "platform/web/web_host.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "glyphs/pictographs.h"
#include "platform/local_time.h"
#include "platform/run_error.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_fm_chip.h"

namespace velokin {

namespace {

constexpr double NanosecondsPerMs = 1e6;
constexpr uint64_t NanosecondsPerHundredth = 10000000;

// The canvas wants bytes red, green, blue, alpha: on this little-endian
// machine the word 0xAABBGGRR, the table's 0xAARRGGBB with red and blue
// swapped.
uint32_t CanvasPixel(uint32_t argb) { return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16); }

// A test page fixes the time of day, and with it the seed and the tick.
uint64_t SinceMidnightNs() {
  const int fixed = velokin_fixed_time_of_day();
  if (fixed >= 0) {
    return static_cast<uint64_t>(fixed) * NanosecondsPerHundredth;
  }
  return LocalNsSinceMidnight();
}

}  // namespace

WebHost::WebHost() : DosServices(SinceMidnightNs()) {
  UseTunePlayer(std::make_unique<TunePlayer>(*this, std::make_unique<WebFmChip>()));
}

WebHost::~WebHost() = default;

WebHost::TickReading WebHost::ReadTick() const { return {clock_.Tick(), emscripten_get_now()}; }

double WebHost::MsUntilNextTick() const { return static_cast<double>(clock_.NsUntilNextTick()) / NanosecondsPerMs; }

TimeOfDay WebHost::GetTimeOfDay() { return TimeOfDayFromNs(SinceMidnightNs()); }

void WebHost::SetVideoMode(uint8_t mode) {
  if (mode == GraphicsMode) {
    screen_.fill(0);
    graphics_ = true;
    // Forces the next Present to send the picture even when the cleared screen and the DAC match
    // what was last shown, because the page has just changed its view. A mode other than these two
    // is ignored.
    presentNeeded_ = true;
    velokin_show_view(PageViewPicture);
    Present();
  } else if (mode == TextMode) {
    graphics_ = false;
    text_.Clear();
    ShowText();
  }
}

void WebHost::Present() {
  if (!graphics_) {
    return;
  }
  if (colours_.Update(dac_)) {
    std::transform(colours_.Table().begin(), colours_.Table().end(), canvasColours_.begin(), CanvasPixel);
    presentNeeded_ = true;
  }
  if (!presentNeeded_ && std::equal(shown_.begin(), shown_.end(), screen_.begin())) {
    return;
  }
  std::copy_n(screen_.begin(), VisibleBytes, shown_.begin());
  std::transform(shown_.begin(), shown_.end(), rgba_.begin(), [&](uint8_t index) { return canvasColours_[index]; });
  velokin_put_picture(reinterpret_cast<const uint8_t*>(rgba_.data()));
  presentNeeded_ = false;
}

bool WebHost::WriteConsole(std::string_view cp437, uint8_t attribute) {
  text_.Write(cp437, attribute);
  ShowText();
  return true;
}

void WebHost::ShowText() {
  const CodePage& codes = textCodes_ ? *textCodes_ : IntroCodePage();
  std::array<uint16_t, TextColumns * TextRows> glyphs{};
  std::array<uint8_t, TextColumns * TextRows> attributes{};
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < TextColumns; ++column) {
      const TextCell& cell = text_.At(column, row);
      const size_t at = static_cast<size_t>(row * TextColumns + column);
      // The page takes one UTF-16 unit a cell: an emoji beyond it shows as
      // the font's neutral pictograph's character.
      const char32_t c = codes.texts[cell.character][0];
      glyphs[at] = static_cast<uint16_t>(c <= 0xFFFF ? c : NeutralPictographCharacter);
      attributes[at] = cell.attribute;
    }
  }
  velokin_put_text(glyphs.data(), attributes.data());
  velokin_show_view(PageViewText);
}

void WebHost::Report(int code, std::string_view report) {
  graphics_ = false;
  if (!report.empty()) {
    // Where the native program's terminal shows it: below what is there.
    text_.Write(report, TextModeAttribute);
    velokin_report(std::string(report).c_str());
  }
  ShowText();
  velokin_note_end(code);
}

}  // namespace velokin
