// Entry point of the browser build. The browser owns the main thread, so the
// main loop cannot block: the program starts at once, and then an animation
// frame runs the iterations whose ticks have come (one, or all the missed
// ones back to back after a stall or a hidden tab) and shows the result.
// The steps and their order are the driver's (SteppedProgram), the same as
// the native program's. Between frames a timer sleeps until the next tick
// is due, so the page asks for 18 frames a second, not the display's 60,
// and a hidden tab (which gets no frames) costs nothing.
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
};

// The tick reported is the one the loop last saw, with the time it was read
// at: iterations and ticks from one moment, however late the report comes.
void NoteProgress(const WebPage& page, const WebHost::TickReading& seen) {
  velokin_note_iterations(page.iterations, seen.tick - page.setUpTick, seen.ms);
}

bool Holding(const WebPage& page) {
  return page.holdAfter >= 0 && page.iterations >= page.holdAfter;
}

EM_BOOL Frame(double, void* data);

void FrameAtNextTick(void* data) { emscripten_request_animation_frame(Frame, data); }

EM_BOOL Frame(double, void* data) {
  auto& page = *static_cast<WebPage*>(data);
  SteppedProgram& program = page.program;
  WebHost::TickReading seen = page.host.ReadTick();
  while (program.Running() && !Holding(page) && seen.tick != program.Intro().TickSnapshot) {
    program.Iterate();
    page.iterations += 1;
    seen = page.host.ReadTick();
  }
  if (program.Ended()) {
    return EM_FALSE;
  }
  page.host.Present();
  NoteProgress(page, seen);
  if (!program.Running()) {
    program.Finish();
    return EM_FALSE;
  }
  emscripten_set_timeout(FrameAtNextTick, page.host.MsUntilNextTick(), data);
  return EM_FALSE;
}

// The function keys and Ctrl or Cmd combinations are the browser's too
// (reload, developer tools, tabs): the intro reads them, the browser keeps
// them.
bool BrowserKeepsKey(const EmscriptenKeyboardEvent& event) {
  const std::string_view code = event.code;
  const bool functionKey = code.size() >= 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9';
  return functionKey || event.ctrlKey != 0 || event.metaKey != 0;
}

EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
  auto& page = *static_cast<WebPage*>(data);
  const DomModifiers modifiers{event->ctrlKey != 0, event->altKey != 0, event->shiftKey != 0, event->metaKey != 0};
  const KeyAction action = TranslateDomKey(event->code, event->key, modifiers);
  page.host.Key(action);
  // What the intro reads is not also typed into the page, unless the
  // browser keeps it; the page's own keys (fullscreen) are left to it.
  switch (action.kind) {
    case KeyAction::Kind::Character:
    case KeyAction::Kind::Extended:
      return !BrowserKeepsKey(*event);
    case KeyAction::Kind::CtrlBreak:
      return EM_TRUE;
    case KeyAction::Kind::ToggleFullscreen:
    case KeyAction::Kind::Screenshot:
    case KeyAction::Kind::None:
      break;
  }
  return EM_FALSE;
}

}  // namespace

}  // namespace velokin

int main() {
  using namespace velokin;
  // Lives as long as the page: the frame callback goes on after main returns.
  std::optional<IntroWords> words = PageGreeting();
  if (!words) {
    return GreetingRefusedExitCode;
  }
  auto* page = new WebPage(std::move(*words));
  page->holdAfter = velokin_hold_after();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, KeyDown);
  page->program.Start();
  if (page->program.Ended()) {
    return page->program.ExitCode();
  }
  page->setUpTick = page->program.Intro().TickSnapshot;
  page->host.Present();
  NoteProgress(*page, page->host.ReadTick());
  FrameAtNextTick(page);
  return 0;
}
