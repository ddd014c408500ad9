// The maker page: fields for a greeting, checked and turned into its link by
// the greeting's own code (velokin_greeting_tools.wasm, the same as the
// program's), and the intro beside them started afresh on every change.
// What is typed is kept in the browser's storage until Clear; a link's
// greeting (make.html#g=...) opens in the fields. window.velokinMaker shows
// its state to the tests.
(function () {
  'use strict';
  var Fields = ['name', 'contact', 'goodbye', 'signature'];
  var RestartMs = 400;  // after the last keystroke: the intro restarts well within a second
  var Capitals = /[\u00c4\u00d6\u00dc\u00c5\u00c9\u00d1]/;  // whose marks the scroller never shows
  var StorageKey = 'velokin-maker';
  var LinkMarker = '#g=';
  var say = velokinLanguage.say;
  velokinLanguage.apply(document);

  var maker = { ready: false, text: '', link: '', error: '', errors: [] };
  window.velokinMaker = maker;
  var tools = null;
  var builtInScroll = '';
  var restart = 0;
  var shownFragment = null;

  function byId(id) { return document.getElementById(id); }

  function scrollLines() { return byId('scroll').value.replace(/\r/g, '').split('\n'); }

  // The greeting file as typed, the farewell first: every farewell key, an
  // empty field as an empty value (so no line of the intro's own sender
  // goes out unless typed), then every scroll line, so that a scroll line
  // that reads as a section or a key is refused at its own line.
  var FarewellFirstLine = 2, ScrollFirstLine = FarewellFirstLine + Fields.length + 1;
  function compose() {
    var lines = scrollLines();
    return '[farewell]\n' + Fields.map(function (field) { return field + ': ' + byId(field).value; }).join('\n') +
           '\n[scroll]\n' + lines.join('\n') + '\n';
  }

  // "greeting.txt:LINE:COLUMN: what" back to the field and its own line.
  function place(error) {
    var match = /^greeting\.txt:(\d+):(\d+): (.*)$/.exec(error);
    if (!match) return { field: 'scroll', message: error.replace(/^greeting\.txt: /, '') };
    var line = +match[1], column = +match[2], what = match[3];
    if (line >= ScrollFirstLine) {
      return { field: 'scroll', message: say('lineColumn', { line: line - ScrollFirstLine + 1, column: column, what: what }) };
    }
    var field = Fields[line - FarewellFirstLine];
    if (!field) return { field: 'scroll', message: what };
    return { field: field, message: say('column', { column: Math.max(1, column - field.length - 2), what: what }) };
  }

  function notes(lines) {
    var found = [];
    lines.forEach(function (line, i) {
      if (line.charAt(0) === '#') found.push({ field: 'scroll', message: say('note', { line: i + 1 }) });
    });
    return found;
  }

  // Every refusal at its field, each on a line of its own.
  function showErrors(placed) {
    ['scroll'].concat(Fields).forEach(function (field) {
      var messages = placed.filter(function (p) { return p.field === field; }).map(function (p) { return p.message; });
      byId(field + '-error').textContent = messages.join('\n');
      byId(field).setAttribute('aria-invalid', messages.length ? 'true' : 'false');
    });
  }

  function setLink(link, text) {
    maker.link = link;
    byId('link').value = link;
    byId('open').href = link || 'index.html';
    byId('open').setAttribute('aria-disabled', link ? 'false' : 'true');
    byId('copy').disabled = !link;
    byId('download').disabled = !link;
    maker.text = text;
    velokinMakerQr.show(tools, link);
  }

  function numberLines() {
    var count = scrollLines().length, numbers = [];
    for (var i = 1; i <= count; ++i) numbers.push(i);
    byId('scroll-numbers').textContent = numbers.join('\n');
    byId('scroll-numbers').scrollTop = byId('scroll').scrollTop;
  }

  // Whatever goes wrong, the link never stays that of an earlier greeting.
  function update() {
    if (!tools) return;
    setLink('', '');
    numberLines();
    var text = compose();
    byId('capitals').hidden = !Capitals.test(byId('scroll').value);
    var placed = notes(scrollLines());
    if (!placed.length) {
      var answer = tools.ccall('velokin_greeting_check', 'string', ['string'], [text]);
      placed = answer ? answer.split('\n').filter(Boolean).map(place) : [];
    }
    maker.errors = placed.map(function (p) { return p.message; });
    maker.error = maker.errors.join('\n');
    showErrors(placed);
    if (placed.length) {
      byId('status').textContent = say('mend');
      return;
    }
    var fragment = tools.ccall('velokin_greeting_fragment', 'string', ['string'], [text]);
    setLink(new URL('index.html', location.href).href + '#' + fragment, text);
    byId('status').textContent = '';
    clearTimeout(restart);
    restart = setTimeout(function () { show(fragment); }, RestartMs);
  }

  // A new fragment in the intro's frame starts it afresh (greeting_page.js).
  function show(fragment) {
    if (fragment === shownFragment) return;
    shownFragment = fragment;
    byId('intro').contentWindow.location.replace('index.html#' + fragment);
  }

  function copy() {
    var done = function () { byId('status').textContent = say('copied'); };
    var byHand = function () {
      byId('link').select();
      byId('status').textContent = say(document.execCommand('copy') ? 'copied' : 'copyByHand');
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(maker.link).then(done, byHand);
    } else {
      byHand();
    }
  }

  function download() {
    var file = new Blob([maker.text], { type: 'text/plain;charset=utf-8' });
    var anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(file);
    anchor.download = 'greeting.txt';
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(function () { URL.revokeObjectURL(anchor.href); }, 1000);
  }

  // A greeting file's scroll lines and farewell values (the checked file
  // the tools give: sections and keys in any case, notes left out).
  function read(file) {
    var section = '', scroll = [], values = {}, sawScroll = false;
    file.replace(/\r/g, '').replace(/\n$/, '').split('\n').forEach(function (line) {
      var header = /^\s*\[(\w+)\]\s*$/.exec(line);
      if (line.charAt(0) === '#') return;
      if (header) {
        section = header[1].toLowerCase();
        sawScroll = sawScroll || section === 'scroll';
      } else if (section === 'scroll') {
        scroll.push(line);
      } else if (section === 'farewell' && line.indexOf(':') >= 0) {
        var colon = line.indexOf(':');
        values[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
      }
    });
    return { scroll: sawScroll ? scroll : null, values: values };
  }

  function fill(words) {
    byId('scroll').value = words.scroll !== undefined ? words.scroll : builtInScroll;
    Fields.forEach(function (field) { byId(field).value = words[field] || ''; });
  }

  function typed() {
    var words = { scroll: byId('scroll').value };
    Fields.forEach(function (field) { words[field] = byId(field).value; });
    return words;
  }

  function keep() {
    try {
      localStorage.setItem(StorageKey, JSON.stringify(typed()));
    } catch (e) {
      // A browser that keeps nothing (private windows of some) still makes links.
    }
  }

  function kept() {
    try {
      var words = JSON.parse(localStorage.getItem(StorageKey) || 'null');
      return words && typeof words.scroll === 'string' ? words : null;
    } catch (e) {
      return null;
    }
  }

  function clear() {
    try { localStorage.removeItem(StorageKey); } catch (e) { /* nothing was kept */ }
    fill({});
    update();
  }

  // A link's greeting, else what was typed here before, else the intro's
  // scroll lines and empty farewell fields with its words as examples.
  function start() {
    var builtIn = read(tools.ccall('velokin_greeting_builtin', 'string', [], []));
    builtInScroll = builtIn.scroll.join('\n');
    Fields.forEach(function (field) { byId(field).placeholder = builtIn.values[field]; });
    if (location.hash.indexOf(LinkMarker) === 0) {
      var file = tools.ccall('velokin_greeting_from_link', 'string', ['string'], [location.hash.slice(1)]);
      var why = tools.ccall('velokin_greeting_link_error', 'string', [], []);
      if (file) {
        var link = read(file), words = { scroll: link.scroll ? link.scroll.join('\n') : undefined };
        Fields.forEach(function (field) { words[field] = link.values[field]; });
        fill(words);
        return say('opened');
      }
      fill(kept() || {});
      return why ? say('cannotOpen', { why: why }) : '';
    }
    fill(kept() || {});
    return '';
  }

  VelokinGreetingTools().then(function (module) {
    tools = module;
    var said = start();
    ['scroll'].concat(Fields).forEach(function (field) {
      byId(field).addEventListener('input', function () { keep(); update(); });
    });
    byId('scroll').addEventListener('scroll', numberLines);
    byId('copy').addEventListener('click', copy);
    byId('download').addEventListener('click', download);
    byId('clear').addEventListener('click', clear);
    update();
    if (said) byId('status').textContent = said;
    maker.ready = true;
  }, function () {
    byId('status').textContent = say('makerCannotStart');
  });
})();
