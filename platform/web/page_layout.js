// Where the picture and the controls go (a pre-js of the module, before
// page_controls.js): the picture as large as it can be at 4:3; the two
// groups of controls (the buttons, bottom right; the ways on, bottom left)
// in the bars beside it where those are wide enough for them, else in a
// strip under it, in one row or two, which the picture then leaves free. So
// no control ever lies over the picture's text rows or over another
// control, at any size and in either orientation. In portrait on a touch
// screen a line under the picture says that turning the phone makes it
// larger.
//
// makeVelokinLayout(touch) gives update(), to call when a control comes or
// goes, and room(), the box the picture and the text screen fit into.
function makeVelokinLayout(touch) {
  'use strict';
  var Margin = 8;
  function byId(id) { return document.getElementById(id); }
  var stage = byId('stage'), picture = byId('picture'), turn = byId('turn');
  var box = { left: 0, top: 0, width: 0, height: 0 };

  function visibleChildren(element) {
    return element && !element.hidden && Array.prototype.some.call(element.children, function (c) { return !c.hidden; });
  }
  function place(element, left, top, maxWidth) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.right = 'auto';
    element.style.bottom = 'auto';
    element.style.maxWidth = maxWidth + 'px';
  }
  // Its size with a given room for its width (it wraps within it).
  function measure(element, maxWidth) {
    if (!visibleChildren(element)) return { width: 0, height: 0 };
    element.style.maxWidth = maxWidth + 'px';
    element.style.width = 'max-content';
    var r = element.getBoundingClientRect();
    // A word longer than the room sticks out of its control: no fit.
    var over = Array.prototype.some.call(element.children, function (c) {
      return c.scrollWidth > c.clientWidth + 1 || c.getBoundingClientRect().width > maxWidth + 1;
    });
    element.style.width = '';
    return { width: over ? Infinity : Math.ceil(r.width), height: Math.ceil(r.height) };
  }

  function update() {
    var width = stage.clientWidth, height = stage.clientHeight;
    var buttons = byId('controls'), more = byId('more');
    var full = width - 2 * Margin;
    var bar = (width - Math.min(width, height * 4 / 3)) / 2;
    // In the bars each group may wrap (a long link over two lines).
    var inBar = Math.floor(bar - 2 * Margin), b, m;
    var sides = inBar > 0;
    if (sides) {
      b = measure(buttons, inBar);
      m = measure(more, inBar);
      sides = b.width <= inBar && m.width <= inBar && Math.max(b.height, m.height) + 2 * Margin <= height;
    }
    var strip = 0, oneRow = false;
    if (!sides) {
      b = measure(buttons, full);
      m = measure(more, full);
      b.width = Math.min(b.width, full);
      m.width = Math.min(m.width, full);
      oneRow = b.width + m.width + 3 * Margin <= width;
      if (b.height || m.height) {
        strip = oneRow ? Math.max(b.height, m.height) + 2 * Margin
                       : b.height + m.height + (b.height && m.height ? 3 : 2) * Margin;
      }
    }
    // The picture in what is left above the strip, centred there.
    var roomHeight = Math.max(0, height - strip);
    var w = Math.min(width, roomHeight * 4 / 3), h = w * 3 / 4;
    var shown = { left: (width - w) / 2, top: (roomHeight - h) / 2, width: w, height: h };
    picture.style.inset = 'auto';
    picture.style.margin = '0';
    picture.style.left = shown.left + 'px';
    picture.style.top = shown.top + 'px';
    picture.style.width = w + 'px';
    picture.style.height = h + 'px';
    box = { left: 0, top: 0, width: width, height: roomHeight, picture: shown };

    var room = sides ? inBar : full;
    place(buttons, width - Margin - b.width, height - Margin - b.height, room);
    if (sides || oneRow) {
      place(more, Margin, height - Margin - m.height, room);
    } else {
      place(more, Margin, height - Margin - b.height - (b.height ? Margin : 0) - m.height, room);
    }
    var portrait = touch && height > width;
    turn.hidden = !portrait || !turnWanted;
    if (!turn.hidden) {
      turn.style.top = (shown.top + shown.height + Margin) + 'px';
      turn.hidden = turn.offsetTop + turn.offsetHeight + Margin > height - strip;
    }
  }

  var turnWanted = true;
  addEventListener('resize', update);
  if (window.visualViewport) visualViewport.addEventListener('resize', update);

  return {
    update: update,
    room: function () { return box; },
    // The line on turning the phone is for the intro, not for its end.
    wantTurnLine: function (wanted) { turnWanted = wanted; update(); },
  };
}
