"""The maker's "Make a video" driven in headless Chromium, for the video
test and the benchmark: a greeting typed into the maker, the button tapped,
the file read back from the page through the DevTools protocol."""
import base64
import json
import time

import cdp

# 12:00:00.00, velokin_screenshot's seed.
NOON_MS = 12 * 3600 * 1000
CHUNK_BYTES = 4 * 1000 * 1000
MAKING_S = 300  # the whole greeting, with room for a slow machine


def file_slice(start):
    """An expression whose value is CHUNK_BYTES of the made file from start,
    in base64 (the protocols carry strings)."""
    return ("(async () => { const b = new Uint8Array(await window.velokinVideo.file.slice(%d, %d).arrayBuffer());"
            " let s = ''; for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null,"
            " b.subarray(i, i + 8192)); return btoa(s); })()" % (start, start + CHUNK_BYTES))


def open_maker(browser, server, text):
    """The maker with text as its scroll lines, checked and ready."""
    page = browser.open_page(server.url("make.html"))
    page.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker")
    page.evaluate("(() => { const f = document.getElementById('scroll'); f.value = %s;"
                  " f.dispatchEvent(new Event('input')); })()" % json.dumps(text))
    page.wait_for("window.velokinMaker.text.indexOf(%s) > 0" % json.dumps(text.split("\n")[0]), "the greeting")
    return page


def make_video(page, seed_ms=NOON_MS, on_progress=None, by_touch=False):
    """Clicks the button (taps it, by_touch) and waits for the file:
    (bytes, name, seconds)."""
    page.evaluate("window.velokinVideo.seedMs = %d" % seed_ms)
    page.evaluate("document.getElementById('make-video').scrollIntoView({block: 'center'})")
    x, y = page.centre_of("make-video")
    (page.tap if by_touch else page.click)(x, y)
    deadline = time.monotonic() + MAKING_S
    while True:
        state = page.evaluate("window.velokinVideo.state")
        if state == "done":
            break
        if state != "making":
            raise cdp.Failure("the video stopped: %s %s" % (state, page.evaluate("window.velokinVideo.message")))
        if time.monotonic() > deadline:
            raise cdp.Failure("the video took over %d s" % MAKING_S)
        if on_progress:
            on_progress()
        time.sleep(0.2)
    size = page.evaluate("window.velokinVideo.file.size")
    data = b""
    while len(data) < size:
        data += base64.b64decode(page.evaluate(file_slice(len(data))))
    return data, page.evaluate("window.velokinVideo.name"), page.evaluate("window.velokinVideo.ms") / 1000
