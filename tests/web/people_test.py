#!/usr/bin/env python3
"""The page and the maker as their people use them, in Debian's Chromium,
headless (cdp.py):

- the words: every language's file has every English string; a German
  phone (Accept-Language and navigator.languages) gets both pages in German
  with lang="de", a language without a file gets English; no button's words
  overflow it at 360 px, in any language;
- a greeting that can be heard: its scroll line reaches the accessibility
  tree as it is drawn, the farewell as its name and lines with no block
  character, and axe-core finds nothing serious or critical, on the page
  running, at its end and on the maker;
- the layout: at every size of a table from 320x480 to 2560x1440, in both
  orientations, with a mouse and with touch, every control shown at once
  lies inside the window, off the picture's text rows and off the others;
  End waits on a touch screen until the sound plays;
- the card: og:url and og:image absolute (the build had PAGE_URL), the
  title names the sender; the loading line counts what has arrived, and
  the page asks for no greeting.txt it was not built with;
- the maker: empty farewell fields with the intro's words as examples, a
  greeting of scroll lines alone signed by no one, the typing kept across a
  reload until Clear, make.html#g= in the fields, a section typed into the
  scroll lines refused at its line with no link offered, and several
  refusals at once each at its own field.

    people_test.py PAGE_DIR AXE_JS
"""
import base64
import json
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from phone_test import SLOW_NETWORK  # noqa: E402
from web_test import check, ready  # noqa: E402

LANGUAGES = {"en", "de", "fr", "es", "it", "pt", "nl", "pl", "cs", "sv", "el", "ru", "uk"}
NARROW = (360, 800)
# Widths and heights from the smallest phone to a large monitor, each in both
# orientations: phones, tablets (4:3 to 3:2), windows, monitors.
SIZES = [(320, 480), (360, 640), (360, 800), (375, 667), (390, 844), (412, 915), (600, 960), (768, 1024),
         (820, 1180), (900, 1280), (800, 1280), (1024, 1366), (1080, 1920), (1440, 2560)]
TABLE = sorted(set(SIZES + [(h, w) for w, h in SIZES]))
# The rows the scroller draws in, of the picture's 200.
TEXT_ROW_TOP, TEXT_ROW_BOTTOM, PICTURE_ROWS = 189, 198, 200
GREETING = "[scroll]\nFrohe Weihnachten, liebe Oma!\n\n[farewell]\nname: ANNA\ngoodbye: Bis bald!\nsignature: - Anna\n"
SERIOUS = ("serious", "critical")


def link_of(text):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(text.encode()) + packer.flush()
    return "g=" + base64.urlsafe_b64encode(packed).decode().rstrip("=")


def open_at(browser, url, size, touch=False, languages=None):
    """A page of the size, with touch or a mouse, and the browser's
    preferred languages (both the header and navigator.languages)."""
    page = browser.attach()
    page.send("Emulation.setDeviceMetricsOverride", {"width": size[0], "height": size[1], "deviceScaleFactor": 1,
                                                     "mobile": touch})
    if touch:
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    if languages:
        agent = page.evaluate("navigator.userAgent")
        page.send("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": languages})
    page.send("Page.navigate", {"url": url})
    return page


def test_strings(browser, server):
    page = browser.open_page(server.url("index.html"))
    ready(page)
    files = page.evaluate("Object.fromEntries(Object.entries(velokinStrings).map(([k, v]) => [k, Object.keys(v)]))")
    check(LANGUAGES <= set(files), "the page has words in %s: %s" % (sorted(LANGUAGES), sorted(files)))
    english = set(files["en"])
    for code, keys in sorted(files.items()):
        check(set(keys) == english, "%s has every string and no other: %s" % (code, sorted(set(keys) ^ english)))
    holes = page.evaluate("""Object.entries(velokinStrings).flatMap(([code, words]) =>
        Object.entries(words).filter(([key, text]) => !text.trim() ||
          (velokinStrings.en[key].match(/\\{\\w+\\}/g) || []).sort().join() !==
          (text.match(/\\{\\w+\\}/g) || []).sort().join()).map(([key]) => code + '.' + key))""")
    check(holes == [], "every string has words and the English one's {places}: %s" % holes)


BUTTONS_FIT = """((code) => {
  const words = velokinStrings[code], say = (k) => words[k];
  const shown = {end: 'end', again: 'again', fullscreen: 'fullscreen', 'make-greeting': 'answer',
                 'edit-greeting': 'edit'};
  for (const [id, key] of Object.entries(shown)) {
    const e = document.getElementById(id);
    e.hidden = false;
    e.textContent = say(key);
  }
  document.getElementById('controls').hidden = false;
  document.getElementById('more').hidden = false;
  velokinPage.layout.update();
  return Object.keys(shown).filter((id) => {
    const e = document.getElementById(id), r = e.getBoundingClientRect();
    return e.scrollWidth > e.clientWidth + 1 || r.left < 0 || r.right > innerWidth || r.height > 60;
  });
})(%s)"""

MAKER_FITS = """((code) => {
  const words = velokinStrings[code];
  return ['copy', 'open', 'download', 'clear'].filter((id) => {
    const e = document.getElementById(id);
    e.textContent = words[id];
    const r = e.getBoundingClientRect();
    return e.scrollWidth > e.clientWidth + 1 || r.left < 0 || r.right > innerWidth;
  });
})(%s)"""


def test_words_fit(browser, server):
    page = open_at(browser, server.url("index.html"), NARROW, touch=True)
    ready(page)
    maker = open_at(browser, server.url("make.html"), NARROW, touch=True)
    maker.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker at 360 px")
    for code in sorted(LANGUAGES):
        over = page.evaluate(BUTTONS_FIT % json.dumps(code))
        check(over == [], "at 360 px the page's buttons hold their %s words: %s" % (code, over))
        over = maker.evaluate(MAKER_FITS % json.dumps(code))
        check(over == [], "and so do the maker's: %s" % over)


def test_german_phone(browser, server):
    page = open_at(browser, server.url("index.html"), (390, 844), touch=True, languages="de-DE,de;q=0.9")
    ready(page)
    page.wait_for("!document.getElementById('hint').hidden", "the sound hint")
    shown = page.evaluate("[document.documentElement.lang, navigator.languages[0], "
                          "document.getElementById('hint').textContent, "
                          "document.getElementById('make-greeting').textContent, "
                          "document.getElementById('fullscreen').textContent]")
    check(shown == ["de", "de-DE", "F\u00fcr Ton tippen", "Eigenen Gru\u00df machen", "Vollbild"],
          "a German phone shows the page in German: %s" % shown)
    maker = open_at(browser, server.url("make.html"), (390, 844), touch=True, languages="de-AT,de")
    maker.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker")
    shown = maker.evaluate("[document.documentElement.lang, document.querySelector('h1').textContent, "
                           "document.getElementById('copy').textContent, document.title]")
    check(shown == ["de", "Eigenen Gru\u00df machen", "Link kopieren", "velokin \u2014 eigenen Gru\u00df machen"],
          "and the maker too, found from de-AT: %s" % shown)
    named = open_at(browser, server.url("index.html#" + link_of(GREETING)), (390, 844), touch=True,
                    languages="de-DE,de")
    ready(named)
    check(named.evaluate("document.title") == "Ein Weihnachtsgru\u00df von ANNA", "the title names the sender in German")
    other = open_at(browser, server.url("index.html"), (390, 844), touch=True, languages="ja-JP,ja")
    ready(other)
    check(other.evaluate("[document.documentElement.lang, document.getElementById('fullscreen').textContent]")
          == ["en", "Fullscreen"], "a language without words of its own gets English")


def ax_names(page):
    nodes = page.send("Accessibility.getFullAXTree")["nodes"]
    return [n["name"]["value"] for n in nodes if not n.get("ignored") and n.get("name", {}).get("value")]


def run_axe(page, axe_source, what):
    page.evaluate(axe_source + ";0")
    found = page.evaluate("axe.run(document, {resultTypes: ['violations']}).then(r => r.violations.map("
                          "v => [v.id, v.impact, v.nodes.map(n => n.target.join(' ')).slice(0, 3)]))",
                          timeout=cdp.WAIT_S)
    serious = [v for v in found if v[1] in SERIOUS]
    check(serious == [], "axe-core finds nothing serious or critical %s: %s" % (what, serious))
    if found:
        print("   (minor: %s)" % [v[:2] for v in found])


def test_heard(browser, server, axe_source):
    page = browser.open_page(server.url("index.html#" + link_of(GREETING)))
    ready(page)
    page.send("Accessibility.enable")
    page.wait_for("document.getElementById('scroll-words').textContent.includes('Frohe Weihnachten')",
                  "the scroll line in the live region")
    check("Frohe Weihnachten, liebe Oma!" in ax_names(page),
          "the scroll line is in the accessibility tree as it is drawn")
    check(page.evaluate("document.getElementById('scroll-words').getAttribute('aria-live')") == "polite",
          "in a polite live region")
    check(page.evaluate("document.title") == "A Christmas greeting from ANNA", "the title names the sender")
    names = ax_names(page)
    check("End the greeting (Esc)" in names or "End" in names, "the controls have names")
    run_axe(page, axe_source, "while the greeting runs")

    page.press("Escape", "Escape", None, 27)
    page.wait_for("window.velokin.view === 'text' && window.velokin.ended", "the farewell")
    names = ax_names(page)
    check("ANNA" in names and "Bis bald!" in names and "- Anna" in names,
          "the farewell is read as its name and lines")
    blocks = [n for n in names if any(0x2580 <= ord(c) <= 0x259F for c in n)]
    check(blocks == [], "and no block character reaches the tree: %s" % blocks[:2])
    run_axe(page, axe_source, "at the end")

    maker = browser.open_page(server.url("make.html"))
    maker.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker")
    run_axe(maker, axe_source, "on the maker")


CONTROLS = """(() => {
  for (const id of ['end', 'again', 'fullscreen', 'edit-greeting']) document.getElementById(id).hidden = false;
  document.getElementById('controls').hidden = false;
  document.getElementById('more').hidden = false;
  velokinPage.layout.update();
  const r = (e) => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
  return {size: [innerWidth, innerHeight], picture: r(document.getElementById('picture')),
          controls: Array.from(document.querySelectorAll('#controls button, #more a'))
            .filter((e) => e.getClientRects().length).map((e) => [e.id, r(e)])};
})()"""


def overlap(a, b):
    return a[0] < b[2] - 0.5 and b[0] < a[2] - 0.5 and a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5


def layout_faults(shown):
    """What is wrong with the controls CONTROLS found: None when they all lie
    inside the window, off the picture's text rows and off each other."""
    width, height = shown["size"]
    left, top, right, bottom = shown["picture"]
    scale = (bottom - top) / PICTURE_ROWS
    row = [left, top + TEXT_ROW_TOP * scale, right, top + TEXT_ROW_BOTTOM * scale]
    controls = shown["controls"]
    outside = [i for i, r in controls if r[0] < -0.5 or r[1] < -0.5 or r[2] > width + 0.5 or r[3] > height + 0.5]
    on_row = [i for i, r in controls if overlap(r, row)]
    on_each = [(a[0], b[0]) for n, a in enumerate(controls) for b in controls[n + 1:] if overlap(a[1], b[1])]
    if outside or on_row or on_each or len(controls) != 5:
        return "the controls %s: outside %s, on the text row %s, on each other %s" % (
            [c[0] for c in controls], outside, on_row, on_each)
    return None


def test_layout(browser, server):
    for touch in (False, True):
        for size in TABLE:
            page = open_at(browser, server.url("index.html"), size, touch=touch)
            ready(page)
            fault = layout_faults(page.evaluate(CONTROLS))
            if fault:
                raise cdp.Failure("at %dx%d%s %s" % (size[0], size[1], " touch" if touch else "", fault))
            page.send("Page.close")
    check(True, "at %d sizes from 320x480 to 2560x1440, with a mouse and with touch, the five controls lie "
          "inside the window, off the text row and off each other" % len(TABLE))


def test_end_waits_for_sound(browser, server):
    page = open_at(browser, server.url("index.html"), (390, 844), touch=True)
    ready(page)
    check(page.evaluate("document.getElementById('end').hidden && window.velokin.audio !== 'running'"),
          "on a touch screen End is not there before the sound plays")
    turn = page.evaluate("(() => { const t = document.getElementById('turn'), r = t.getBoundingClientRect(), "
                         "p = document.getElementById('picture').getBoundingClientRect(), "
                         "c = document.getElementById('more').getBoundingClientRect(); "
                         "return [!t.hidden, r.top >= p.bottom, r.bottom <= c.top]; })()")
    check(turn == [True, True, True], "in portrait a line under the picture suggests turning the phone: %s" % turn)
    page.tap(*page.centre_of("picture"))
    page.wait_for("!document.getElementById('end').hidden", "End once the sound plays")
    check(True, "End comes once a tap has started the sound")
    sideways = open_at(browser, server.url("index.html"), (844, 390), touch=True)
    ready(sideways)
    check(sideways.evaluate("document.getElementById('turn').hidden"), "held sideways, no such line")


def test_card_and_loading(browser, server, page_dir):
    for name in ("index.html", "make.html"):
        with open(os.path.join(page_dir, name), encoding="utf-8") as f:
            html = f.read()
        for tag in ('property="og:url" content="https://', 'property="og:image" content="https://',
                    'property="og:title"', 'property="og:description"', 'name="description"', 'rel="icon"',
                    'rel="apple-touch-icon"'):
            check(tag in html, "%s has its %s" % (name, tag.split('"')[1]))
    page = browser.attach()
    page.send("Network.enable")
    page.send("Page.navigate", {"url": server.url("index.html")})
    ready(page)
    asked = [e["params"]["request"]["url"] for e in browser.events
             if e.get("method") == "Network.requestWillBeSent" and e.get("sessionId") == page.session]
    check(asked and not any(u.endswith("greeting.txt") for u in asked),
          "a page built without a greeting asks for no greeting.txt: %s" % [u.rsplit("/", 1)[1] for u in asked])
    check(page.evaluate("window.velokin.loadedPercent") == 100, "the loading line counted what arrived up to 100 %")
    slow = browser.attach()
    slow.send("Network.enable")
    slow.send("Network.setCacheDisabled", {"cacheDisabled": True})
    slow.send("Network.emulateNetworkConditions", SLOW_NETWORK)
    slow.send("Page.navigate", {"url": server.url("index.html")})
    line = slow.wait_for("(() => { const l = document.getElementById('loading'); "
                         "return l && !l.hidden && /[1-9]\\d* %$/.test(l.textContent) && l.textContent; })()",
                         "the loading line to count on a slow network")
    check(True, "on a slow network the loading line counts what has arrived: %r" % line)
    slow.send("Page.close")


def test_maker(browser, server):
    page = browser.open_page(server.url("make.html"))
    page.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker")
    fields = page.evaluate("['name', 'contact', 'goodbye', 'signature'].map(id => "
                           "[document.getElementById(id).value, document.getElementById(id).placeholder])")
    check(all(value == "" for value, _ in fields) and fields[0][1] == "VELOKIN" and "Kaarna" in fields[3][1],
          "the farewell fields start empty, the intro's words their examples: %s" % fields)
    text = page.evaluate("window.velokinMaker.text")
    check(text.startswith("[farewell]\nname: \ncontact: \ngoodbye: \nsignature: \n[scroll]\n"),
          "a greeting of scroll lines alone goes out with empty farewell values: %r" % text[:70])
    shown = browser.open_page(page.evaluate("window.velokinMaker.link"))
    ready(shown)
    shown.press("Escape", "Escape", None, 27)
    shown.wait_for("window.velokin.view === 'text'", "the farewell of the maker's link")
    farewell = shown.evaluate("document.getElementById('text').textContent")
    check("Kaarna" not in farewell and "kaarna" not in farewell and "\u2588" in farewell,
          "and its farewell is signed by no one, under the season's banner")

    page.evaluate("(() => { const s = document.getElementById('scroll'); s.value = 'Hallo Oma!'; "
                  "s.dispatchEvent(new Event('input')); const n = document.getElementById('name'); "
                  "n.value = 'ANNA'; n.dispatchEvent(new Event('input')); })()")
    page.send("Page.reload")
    page.wait_for("window.velokinMaker && window.velokinMaker.ready && "
                  "document.getElementById('scroll').value === 'Hallo Oma!'", "the typing after a reload")
    check(page.evaluate("document.getElementById('name').value") == "ANNA", "a reload keeps the typing")
    page.evaluate("document.getElementById('clear').click()")
    page.send("Page.reload")
    page.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker after Clear")
    check(page.evaluate("document.getElementById('name').value === '' && "
                        "document.getElementById('scroll').value.startsWith('\\n* * * ')"),
          "Clear forgets it: the intro's scroll lines and empty fields again")

    opened = browser.open_page(server.url("make.html#" + link_of(GREETING)))
    opened.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker with a link")
    shown = opened.evaluate("['scroll', 'name', 'contact', 'goodbye', 'signature'].map("
                            "id => document.getElementById(id).value)")
    check(shown == ["Frohe Weihnachten, liebe Oma!\n", "ANNA", "", "Bis bald!", "- Anna"],
          "make.html#g= opens the link's greeting in the fields: %s" % shown)

    before = opened.evaluate("window.velokinMaker.link")
    check(before, "it has a link")
    opened.evaluate("(() => { const s = document.getElementById('scroll'); "
                    "s.value = 'Hallo\\n[farewell]\\nfoo: bar'; s.dispatchEvent(new Event('input')); })()")
    shown = opened.evaluate("[window.velokinMaker.link, document.getElementById('scroll-error').textContent, "
                            "document.getElementById('copy').disabled, "
                            "document.getElementById('open').getAttribute('aria-disabled')]")
    check(shown == ["", "Line 2, column 1: [farewell] comes a second time", True, "true"],
          "a section typed into the scroll lines is refused at its line, and no link is offered: %s" % shown)


# Two refusals at once, as the greeting's check may give them: the name's
# (line 2 of the maker's file) and the second scroll line's (line 8).
TWO_REFUSALS = """(() => {
  let made;
  Object.defineProperty(window, 'VelokinGreetingTools', {configurable: true,
    set(f) { made = f; },
    get() { return () => made().then((m) => { const ccall = m.ccall.bind(m);
      m.ccall = (name, ...rest) => name === 'velokin_greeting_check' && document.getElementById('name').value
        ? 'greeting.txt:2:9: first wrong\\ngreeting.txt:8:3: second wrong' : ccall(name, ...rest);
      return m; }); }});
})()"""


def test_maker_refusals(browser, server):
    page = browser.attach()
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": TWO_REFUSALS})
    page.send("Page.navigate", {"url": server.url("make.html")})
    page.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker")
    page.evaluate("(() => { const n = document.getElementById('name'); n.value = 'AB'; "
                  "n.dispatchEvent(new Event('input')); })()")
    shown = page.evaluate("['name-error', 'scroll-error'].map(id => document.getElementById(id).textContent)"
                          ".concat([window.velokinMaker.link])")
    check(shown == ["Column 3: first wrong", "Line 2, column 3: second wrong", ""],
          "several refusals each show at their own field and line: %s" % shown)
    page.evaluate("document.getElementById('clear').click()")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir, axe_path = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])

    def checks(workdir):
        with open(axe_path, encoding="utf-8") as f:
            axe_source = f.read()
        with cdp.Browser() as browser:
            with cdp.StaticServer(page_dir) as server:
                test_strings(browser, server)
                test_words_fit(browser, server)
                test_german_phone(browser, server)
                test_heard(browser, server, axe_source)
                test_end_waits_for_sound(browser, server)
                test_card_and_loading(browser, server, page_dir)
                test_maker(browser, server)
                test_maker_refusals(browser, server)
                test_layout(browser, server)

    return cdp.run_checks("people's page", "velokin-people-web-", checks)


if __name__ == "__main__":
    sys.exit(main())
