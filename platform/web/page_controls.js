// The page's controls (a pre-js of the module, before page.js): the first
// gesture starts the sound; after it a tap or click on the picture skips
// ahead as S does, the End button ends as Esc does, and after the end Start
// again runs the intro anew; the fullscreen switch; and the one-line hints
// in the words of the device (tap, or click and keys).
//
// makeVelokinControls(page) takes
//   sound        the sound engine (page_sound.js);
//   embedded     true inside another page, which then shows no buttons and
//                no hints over the picture;
//   touch        true on a phone or tablet: no hovering, a finger for a pointer;
//   gesture(g)   passes a gesture to the intro: 0 skip, 1 end;
//   restart()    starts the intro again after its end;
//   layout       where the controls go (page_layout.js).
// and gives started(), when the intro runs; ended(canRestart), when it has
// ended; changed(), when the sound may have started or stopped waiting.

// How long the line saying what the gestures do stays, once the tune plays.
var VelokinHelpMs = 8000;

function makeVelokinControls(page) {
  'use strict';
  var GestureSkip = 0, GestureEnd = 1;
  function byId(id) { return document.getElementById(id); }
  var hint = byId('hint'), help = byId('help'), controls = byId('controls');
  var end = byId('end'), again = byId('again'), fullscreen = byId('fullscreen');
  // Shown by the script, so that a page without it has no dead buttons.
  controls.hidden = page.embedded;
  var touch = page.touch;
  var say = velokinLanguage.say;
  hint.textContent = say(touch ? 'tapForSound' : 'clickForSound');
  help.textContent = say(touch ? 'helpTouch' : 'helpKeys');

  var running = false, helpGiven = false, helpTimer = 0;
  function changed() {
    var waiting = page.sound.waiting();
    hint.hidden = page.embedded || !(running && waiting);
    // On a touch screen the first tap is for the sound: End comes only once
    // it plays, so that a first tap cannot end the greeting unheard.
    end.hidden = !running || (touch && waiting);
    page.layout.update();
    if (running && !waiting && !helpGiven && !page.embedded) {
      helpGiven = true;
      help.hidden = false;
      helpTimer = setTimeout(function () { help.hidden = true; }, VelokinHelpMs);
    }
  }

  function started() {
    running = true;
    helpGiven = false;
    again.hidden = true;
    changed();
  }

  function ended(canRestart) {
    running = false;
    clearTimeout(helpTimer);
    help.hidden = true;
    var endHadFocus = document.activeElement === end;
    end.hidden = true;
    again.hidden = !canRestart;
    if (canRestart && endHadFocus) again.focus();
    changed();
  }

  // Browsers let a page make sound only after a gesture: a key, a mouse
  // button going down, or a finger lifted (Chrome grants a touch at
  // pointerup, Safari at touchend). The pointer gesture that starts the
  // sound does only that; the click it ends in skips nothing. Each new
  // pointer gesture starts out as the one it is, whatever the last was.
  var gestureStartedSound = false;
  function wake(event) {
    if (event.type === 'pointerdown') {
      gestureStartedSound = page.sound.waiting();
    } else if (event.type !== 'keydown' && page.sound.waiting()) {
      gestureStartedSound = true;
    }
    page.sound.resume();
  }
  ['pointerdown', 'pointerup', 'touchend', 'keydown'].forEach(function (type) {
    addEventListener(type, wake, true);
  });
  // Enter or Space on a focused button or link is that control's (End,
  // Start again, the way to the maker), not a key for the intro, whose
  // handler comes after this one.
  addEventListener('keydown', function (event) {
    var control = document.activeElement && document.activeElement.closest('button, a');
    if (control && (event.code === 'Enter' || event.code === 'NumpadEnter' || event.code === 'Space')) {
      event.stopImmediatePropagation();
    }
  }, true);
  document.addEventListener('click', function (event) {
    var startedSound = gestureStartedSound;
    gestureStartedSound = false;
    if (startedSound || !running || event.target.closest('button, a')) return;
    page.gesture(GestureSkip);
  });
  end.addEventListener('click', function () { page.gesture(GestureEnd); });
  again.addEventListener('click', function () { page.restart(); });

  var root = document.documentElement;
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(function () {});
    }
  }
  // Phones without it (an iPhone's Safari) get no button that does nothing.
  fullscreen.hidden = !(root.requestFullscreen && document.fullscreenEnabled !== false);
  fullscreen.addEventListener('click', toggleFullscreen);
  addEventListener('keydown', function (event) {
    if (event.code === 'F11' || (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter'))) {
      event.preventDefault();
      toggleFullscreen();
    }
  });

  return { started: started, ended: ended, changed: changed, touch: touch };
}
