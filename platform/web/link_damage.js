// The page's word when a greeting's link arrived damaged, put before the
// compiled module after greeting_page.js: the intro plays with its own words
// and one line near the top says what happened and what to do. The lines are
// the page's own, chosen by the damage's name (greeting_link.h) and said in
// the reader's language; nothing of the link is ever in them. window.velokin.linkDamage shows the name to the
// tests.
var velokinLinkDamage = (function () {
  'use strict';
  // The page's word for each damage, in the reader's language
  // (strings/*.js): a cut link and a changed one have lines of their own;
  // capitals, a link too long and one of a later format cannot be read.
  var Lines = {
    'cut-short': 'linkCut',
    'altered': 'linkChanged',
    'capitals': 'linkUnreadable',
    'too-long': 'linkUnreadable',
    'later': 'linkUnreadable',
  };
  function show(name) {
    var line = document.createElement('p');
    line.id = 'link-damage';
    line.className = 'line';
    line.setAttribute('role', 'status');
    line.style.top = '40px';
    line.style.width = '32em';
    line.style.lineHeight = '1.4';
    line.textContent = velokinLanguage.say(Object.prototype.hasOwnProperty.call(Lines, name) ? Lines[name] : Lines.altered);
    document.getElementById('stage').appendChild(line);
    window.velokin.linkDamage = name;
  }

  return { Lines: Lines, show: show };
})();
