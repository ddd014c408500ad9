// The page's greeting, put before the compiled module after page.js: the
// link's fragment (#g2...), else the greeting.txt the page was built with
// (its head names it), else the intro's own words. What it finds goes into
// the module's files, where page_greeting.cpp reads and checks it; a
// refused greeting comes back as one line, which is shown as text and only
// ever as text (the page's say). The ways on from the greeting: to the
// maker, and at the end of a greeting from a link, to the maker with it.
var velokinGreeting = (function () {
  'use strict';
  // A link's fragment begins with g (or G, or either percent-encoded, or
  // after blanks); greeting_link.cpp decides what it holds.
  var fromLink = /^#(\s|%20|%09|%0a|%0d)*(g|%67|%47|%2567|%2547)/i.test(location.hash);
  var builtWith = document.querySelector('meta[name="velokin-greeting"]');

  // A greeting.txt that is not there (or a page opened from disk that may
  // not read beside it) is no greeting.
  var beside = fromLink || !builtWith ? Promise.resolve(null) : velokinPage.loadBytes(builtWith.content);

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

  // The farewell's name: the page's title names the sender, and the banner
  // is read as the name (an empty one as the season's words it shows).
  function named(name) {
    var say = velokinLanguage.say;
    velokinPage.nameFarewell(name || say('neutralName'));
    if (name) document.title = say('titleFrom', { name: name });
  }

  // Another greeting's link in the same tab starts the page afresh with it.
  addEventListener('hashchange', function () { location.reload(); });

  // The maker's page, unless this page is the maker's own preview. The
  // group leaves room for more ways on beside these.
  var more = document.getElementById('more');
  var make = document.getElementById('make-greeting'), edit = document.getElementById('edit-greeting');
  more.hidden = velokinPage.embedded;
  if (fromLink) edit.href = 'make.html' + location.hash;

  // After a greeting from a link: change it, or answer it with one's own.
  function ended(done) {
    if (!fromLink) return;
    edit.hidden = !done;
    make.textContent = velokinLanguage.say(done ? 'answer' : 'make');
    velokinPage.layout.update();
  }

  return { refuse: refuse, named: named, ended: ended };
})();
