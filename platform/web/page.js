// The page around the intro, put before the compiled module (its pre-js):
// loads the module and the two data files, shows the picture and the text
// screen, runs the sound engine, and keeps the fullscreen switch and the
// sound hint. window.velokin shows the page's state to the tests and the
// benchmark.
//
// Test-only page parameters: time=HH:MM:SS.hh fixes the time of day the
// intro sees (and so its random seed and its tick count); hold=N stops the
// main loop after N iterations, keys still being read into the buffer;
// sound=script-processor plays the tune the way a browser without audio
// worklets does.
var velokinPage = (function () {
  'use strict';
  var Width = 320, Height = 200, Columns = 80, Rows = 25;
  // The sixteen colours of the CGA text mode.
  var TextColours = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
                     '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];

  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('picture');
  var textScreen = document.getElementById('text');
  var hint = document.getElementById('hint');
  var context2d = canvas.getContext('2d', { alpha: false });
  var image = context2d.createImageData(Width, Height);

  var state = { iterations: 0, ticks: 0, frameMs: 0, ready: false, view: 'picture', firstPictureMs: -1, report: '',
                audio: 'none', audioLevel: audioLevel };
  window.velokin = state;

  function parseTime(text) {
    var m = /^(\d\d?):(\d\d):(\d\d)(?:\.(\d\d))?$/.exec(text || '');
    if (!m || +m[1] > 23 || +m[2] > 59 || +m[3] > 59) return -1;
    return ((+m[1] * 60 + +m[2]) * 60 + +m[3]) * 100 + +(m[4] || 0);
  }

  // XMLHttpRequest rather than fetch: it also reads beside a page opened
  // from disk where the browser lets pages do that. A file that is not
  // there gives null.
  function loadBytes(name) {
    return new Promise(function (resolve) {
      var request = new XMLHttpRequest();
      request.open('GET', name);
      request.responseType = 'arraybuffer';
      request.onload = function () {
        var ok = request.status === 200 || (request.status === 0 && request.response && request.response.byteLength > 0);
        resolve(ok ? new Uint8Array(request.response) : null);
      };
      request.onerror = function () { resolve(null); };
      request.send();
    });
  }

  var dataFiles = ['velokin.002', 'velokin.001'].map(function (name) {
    return loadBytes(name).then(function (bytes) { return { name: name, bytes: bytes }; });
  });
  var wasmBytes = loadBytes('velokin.wasm');
  var wasmModule = null;

  Module.instantiateWasm = function (imports, receive) {
    wasmBytes.then(function (bytes) {
      if (!bytes) throw new Error('velokin.wasm cannot be read');
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (result) {
      wasmModule = result.module;
      receive(result.instance, result.module);
    }).catch(function (error) {
      cannotStart('The page cannot start: ' + error.message + '. ' +
             (location.protocol === 'file:' ? 'This browser does not let a page read files beside it; ' +
              'serve the folder, for example with python3 -m http.server.' : ''));
    });
    return {};
  };
  Module.preRun = [function () {
    addRunDependency('velokin data files');
    Promise.all(dataFiles).then(function (files) {
      files.forEach(function (file) { if (file.bytes) FS.writeFile(file.name, file.bytes); });
      removeRunDependency('velokin data files');
    });
  }];
  Module.printErr = function (text) { console.error(text); };

  function showView(view) {
    state.view = view === 0 ? 'picture' : 'text';
    canvas.hidden = view !== 0;
    textScreen.hidden = view === 0;
    fitText();
  }

  function putPicture(rgba) {
    image.data.set(rgba);
    context2d.putImageData(image, 0, 0);
    if (state.firstPictureMs < 0) {
      for (var i = 0; i < rgba.length; i += 4) {
        if (rgba[i] | rgba[i + 1] | rgba[i + 2]) {
          state.firstPictureMs = performance.now();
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
    var html = [];
    for (var row = 0; row < Rows; ++row) {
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
      }
      html.push(span(run, runAttribute), '\n');
    }
    textScreen.innerHTML = html.join('');
    fitText();
  }

  // The page is black already; other backgrounds are painted.
  function span(text, attribute) {
    var background = (attribute >> 4) & 7;
    return '<span style="color:' + TextColours[attribute & 15] +
           (background ? ';background:' + TextColours[background] : '') + '">' + escape(text) + '</span>';
  }

  // The host's error stream; the host also puts the line on its text screen.
  function report(text) {
    state.report += text;
    console.error(text.trim());
  }

  function cannotStart(text) {
    report(text);
    textScreen.textContent = text;
    showView(1);
  }

  function noteIterations(iterations, ticks, tickMs) {
    state.iterations = iterations;
    state.ticks = ticks;
    state.frameMs = tickMs;
    state.ready = true;
  }

  // 80x25 cells stretched over the 4:3 box the picture uses, as the text
  // mode filled the same monitor with its tall cells; measured once at the
  // font's own size, so any monospace font fits.
  function fitText() {
    if (textScreen.hidden) return;
    textScreen.style.transform = 'none';
    var width = textScreen.offsetWidth, height = textScreen.offsetHeight;
    var boxWidth = Math.min(innerWidth, innerHeight * 4 / 3), boxHeight = boxWidth * 3 / 4;
    if (width > 0 && height > 0) {
      textScreen.style.transform = 'scale(' + boxWidth / width + ',' + boxHeight / height + ')';
    }
  }
  addEventListener('resize', fitText);

  // --- Sound ---------------------------------------------------------------
  // The tune synth in an instance of the module of its own, with stand-ins
  // for the module's imports: it only computes, so what it may call is
  // memory copying, the i64 helpers and the exception wrappers. Written as
  // one function so that its source also goes into the audio worklet.
  function makeSynth(instantiate, module, tune, rate) {
    var instance, memory, table, scratch = 0;
    function stub(name) {
      if (name === 'emscripten_memcpy_big') {
        return function (dest, src, num) { new Uint8Array(memory.buffer).copyWithin(dest, src, src + num); };
      }
      if (name.indexOf('invoke_') === 0) {
        return function (index) { return table.get(index).apply(null, Array.prototype.slice.call(arguments, 1)); };
      }
      if (name === 'setTempRet0') return function (value) { scratch = value; };
      if (name === 'getTempRet0') return function () { return scratch; };
      if (name === 'emscripten_get_now') return function () { return 0; };
      return function () { throw new Error('the tune synth called ' + name); };
    }
    var imports = {};
    WebAssembly.Module.imports(module).forEach(function (entry) {
      imports[entry.module] = imports[entry.module] || {};
      if (entry.kind === 'function') imports[entry.module][entry.name] = stub(entry.name);
      if (entry.kind === 'memory') imports[entry.module][entry.name] = memory = new WebAssembly.Memory({ initial: 64, maximum: 64 });
    });
    return instantiate(module, imports).then(function (made) {
      instance = made;
      var e = instance.exports;
      memory = memory || Object.values(e).find(function (x) { return x instanceof WebAssembly.Memory; });
      table = Object.values(e).find(function (x) { return x instanceof WebAssembly.Table; });
      if (e.__wasm_call_ctors) e.__wasm_call_ctors();
      var synth = e.velokin_synth_create(rate);
      var bytes = e.velokin_alloc(tune.length);
      new Uint8Array(memory.buffer).set(tune, bytes);
      var loaded = e.velokin_synth_load(synth, bytes, tune.length) !== 0;
      var frames = 0, buffer = 0, samples = null;
      return {
        // Fills the two channels with the next frames of the tune.
        render: function (left, right) {
          if (!loaded) return;
          if (left.length > frames) {
            frames = left.length;
            buffer = e.velokin_alloc(frames * 4);
            samples = new Int16Array(memory.buffer, buffer, frames * 2);
          }
          e.velokin_synth_render(synth, buffer, left.length);
          for (var i = 0; i < left.length; ++i) {
            left[i] = samples[2 * i] / 32768;
            right[i] = samples[2 * i + 1] / 32768;
          }
        },
        stop: function () { if (loaded) e.velokin_synth_stop(synth); loaded = false; },
      };
    });
  }

  // The worklet's processor: it makes its synth as soon as it is created and
  // plays it from its first quantum; before then, and after a stop, silence.
  function tuneProcessor() {
    class VelokinTune extends AudioWorkletProcessor {
      constructor(options) {
        super();
        var self = this, o = options.processorOptions;
        this.synth = null;
        this.stopped = false;
        makeSynth(function (module, imports) { return Promise.resolve(new WebAssembly.Instance(module, imports)); },
                  o.module, o.tune, sampleRate).then(function (synth) { self.synth = synth; },
                                                     function () { self.port.postMessage('failed'); });
        this.port.onmessage = function (message) {
          if (message.data === 'stop') {
            self.stopped = true;
            if (self.synth) self.synth.stop();
          }
        };
      }
      process(inputs, outputs) {
        var out = outputs[0];
        if (this.synth && !this.stopped && out.length >= 2) this.synth.render(out[0], out[1]);
        return true;
      }
    }
    registerProcessor('velokin-tune', VelokinTune);
  }

  var sound = (function () {
    var context = null, analyser = null, node = null, levels = null, playing = false;
    function open() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      try {
        // Music, not a game: a long buffer, so the audio threads wake
        // seldom.
        context = new Context({ latencyHint: 'playback' });
      } catch (error) {
        return false;
      }
      context.onstatechange = showHint;
      return true;
    }
    // A stop before the engine was ready leaves it unconnected.
    function connect(made) {
      if (!playing) {
        if (made.stop) made.stop();
        return;
      }
      node = made;
      node.connect(context.destination);
      if (analyser) node.connect(analyser);
      showHint();
    }
    function play(tune) {
      if (!context || !wasmModule) return;
      playing = true;
      showHint();
      if (context.audioWorklet && window.AudioWorkletNode && params.get('sound') !== 'script-processor') {
        state.audio = 'worklet';
        var source = makeSynth.toString() + '\n(' + tuneProcessor.toString() + ')();\n';
        var url = URL.createObjectURL(new Blob([source], { type: 'application/javascript' }));
        context.audioWorklet.addModule(url).then(function () {
          var worklet = new AudioWorkletNode(context, 'velokin-tune', {
            numberOfInputs: 0, outputChannelCount: [2],
            processorOptions: { module: wasmModule, tune: tune },
          });
          // The synth could not be made inside the worklet after all.
          var failed = function () {
            worklet.disconnect();
            if (node === worklet) node = null;
            if (playing) playOnMainThread(tune);
          };
          worklet.onprocessorerror = failed;
          worklet.port.onmessage = function (message) { if (message.data === 'failed') failed(); };
          connect(worklet);
        }).catch(function (error) {
          // A browser that will not run the worklet from here (a policy
          // against its module, say) still gets the tune.
          console.warn('The audio worklet cannot start (' + error.message + '); the tune plays on the main thread.');
          playOnMainThread(tune);
        });
        return;
      }
      playOnMainThread(tune);
    }
    // No worklet (an older browser, or a page served without a secure
    // context): the same synth on the main thread, 4096 frames at a time.
    function playOnMainThread(tune) {
      state.audio = 'script-processor';
      makeSynth(WebAssembly.instantiate, wasmModule, tune, context.sampleRate).then(function (synth) {
        var processor = context.createScriptProcessor(4096, 0, 2);
        processor.onaudioprocess = function (event) {
          synth.render(event.outputBuffer.getChannelData(0), event.outputBuffer.getChannelData(1));
        };
        processor.stop = synth.stop;
        connect(processor);
      });
    }
    function stop() {
      playing = false;
      showHint();
      if (!node) return;
      if (node.port) node.port.postMessage('stop');
      if (node.stop) node.stop();
      node.disconnect();
      node = null;
      showHint();
    }
    function close() {
      stop();
      if (context) context.close();
      context = null;
      state.audio = 'closed';
      showHint();
    }
    function resume() {
      if (context && context.state === 'suspended') context.resume();
    }
    function showHint() {
      hint.hidden = !(playing && context && context.state !== 'running');
    }
    // The output's peak over the last 2048 frames, through an analyser put
    // beside the output the first time anyone asks (the tests do; the page
    // itself never), so that listening costs nothing.
    function level() {
      if (!node) return 0;
      if (!analyser) {
        analyser = context.createAnalyser();
        analyser.fftSize = 2048;
        levels = new Float32Array(analyser.fftSize);
        node.connect(analyser);
      }
      analyser.getFloatTimeDomainData(levels);
      return levels.reduce(function (peak, v) { return Math.max(peak, Math.abs(v)); }, 0);
    }
    return { open: open, play: play, stop: stop, close: close, resume: resume, level: level };
  })();

  function audioLevel() { return sound.level(); }

  // Browsers let a page make sound only after a click or a key.
  ['pointerdown', 'keydown'].forEach(function (type) {
    addEventListener(type, sound.resume, true);
  });

  // --- Fullscreen ------------------------------------------------------------
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  addEventListener('keydown', function (event) {
    if (event.code === 'F11' || (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter'))) {
      event.preventDefault();
      toggleFullscreen();
    }
  });

  return {
    fixedTimeOfDay: parseTime(params.get('time')),
    holdAfter: params.has('hold') ? Math.max(0, parseInt(params.get('hold'), 10) || 0) : -1,
    showView: showView, putPicture: putPicture, putText: putText, report: report,
    noteIterations: noteIterations, sound: sound, loadBytes: loadBytes,
  };
})();
