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
- a refused link (invalid UTF-8, a character not in the font, a key of
  bidi overrides, a NUL or 3,000 characters) shows its one line on the
  page, whole inside the window, and runs nothing; a damaged one (markup,
  script, 1 MB, broken compression) plays the intro and names its damage;
- on a phone, what the way does to a link: a dot, a bracket, %20, tracker
  parameters, Chrome's highlight, 76-column pieces, percent-encoding leave
  the sender's rows as the intact link shows them; a cut, upper-cased or
  changed link plays the intro's own rows with the page's line for it;
  links of the first format still open;
- the maker page: it starts from the intro's words; typing a line changes
  the link and restarts the intro beside the fields; the link opens the
  typed greeting; an error shows at its field; the intro beside the fields
  shows none of the page's buttons and hints over its picture; at 390 px
  the intro stands above the fields and a tap works.

    greeting_web_test.py PAGE_DIR SCREENSHOT_TOOL VELOKIN
"""
import base64
import os
import random
import shutil
import string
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
    # As build_web.sh makes a page with GREETING: its head names the file.
    index = os.path.join(beside, "index.html")
    with open(index, encoding="utf-8") as f:
        html = f.read()
    with open(index, "w", encoding="utf-8") as f:
        f.write(html.replace("<head>", '<head>\n<meta name="velokin-greeting" content="greeting.txt">', 1))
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


def pieces(text, width, joint):
    return joint.join(text[at:at + width] for at in range(0, len(text), width))


def encoded(text):
    return "".join("%%%02X" % b for b in text.encode())


def text_rows_after(browser, url, iterations):
    page = open_phone(browser, url, PORTRAIT, INSETS[PORTRAIT])
    page.wait_for("window.velokin.iterations === %d" % iterations, "%d iterations" % iterations)
    rows = canvas_rgb(page)
    return page, rows[len(rows) - TEXT_ROWS * WIDTH * 3:]


def test_damaged_links_on_a_phone(browser, server, page_dir, tool, velokin, workdir):
    """What the way does to a link, on an emulated phone: a link that is still
    whole under what was added or changed shows the sender's rows as the
    intact one does at the same iteration and seed; one that is not plays
    the intro's own rows with the page's line for its damage."""
    greeting = os.path.join(workdir, "damage-greeting.txt")
    with open(greeting, "w", encoding="utf-8") as f:
        f.write(GREETING.replace("[farewell]", "".join("A longer line, number %d\n" % n for n in range(12)) + "[farewell]"))
    fragment = link_of(velokin, greeting)
    first = raw_link(GREETING.encode())
    held = "index.html?hold=%d&time=%s#" % (PHONE_ITERATIONS, FIXED_TIME)
    _, sender = text_rows_after(browser, server.url(held + fragment), PHONE_ITERATIONS)
    own = native_frame(tool, os.path.join(page_dir, "velokin.002"), PHONE_ITERATIONS, workdir)
    own = own[len(own) - TEXT_ROWS * WIDTH * 3:]
    check(sender != own, "the greeting's rows differ from the intro's own")
    whole = [
        ("a dot", fragment + "."), ("a comma", fragment + ","), ("a bracket", fragment + ")"),
        ("a quote", fragment + "'"), ("an angle bracket", fragment + ">"), ("an underscore", fragment + "_"),
        ("an escaped space", fragment + "%20"), ("tracker parameters", fragment + "?fbclid=IwAR0&utm_source=chat"),
        ("Chrome's highlight", fragment + ":~:text=Merry"), ("76-column pieces joined by spaces", pieces(fragment, 76, " ")),
        ("76-column pieces joined by line breaks", pieces(fragment, 76, "\n")),
        ("its mark percent-encoded", "g%32" + fragment[2:]), ("all of it percent-encoded", encoded(fragment)),
    ]
    for what, damaged in whole:
        _, rows = text_rows_after(browser, server.url(held + damaged), PHONE_ITERATIONS)
        check(rows == sender, "a link with %s shows the sender's rows" % what)
    _, rows = text_rows_after(browser, server.url("index.html?hold=%d&time=%s#%s" % (
        PHONE_ITERATIONS, FIXED_TIME, "g%3D" + first[2:] + ".")), PHONE_ITERATIONS)
    _, first_rows = text_rows_after(browser, server.url(held + first), PHONE_ITERATIONS)
    check(rows == first_rows and first_rows != own,
          "a link of the first format with its = percent-encoded and a dot shows the sender's rows")
    broken = [
        ("with only its first 76 characters", held + fragment[:76 - len("https://example.org/xmas/#")], "cut-short"),
        ("cut at 100 characters", held + fragment[:100 - len("https://example.org/xmas/#")], "cut-short"),
        ("turned into capitals", held + fragment.upper(), "capitals"),
        ("with a character changed", held + fragment[:40] + ("A" if fragment[40] != "A" else "B") + fragment[41:], "altered"),
    ]
    for what, damaged, name in broken:
        page, rows = text_rows_after(browser, server.url(damaged), PHONE_ITERATIONS)
        line = page.evaluate("velokinLanguage.say(velokinLinkDamage.Lines[%r])" % name)
        shown = page.evaluate("(() => { const l = document.getElementById('link-damage'); "
                              "const r = l.getBoundingClientRect(); return [l.textContent, r.left >= 0 && "
                              "r.right <= innerWidth && r.bottom <= innerHeight]; })()")
        check(page.evaluate("window.velokin.linkDamage") == name and rows == own and shown == [line, True],
              "a link %s plays the intro's own rows with its line: %r" % (what, shown[0]))


def test_markup_is_text(browser, server):
    page = browser.open_page(server.url("index.html#" + raw_link(MARKUP.encode())))
    ready(page)
    text = farewell_text(page)
    check("<b>Bye</b> <img src x>" in text, "markup in a greeting is shown as text in the farewell")
    check(page.evaluate("document.querySelectorAll('img, script:not([src]):not(#velokin-loading), b').length") == 0,
          "and never becomes part of the page")


# The page's line for its own words: its text, and whether it shows whole
# inside the window instead of the loading line.
REFUSAL_SHOWN = """(() => {
  const m = document.getElementById('message'), r = m.getBoundingClientRect();
  return [m.textContent, !m.hidden && document.getElementById('loading').hidden &&
          r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight];
})()"""


KEYS = "; the keys are name, contact, goodbye and signature"


def test_hostile_links(browser, server):
    """A link whose greeting is refused shows its one line and runs nothing;
    one that is damaged plays the intro with the page's own line."""
    refused = [
        ("invalid UTF-8", raw_link(b"[scroll]\nok\nb\xff\n"), "the link:3:2: the text is not UTF-8"),
        ("a character not in the font", raw_link("[scroll]\n\u01ff\n".encode()), "the link:2:1: '\u01ff' is not in the font"),
        ("an attribute", raw_link(b"[scroll]\n\"><svg onload=alert(1)>\n"), "the link:2:14: '=' is not in the font"),
        # A key's own characters are named, so none turns the line around,
        # cuts it short or stretches it past its box.
        ("a right-to-left override in a key", raw_link("[farewell]\n\u202eyek: x\n".encode()),
         "the link:2:1: unknown key '<U+202E>yek'" + KEYS),
        ("a NUL in a key", raw_link(b"[farewell]\nna\0me: x\n"), "the link:2:1: unknown key 'na<U+0000>me'" + KEYS),
        ("a 3,000-character key", raw_link(("[farewell]\n" + "k" * 3000 + ": x\n").encode()),
         "the link:2:1: unknown key '" + "k" * 60 + "'..." + KEYS),
    ]
    for what, fragment, line in refused:
        page = browser.open_page(server.url("index.html#" + fragment))
        page.wait_for("window.velokin && window.velokin.greetingRefused", "the refusal of a link (%s)" % what)
        shown = page.evaluate("window.velokin.greetingRefused")
        check(shown == line, "a link with %s shows one line: %r" % (what, shown))
        check(page.evaluate(REFUSAL_SHOWN) == [line, True],
              "on the page, as text, whole inside the window, the loading line gone")
        check(page.evaluate("!window.velokin.ready && !window.ran && document.querySelectorAll('svg').length === 0"),
              "and nothing ran")
    damaged = [
        ("markup", "g=<script>window.ran=1</script>", "cut-short"),
        ("script in the new format", "g2<script>window.ran=1</script>", "cut-short"),
        ("1 MB", "g2" + "A" * (1 << 20), "too-long"),
        ("broken compression", "g=" + "_" * 40, "altered"),
    ]
    for what, fragment, name in damaged:
        page = browser.open_page(server.url("index.html#" + fragment))
        ready(page)
        check(page.evaluate("window.velokin.linkDamage") == name and not page.evaluate("window.ran"),
              "a link with %s plays the intro and names its damage, %s, and runs nothing of it" % (what, name))


# The maker's farewell before anything is typed into it.
FAREWELL_UNTYPED = "[farewell]\nname: \ncontact: \ngoodbye: \nsignature: \n"


def type_into(page, field, text, replace=False):
    """Keys into a field as a person types them (the protocol's text input)."""
    page.evaluate("(() => { const f = document.getElementById('%s'); f.focus(); "
                  "f.setSelectionRange(0, %s); })()" % (field, "f.value.length" if replace else "0"))
    page.send("Input.insertText", {"text": text})


def test_maker(browser, server, page_dir, tool, velokin, workdir):
    page = browser.open_page(server.url("make.html"))
    page.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker to start")
    first = page.evaluate("window.velokinMaker.link")
    check(page.evaluate("document.getElementById('goodbye').placeholder") == "Thats all folks.... Have a merry x-mas!",
          "the maker starts from the intro's own words, its farewell's as examples")
    check(page.evaluate("window.velokinMaker.text").startswith(FAREWELL_UNTYPED + "[scroll]\n\n* * * "),
          "and its link has the intro's scroll lines and an empty farewell")

    type_into(page, "scroll", "Hello from the test!\n")
    page.wait_for("window.velokinMaker.link !== %r" % first, "the link to change")
    link = page.evaluate("window.velokinMaker.link")
    fragment = link.split("#", 1)[1]
    text = page.evaluate("window.velokinMaker.text")
    check(text.startswith(FAREWELL_UNTYPED + "[scroll]\nHello from the test!\n\n* * * "),
          "a typed line changes the link")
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
    check(link_of(velokin, typed) == fragment,
          "the page's module makes the same link as the program for the same text")
    native = native_frame_with(tool, os.path.join(page_dir, "velokin.002"), typed, workdir)
    opened = browser.open_page(link.replace("#", "?hold=%d&time=%s#" % (ITERATIONS, FIXED_TIME), 1))
    opened.wait_for("window.velokin && window.velokin.iterations === %d" % ITERATIONS, "the opened link to run")
    shown = canvas_rgb(opened)
    check(shown == native, "the link opens the typed greeting: " + first_difference(shown, native))

    test_maker_qr(page, link, typed, velokin, workdir)

    type_into(page, "goodbye", "Bye = ciao", replace=True)
    page.wait_for("document.getElementById('goodbye-error').textContent", "the goodbye's error")
    check(page.evaluate("document.getElementById('goodbye-error').textContent") == "Column 5: '=' is not in the font",
          "an error shows at its field as it is typed")
    check(page.evaluate("window.velokinMaker.link === '' && document.getElementById('copy').disabled"),
          "and there is no link until it is mended")
    type_into(page, "goodbye", "Bye", replace=True)
    page.wait_for("window.velokinMaker.link !== ''", "the link once the goodbye is mended")
    type_into(page, "scroll", "x" * 35 + "\n")
    page.wait_for("document.getElementById('scroll-error').textContent", "the scroll line's error")
    check(page.evaluate("document.getElementById('scroll-error').textContent")
          == "Line 1, column 35: the line takes 35 cells; the scroller shows at most 34",
          "a scroll line's error names its line")
    # The maker keeps what was typed; the next test starts from nothing.
    page.evaluate("document.getElementById('clear').click()")


def test_maker_qr(page, link, typed, velokin, workdir):
    """Beside the link its QR code, the same as velokin --qr draws for the
    same text and address, which zbarimg reads back as the link; a link too
    long for a code or a message gets its notes instead."""
    base = link.split("#", 1)[0]
    page.wait_for("velokinMakerQr.state.link === %r" % link, "the QR code of the new link")
    shown = page.evaluate("[velokinMakerQr.state.svg, !document.getElementById('qr-code').hidden, "
                          "document.getElementById('link-notes').textContent]")
    svg = os.path.join(workdir, "native.svg")
    subprocess.run([velokin, "-g", typed, "--link", base, "--qr", svg], check=True, capture_output=True)
    with open(svg, encoding="utf-8") as f:
        check(shown[0] == f.read() and shown[1] and shown[2] == "",
              "the maker shows the link's QR code, the same SVG as velokin --qr, and no note")
    data = page.evaluate("Array.from(velokinMakerQr.state.png)")
    card = os.path.join(workdir, "maker-card.png")
    with open(card, "wb") as f:
        f.write(bytes(data))
    scanned = subprocess.run(["zbarimg", "-q", "--raw", card], capture_output=True, text=True)
    check(scanned.stdout.strip() == link, "the maker's PNG scans back as the link")
    letters = random.Random(29)
    symbols = string.ascii_letters + string.digits
    type_into(page, "scroll", "".join("".join(letters.choice(symbols) for _ in range(34)) + "\n" for _ in range(150)))
    page.wait_for("velokinMakerQr.state.notes.length === 2", "the notes of a link too long")
    notes = page.evaluate("document.getElementById('link-notes').textContent")
    check("too long for a QR code, which holds at most 2953" in notes and "Send the greeting file" in notes
          and page.evaluate("document.getElementById('qr-code').hidden"),
          "a link too long for a code or a message says so beside it, with no code: %r" % notes)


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
                test_damaged_links_on_a_phone(browser, server, page_dir, tool, velokin, workdir)
                test_maker(browser, server, page_dir, tool, velokin, workdir)
                test_maker_on_a_phone(browser, server)

    return cdp.run_checks("greeting page", "velokin-greeting-web-", checks)


if __name__ == "__main__":
    sys.exit(main())
