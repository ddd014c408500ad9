// The maker page: fields for a greeting, checked and turned into its link by
// the greeting's own code (velokin_greeting_tools.wasm, the same as the
// program's), and the intro beside them started afresh on every change.
// window.velokinMaker shows its state to the tests.
(function () {
  'use strict';
  var Fields = ['name', 'contact', 'goodbye', 'signature'];
  var RestartMs = 400;  // after the last keystroke: the intro restarts well within a second
  var Capitals = /[\u00c4\u00d6\u00dc\u00c5\u00c9\u00d1]/;  // whose marks the scroller never shows

  var maker = { ready: false, text: '', link: '', error: '' };
  window.velokinMaker = maker;
  var tools = null;
  var builtIn = {};
  var restart = 0;
  var shownFragment = null;

  function byId(id) { return document.getElementById(id); }

  function scrollLines() { return byId('scroll').value.replace(/\r/g, '').split('\n'); }

  // The greeting file as typed: every scroll line, and only the farewell
  // lines that differ from the intro's own, so the rest stay as it has them
  // (its banner is artwork of its own, not block letters of a name).
  function compose() {
    var lines = scrollLines();
    var text = '[scroll]\n' + lines.join('\n') + '\n';
    var changed = Fields.filter(function (field) { return byId(field).value !== builtIn[field]; });
    if (changed.length) {
      text += '[farewell]\n' + changed.map(function (field) { return field + ': ' + byId(field).value; }).join('\n') + '\n';
    }
    return { text: text, scrollCount: lines.length, changed: changed };
  }

  // "greeting.txt:LINE:COLUMN: what" back to the field and its own line.
  function place(error, greeting) {
    var match = /^greeting\.txt:(\d+):(\d+): (.*)$/.exec(error);
    if (!match) return { field: 'scroll', message: error.replace(/^greeting\.txt: /, '') };
    var line = +match[1], column = +match[2], what = match[3];
    var farewellAt = greeting.scrollCount + 2;
    if (line <= farewellAt - 1) {
      return { field: 'scroll', message: 'Line ' + (line - 1) + ', column ' + column + ': ' + what };
    }
    var field = greeting.changed[line - farewellAt - 1];
    return { field: field, message: 'Column ' + Math.max(1, column - field.length - 2) + ': ' + what };
  }

  function notes(lines) {
    for (var i = 0; i < lines.length; ++i) {
      if (lines[i].charAt(0) === '#') {
        return 'Line ' + (i + 1) + ': a line cannot begin with #; the greeting file takes it for a note';
      }
    }
    return '';
  }

  function showErrors(placed) {
    ['scroll'].concat(Fields).forEach(function (field) {
      var message = placed && placed.field === field ? placed.message : '';
      byId(field + '-error').textContent = message;
      byId(field).setAttribute('aria-invalid', message ? 'true' : 'false');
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

  function update() {
    if (!tools) return;
    var greeting = compose();
    byId('capitals').hidden = !Capitals.test(byId('scroll').value);
    var placed = null;
    var note = notes(scrollLines());
    var error = note ? '' : tools.ccall('velokin_greeting_check', 'string', ['string'], [greeting.text]);
    if (note) placed = { field: 'scroll', message: note };
    else if (error) placed = place(error, greeting);
    maker.error = placed ? placed.message : '';
    showErrors(placed);
    if (placed) {
      setLink('', '');
      byId('status').textContent = 'Mend the marked line to get a link.';
      return;
    }
    var fragment = tools.ccall('velokin_greeting_fragment', 'string', ['string'], [greeting.text]);
    setLink(new URL('index.html', location.href).href + '#' + fragment, greeting.text);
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
    var done = function () { byId('status').textContent = 'The link is copied.'; };
    var byHand = function () {
      byId('link').select();
      byId('status').textContent = document.execCommand('copy') ? 'The link is copied.' : 'Select the link and copy it.';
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

  // The intro's own words fill the fields to begin with.
  function fill(file) {
    var section = '';
    var scroll = [];
    file.replace(/\n$/, '').split('\n').forEach(function (line) {
      if (line === '[scroll]' || line === '[farewell]') {
        section = line;
      } else if (section === '[scroll]') {
        scroll.push(line);
      } else {
        var colon = line.indexOf(': ');
        builtIn[line.slice(0, colon)] = line.slice(colon + 2);
      }
    });
    byId('scroll').value = scroll.join('\n');
    Fields.forEach(function (field) { byId(field).value = builtIn[field]; });
  }

  VelokinGreetingTools().then(function (module) {
    tools = module;
    fill(tools.ccall('velokin_greeting_builtin', 'string', [], []));
    ['scroll'].concat(Fields).forEach(function (field) { byId(field).addEventListener('input', update); });
    byId('copy').addEventListener('click', copy);
    byId('download').addEventListener('click', download);
    update();
    maker.ready = true;
  }, function () {
    byId('status').textContent = 'The maker cannot start: velokin_greeting_tools.wasm cannot be read. ' +
                                 'Serve the folder, for example with python3 -m http.server.';
  });
})();
