// Entry point of the browser build. The browser owns the main thread, so the
// main loop cannot block: set-up runs at once, and then a timer, set for
// the moment the next tick is due, runs the iterations whose ticks have come
// (one, or all the missed ones back to back after a stall or in a hidden
// tab, whose timers the browser slows to one a second), each exactly as the
// native loop runs it, and shows the result. The steps and their order are
// those of RunProgram and RunIntro. A timer rather than an animation frame:
// the page wakes 18 times a second and the browser draws only when the
// picture changed, where asking for animation frames would keep its
// compositor ticking at the display's rate. Once the program has ended, the
// page may start it again from the beginning, as a new run of the program.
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
  bool ended = false;
};

// The run the page shows; the one before it is let go when it has ended.
WebProgram* current = nullptr;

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

// One tick's turn (or a few, when late).
void Frame(void* data) {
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
    program.ended = true;
    return;
  }
  emscripten_set_timeout(Frame, program.host.MsUntilNextTick(), data);
}

// The function keys and Ctrl or Cmd combinations are the browser's too
// (reload, developer tools, tabs): the intro reads them, the browser keeps
// them.
// Tab moves the focus to the page's buttons, so that they can be reached
// without a mouse.
bool BrowserKeepsKey(const EmscriptenKeyboardEvent& event) {
  const std::string_view code = event.code;
  const bool functionKey = code.size() >= 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9';
  return functionKey || code == "Tab" || event.ctrlKey != 0 || event.metaKey != 0;
}

EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
  auto& program = *static_cast<WebProgram*>(data);
  // After the end the keys are the page's again (Enter on Start again).
  if (program.ended) {
    return EM_FALSE;
  }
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

// Set-up as RunProgram does it, then the frame callback takes over.
void Start() {
  auto* program = new WebProgram();
  current = program;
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
  } catch (const ProgramExit&) {
    program->ended = true;
    return;
  }
  program->setUpTick = program->state.TickSnapshot;
  program->host.Present();
  NoteProgress(*program, program->host.ReadTick());
  emscripten_set_timeout(Frame, program->host.MsUntilNextTick(), program);
}

// A gesture of the page's touch controls, as the key it stands for.
KeyAction GestureKey(int gesture) {
  switch (gesture) {
    case PageGestureSkip:
      return TranslateDomKey("KeyS", "s", {});
    case PageGestureEnd:
      return TranslateDomKey("Escape", "Escape", {});
    default:
      return {};
  }
}

}  // namespace

}  // namespace velokin

extern "C" {

EMSCRIPTEN_KEEPALIVE void velokin_gesture(int gesture) {
  if (velokin::current != nullptr && !velokin::current->ended) {
    velokin::current->host.Key(velokin::GestureKey(gesture));
  }
}

// Only after the end: a running loop still holds its program.
EMSCRIPTEN_KEEPALIVE void velokin_restart() {
  if (velokin::current != nullptr && velokin::current->ended) {
    delete velokin::current;
    velokin::current = nullptr;
    velokin::Start();
  }
}

}

int main() {
  velokin::Start();
  return 0;
}
