#!/usr/bin/env python3
"""The page with a greeting, in Debian's Chromium, headless (cdp.py):

- with a link (as velokin --link prints it) the canvas after N iterations
  equals the native frame with the same greeting and seed, and so it does
  with a greeting.txt beside the page; the farewell shows the greeting's
  name banner and lines, and so it does after Start again;
- on a phone (emulated, touch), a greeting's link: one tap starts the
  tune and skips nothing, and the greeting's row builds up as natively;
  the maker link and the page's buttons lie apart inside the safe area;
- a greeting's markup is only ever text: on the canvas and in the farewell;
- a damaged or refused link (markup, script, 1 MB, broken compression,
  invalid UTF-8, a character not in the font) shows its one line on the
  page and runs nothing;
- the maker page: it starts from the intro's words; typing a line changes
  the link and restarts the intro beside the fields; the link opens the
  typed greeting; an error shows at its field; the intro beside the fields
  shows none of the page's buttons and hints over its picture; at 390 px
  the intro stands above the fields and a tap works.

    greeting_web_test.py PAGE_DIR SCREENSHOT_TOOL VELOKIN
"""
import base64
import os
import shutil
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from phone_test import INSETS, LANDSCAPE, PORTRAIT, RECT, ROOM, inside, open_phone, wait_audible  # noqa: E402
from web_test import FIXED_TIME, WIDTH, canvas_rgb, check, first_difference, native_frame, ready  # noqa: E402

ITERATIONS = 60
PHONE_ITERATIONS = 150      # by then the scroller's first row is building up
TEXT_ROWS = 10              # the bottom rows of the picture, where it builds up
GREETING = ("# made for the test\n[scroll]\nGr\u00fc\u00dfe aus K\u00f6ln \u2013 \u00a1hola!\n\n<b>bold?</b>\n"
            "[farewell]\nname: Ann & Tom\ncontact: Mail: ann@example.org\ngoodbye: That\u2019s all!\n"
            "signature: - Tom\n")
MARKUP = "[scroll]\n<script>alert(1)</script>\n[farewell]\ngoodbye: <b>Bye</b> <img src x>\n"


def raw_link(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(data) + packer.flush()
    return "g=" + base64.urlsafe_b64encode(packed).decode().rstrip("=")


def link_of(velokin, path):
    out = subprocess.run([velokin, "-g", path, "--link", "index.html"], capture_output=True, text=True,
                         check=True, timeout=cdp.WAIT_S).stdout.strip()
    return out.split("#", 1)[1]


def farewell_text(page):
    page.press("Escape", "Escape", None, 27)
    page.wait_for("window.velokin.view === 'text'", "the farewell")
    return page.evaluate("document.getElementById('text').textContent")


def test_link_and_beside(browser, server, page_dir, tool, velokin, workdir):
    greeting = os.path.join(workdir, "greeting.txt")
    with open(greeting, "w", encoding="utf-8") as f:
        f.write(GREETING)
    native = native_frame_with(tool, os.path.join(page_dir, "velokin.002"), greeting, workdir)
    fragment = link_of(velokin, greeting)
    page = browser.open_page(server.url("index.html?hold=%d&time=%s#%s" % (ITERATIONS, FIXED_TIME, fragment)))
    page.wait_for("window.velokin && window.velokin.iterations === %d" % ITERATIONS, "%d iterations" % ITERATIONS)
    shown = canvas_rgb(page)
    check(shown == native, "with a link, the page equals the native frame with that greeting: "
          + first_difference(shown, native))
    page = browser.open_page(server.url("index.html#" + fragment))
    ready(page)
    text = farewell_text(page)
    check("Mail: ann@example.org" in text and "That's all!" in text and "- Tom" in text,
          "the farewell shows the greeting's lines")
    check("Thats all folks" not in text, "and not the intro's own goodbye")
    page.wait_for("!document.getElementById('again').hidden", "Start again")
    page.evaluate("document.getElementById('again').click()")
    page.wait_for("window.velokin.view === 'picture' && window.velokin.ready", "the intro again")
    text = farewell_text(page)
    check("That's all!" in text and "Thats all folks" not in text, "Start again runs the same greeting")

    beside = os.path.join(workdir, "beside")
    shutil.copytree(page_dir, beside)
    shutil.copy(greeting, os.path.join(beside, "greeting.txt"))
    with cdp.StaticServer(beside) as other:
        page = browser.open_page(other.url("index.html?hold=%d&time=%s" % (ITERATIONS, FIXED_TIME)))
        page.wait_for("window.velokin && window.velokin.iterations === %d" % ITERATIONS, "%d iterations" % ITERATIONS)
        shown = canvas_rgb(page)
        check(shown == native, "with a greeting.txt beside it, the page equals the same frame: "
              + first_difference(shown, native))
        with open(os.path.join(beside, "greeting.txt"), "w", encoding="utf-8") as f:
            f.write("[scroll]\nfine\nnot = fine\n")
        page = browser.open_page(other.url("index.html"))
        page.wait_for("window.velokin && window.velokin.greetingRefused", "the refusal of greeting.txt")
        check(page.evaluate("window.velokin.greetingRefused") == "greeting.txt:3:5: '=' is not in the font",
              "a refused greeting.txt shows its line on the page")


def native_frame_with(tool, picture, greeting, workdir, iterations=ITERATIONS):
    """The native frame with the greeting, through the screenshot tool's
    greeting argument, read as web_test.native_frame reads its own."""
    wrapper = os.path.join(workdir, "screenshot-with-greeting")
    with open(wrapper, "w") as f:
        f.write('#!/bin/sh\nexec "%s" "$@" "%s"\n' % (tool, greeting))
    os.chmod(wrapper, 0o755)
    return native_frame(wrapper, picture, iterations, workdir)


def test_link_on_a_phone(browser, server, page_dir, tool, velokin, workdir):
    """A greeting's link opened on a phone: one tap starts the tune and skips
    nothing, the greeting's row builds up as natively, and the way to the
    maker keeps clear of the buttons."""
    greeting = os.path.join(workdir, "phone-greeting.txt")
    with open(greeting, "w", encoding="utf-8") as f:
        f.write(GREETING)
    picture = os.path.join(page_dir, "velokin.002")
    native = native_frame_with(tool, picture, greeting, workdir, PHONE_ITERATIONS)
    own = native_frame(tool, picture, PHONE_ITERATIONS, workdir)
    text_rows = slice(len(native) - TEXT_ROWS * WIDTH * 3, len(native))
    check(native[text_rows] != own[text_rows], "after %d iterations the greeting's row differs from the intro's own"
          % PHONE_ITERATIONS)
    url = server.url("index.html?hold=%d&time=%s#%s" % (PHONE_ITERATIONS, FIXED_TIME, link_of(velokin, greeting)))
    page = open_phone(browser, url, PORTRAIT, INSETS[PORTRAIT])
    page.tap(*page.centre_of("picture"))
    wait_audible(page, "the tune after one tap on a phone")
    page.wait_for("window.velokin.iterations === %d" % PHONE_ITERATIONS, "%d iterations" % PHONE_ITERATIONS)
    shown = canvas_rgb(page)
    check(shown == native, "on a phone, after one tap that starts the tune, the greeting's row builds up as natively: "
          + first_difference(shown, native))
    room, maker, buttons = page.evaluate(ROOM), page.evaluate(RECT % "make-greeting"), page.evaluate(RECT % "controls")
    check(inside(maker, room) and inside(buttons, room) and maker[2] < buttons[0],
          "the maker link and the buttons lie apart inside the room: %s and %s"
          % ([round(v) for v in maker], [round(v) for v in buttons]))
    # Held sideways, the bars beside the picture hold them, clear of its text rows.
    page = open_phone(browser, url, LANDSCAPE, INSETS[LANDSCAPE])
    page.tap(*page.centre_of("picture"))
    wait_audible(page, "the tune after one tap on a phone held sideways")
    picture, maker, buttons = (page.evaluate(RECT % name) for name in ("picture", "make-greeting", "controls"))
    check(maker[2] <= picture[0] and buttons[0] >= picture[2],
          "held sideways, the maker link and the buttons stay in the bars beside the picture: %s, %s and %s"
          % ([round(v) for v in maker], [round(v) for v in buttons], [round(v) for v in picture]))


def test_markup_is_text(browser, server):
    page = browser.open_page(server.url("index.html#" + raw_link(MARKUP.encode())))
    ready(page)
    text = farewell_text(page)
    check("<b>Bye</b> <img src x>" in text, "markup in a greeting is shown as text in the farewell")
    check(page.evaluate("document.querySelectorAll('img, script:not([src]), b').length") == 0,
          "and never becomes part of the page")


# The page's line for its own words: its text, and whether it shows whole
# inside the window instead of the loading line.
REFUSAL_SHOWN = """(() => {
  const m = document.getElementById('message'), r = m.getBoundingClientRect();
  return [m.textContent, !m.hidden && document.getElementById('loading').hidden &&
          r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight];
})()"""


def test_hostile_links(browser, server):
    cases = [
        ("markup", "g=<script>window.ran=1</script>",
         "the link is damaged: it has characters a greeting's link never has"),
        ("1 MB", "g=" + "A" * (1 << 20), "the link is too long to hold a greeting"),
        ("broken compression", "g=" + "_" * 40, "the link is damaged: its greeting cannot be unpacked"),
        ("invalid UTF-8", raw_link(b"[scroll]\nok\nb\xff\n"), "the link:3:2: the text is not UTF-8"),
        ("a character not in the font", raw_link("[scroll]\n\u01ff\n".encode()), "the link:2:1: '\u01ff' is not in the font"),
        ("an attribute", raw_link(b"[scroll]\n\"><svg onload=alert(1)>\n"), "the link:2:14: '=' is not in the font"),
    ]
    for what, fragment, line in cases:
        page = browser.open_page(server.url("index.html#" + fragment))
        page.wait_for("window.velokin && window.velokin.greetingRefused", "the refusal of a link (%s)" % what)
        shown = page.evaluate("window.velokin.greetingRefused")
        check(shown == line, "a link with %s shows one line: %r" % (what, shown))
        check(page.evaluate(REFUSAL_SHOWN) == [line, True],
              "on the page, as text, whole inside the window, the loading line gone")
        check(page.evaluate("!window.velokin.ready && !window.ran && document.querySelectorAll('svg').length === 0"),
              "and nothing ran")


def fragment_text(fragment):
    coded = fragment.split("g=", 1)[1]
    return zlib.decompress(base64.urlsafe_b64decode(coded + "=" * (-len(coded) % 4)), -15).decode("utf-8")


def type_into(page, field, text, replace=False):
    """Keys into a field as a person types them (the protocol's text input)."""
    page.evaluate("(() => { const f = document.getElementById('%s'); f.focus(); "
                  "f.setSelectionRange(0, %s); })()" % (field, "f.value.length" if replace else "0"))
    page.send("Input.insertText", {"text": text})


def test_maker(browser, server, page_dir, tool, workdir):
    page = browser.open_page(server.url("make.html"))
    page.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker to start")
    first = page.evaluate("window.velokinMaker.link")
    check(page.evaluate("document.getElementById('goodbye').value") == "Thats all folks.... Have a merry x-mas!",
          "the maker starts from the intro's own words")
    check(fragment_text(first.split("#", 1)[1]).startswith("[scroll]\n\n* * * "), "and its link is theirs")

    type_into(page, "scroll", "Hello from the test!\n")
    page.wait_for("window.velokinMaker.link !== %r" % first, "the link to change")
    link = page.evaluate("window.velokinMaker.link")
    fragment = link.split("#", 1)[1]
    text = fragment_text(fragment)
    check(text.startswith("[scroll]\nHello from the test!\n\n* * * "), "a typed line changes the link")
    page.wait_for("(() => { const w = document.getElementById('intro').contentWindow; "
                  "return w.location.hash === %r && w.velokin && w.velokin.ready; })()" % ("#" + fragment),
                  "the intro beside the fields to start on the new text")
    print("ok: the intro beside the fields starts afresh on the new text")
    shown = page.evaluate("Array.from(document.getElementById('intro').contentDocument.querySelectorAll("
                          "'#controls, #hint, #help, #make-greeting')).filter(e => e.getClientRects().length > 0)"
                          ".map(e => e.id)")
    check(shown == [], "in the preview no button, hint or maker link covers the picture: %s" % shown)

    typed = os.path.join(workdir, "typed.txt")
    with open(typed, "w", encoding="utf-8") as f:
        f.write(text)
    native = native_frame_with(tool, os.path.join(page_dir, "velokin.002"), typed, workdir)
    opened = browser.open_page(link.replace("#", "?hold=%d&time=%s#" % (ITERATIONS, FIXED_TIME), 1))
    opened.wait_for("window.velokin && window.velokin.iterations === %d" % ITERATIONS, "the opened link to run")
    shown = canvas_rgb(opened)
    check(shown == native, "the link opens the typed greeting: " + first_difference(shown, native))

    type_into(page, "goodbye", "Bye = ciao", replace=True)
    page.wait_for("document.getElementById('goodbye-error').textContent", "the goodbye's error")
    check(page.evaluate("document.getElementById('goodbye-error').textContent") == "Column 5: '=' is not in the font",
          "an error shows at its field as it is typed")
    check(page.evaluate("window.velokinMaker.link === '' && document.getElementById('copy').disabled"),
          "and there is no link until it is mended")
    type_into(page, "scroll", "x" * 35 + "\n")
    page.wait_for("document.getElementById('scroll-error').textContent", "the scroll line's error")
    check(page.evaluate("document.getElementById('scroll-error').textContent")
          == "Line 1, column 35: the line takes 35 cells; the scroller shows at most 34",
          "a scroll line's error names its line")


def test_maker_on_a_phone(browser, server):
    # The phone before the page, so the page never loads at another size
    # (a reload from inside the page can close the evaluation that asked it).
    page = browser.attach()
    page.emulate_phone(*PORTRAIT)
    page.send("Page.navigate", {"url": server.url("make.html")})
    page.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker to start at 390 px")
    layout = page.evaluate("(() => { const r = id => document.getElementById(id).getBoundingClientRect(); "
                           "return [r('preview').bottom <= r('fields').top, "
                           "document.documentElement.scrollWidth <= innerWidth, r('scroll').width]; })()")
    check(layout[0] and layout[1], "at 390 px the intro stands above the fields and nothing is wider than the screen")
    page.evaluate("document.getElementById('copy').scrollIntoView()")
    page.tap(*page.centre_of("copy"))
    page.wait_for("document.getElementById('status').textContent", "a tap on Copy link to answer")
    print("ok: a tap on Copy link answers:", page.evaluate("document.getElementById('status').textContent"))


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir, tool, velokin = (os.path.abspath(a) for a in sys.argv[1:4])

    def checks(workdir):
        with cdp.Browser() as browser:
            with cdp.StaticServer(page_dir) as server:
                test_link_and_beside(browser, server, page_dir, tool, velokin, workdir)
                test_markup_is_text(browser, server)
                test_hostile_links(browser, server)
                test_link_on_a_phone(browser, server, page_dir, tool, velokin, workdir)
                test_maker(browser, server, page_dir, tool, workdir)
                test_maker_on_a_phone(browser, server)

    return cdp.run_checks("greeting page", "velokin-greeting-web-", checks)


if __name__ == "__main__":
    sys.exit(main())
