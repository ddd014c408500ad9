// "Make a video": in the maker and at the end of a received greeting: the
// greeting as a video file made on the device itself (video_worker.js), with
// a progress bar, the time left and a Cancel that stops at once; then Share
// where the browser can share files, else a download named from the
// greeting. window.velokinVideo shows its state to the tests.
(function () {
  'use strict';
  // Every line this shows, for the page's languages to take over.
  var Text = {
    make: 'Make a video',
    making: 'Making the video…',
    left: function (seconds) { return 'about ' + seconds + ' s left'; },
    cancel: 'Cancel',
    cancelled: 'Stopped; no video made.',
    share: 'Share the video',
    download: 'Download the video',
    ready: function (megabytes) { return 'Your video is ready (' + megabytes + ' MB).'; },
    failed: function (why) { return 'The video could not be made: ' + why; },
    unsupported: 'This browser cannot make videos; the desktop recorder velokin_record can (see docs/video.md).',
    noData: 'The intro\'s picture could not be loaded.'
  };
  var PictureFile = 'velokin.002';
  var TuneFile = 'velokin.001';

  var video = { state: 'idle', done: 0, total: 0, message: '', file: null, name: '', ms: 0, seedMs: null };
  window.velokinVideo = video;
  var worker = null;
  var panel = null;

  function element(tag, id, text) {
    var e = document.createElement(tag);
    if (id) e.id = id;
    if (text) e.textContent = text;
    return e;
  }

  function bytesOf(name) {
    return fetch(name).then(function (response) {
      return response.ok ? response.arrayBuffer().then(function (b) { return new Uint8Array(b); }) : null;
    }, function () { return null; });
  }

  // The recorder's default seed: the local time at the start.
  function nsSinceMidnight() {
    var now = new Date();
    var ms = video.seedMs !== null ? video.seedMs
      : ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
    return ms * 1e6;
  }

  // greeting-anna.mp4 from the farewell's name, letters and digits only.
  function fileName(greeting, extension) {
    var match = /^name:(.*)$/m.exec(greeting);
    var name = match ? match[1].trim().toLowerCase().normalize('NFKD').replace(/[^a-z0-9]+/g, '-')
      .replace(/^-+|-+$/g, '').slice(0, 40) : '';
    return 'greeting' + (name ? '-' + name : '') + '.' + extension;
  }

  function show(line) {
    panel.line.textContent = line;
  }

  function finish(state, line) {
    video.state = state;
    video.message = line;
    panel.progress.hidden = true;
    panel.cancel.hidden = true;
    panel.start.disabled = false;
    show(line);
  }

  function offerFile(file) {
    var shareable = navigator.canShare && navigator.share && navigator.canShare({ files: [file] });
    var button = element(shareable ? 'button' : 'a', 'video-send', shareable ? Text.share : Text.download);
    if (shareable) {
      button.type = 'button';
      button.addEventListener('click', function () {
        navigator.share({ files: [file] }).catch(function () {});
      });
    } else {
      button.href = URL.createObjectURL(file);
      button.download = file.name;
    }
    panel.result.replaceChildren(button);
  }

  function received(message, started) {
    if (message.kind === 'progress') {
      video.done = message.done;
      video.total = message.total;
      panel.progress.max = message.total;
      panel.progress.value = message.done;
      var perTick = (performance.now() - started) / message.done;
      show(Text.left(Math.ceil(perTick * (message.total - message.done) / 1000)));
      return;
    }
    worker.terminate();
    worker = null;
    if (message.kind === 'failed') {
      finish('failed', message.message === 'unsupported' ? Text.unsupported : Text.failed(message.message));
      return;
    }
    video.ms = performance.now() - started;
    video.name = fileName(message.greeting, message.extension);
    video.file = new File([message.bytes], video.name, { type: message.type });
    finish('done', Text.ready((video.file.size / 1e6).toFixed(1)));
    offerFile(video.file);
  }

  // WebKitGTK (and WPE, its sibling) end the page's process while a video
  // is made: in 2.50 its media framework starts wrongly when a video
  // encoder is the first thing of it used, and with that put right its
  // encoders still end the process within seconds of the first frames.
  // Apple's WebKit, whose encoders are the system's, is not these.
  function encodersEndThePage() {
    return navigator.vendor === 'Apple Computer, Inc.' && !/Macintosh|iPhone|iPad|iPod/.test(navigator.userAgent);
  }

  function start(greeting) {
    if (worker) return;
    video.state = 'making';
    video.file = null;
    panel.result.replaceChildren();
    panel.start.disabled = true;
    panel.progress.hidden = false;
    panel.progress.removeAttribute('value');
    panel.cancel.hidden = false;
    show(Text.making);
    var started = performance.now();
    Promise.all([bytesOf(PictureFile), bytesOf(TuneFile), greeting]).then(function (files) {
      if (video.state !== 'making') return;
      if (!files[0]) {
        finish('failed', Text.noData);
        return;
      }
      worker = new Worker('video_worker.js', { type: 'module' });
      worker.onmessage = function (event) { received(event.data, started); };
      worker.onerror = function (event) {
        worker.terminate();
        worker = null;
        finish('failed', Text.failed(event.message || ''));
      };
      var job = { picture: files[0], tune: files[1] || new Uint8Array(0), greeting: files[2].text,
                  isLink: files[2].isLink, nsSinceMidnight: nsSinceMidnight() };
      worker.postMessage(job, [job.picture.buffer]);
    });
  }

  function cancel() {
    if (worker) {
      worker.terminate();
      worker = null;
    }
    finish('cancelled', Text.cancelled);
  }

  // The button and its panel, put in place by insert; greeting() gives a
  // promise of {text, isLink}.
  function offer(insert, greeting) {
    panel = element('div', 'video-panel');
    panel.start = element('button', 'make-video', Text.make);
    panel.start.type = 'button';
    panel.progress = element('progress', 'video-progress');
    panel.progress.hidden = true;
    panel.cancel = element('button', 'video-cancel', Text.cancel);
    panel.cancel.type = 'button';
    panel.cancel.hidden = true;
    panel.line = element('p', 'video-line');
    panel.line.setAttribute('role', 'status');
    panel.result = element('div', 'video-result');
    panel.append(panel.start, panel.progress, panel.cancel, panel.line, panel.result);
    insert(panel);
    var encoders = typeof VideoEncoder !== 'undefined' && typeof AudioEncoder !== 'undefined';
    if (!encoders || typeof Worker === 'undefined' || encodersEndThePage()) {
      panel.start.disabled = true;
      video.state = 'unsupported';
      show(Text.unsupported);
      return panel;
    }
    panel.start.addEventListener('click', function () { start(greeting()); });
    panel.cancel.addEventListener('click', cancel);
    return panel;
  }

  function greetingOfPage() {
    if (location.hash.indexOf('#g=') === 0) {
      return Promise.resolve({ text: location.hash.slice(1), isLink: true });
    }
    return fetch('greeting.txt').then(function (r) { return r.ok ? r.text() : ''; }, function () { return ''; })
      .then(function (text) { return { text: text, isLink: false }; });
  }

  var actions = document.getElementById('actions');
  if (actions && window.velokinMaker) {
    // The maker: the greeting as typed, once it checks.
    offer(function (panel) { actions.after(panel); }, function () { return Promise.resolve({ text: window.velokinMaker.text, isLink: false }); });
    return;
  }
  var again = document.getElementById('again');
  if (!again || window.self !== window.top) return;
  // A received greeting: offered once it has ended, in the top left corner,
  // which is a black bar on a phone held either way (the corner buttons
  // keep to the bottom).
  var stage = document.getElementById('stage');
  var shown = offer(function (panel) {
    panel.style.cssText = 'position: absolute; left: 8px; top: 8px; max-width: 150px; display: flex;' +
      ' flex-direction: column; gap: 6px; color: #ddd; font-size: 13px;';
    [panel.start, panel.cancel].forEach(function (button) {
      button.style.cssText = 'min-height: 32px; padding: 4px 10px; background: rgba(0, 0, 0, 0.4); color: #ccc;' +
        ' border: 1px solid #555; border-radius: 4px; font: inherit; cursor: pointer;';
    });
    stage.appendChild(panel);
  }, greetingOfPage);
  shown.hidden = true;
  new MutationObserver(function () { shown.hidden = again.hidden; })
    .observe(again, { attributes: true, attributeFilter: ['hidden'] });
})();
