#!/usr/bin/env python3
"""The page on a phone, in Debian's Chromium, headless, with a phone's screen
emulated (390x844 CSS pixels at 3x, touch, no mouse) in portrait and in
landscape, driven by real touch events over the DevTools protocol:

- one tap starts the tune: the output is not silent after exactly one tap,
  and the hint before it is one line that says to tap;
- after it a tap skips ahead as S does (the emblem comes into the corner),
  the End button ends with the farewell as Esc does, and Start again runs
  the intro anew with its tune;
- the picture is the largest 4:3 rectangle of the visible viewport less
  the safe-area insets; the farewell's 80x25 text screen lies inside it,
  with its margin on every side;
- the link preview: title, description, og: tags, the icons and the preview
  picture, each of the size it claims;
- two tabs: the newer one takes the sound, the older is silent until it is
  in front again, and then the newer is silent;
- on a slow network the loading line shows before the picture, and the
  three files are asked for before the script has arrived;
- a picture cut to 20,000 bytes gives a word; without JavaScript no button
  shows.

    phone_test.py PAGE_DIR
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import cdp  # noqa: E402
import png_file  # noqa: E402
import web_test  # noqa: E402
from web_test import AUDIBLE, check  # noqa: E402

PORTRAIT, LANDSCAPE = (390, 844), (844, 390)
# A notch and a home bar, as an iPhone of this size has them, in each
# orientation.
INSETS = {PORTRAIT: {"top": 47, "bottom": 34, "left": 0, "right": 0},
          LANDSCAPE: {"top": 0, "bottom": 21, "left": 47, "right": 47}}
TEXT_MARGIN = 8             # the least margin the page keeps around the farewell
CUT_PICTURE_BYTES = 20000
# 400 kbit/s with 400 ms of latency: a poor mobile connection.
SLOW_NETWORK = {"offline": False, "latency": 400, "downloadThroughput": 400 * 1000 / 8,
                "uploadThroughput": 400 * 1000 / 8}

RECT = "(() => { const r = document.getElementById('%s').getBoundingClientRect();" \
       " return [r.left, r.top, r.right, r.bottom]; })()"
ROOM = """(() => {
  const probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;left:env(safe-area-inset-left);top:env(safe-area-inset-top);' +
    'right:env(safe-area-inset-right);bottom:env(safe-area-inset-bottom)';
  document.body.appendChild(probe);
  const r = probe.getBoundingClientRect();
  probe.remove();
  const v = window.visualViewport;
  return [Math.max(r.left, v.offsetLeft), Math.max(r.top, v.offsetTop),
          Math.min(r.right, v.offsetLeft + v.width), Math.min(r.bottom, v.offsetTop + v.height)];
})()"""


def open_phone(browser, url, size, insets=None):
    page = browser.attach()
    page.emulate_phone(*size)
    if insets:
        page.send("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
    page.send("Page.navigate", {"url": url})
    web_test.ready(page)
    return page


def wait_audible(page, what):
    page.wait_for("window.velokin.audioLevel() > %g" % AUDIBLE, what)


def inside(rect, room, margin=0):
    return (rect[0] >= room[0] + margin - 0.5 and rect[1] >= room[1] + margin - 0.5 and
            rect[2] <= room[2] - margin + 0.5 and rect[3] <= room[3] - margin + 0.5)


def test_tap_skip_end_again(browser, server, page_dir, size):
    name = "in portrait" if size == PORTRAIT else "in landscape"
    picture = web_test.imagemagick_picture(os.path.join(page_dir, "velokin.002"))
    page = open_phone(browser, server.url("index.html"), size, INSETS[size])
    page.wait_for("!document.getElementById('hint').hidden", "the sound hint")
    hint, one_line = page.evaluate("(() => { const h = document.getElementById('hint'), r = document.createRange();"
                                   " r.selectNodeContents(h); return [h.textContent,"
                                   " h.scrollWidth <= h.clientWidth && r.getClientRects().length === 1];"
                                   " })()")
    check("Tap" in hint and one_line, "%s, the hint names the tap and fits one line: %r" % (name, hint))

    room = page.evaluate(ROOM)
    left, top, right, bottom = page.evaluate(RECT % "picture")
    width, height = right - left, bottom - top
    fills = abs(width - (room[2] - room[0])) <= 1 or abs(height - (room[3] - room[1])) <= 1
    check(inside((left, top, right, bottom), room) and abs(width * 3 - height * 4) <= 4 and fills,
          "%s, the picture is %.0fx%.0f at (%.0f, %.0f), the largest 4:3 in the room %s"
          % (name, width, height, left, top, [round(v) for v in room]))

    page.tap(*page.centre_of("picture"))
    wait_audible(page, "the tune after one tap")
    check(page.evaluate("document.getElementById('hint').hidden"), "%s, one tap starts the tune" % name)
    page.wait_for("!document.getElementById('help').hidden", "the line on the gestures")
    check("skip" in page.evaluate("document.getElementById('help').textContent"),
          "%s, then a line says what a tap does" % name)

    page.tap(*page.centre_of("picture"))
    web_test.wait_canvas(page, lambda shown: web_test.emblem_shows(shown, picture),
                         "the tap brought no emblem into the corner")
    print("ok: %s: a tap skips ahead" % name)

    page.tap(*page.centre_of("end"))
    page.wait_for("window.velokin.view === 'text' && window.velokin.ended", "the farewell")
    text = page.evaluate("document.getElementById('text').textContent")
    check("Thats all folks" in text and page.evaluate("window.velokin.audio") == "closed",
          "%s, End gives the farewell and stops the tune" % name)
    page.wait_for("!document.getElementById('again').hidden", "Start again")
    rect = page.evaluate(RECT % "text")
    check(inside(rect, room, TEXT_MARGIN), "%s, the whole farewell lies inside the room with its margin: %s in %s"
          % (name, [round(v) for v in rect], [round(v) for v in room]))

    page.tap(*page.centre_of("again"))
    page.wait_for("window.velokin.view === 'picture' && window.velokin.ready", "the intro again")
    wait_audible(page, "the tune again")
    check(page.evaluate("document.getElementById('again').hidden && !document.getElementById('end').hidden"),
          "%s, Start again runs the intro again, with its tune" % name)


def png_size(path):
    try:
        return png_file.png_size(path)
    except png_file.NotPng as e:
        raise cdp.Failure(str(e))


HEAD = """(() => {
  const meta = n => { const m = document.querySelector('meta[name="' + n + '"], meta[property="' + n + '"]');
                      return m ? m.content : ''; };
  const link = r => { const l = document.querySelector('link[rel="' + r + '"]');
                      return l ? [l.getAttribute('href'), l.getAttribute('sizes')] : null; };
  return { title: document.title, description: meta('description'), ogTitle: meta('og:title'),
           ogDescription: meta('og:description'), ogImage: meta('og:image'),
           ogWidth: meta('og:image:width'), ogHeight: meta('og:image:height'), theme: meta('theme-color'),
           icon: link('icon'), touchIcon: link('apple-touch-icon') };
})()"""


def test_preview(browser, server, page_dir):
    page = browser.open_page(server.url("index.html"))
    web_test.ready(page)
    head = page.evaluate(HEAD)
    check(all(head[k] for k in ("title", "description", "ogTitle", "ogDescription", "theme")),
          "the title, description, og: texts and theme colour are there: %r" % head["ogTitle"])
    preview = os.path.join(page_dir, os.path.basename(head["ogImage"]))
    check(os.path.isfile(preview) and png_size(preview) == (int(head["ogWidth"]), int(head["ogHeight"])) and
          1000 <= int(head["ogWidth"]) <= 1400 and 500 <= int(head["ogHeight"]) <= 760,
          "the preview picture is there at the size it claims, %sx%s" % (head["ogWidth"], head["ogHeight"]))
    for what in ("icon", "touchIcon"):
        href, sizes = head[what]
        width, height = png_size(os.path.join(page_dir, href))
        check(sizes == "%dx%d" % (width, height), "the %s %s is %dx%d as it says" % (what, href, width, height))


def test_two_tabs(browser, server):
    older = browser.open_page(server.url("index.html?older"))
    web_test.ready(older)
    older.click(200, 200)
    wait_audible(older, "the older tab's tune")
    newer = browser.open_page(server.url("index.html?newer"))
    web_test.ready(newer)
    newer.click(200, 200)
    wait_audible(newer, "the newer tab's tune")
    older.wait_for("window.velokin.audioLevel() === 0", "the older tab to fall silent")
    print("ok: a newer tab takes the sound, the older pauses")
    targets = browser.send("Target.getTargets")["targetInfos"]
    older_id = [t["targetId"] for t in targets if t["url"].endswith("?older")][0]
    browser.send("Target.activateTarget", {"targetId": older_id})
    older.wait_for("document.visibilityState === 'visible'", "the older tab in front")
    wait_audible(older, "the older tab's tune back in front")
    newer.wait_for("window.velokin.audioLevel() === 0", "the newer tab to fall silent")
    print("ok: back in front the older tab takes the sound again")
    for target in browser.send("Target.getTargets")["targetInfos"]:
        if target["url"].endswith(("?older", "?newer")):
            browser.send("Target.closeTarget", {"targetId": target["targetId"]})


# Polled from the first moment of the page: whether the loading line has
# shown while the canvas was still black.
LOADING_SEEN = """(() => {
  const l = document.getElementById('loading');
  return l && !l.hidden && !(window.velokin && window.velokin.firstPictureMs > 0);
})()"""

REQUESTS = """(() => {
  const e = performance.getEntriesByType('resource'), at = n => e.find(x => x.name.endsWith(n));
  return [at('velokin.js').responseEnd].concat(['velokin.wasm', 'velokin.002', 'velokin.001'].map(
    n => at(n) ? at(n).startTime : 1e9));
})()"""


def test_slow_network(browser, server):
    page = browser.attach()
    page.send("Network.enable")
    page.send("Network.setCacheDisabled", {"cacheDisabled": True})
    page.send("Network.emulateNetworkConditions", SLOW_NETWORK)
    page.send("Page.navigate", {"url": server.url("index.html?slow")})
    page.wait_for(LOADING_SEEN, "the loading line")
    print("ok: on a slow network the loading line shows before the picture")
    page.wait_for("window.velokin && window.velokin.firstPictureMs > 0", "the picture")
    check(page.evaluate("document.getElementById('loading').hidden"), "the picture replaces the loading line")
    script_done, *starts = page.evaluate(REQUESTS)
    check(all(start < script_done for start in starts),
          "the module and both data files are asked for before the script has arrived: %s before %.0f ms"
          % ([round(s) for s in starts], script_done))
    page.send("Network.disable")


def test_cut_picture(browser, page_dir, workdir):
    folder = os.path.join(workdir, "cut-picture")
    shutil.copytree(page_dir, folder)
    path = os.path.join(folder, "velokin.002")
    with open(path, "rb") as f:
        data = f.read(CUT_PICTURE_BYTES)
    with open(path, "wb") as f:
        f.write(data)
    with cdp.StaticServer(folder) as server:
        page = browser.open_page(server.url("index.html"))
        web_test.ready(page)
        said = page.wait_for("!document.getElementById('message').hidden &&"
                             " document.getElementById('message').textContent", "a word on the picture")
        check("velokin.002" in said and "cut short" in said, "a picture cut to %d bytes gives a word: %r"
              % (CUT_PICTURE_BYTES, said))


def test_without_script(browser, server):
    page = browser.attach()
    page.send("Emulation.setScriptExecutionDisabled", {"value": True})
    page.send("Page.navigate", {"url": server.url("index.html")})
    page.wait_for("document.readyState === 'complete'", "the page")
    shown = page.evaluate("Array.from(document.querySelectorAll('button, #loading'))"
                          ".filter(b => b.getClientRects().length > 0).length")
    said = page.evaluate("document.body.innerText")
    check(shown == 0 and "needs JavaScript" in said, "without JavaScript no button or loading line, and a word")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir = os.path.abspath(sys.argv[1])

    def checks(workdir):
        with cdp.Browser() as browser:
            with cdp.StaticServer(page_dir) as server:
                for size in (PORTRAIT, LANDSCAPE):
                    test_tap_skip_end_again(browser, server, page_dir, size)
                test_preview(browser, server, page_dir)
                test_two_tabs(browser, server)
                test_slow_network(browser, server)
                test_without_script(browser, server)
            test_cut_picture(browser, page_dir, workdir)

    return cdp.run_checks("phone", "velokin-phone-test-", checks)


if __name__ == "__main__":
    sys.exit(main())
