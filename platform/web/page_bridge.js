// The host's calls into the page (see page_bridge.h); the page itself lives
// in page.js, page_sound.js, page_controls.js and greeting_page.js beside
// it, which the build puts before the module.
mergeInto(LibraryManager.library, {
  velokin_show_view: function (view) { velokinPage.showView(view); },
  velokin_put_picture: function (rgba) { velokinPage.putPicture(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4)); },
  velokin_put_text: function (glyphs, attributes) {
    velokinPage.putText(HEAPU16.subarray(glyphs >> 1, (glyphs >> 1) + 80 * 25),
                        HEAPU8.subarray(attributes, attributes + 80 * 25));
  },
  velokin_report: function (text) { velokinPage.report(UTF8ToString(text)); },
  velokin_note_end: function () { velokinPage.noteEnd(); },
  velokin_fixed_time_of_day: function () { return velokinPage.fixedTimeOfDay; },
  velokin_hold_after: function () { return velokinPage.holdAfter; },
  velokin_note_iterations: function (iterations, ticks, tickMs) {
    velokinPage.noteIterations(iterations, ticks, tickMs);
  },
  velokin_note_scroll_line: function (text) { velokinPage.noteScrollLine(UTF8ToString(text)); },
  velokin_audio_open: function () { return velokinPage.sound.open() ? 1 : 0; },
  velokin_audio_play: function (tune, size) { velokinPage.sound.play(HEAPU8.slice(tune, tune + size)); },
  velokin_audio_stop: function () { velokinPage.sound.stop(); },
  velokin_audio_close: function () { velokinPage.sound.close(); },
});
