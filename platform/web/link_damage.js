// The page's word when a greeting's link arrived damaged, put before the
// compiled module after greeting_page.js: the intro plays with its own words
// and one line near the top says what happened and what to do. The lines are
// the page's own, chosen by the damage's name (greeting_link.h); nothing of
// the link is ever in them. window.velokin.linkDamage shows the name to the
// tests.
var velokinLinkDamage = (function () {
  'use strict';
  // Every line the page may show for a damaged link, in one place.
  var Lines = {
    'cut-short': "This greeting's link arrived cut short. Ask the sender to send it again, or to send it as a video.",
    'altered': "This greeting's link was changed on its way. Ask the sender to send it again, or to send it as a video.",
    'capitals': "This greeting's link arrived in capital letters, which spoil it. " +
                'Ask the sender to send it again, or to send it as a video.',
    'too-long': "This greeting's link holds more than a greeting can. " +
                'Ask the sender to send the greeting file or a video instead.',
    'later': "This greeting's link was made by a newer version of this page. " +
             'Ask the sender to send it again, or to send it as a video.',
  };

  function show(name) {
    var line = document.createElement('p');
    line.id = 'link-damage';
    line.className = 'line';
    line.setAttribute('role', 'status');
    line.style.top = '40px';
    line.style.width = '32em';
    line.style.lineHeight = '1.4';
    line.textContent = Object.prototype.hasOwnProperty.call(Lines, name) ? Lines[name] : Lines.altered;
    document.getElementById('stage').appendChild(line);
    window.velokin.linkDamage = name;
  }

  return { Lines: Lines, show: show };
})();
