#!/usr/bin/env python3
"""The page's layout in the two browsers beside Chromium (webdriver.py):
WebKitGTK and Firefox ESR, as Debian packages them. At sizes from 320x480
to 2560x1440 in both orientations, every control shown at once lies inside
the page, off the picture's text rows and off the others (the same check
as people_test.py's in Chromium).

    browsers_test.py PAGE_DIR
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import webdriver  # noqa: E402
from people_test import CONTROLS, layout_faults  # noqa: E402
from web_test import check  # noqa: E402

# Phones, tablets between 4:3 and 3:2, windows and monitors, both ways.
SIZES = [(320, 480), (360, 800), (768, 1024), (820, 1180), (900, 1280), (1440, 2560)]
TABLE = sorted(set(SIZES + [(h, w) for w, h in SIZES]))
RESIZE_S = 5                # a window that cannot take the size has not taken it by then
READY = "return !!(window.velokin && window.velokin.ready)"
# Narrower than a browser's window may be (WebKitGTK's and Firefox's have a
# least width), the page runs in a frame of the size inside a larger window.
FRAMED = """<!doctype html><meta charset="utf-8"><title>framed</title>
<body style="margin:0"><iframe id="page" src="index.html" style="border:0"></iframe>"""
IN_FRAME = "const w = document.getElementById('page').contentWindow; return w.eval(%s)"


def window_faults(browser, server, size):
    """Whether the window took the size, and what is wrong at it."""
    browser.open(server.url("index.html"))
    browser.wait_for(READY, "the intro to be set up")
    browser.resize(*size)
    try:
        browser.wait_for("return outerWidth === %d && outerHeight === %d" % size, "the window's size",
                         timeout=RESIZE_S)
    except cdp.Failure:
        return False, None
    # The window's own bars take some of its height: the check is of what the page has.
    return True, layout_faults(browser.run("return " + CONTROLS))


def framed_faults(browser, server, size):
    browser.resize(max(size[0], 1024) + 16, max(size[1], 768) + 200)
    browser.open(server.url("framed.html"))
    browser.run("const f = document.getElementById('page'); f.style.width = '%dpx'; f.style.height = '%dpx'"
                % size)
    browser.wait_for(IN_FRAME % repr("!!(window.velokin && window.velokin.ready)"), "the framed intro")
    return layout_faults(browser.run(IN_FRAME % repr(CONTROLS)))


def test_layout(browser, server):
    framed = []
    for size in TABLE:
        took, fault = window_faults(browser, server, size)
        if not took:
            framed.append("%dx%d" % size)
            fault = framed_faults(browser, server, size)
        if fault:
            raise cdp.Failure("%s, %dx%d: %s" % (browser.name, size[0], size[1], fault))
    check(True, "in %s, at %d sizes from 320x480 to 2560x1440 (%s in a frame, narrower than its window may be), "
          "the five controls lie inside the page, off the text row and off each other"
          % (browser.name, len(TABLE), ", ".join(framed) or "none"))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir = os.path.abspath(sys.argv[1])

    def checks(workdir):
        served = os.path.join(workdir, "page")
        shutil.copytree(page_dir, served)
        with open(os.path.join(served, "framed.html"), "w", encoding="utf-8") as f:
            f.write(FRAMED)
        with cdp.StaticServer(served) as server:
            for make in (webdriver.WebKit, webdriver.Firefox):
                with make() as browser:
                    test_layout(browser, server)

    return cdp.run_checks("other browsers'", "velokin-browsers-web-", checks)


if __name__ == "__main__":
    sys.exit(main())
