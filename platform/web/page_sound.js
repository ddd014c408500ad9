// The page's sound engine (a pre-js of the module, before page.js): the tune
// synth in an instance of the module of its own, played by an audio worklet
// or, in browsers without one, by a ScriptProcessor on the main thread; and
// one tune at a time across the tabs of the page.
//
// makeVelokinSound(options) takes
//   module()    the compiled module, once the page has it;
//   changed()   called whenever whether the tune waits for a gesture changes;
//   mainThread  true to play the way a browser without worklets does.

// The tune synth, with stand-ins for the module's imports: it only computes,
// so what it may call is memory copying, the i64 helpers and the exception
// wrappers. One function with nothing outside it, so that its source also
// goes into the audio worklet.
function makeVelokinSynth(instantiate, module, tune, rate) {
  'use strict';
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
      // Fills the two channels with the next frames of the tune; returns
      // the 16-bit samples, left and right in turn, for the tests.
      render: function (left, right) {
        if (!loaded) return null;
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
        return samples;
      },
      stop: function () { if (loaded) e.velokin_synth_stop(synth); loaded = false; },
    };
  });
}

// The worklet's processor: it makes its synth as soon as it is created and
// plays it from its first quantum; before then, and after a stop, silence.
function velokinTuneProcessor() {
  class VelokinTune extends AudioWorkletProcessor {
    constructor(options) {
      super();
      var self = this, o = options.processorOptions;
      this.synth = null;
      this.stopped = false;
      makeVelokinSynth(function (module, imports) { return Promise.resolve(new WebAssembly.Instance(module, imports)); },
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

// Music, not a game: a long output buffer (about 0.2 s where the browser
// allows so much) and large render quanta (where the browser takes a size),
// so that the audio threads wake a few times a second instead of hundreds.
// The synth gives the same samples however the frames are cut.
var VelokinLatencySeconds = 0.25;
var VelokinRenderFrames = 4096;

function makeVelokinSound(options) {
  'use strict';
  var context = null, analyser = null, node = null, levels = null, playing = false;
  // Paused because another tab of the page took the sound; back in front,
  // this one takes it again.
  var yielded = false;
  var channel = window.BroadcastChannel ? new BroadcastChannel('velokin-tune') : null;
  var status = { engine: 'none' };

  function open() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    try {
      context = new Context({ latencyHint: VelokinLatencySeconds, renderSizeHint: VelokinRenderFrames });
    } catch (error) {
      try {
        context = new Context({ latencyHint: 'playback' });
      } catch (again) {
        return false;
      }
    }
    var opened = context;
    context.onstatechange = function () {
      if (opened !== context) return;
      if (context.state === 'running' && playing) take();
      options.changed();
    };
    return true;
  }

  function take() {
    yielded = false;
    if (channel) channel.postMessage('taken');
  }
  if (channel) {
    channel.onmessage = function (message) {
      if (message.data === 'taken' && context && context.state === 'running') {
        yielded = true;
        context.suspend();
      }
    };
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible' && yielded && context) resume();
  });

  // A stop before the engine was ready leaves it unconnected.
  function connect(made) {
    if (!playing) {
      if (made.stop) made.stop();
      return;
    }
    node = made;
    node.connect(context.destination);
    if (analyser) node.connect(analyser);
    options.changed();
  }

  function play(tune) {
    var module = options.module();
    if (!context || !module) return;
    playing = true;
    if (context.state === 'running') take();
    options.changed();
    if (context.audioWorklet && window.AudioWorkletNode && !options.mainThread) {
      status.engine = 'worklet';
      var source = makeVelokinSynth.toString() + '\n(' + velokinTuneProcessor.toString() + ')();\n';
      var url = URL.createObjectURL(new Blob([source], { type: 'application/javascript' }));
      context.audioWorklet.addModule(url).then(function () {
        var worklet = new AudioWorkletNode(context, 'velokin-tune', {
          numberOfInputs: 0, outputChannelCount: [2],
          processorOptions: { module: module, tune: tune },
        });
        // The synth could not be made inside the worklet after all.
        var failed = function () {
          worklet.disconnect();
          if (node === worklet) node = null;
          if (playing) playOnMainThread(module, tune);
        };
        worklet.onprocessorerror = failed;
        worklet.port.onmessage = function (message) { if (message.data === 'failed') failed(); };
        connect(worklet);
      }).catch(function (error) {
        // A browser that will not run the worklet from here (a policy
        // against its module, say) still gets the tune; a context closed
        // meanwhile (Esc before the module came) wants none.
        if (!playing || !context) return;
        console.warn('The audio worklet cannot start (' + error.message + '); the tune plays on the main thread.');
        playOnMainThread(module, tune);
      });
      return;
    }
    playOnMainThread(module, tune);
  }

  // No worklet (an older browser, or a page served without a secure
  // context): the same synth on the main thread, 4096 frames at a time.
  // The synth comes later than the call: the context it was made for may
  // have closed by then.
  function playOnMainThread(module, tune) {
    var made = context;
    status.engine = 'script-processor';
    makeVelokinSynth(WebAssembly.instantiate, module, tune, made.sampleRate).then(function (synth) {
      if (made !== context) {
        synth.stop();
        return;
      }
      var processor = context.createScriptProcessor(4096, 0, 2);
      processor.onaudioprocess = function (event) {
        synth.render(event.outputBuffer.getChannelData(0), event.outputBuffer.getChannelData(1));
      };
      processor.stop = synth.stop;
      connect(processor);
    }).catch(function (error) {
      console.warn('The tune cannot play (' + error.message + ').');
    });
  }

  function stop() {
    playing = false;
    options.changed();
    if (!node) return;
    if (node.port) node.port.postMessage('stop');
    if (node.stop) node.stop();
    node.disconnect();
    node = null;
  }

  function close() {
    stop();
    // A context the browser has closed already refuses a second close.
    if (context) context.close().catch(function () {});
    context = null;
    analyser = null;
    yielded = false;
    status.engine = 'closed';
    options.changed();
  }

  // The page calls it on every gesture; only the first one that the
  // browser lets start sound does anything.
  // A resume still pending when the context closes (Esc before any tap)
  // is refused, as is fitting: nothing is left to resume.
  function resume() {
    if (context && context.state === 'suspended') context.resume().catch(function () {});
  }

  // The tune is there but silent until a gesture (or until this tab takes
  // the sound back from another).
  function waiting() {
    return playing && !!context && context.state !== 'running';
  }

  // The output's peak over the last 2048 frames, through an analyser put
  // beside the output the first time anyone asks (the tests do; the page
  // itself never), so that listening costs nothing. A suspended output is
  // silent, whatever the analyser last saw.
  function level() {
    if (!node || context.state !== 'running') return 0;
    if (!analyser) {
      analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      levels = new Float32Array(analyser.fftSize);
      node.connect(analyser);
    }
    analyser.getFloatTimeDomainData(levels);
    return levels.reduce(function (peak, v) { return Math.max(peak, Math.abs(v)); }, 0);
  }

  return { open: open, play: play, stop: stop, close: close, resume: resume, waiting: waiting, level: level,
           status: status, quantum: function () { return context ? context.renderQuantumSize || 128 : 0; } };
}
