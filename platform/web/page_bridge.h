// The calls from the host into the page (page_bridge.js, linked in as a
// JavaScript library). Pointers are into the module's memory, read at once.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Which view the page shows: the picture canvas or the text screen.
enum PageView { PageViewPicture = 0, PageViewText = 1 };
void velokin_show_view(int view);
// 320x200 RGBA pixels, row by row.
void velokin_put_picture(const uint8_t* rgba);
// 80x25 cells: the UTF-16 glyph and the attribute of each, row by row.
void velokin_put_text(const uint16_t* glyphs, const uint8_t* attributes);
// A line of the error stream, also logged to the browser's console.
void velokin_report(const char* text);
// The program has ended with that exit code; the page may start it again
// (velokin_restart).
void velokin_note_end(int code);

// The test-only page parameters: "time" (hundredths of a second since
// midnight, or -1 when not given) and "hold" (iterations, or -1).
int velokin_fixed_time_of_day();
int velokin_hold_after();
// After each frame: the iterations run, the ticks counted since the set-up
// and the page time (performance.now) the tick was read at; the first call
// also tells the page the intro is set up.
void velokin_note_iterations(double iterations, double ticks, double tickMs);

// A scroll line (UTF-8) as the scroller begins to draw it.
void velokin_note_scroll_line(const char* text);

// The sound engine: 1 when it could be made, then the tune to play (copied),
// stop, and close for good.
int velokin_audio_open();
void velokin_audio_play(const uint8_t* tune, size_t size);
void velokin_audio_stop();
void velokin_audio_close();

// The page's calls into the host: a touch gesture, as the key it stands for,
// and a new run of the program once it has ended.
enum PageGesture { PageGestureSkip = 0, PageGestureEnd = 1 };
void velokin_gesture(int gesture);
void velokin_restart();
}
