// The maker's notes beside the link, loaded before make.js: how long the
// link is where that matters (past what a QR code or a messenger's message
// holds, with what to send instead), and the link's QR code for a paper
// card, to download as PNG or SVG. The code comes from the greeting's own
// module (the same library and the same rule as velokin --qr), so the page
// and the program draw the same code. window.velokinMakerQr.state shows it
// to the tests.
var velokinMakerQr = (function () {
  'use strict';
  var MessageMost = 4096;  // characters in a Telegram message, the shortest of the common messengers
  // Every line the notes may show, in one place.
  var Lines = {
    tooLongForQr: 'This link is {length} characters: too long for a QR code, which holds at most {most}. ' +
                  'Shorten the greeting, or send the greeting file or a video for a card.',
    tooLongForMessage: 'This link is {length} characters: too long for a message in some messengers ' +
                       '(at most {message}). Send the greeting file (Download greeting.txt) or a video instead.',
    qrTitle: "Your link's QR code, for a paper card",
    downloadPng: 'Download QR code (PNG)',
    downloadSvg: 'Download QR code (SVG)',
  };
  var state = { link: '', svg: '', png: null, notes: [] };

  function fill(line, values) {
    return line.replace(/\{(\w+)\}/g, function (_, key) { return String(values[key]); });
  }

  function byId(id) { return document.getElementById(id); }

  // The notes and the code's place, once, after the link's field.
  function build() {
    if (byId('qr-card')) return;
    var card = document.createElement('div');
    card.id = 'qr-card';
    card.innerHTML = '<p class="hint" id="link-notes" role="status"></p>' +
                     '<div id="qr-code" hidden><figure style="margin: 8px 0">' +
                     '<img id="qr-image" alt="" style="width: 180px; height: 180px; background: #fff; display: block">' +
                     '<figcaption class="hint" id="qr-caption"></figcaption></figure>' +
                     '<div style="display: flex; flex-wrap: wrap; gap: 8px">' +
                     '<button type="button" id="qr-png"></button><button type="button" id="qr-svg"></button></div></div>';
    byId('status').insertAdjacentElement('afterend', card);
    byId('qr-caption').textContent = Lines.qrTitle;
    byId('qr-image').alt = Lines.qrTitle;
    byId('qr-png').textContent = Lines.downloadPng;
    byId('qr-svg').textContent = Lines.downloadSvg;
    byId('qr-png').addEventListener('click', function () { save(new Blob([state.png], { type: 'image/png' }), 'png'); });
    byId('qr-svg').addEventListener('click', function () { save(new Blob([state.svg], { type: 'image/svg+xml' }), 'svg'); });
  }

  function save(file, ending) {
    var anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(file);
    anchor.download = 'greeting-qr.' + ending;
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(function () { URL.revokeObjectURL(anchor.href); }, 1000);
  }

  function show(tools, link) {
    build();
    state.link = link;
    state.svg = link ? tools.ccall('velokin_greeting_qr_svg', 'string', ['string'], [link]) : '';
    var most = tools.ccall('velokin_greeting_qr_most', 'number', [], []);
    var values = { length: link.length, most: most, message: MessageMost };
    state.notes = [];
    if (link && !state.svg) state.notes.push(fill(Lines.tooLongForQr, values));
    if (link.length > MessageMost) state.notes.push(fill(Lines.tooLongForMessage, values));
    byId('link-notes').textContent = state.notes.join(' ');
    if (state.svg) {
      var at = tools.ccall('velokin_greeting_qr_png_bytes', 'number', [], []);
      state.png = tools.HEAPU8.slice(at, at + tools.ccall('velokin_greeting_qr_png_size', 'number', [], []));
      byId('qr-image').src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(state.svg);
    }
    byId('qr-code').hidden = !state.svg;
  }

  return { Lines: Lines, show: show, state: state };
})();
