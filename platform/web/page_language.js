// The pages' words in the reader's language: the first of the browser's
// preferred languages that has a file of strings (strings/*.js, put before
// this file), by its full tag or by its language alone (de-AT finds de),
// English otherwise. Elements name their words with data-s (the text),
// data-s-title, data-s-label (aria-label), data-s-placeholder and
// data-s-content (a meta tag's content).
//
// velokinLanguage.say(key, values) gives a string with {name} filled in.
var velokinLanguage = (function () {
  'use strict';
  var strings = window.velokinStrings || {};
  var wanted = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en']);
  var code = 'en';
  for (var i = 0; i < wanted.length; ++i) {
    var tag = String(wanted[i]).toLowerCase();
    if (strings[tag]) { code = tag; break; }
    if (strings[tag.split('-')[0]]) { code = tag.split('-')[0]; break; }
  }
  var chosen = strings[code] || {};
  var english = strings.en || {};

  function say(key, values) {
    var text = chosen[key] !== undefined ? chosen[key] : english[key];
    if (text === undefined) return key;
    return text.replace(/\{(\w+)\}/g, function (whole, name) {
      return values && values[name] !== undefined ? String(values[name]) : whole;
    });
  }

  var Attributes = { 's-title': 'title', 's-label': 'aria-label', 's-placeholder': 'placeholder',
                     's-content': 'content' };
  function apply(root) {
    document.documentElement.lang = code;
    Array.prototype.forEach.call(root.querySelectorAll('[data-s]'), function (element) {
      element.textContent = say(element.getAttribute('data-s'));
    });
    Object.keys(Attributes).forEach(function (data) {
      Array.prototype.forEach.call(root.querySelectorAll('[data-' + data + ']'), function (element) {
        element.setAttribute(Attributes[data], say(element.getAttribute('data-' + data)));
      });
    });
  }

  return { code: code, say: say, apply: apply, languages: Object.keys(strings) };
})();
