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
    element.style.width = '';
    return { width: Math.ceil(r.width), height: Math.ceil(r.height) };
  }

  function update() {
    var width = stage.clientWidth, height = stage.clientHeight;
    var buttons = byId('controls'), more = byId('more');
    var full = width - 2 * Margin;
    var b = measure(buttons, full), m = measure(more, full);
    var pictureWidth = Math.min(width, height * 4 / 3);
    var bar = (width - pictureWidth) / 2;
    var strip = 0, oneRow = b.width + m.width + 3 * Margin <= width;
    var sides = b.width + 2 * Margin <= bar && m.width + 2 * Margin <= bar;
    if (!sides && (b.height || m.height)) {
      strip = oneRow ? Math.max(b.height, m.height) + 2 * Margin
                     : b.height + m.height + (b.height && m.height ? 3 : 2) * Margin;
    }
    // The picture in what is left above the strip, centred there.
    var roomHeight = Math.max(0, height - strip);
    var w = Math.min(width, roomHeight * 4 / 3), h = w * 3 / 4;
    box = { left: (width - w) / 2, top: (roomHeight - h) / 2, width: w, height: h };
    picture.style.inset = 'auto';
    picture.style.margin = '0';
    picture.style.left = box.left + 'px';
    picture.style.top = box.top + 'px';
    picture.style.width = w + 'px';
    picture.style.height = h + 'px';
    box = { left: 0, top: 0, width: width, height: roomHeight, picture: box };

    if (sides) {
      place(more, Margin, height - Margin - m.height, bar - 2 * Margin);
      place(buttons, width - Margin - b.width, height - Margin - b.height, bar - 2 * Margin);
    } else if (oneRow) {
      place(more, Margin, height - Margin - m.height, full);
      place(buttons, width - Margin - b.width, height - Margin - b.height, full);
    } else {
      place(buttons, width - Margin - b.width, height - Margin - b.height, full);
      place(more, Margin, height - Margin - b.height - (b.height ? Margin : 0) - m.height, full);
    }
    var portrait = touch && height > width;
    turn.hidden = !portrait || !turnWanted;
    if (!turn.hidden) {
      turn.style.top = (box.picture.top + box.picture.height + Margin) + 'px';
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
