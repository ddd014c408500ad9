// The page's greeting, put before the compiled module after page.js: the
// link's fragment (#g2...), else a greeting.txt beside the page, else the
// intro's own words. What it finds goes into the module's files, where
// page_greeting.cpp reads and checks it; a refused greeting comes back as
// one line, which is shown as text and only ever as text (the page's say).
var velokinGreeting = (function () {
  'use strict';
  // A link's fragment begins with g (or G, or either percent-encoded, or
  // after blanks); greeting_link.cpp decides what it holds.
  var fromLink = /^#(\s|%20|%09|%0a|%0d)*(g|%67|%47|%2567|%2547)/i.test(location.hash);

  // A greeting.txt that is not there (or a page opened from disk that may
  // not read beside it) is no greeting.
  var beside = fromLink ? Promise.resolve(null) : velokinPage.loadBytes('greeting.txt');

  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency('velokin greeting');
    beside.then(function (bytes) {
      if (fromLink) {
        FS.writeFile('greeting.link', location.hash.slice(1));
      } else if (bytes) {
        FS.writeFile('greeting.txt', bytes);
      }
      removeRunDependency('velokin greeting');
    });
  });

  // In the page's line for its own words, which also ends the loading line.
  function refuse(line) {
    velokinPage.say(line);
    window.velokin.greetingRefused = line;
  }

  // Another greeting's link in the same tab starts the page afresh with it.
  addEventListener('hashchange', function () { location.reload(); });

  // The way to the maker page, in the bottom left corner (the page's buttons
  // keep to the right), unless this page is the maker's own preview.
  if (!velokinPage.embedded) {
    var maker = document.createElement('a');
    maker.id = 'make-greeting';
    maker.href = 'make.html';
    maker.textContent = 'Make your own greeting';
    document.getElementById('stage').appendChild(maker);
  }

  return { refuse: refuse };
})();
