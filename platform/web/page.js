// The page around the intro, put before the compiled module (a pre-js,
// after page_sound.js and page_controls.js, before greeting_page.js): loads
// the module and the two data files at once, shows the picture and the text
// screen, says what went wrong in words, and joins the sound engine and the
// controls to the host. window.velokin shows the page's state to the tests
// and the benchmark.
//
// Test-only page parameters, read in a test build only (test_parameters.js):
// time=HH:MM:SS.hh fixes the time of day the
// intro sees (and so its random seed and its tick count); hold=N stops the
// main loop after N iterations, keys still being read into the buffer;
// sound=script-processor plays the tune the way a browser without audio
// worklets does; canvas=plain draws the way a browser without OffscreenCanvas
// does.
var velokinPage = (function () {
  'use strict';
  var Width = 320, Height = 200, Columns = 80, Rows = 25;
  // The sixteen colours of the CGA text mode.
  var TextColours = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
                     '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];
  var PictureFile = 'velokin.002', TuneFile = 'velokin.001';

  var params = typeof velokinTestParameters === 'undefined' ? new URLSearchParams() : velokinTestParameters;
  function byId(id) { return document.getElementById(id); }
  var stage = byId('stage'), canvas = byId('picture'), textScreen = byId('text');
  var loadingLine = byId('loading'), message = byId('message');
  var say = velokinLanguage.say;
  velokinLanguage.apply(document);
  // Drawn through an OffscreenCanvas where there is one, even here on the
  // main thread: its frames go to the screen as they are drawn, without the
  // page's own paint and commit for each, which cost as much again as the
  // intro and the drawing.
  var offscreen = canvas.transferControlToOffscreen && window.OffscreenCanvas && params.get('canvas') !== 'plain' &&
                  new OffscreenCanvas(1, 1).getContext('2d') !== null;
  var surface = offscreen ? canvas.transferControlToOffscreen() : canvas;
  var context2d = surface.getContext('2d', { alpha: false });
  var image = context2d.createImageData(Width, Height);

  var state = { iterations: 0, ticks: 0, frameMs: 0, ready: false, view: 'picture', firstPictureMs: -1, report: '',
                message: '', ended: false, audioLevel: function () { return sound.level(); },
                // What the picture shows, as RGBA bytes.
                pixels: function () { return context2d.getImageData(0, 0, Width, Height).data; } };
  window.velokin = state;

  function parseTime(text) {
    var m = /^(\d\d?):(\d\d):(\d\d)(?:\.(\d\d))?$/.exec(text || '');
    if (!m || +m[1] > 23 || +m[2] > 59 || +m[3] > 59) return -1;
    return ((+m[1] * 60 + +m[2]) * 60 + +m[3]) * 100 + +(m[4] || 0);
  }

  // --- Loading -------------------------------------------------------------
  // The page's head asked for all three files already (velokinLoading in
  // index.html), so they arrive side by side while this script loads.
  var loadBytes = velokinLoading.load;
  Object.defineProperty(state, 'loadedPercent', { get: function () { return velokinLoading.percent; } });

  var dataFiles = [PictureFile, TuneFile].map(function (name) {
    return loadBytes(name).then(function (bytes) { return { name: name, bytes: bytes }; });
  });
  var wasmModule = null;

  function instantiateBytes(imports) {
    return loadBytes('velokin.wasm').then(function (bytes) {
      if (!bytes) throw new Error('velokin.wasm cannot be read');
      return WebAssembly.instantiate(bytes, imports);
    });
  }

  // Compiled while it arrives, where the browser can; a server that does
  // not call it application/wasm gets the slower way.
  function instantiate(imports) {
    var module = velokinLoading.module();
    if (!module) return instantiateBytes(imports);
    return WebAssembly.instantiateStreaming(module, imports).catch(function (error) {
      console.warn('velokin.wasm cannot be compiled as it arrives (' + error.message + ')');
      return instantiateBytes(imports);
    });
  }

  Module.instantiateWasm = function (imports, receive) {
    instantiate(imports).then(function (result) {
      wasmModule = result.module;
      receive(result.instance, result.module);
    }).catch(function (error) {
      cannotStart(say('cannotStart', { why: error.message }) +
                  (location.protocol === 'file:' ? ' ' + say('fromDisk') : ''));
    });
    return {};
  };
  Module.preRun = [function () {
    addRunDependency('velokin data files');
    Promise.all(dataFiles).then(function (files) {
      files.forEach(function (file) { if (file.bytes) FS.writeFile(file.name, file.bytes); });
      checkPicture(files[0].bytes);
      removeRunDependency('velokin data files');
    });
  }];
  Module.printErr = function (text) { console.error(text); };

  // The intro takes a damaged picture without a word and shows it dark; a
  // 256-colour picture keeps its palette in its last 769 bytes, behind a
  // byte 12, so a file cut short has lost it.
  function checkPicture(bytes) {
    var PaletteBytes = 769, PaletteMark = 12, Manufacturer = 10, HeaderBytes = 128;
    if (!bytes || bytes.length < HeaderBytes + PaletteBytes) {
      if (bytes) {
        tell(say('pictureShort', { file: PictureFile, bytes: bytes.length }));
      }
      return;
    }
    if (bytes[0] !== Manufacturer || bytes[bytes.length - PaletteBytes] !== PaletteMark) {
      tell(say('pictureDamaged', { file: PictureFile }));
    }
  }

  // --- What the page shows -------------------------------------------------
  // A line in the page's own words, over whatever shows.
  function tell(text) {
    state.message = text;
    message.textContent = text;
    message.hidden = false;
    loadingLine.hidden = true;
  }

  function showView(view) {
    state.view = view === 0 ? 'picture' : 'text';
    canvas.hidden = view !== 0;
    textScreen.hidden = view === 0;
    farewellWords.hidden = view === 0;
    if (view === 0) scrollWords.textContent = '';
    fitText();
  }

  // --- The words as text, for a screen reader ------------------------------
  // Each scroll line as the scroller begins to draw it, in a polite live
  // region; the last few stay for reading back.
  var scrollWords = byId('scroll-words'), farewellWords = byId('farewell-words');
  var KeptLines = 4;
  function noteScrollLine(text) {
    var line = document.createElement('p');
    line.textContent = text;
    scrollWords.appendChild(line);
    while (scrollWords.childElementCount > KeptLines) scrollWords.removeChild(scrollWords.firstChild);
  }

  // The text screen as read: the banner's block letters become the name
  // they spell, every other row that holds words is read as it stands.
  var BlockCharacters = /[\u2580-\u259f]/;
  var farewellName = 'VELOKIN';
  function readText(rows) {
    farewellWords.textContent = '';
    var named = false;
    rows.forEach(function (row) {
      var words = row.trim();
      if (!words) return;
      var line = document.createElement(BlockCharacters.test(words) ? 'h2' : 'p');
      if (line.tagName === 'H2') {
        if (named) return;
        named = true;
        words = farewellName;
      }
      line.textContent = words;
        farewellWords.appendChild(line);
    });
  }
  function nameFarewell(name) { farewellName = name; }

  function putPicture(rgba) {
    image.data.set(rgba);
    context2d.putImageData(image, 0, 0);
    if (state.firstPictureMs < 0) {
      for (var i = 0; i < rgba.length; i += 4) {
        if (rgba[i] | rgba[i + 1] | rgba[i + 2]) {
          state.firstPictureMs = performance.now();
          loadingLine.hidden = true;
          break;
        }
      }
    }
  }

  function escape(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  // Runs of cells of one attribute become one span each.
  function putText(glyphs, attributes) {
    var html = [], rows = [];
    for (var row = 0; row < Rows; ++row) {
      var plain = '';
      var start = row * Columns;
      var run = '', runAttribute = attributes[start];
      for (var column = 0; column < Columns; ++column) {
        var at = start + column;
        if (attributes[at] !== runAttribute) {
          html.push(span(run, runAttribute));
          run = '';
          runAttribute = attributes[at];
        }
        run += String.fromCharCode(glyphs[at]);
        plain += String.fromCharCode(glyphs[at]);
      }
      html.push(span(run, runAttribute), '\n');
      rows.push(plain);
    }
    textScreen.innerHTML = html.join('');
    readText(rows);
    loadingLine.hidden = true;
    fitText();
  }

  // The page is black already; other backgrounds are painted.
  function span(text, attribute) {
    var background = (attribute >> 4) & 7;
    return '<span style="color:' + TextColours[attribute & 15] +
           (background ? ';background:' + TextColours[background] : '') + '">' + escape(text) + '</span>';
  }

  // The 80x25 cells stretched over the largest 4:3 box the stage holds
  // within a margin, as the text mode filled the same monitor with its tall
  // cells; measured at the font's own size, so any monospace font fits.
  function fitText() {
    if (textScreen.hidden) return;
    textScreen.style.transform = 'none';
    var width = textScreen.offsetWidth, height = textScreen.offsetHeight;
    var room = layout.room();
    var roomWidth = room.width, roomHeight = room.height;
    var margin = Math.max(8, Math.round(Math.min(roomWidth, roomHeight) * 0.04));
    var boxWidth = Math.max(0, Math.min(roomWidth - 2 * margin, (roomHeight - 2 * margin) * 4 / 3));
    var boxHeight = boxWidth * 3 / 4;
    if (width > 0 && height > 0) {
      textScreen.style.transform = 'translate(' + (roomWidth - boxWidth) / 2 + 'px,' + (roomHeight - boxHeight) / 2 +
                                   'px) scale(' + boxWidth / width + ',' + boxHeight / height + ')';
    }
  }
  // A phone or tablet: no hovering, a finger for a pointer.
  var touch = window.matchMedia && matchMedia('(hover: none) and (pointer: coarse)').matches;
  var layout = makeVelokinLayout(touch);
  addEventListener('resize', fitText);
  // A phone's browser bars come and go without always resizing the window.
  if (window.visualViewport) visualViewport.addEventListener('resize', fitText);

  // --- The host's calls ----------------------------------------------------
  // The host's error stream; the host also puts the line on its text screen.
  function report(text) {
    state.report += text;
    console.error(text.trim());
  }

  function cannotStart(text) {
    report(text);
    canvas.hidden = true;
    state.view = 'message';
    tell(text);
  }

  function noteIterations(iterations, ticks, tickMs) {
    state.iterations = iterations;
    state.ticks = ticks;
    state.frameMs = tickMs;
    if (!state.ready) controls.started();
    state.ready = true;
  }

  // After the farewell, or after a Ctrl+Break, the intro may run again; after
  // an error it would only end the same way.
  function noteEnd() {
    state.ended = true;
    layout.wantTurnLine(false);
    velokinGreeting.ended(true);
    controls.ended(state.report === '');
  }

  var sound = makeVelokinSound({
    module: function () { return wasmModule; },
    changed: function () { controls.changed(); },
    mainThread: params.get('sound') === 'script-processor',
  });
  Object.defineProperty(state, 'audio', { get: function () { return sound.status.engine; } });

  // Inside another page (the greeting maker's preview) the small picture is
  // all there is room for: the surrounding page gives the hints and buttons.
  var embedded = window.top !== window.self;

  var controls = makeVelokinControls({
    sound: sound,
    embedded: embedded,
    touch: touch,
    layout: layout,
    gesture: function (gesture) { if (Module._velokin_gesture) Module._velokin_gesture(gesture); },
    restart: function () {
      state.ready = false;
      state.ended = false;
      state.iterations = 0;
      layout.wantTurnLine(true);
      velokinGreeting.ended(false);
      Module._velokin_restart();
    },
  });

  layout.update();

  return {
    fixedTimeOfDay: parseTime(params.get('time')),
    holdAfter: params.has('hold') ? Math.max(0, parseInt(params.get('hold'), 10) || 0) : -1,
    showView: showView, putPicture: putPicture, putText: putText, report: report,
    noteIterations: noteIterations, noteEnd: noteEnd, sound: sound, loadBytes: loadBytes, say: tell,
    embedded: embedded, layout: layout, noteScrollLine: noteScrollLine, nameFarewell: nameFarewell,
  };
})();
