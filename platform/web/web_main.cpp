// Entry point of the browser build. The browser owns the main thread, so the
// main loop cannot block: set-up runs at once, and then an animation frame
// runs the iterations whose ticks have come (one, or all the missed ones
// back to back after a stall or a hidden tab), each exactly as the native
// loop runs it, and shows the result. The steps and their order are those
// of RunProgram and RunIntro. Between frames a timer sleeps until the next
// tick is due, so the page asks for 18 frames a second, not the display's
// 60, and a hidden tab (which gets no frames) costs nothing.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <new>
#include <string_view>

#include "common/random.h"
#include "driver/farewell.h"
#include "driver/intro.h"
#include "driver/program.h"
#include "platform/run_error.h"
#include "platform/web/dom_keys.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"
#include "screen/dac.h"

namespace velokin {

namespace {

// As the native program reports an allocation that fails outside the load.
constexpr CodePosition OutOfMemory{0x0001, 0x0020};

struct WebProgram {
  WebHost host;
  Random random{0};
  IntroState state;
  double iterations = 0;
  uint32_t setUpTick = 0;  // TickSnapshot at the end of the set-up
  double holdAfter = -1;   // test-only: the loop stops after this many
};

// The tick reported is the one the loop last saw, with the time it was read
// at: iterations and ticks from one moment, however late the report comes.
void NoteProgress(const WebProgram& program, const WebHost::TickReading& seen) {
  velokin_note_iterations(program.iterations, seen.tick - program.setUpTick, seen.ms);
}

bool Holding(const WebProgram& program) {
  return program.holdAfter >= 0 && program.iterations >= program.holdAfter;
}

// After Esc: the rest of RunIntro and of the program, down to its end.
void Finish(WebProgram& program) {
  program.state.Background.reset();
  program.host.HeapRelease(VisibleBytes);
  SetTextMode(program.host);
  ShowFarewell(program.host);
  program.host.Terminate(0, {});
}

EM_BOOL Frame(double, void* data);

void FrameAtNextTick(void* data) { emscripten_request_animation_frame(Frame, data); }

EM_BOOL Frame(double, void* data) {
  auto& program = *static_cast<WebProgram*>(data);
  try {
    try {
      WebHost::TickReading seen = program.host.ReadTick();
      while (!program.state.ExitFlag && !Holding(program) && seen.tick != program.state.TickSnapshot) {
        WaitForTick(program.state, program.host);
        StepIntro(program.state, program.host, program.random);
        program.iterations += 1;
        seen = program.host.ReadTick();
      }
      program.host.Present();
      NoteProgress(program, seen);
      if (program.state.ExitFlag) {
        Finish(program);
      }
    } catch (const std::bad_alloc&) {
      RunError(program.host, RunErrorHeapOverflow, OutOfMemory);
    }
  } catch (const ProgramExit&) {
    return EM_FALSE;
  }
  emscripten_set_timeout(FrameAtNextTick, program.host.MsUntilNextTick(), data);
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
  auto& program = *static_cast<WebProgram*>(data);
  const DomModifiers modifiers{event->ctrlKey != 0, event->altKey != 0, event->shiftKey != 0, event->metaKey != 0};
  const KeyAction action = TranslateDomKey(event->code, event->key, modifiers);
  program.host.Key(action);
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
  auto* program = new WebProgram();
  program->holdAfter = velokin_hold_after();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, program, EM_TRUE, KeyDown);
  try {
    try {
      SetGraphicsMode(program->host);
      program->random = Random(SeedFromTimeOfDay(program->host.GetTimeOfDay()));
      SetUpIntro(program->state, program->host, program->random);
    } catch (const std::bad_alloc&) {
      RunError(program->host, RunErrorHeapOverflow, OutOfMemory);
    }
  } catch (const ProgramExit& end) {
    return end.code;
  }
  program->setUpTick = program->state.TickSnapshot;
  program->host.Present();
  NoteProgress(*program, program->host.ReadTick());
  FrameAtNextTick(program);
  return 0;
}
