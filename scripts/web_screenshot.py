#!/usr/bin/env python3
"""The README's pictures of the page: the page in Debian's Chromium,
headless, in a 1024x640 window (so the black bars show), after SECONDS of
the intro with a key pressed for sound (OUT_DIR/web-screenshot.png), and the
farewell after Esc (OUT_DIR/web-farewell.png).

    web_screenshot.py PAGE_DIR OUT_DIR [SECONDS]
"""
import base64
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import cdp  # noqa: E402


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    seconds = float(sys.argv[3]) if len(sys.argv) == 4 else 12
    with cdp.StaticServer(sys.argv[1]) as server, cdp.Browser(["--window-size=1024,640"]) as browser:
        page = browser.open_page(server.url("index.html"), reuse_first_tab=True)
        page.send("Emulation.setDeviceMetricsOverride", {"width": 1024, "height": 640, "deviceScaleFactor": 1,
                                                         "mobile": False})
        page.wait_for("window.velokin && window.velokin.ready", "the intro")
        page.press("x", "KeyX", "x", 88)
        time.sleep(seconds)
        save(page, os.path.join(sys.argv[2], "web-screenshot.png"))
        page.press("Escape", "Escape", None, 27)
        page.wait_for("window.velokin.view === 'text'", "the farewell")
        save(page, os.path.join(sys.argv[2], "web-farewell.png"))
    return 0


def save(page, path):
    shot = page.send("Page.captureScreenshot", {"format": "png"})
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot["data"]))


if __name__ == "__main__":
    sys.exit(main())
