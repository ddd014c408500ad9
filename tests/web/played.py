"""A video file played in Chromium (over the DevTools protocol), WebKitGTK
and Firefox ESR (webdriver.py), in a page of its own on the test server: a click on a button starts it with its
sound, as a viewer's would. Played means enough data for the picture, the
picture at its size, the time running and sound. Firefox says that it
decodes sound (mozHasAudio; headless, it has no sound device for Web Audio
to run on); Chromium and WebKitGTK say nothing of the kind, so there the
sound is measured as it leaves the element, through Web Audio.

    check_played(path, workdir, (1280, 960))   # a picture of 4:3 at that size
"""
import os
import tempfile

import cdp
import webdriver
from web_test import check



class Chromium:
    """Headless Chromium behind the drivers' four calls."""
    name = "Chromium"

    def __enter__(self):
        self.browser = cdp.Browser().__enter__()
        return self

    def __exit__(self, *exc):
        self.browser.__exit__(*exc)

    def open(self, url):
        self.page = self.browser.open_page(url)
        self.page.wait_for("document.readyState === 'complete'", "the page")

    def click(self, selector):
        self.page.click(*self.page.evaluate("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % selector))

    def run(self, script):
        return self.page.evaluate("(() => { %s })()" % script)

    def wait_for(self, script, what, timeout=cdp.WAIT_S):
        self.page.wait_for("(() => { %s })()" % script, what, timeout)


ENGINES = (Chromium, webdriver.WebKit, webdriver.Firefox)
# The tune is at about 0.4 from its first notes; silence is 0.
HEARD = 0.05
PAGE = """<!doctype html><meta charset="utf-8"><title>played</title>
<button id="play">Play</button><br><video id="v" src="%s" playsinline></video>
<script>
let loudest = 0;
let refused = '';
const v = document.getElementById('v');
document.getElementById('play').onclick = () => {
  if (v.mozHasAudio === undefined) {
    const context = new AudioContext();
    const analyser = context.createAnalyser();
    context.createMediaElementSource(v).connect(analyser);
    analyser.connect(context.destination);
    const samples = new Float32Array(analyser.fftSize);
    setInterval(() => {
      analyser.getFloatTimeDomainData(samples);
      samples.forEach((s) => { loudest = Math.max(loudest, Math.abs(s)); });
    }, 50);
  }
  v.play().catch((e) => { refused = e.name + ': ' + e.message; });
};
window.played = () => [v.readyState >= 2, v.videoWidth, v.videoHeight, v.currentTime > 1,
                       v.mozHasAudio !== undefined ? v.mozHasAudio : loudest > %s,
                       v.error ? v.error.code + ' ' + v.error.message : refused];
</script>
"""
SETTLED = "const p = played(); return p[5] !== '' || (p[0] && p[1] > 0 && p[3] && p[4]);"


def check_played(path, workdir, size):
    """Each engine plays the file with its sound, its picture 4:3 at size (width, height)."""
    folder = tempfile.mkdtemp(prefix="played-", dir=workdir)
    name = os.path.basename(path)
    os.link(path, os.path.join(folder, name))
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
        page.write(PAGE % (name, HEARD))
    with cdp.StaticServer(folder) as server:
        for engine in ENGINES:
            with engine() as browser:
                browser.open(server.url("index.html"))
                browser.click("#play")
                try:
                    browser.wait_for(SETTLED, "the video to play or fail")
                except cdp.Failure:
                    pass  # what it did instead is the check's line
                played = browser.run("return played()")
                check(played == [True, size[0], size[1], True, True, ""] and played[1] * 3 == played[2] * 4,
                      "%s plays %s at %dx%d (4 by 3) with its sound, the time running: %r"
                      % (browser.name, name, size[0], size[1], played))
