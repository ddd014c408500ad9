#!/usr/bin/env python3
"""The video made on a phone and handed to its share sheet, in Debian's
Chromium, headless, emulating a phone with touch and no mouse: a greeting
with a name typed into the maker, "Make a video" tapped, then "Share the
video" tapped. Headless Chromium on Linux has no share sheet, so the page
gets the one a phone's browser has (navigator.canShare and share taking
files) before it loads; the test checks that the button is offered, that
a tap hands the share sheet exactly the file made (its name from the
greeting, MP4, all of its bytes), and prints how long the making took.

    video_share_test.py PAGE_DIR
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import video_maker  # noqa: E402
from web_test import check  # noqa: E402

PHONE = (390, 844)
NAME = "Zoë Ek"
FILE_NAME = "greeting-zoe-ek.mp4"
GREETING = "Frohe Weihnachten, liebe Oma!\nBis bald in Kiel."
MOST_BYTES = 25 * 1000 * 1000

# What a phone's browser offers: files it can share, a sheet that takes
# them. The page's call is kept for the test to read.
SHARE_SHEET = """
Object.defineProperty(navigator, 'canShare', { configurable: true, value: (data) =>
  !!data && Array.isArray(data.files) && data.files.length > 0 && data.files.every((f) => f instanceof File) });
Object.defineProperty(navigator, 'share', { configurable: true, value: (data) => {
  window.sharedFiles = data.files.map((f) => ({ name: f.name, type: f.type, size: f.size }));
  window.sharedActivation = navigator.userActivation ? navigator.userActivation.isActive : null;
  return Promise.resolve();
} });
"""


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir = os.path.abspath(sys.argv[1])

    def checks(_workdir):
        with cdp.Browser() as browser:
            with cdp.StaticServer(page_dir) as server:
                page = browser.attach()
                page.emulate_phone(*PHONE)
                page.send("Page.addScriptToEvaluateOnNewDocument", {"source": SHARE_SHEET})
                page.send("Page.navigate", {"url": server.url("make.html")})
                page.wait_for("window.velokinMaker && window.velokinMaker.ready", "the maker")
                page.evaluate("(() => { for (const [id, v] of [['scroll', %s], ['name', %s]]) {"
                              " const f = document.getElementById(id); f.value = v;"
                              " f.dispatchEvent(new Event('input')); } })()" % (json.dumps(GREETING), json.dumps(NAME)))
                page.wait_for("window.velokinMaker.text.indexOf('Kiel') > 0", "the greeting")
                started = time.monotonic()
                _, name, _ = video_maker.make_video(page, by_touch=True)
                print("made on the phone in %.1f s" % (time.monotonic() - started))
                size = page.evaluate("window.velokinVideo.file.size")
                check(name == FILE_NAME and 0 < size <= MOST_BYTES,
                      "the video is named from the greeting and at most 25 MB (%s, %d bytes)" % (name, size))
                send = page.evaluate("(() => { const b = document.getElementById('video-send');"
                                     " return [b.tagName, b.textContent]; })()")
                check(send == ["BUTTON", "Share the video"], "where the browser shares files, a Share button: %s" % send)
                page.evaluate("document.getElementById('video-send').scrollIntoView({block: 'center'})")
                page.tap(*page.centre_of("video-send"))
                page.wait_for("window.sharedFiles", "the share sheet")
                shared = page.evaluate("[window.sharedFiles, window.sharedActivation]")
                check(shared[0] == [{"name": FILE_NAME, "type": "video/mp4", "size": size}],
                      "a tap hands the share sheet the very file: %s" % shared[0])
                check(shared[1] is not False, "from the tap itself, as a browser's share sheet requires")

    return cdp.run_checks("video share", "velokin-video-share-test-", checks)


if __name__ == "__main__":
    sys.exit(main())
