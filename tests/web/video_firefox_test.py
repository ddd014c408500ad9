#!/usr/bin/env python3
"""The video made in Firefox ESR, headless, through the maker's button, as
video_test.py makes it in Chromium: Firefox encodes H.264 and Opus by its
own encoders, so the same checks hold the file (name, size, index first,
no edit list, codecs, 1280x960 square pixels, one frame a tick, length,
key frames), its frames against velokin_screenshot and its sound against
tune_render.

    video_firefox_test.py PAGE_DIR SCREENSHOT TUNE_RENDER
"""
import base64
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import video_maker  # noqa: E402
import video_test  # noqa: E402
import webdriver  # noqa: E402

def make_in_firefox(firefox, server, workdir):
    """The greeting typed in, the button clicked: the file's bytes, its name
    and the greeting's path."""
    firefox.resize(800, 1000)
    firefox.open(server.url("make.html"))
    firefox.wait_for("return !!(window.velokinMaker && window.velokinMaker.ready)", "the maker")
    firefox.run("for (const [id, v] of [['scroll', %s], ['name', %s]]) { const f = document.getElementById(id);"
                " f.value = v; f.dispatchEvent(new Event('input')); } return 1;"
                % (json.dumps(video_test.FIXTURE), json.dumps(video_test.NAME)))
    firefox.wait_for("return window.velokinMaker.text.indexOf('name: %s') > 0" % video_test.NAME, "the greeting")
    greeting = os.path.join(workdir, "greeting.txt")
    with open(greeting, "w", encoding="utf-8") as out:
        out.write(firefox.run("return window.velokinMaker.text"))
    firefox.run("window.velokinVideo.seedMs = %d;"
                " document.getElementById('make-video').scrollIntoView({block: 'center'}); return 1;"
                % video_maker.NOON_MS)
    firefox.click("#make-video")
    deadline = time.monotonic() + video_maker.MAKING_S
    while True:
        state = firefox.run("return window.velokinVideo.state")
        if state == "done":
            break
        if state != "making" or time.monotonic() > deadline:
            raise cdp.Failure("the video stopped: %s %s" % (state, firefox.run("return window.velokinVideo.message")))
        time.sleep(0.5)
    size = firefox.run("return window.velokinVideo.file.size")
    data = b""
    while len(data) < size:
        data += base64.b64decode(firefox.run("return " + video_maker.file_slice(len(data))))
    return data, firefox.run("return window.velokinVideo.name"), greeting


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir, tool, tune_render = (os.path.abspath(a) for a in sys.argv[1:4])

    def checks(workdir):
        with cdp.StaticServer(page_dir) as server:
            with webdriver.Firefox() as firefox:
                data, name, greeting = make_in_firefox(firefox, server, workdir)
            path = os.path.join(workdir, name)
            with open(path, "wb") as out:
                out.write(data)
            video_test.check_file(path, data, name)
            video_test.check_frames(path, tool, page_dir, greeting, workdir)
            video_test.check_sound(path, tune_render, page_dir, workdir)

    return cdp.run_checks("Firefox video", "velokin-video-firefox-test-", checks)


if __name__ == "__main__":
    sys.exit(main())
