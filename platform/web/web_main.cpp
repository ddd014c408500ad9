// Entry point of the browser build. The browser owns the main thread, so the
// main loop cannot block: the program starts at once, and then a timer, set
// for the moment the next tick is due, runs the iterations whose ticks have
// come (one, or all the missed ones back to back after a stall or in a
// hidden tab, whose timers the browser slows to one a second) and shows the
// result. The steps and their order are the driver's (SteppedProgram), the
// same as the native program's. A timer rather than an animation frame: the
// page wakes 18 times a second and the browser draws only when the picture
// changed, where asking for animation frames would keep its compositor
// ticking at the display's rate. Once the program has ended, the page may
// start it again from the beginning, as a new run of the program.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "driver/program.h"
#include "greeting/greeting_file.h"
#include "platform/web/dom_keys.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_greeting.h"
#include "platform/web/page_text.h"
#include "platform/web/web_host.h"

namespace velokin {

namespace {

struct WebPage {
  explicit WebPage(IntroWords words) : program(host, std::move(words)) {}
  WebHost host;
  SteppedProgram program;
  double iterations = 0;
  uint32_t setUpTick = 0;  // TickSnapshot at the end of the set-up
  double holdAfter = -1;   // test-only: the loop stops after this many
  uint8_t toldLine = 0;    // the scroll line the page was last told of
  bool toldAll = false;    // every line has been told once
};

// The run the page shows; the one before it is let go once it has ended.
WebPage* current = nullptr;

// The tick reported is the one the loop last saw, with the time it was read
// at: iterations and ticks from one moment, however late the report comes.
void NoteProgress(const WebPage& page, const WebHost::TickReading& seen) {
  velokin_note_iterations(page.iterations, seen.tick - page.setUpTick, seen.ms);
}

// Each scroll line goes to the page's words once, as the scroller begins to
// draw it (read from the scroller's state, which nothing here changes); the
// loop that follows would only say them all again.
void TellScrollLine(WebPage& page) {
  const IntroState& intro = page.program.Intro();
  const uint8_t line = intro.Scroller.currentLine;
  if (line == page.toldLine || line == 0 || line > intro.ScrollWords.LineCount()) {
    return;
  }
  page.toldAll = page.toldAll || line < page.toldLine;
  page.toldLine = line;
  const std::string_view text = intro.ScrollWords.Line(line);
  if (!page.toldAll && text.find_first_not_of(' ') != std::string_view::npos) {
    velokin_note_scroll_line(Utf8OfCp437(text).c_str());
  }
}

bool Holding(const WebPage& page) { return page.holdAfter >= 0 && page.iterations >= page.holdAfter; }

// One tick's turn (or a few, when late).
void Frame(void* data) {
  auto& page = *static_cast<WebPage*>(data);
  SteppedProgram& program = page.program;
  WebHost::TickReading seen = page.host.ReadTick();
  while (program.Running() && !Holding(page) && seen.tick != program.Intro().TickSnapshot) {
    program.Iterate();
    page.iterations += 1;
    TellScrollLine(page);
    seen = page.host.ReadTick();
  }
  if (program.Ended()) {
    return;
  }
  page.host.Present();
  NoteProgress(page, seen);
  if (!program.Running()) {
    program.Finish();
    return;
  }
  emscripten_set_timeout(Frame, page.host.MsUntilNextTick(), data);
}

// The function keys and Ctrl or Cmd combinations are the browser's too
// (reload, developer tools, tabs): the intro reads them, the browser keeps
// them. So is Tab, which moves the focus to the page's buttons.
bool BrowserKeepsKey(const EmscriptenKeyboardEvent& event) {
  const std::string_view code = event.code;
  const bool functionKey = code.size() >= 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9';
  return functionKey || code == "Tab" || event.ctrlKey != 0 || event.metaKey != 0;
}

EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
  auto& page = *static_cast<WebPage*>(data);
  // After the end the keys are the page's again (Enter on Start again).
  if (page.program.Ended()) {
    return EM_FALSE;
  }
  const DomModifiers modifiers{event->ctrlKey != 0, event->altKey != 0, event->shiftKey != 0, event->metaKey != 0};
  const KeyAction action = TranslateDomKey(event->code, event->key, modifiers);
  page.host.Key(action);
  // What the intro reads is not also typed into the page, unless the
  // browser keeps it; the page's own keys (fullscreen) are left to it.
  switch (action.kind) {
    case KeyAction::Kind::Character:
    case KeyAction::Kind::Extended: return !BrowserKeepsKey(*event);
    case KeyAction::Kind::CtrlBreak: return EM_TRUE;
    case KeyAction::Kind::ToggleFullscreen:
    case KeyAction::Kind::Screenshot:
    case KeyAction::Kind::None: break;
  }
  return EM_FALSE;
}

// The words of every run (a greeting's or the intro's own), read once when
// the page starts: Start again shows the same greeting.
IntroWords runWords;

// A run of the program; it lives as long as the page shows it, the timer
// going on after main returns.
void Start() {
  auto* page = new WebPage(runWords);
  current = page;
  page->holdAfter = velokin_hold_after();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, KeyDown);
  page->program.Start();
  if (page->program.Ended()) {
    return;
  }
  page->setUpTick = page->program.Intro().TickSnapshot;
  page->host.Present();
  NoteProgress(*page, page->host.ReadTick());
  emscripten_set_timeout(Frame, page->host.MsUntilNextTick(), page);
}

// A gesture of the page's touch controls, as the key it stands for.
KeyAction GestureKey(int gesture) {
  switch (gesture) {
    case PageGestureSkip: return TranslateDomKey("KeyS", "s", {});
    case PageGestureEnd: return TranslateDomKey("Escape", "Escape", {});
    default: return {};
  }
}

}  // namespace

}  // namespace velokin

extern "C" {

EMSCRIPTEN_KEEPALIVE void velokin_gesture(int gesture) {
  if (velokin::current != nullptr && !velokin::current->program.Ended()) {
    velokin::current->host.Key(velokin::GestureKey(gesture));
  }
}

// Only after the end: a running loop still holds its run.
EMSCRIPTEN_KEEPALIVE void velokin_restart() {
  if (velokin::current != nullptr && velokin::current->program.Ended()) {
    delete velokin::current;
    velokin::current = nullptr;
    velokin::Start();
  }
}
}

int main() {
  using namespace velokin;
  // A refused greeting runs nothing; the page shows the line that says why.
  std::optional<IntroWords> words = PageGreeting();
  if (!words) {
    return GreetingRefusedExitCode;
  }
  runWords = std::move(*words);
  Start();
  return current->program.ExitCode();
}
