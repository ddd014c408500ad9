#!/usr/bin/env python3
"""The browser page in Debian's Chromium, headless, driven over the DevTools
protocol (cdp.py):

- after set-up the canvas shows the picture with its palette: exactly the
  native headless frame of 0 iterations, and near the picture as ImageMagick
  decodes it;
- with the time of day fixed (page parameter time=), the canvas after N
  iterations (hold=N) equals, pixel for pixel, the native headless frame
  after N iterations (tools/screenshot, which seeds from the same time);
- S brings the emblem into the top-right corner, S again gives the corner
  back to the picture; Alt+S and Ctrl+S are other keys and skip nothing;
  Esc shows the farewell text in yellow and light red, and the tune stops;
  Start again, reached with Tab, runs it anew;
- after a click or a key the page's audio output (an analyser on it) is not silent,
  from the audio worklet and from the ScriptProcessor of browsers without
  one; without the tune file it stays silent; Esc before any tap throws
  nothing in the page;
- the page's synth, fed as the worklet feeds it (quanta of the size the
  page asks for, and of the usual 128 frames), gives 60 s of samples equal
  to tune_render's, sample for sample;
- Tab reaches the page's buttons, and Enter on End ends the intro;
- the picture fills the window at 4:3, centred between black bars, with
  crisp pixels, following the window's size; the page never scrolls;
- Ctrl+Break ends the intro at once: an empty text screen, no farewell, the
  tune stopped;
- the loop keeps one iteration per tick, and after a stall of the page
  (the main thread blocked) it runs the missed iterations at once; in a
  hidden tab the tune plays on, and back in front the intro has caught up
  with every tick;
- opened from disk, the page runs where the browser lets it read the files
  beside it, and says how to serve it where not, in a line that fits the
  window;
- without the picture the page shows "Runtime error 002 at 0002:0020.";
- the page folder holds its files (the greeting maker's too) with their
  compressed copies, far under 1.5 MB, and the video maker's five, which
  load only when a video is made; NOTICE.txt with the licences and the
  versions of the libraries compiled in.

    web_test.py PAGE_DIR SCREENSHOT_TOOL TUNE_RENDER
"""
import base64
import hashlib
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import cdp  # noqa: E402
import png_file  # noqa: E402

WIDTH, HEIGHT = 320, 200
FIXED_TIME = "12:00:00.00"     # the time of day the native headless run takes for its seed
ITERATIONS = 40
PALETTE_NEAR = 4            # the DAC keeps 6 of the file's 8 bits per channel
NEAR = 24                   # for the share checks, as the window test has it
PICTURE_SHARE = 0.90
EMBLEM_SHARE = 0.90
SILENT = 1e-4
AUDIBLE = 0.01
EMBLEM_ROWS = [             # columns 310..319 of rows 0..9
    "1111111111", "1111111111", "1111111111", "0111111111", "0111111111",
    "0011111111", "0011111111", "0001111111", "0000011111", "0000000111",
]
EMBLEM = [(310 + c, r) for r, row in enumerate(EMBLEM_ROWS) for c, bit in enumerate(row) if bit == "1"]
CORNER_BOX = [(x, y) for y in range(0, 26) for x in range(295, 320)]
YELLOW, LIGHT_RED = "rgb(255, 255, 85)", "rgb(255, 85, 85)"

CANVAS_RGB = """(() => {
  const d = window.velokin.pixels();
  let s = '';
  for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
  return btoa(s);
})()"""

TEXT_RUNS = """Array.from(document.querySelectorAll('#text span'))
  .map(s => [s.textContent, getComputedStyle(s).color])"""


def canvas_rgb(page):
    return base64.b64decode(page.evaluate(CANVAS_RGB))


def read_png_rgb(path):
    """RGB rows of an 8-bit RGB PNG, every filter type undone."""
    try:
        width, height, rows, _ = png_file.read_rgb(path)
    except png_file.NotPng as e:
        raise cdp.Failure(str(e))
    return width, height, rows


def native_frame(tool, picture, iterations, workdir):
    """The native headless frame after that many iterations (960x720, 3x at
    4:3), back at 320x200: each picture pixel read at its centre."""
    out = os.path.join(workdir, "native-%d.png" % iterations)
    subprocess.run([tool, picture, out, str(iterations)], check=True, timeout=cdp.WAIT_S)
    width, height, rows = read_png_rgb(out)
    frame = bytearray()
    for y in range(HEIGHT):
        row = rows[(2 * y + 1) * height // (2 * HEIGHT)]
        for x in range(WIDTH):
            at = (2 * x + 1) * width // (2 * WIDTH) * 3
            frame += row[at:at + 3]
    return bytes(frame)


def rgb(pixels, x, y):
    at = (y * WIDTH + x) * 3
    return tuple(pixels[at:at + 3])


def near(a, b, limit=NEAR):
    return max(abs(p - q) for p, q in zip(a, b)) <= limit


def share_near(shown, picture, points):
    return sum(near(rgb(shown, x, y), rgb(picture, x, y)) for x, y in points) / len(points)


def first_difference(a, b):
    for i in range(0, len(a), 3):
        if a[i:i + 3] != b[i:i + 3]:
            return "first at (%d, %d): page %s, native %s" % (i // 3 % WIDTH, i // 3 // WIDTH,
                                                               tuple(a[i:i + 3]), tuple(b[i:i + 3]))
    return "none"


def imagemagick_picture(path):
    ppm = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=True, timeout=cdp.WAIT_S).stdout
    # P6, width, height, maxval, then the pixels
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    return ppm[at + 1:]


def emblem_shows(shown, picture):
    emblem = [rgb(shown, x, y) for x, y in EMBLEM]
    top = max(set(emblem), key=emblem.count)
    return emblem.count(top) / len(emblem) >= EMBLEM_SHARE and not near(top, rgb(picture, 319, 0))


def wait_canvas(page, shows, failure):
    deadline = time.monotonic() + cdp.WAIT_S
    while not shows(canvas_rgb(page)):
        if time.monotonic() > deadline:
            raise cdp.Failure(failure)
        time.sleep(0.1)


def ready(page):
    return page.wait_for("window.velokin && window.velokin.ready", "the intro to be set up")


def check(condition, message):
    if not condition:
        raise cdp.Failure(message)
    print("ok:", message.split(":")[0])


def test_picture_and_iterations(browser, server, page_dir, tool, workdir):
    picture = os.path.join(page_dir, "velokin.002")
    page = browser.open_page(server.url("index.html?hold=0&time=" + FIXED_TIME))
    ready(page)
    shown = canvas_rgb(page)
    native = native_frame(tool, picture, 0, workdir)
    check(shown == native, "the set-up picture equals the native frame: " + first_difference(shown, native))
    decoded = imagemagick_picture(picture)
    close = sum(near(shown[i:i + 3], decoded[i:i + 3], PALETTE_NEAR) for i in range(0, len(shown), 3))
    check(close == WIDTH * HEIGHT, "the picture shows with its palette: %d of %d pixels" % (close, WIDTH * HEIGHT))

    page = browser.open_page(server.url("index.html?hold=%d&time=%s" % (ITERATIONS, FIXED_TIME)))
    page.wait_for("window.velokin && window.velokin.iterations === %d" % ITERATIONS, "%d iterations" % ITERATIONS)
    shown = canvas_rgb(page)
    native = native_frame(tool, picture, ITERATIONS, workdir)
    check(shown != native_frame(tool, picture, 0, workdir), "the intro moved: snow and text")
    check(shown == native, "after %d iterations the page equals the native frame: %s"
          % (ITERATIONS, first_difference(shown, native)))

    page = browser.open_page(server.url("index.html?canvas=plain&hold=%d&time=%s" % (ITERATIONS, FIXED_TIME)))
    page.wait_for("window.velokin && window.velokin.iterations === %d" % ITERATIONS, "%d iterations" % ITERATIONS)
    shown = canvas_rgb(page)
    check(shown == native, "drawn without OffscreenCanvas, the page equals the native frame too: %s"
          % first_difference(shown, native))


def test_keys_sound_and_farewell(browser, server, page_dir):
    picture = imagemagick_picture(os.path.join(page_dir, "velokin.002"))
    page = browser.open_page(server.url("index.html"))
    ready(page)
    page.wait_for("!document.getElementById('hint').hidden", "the sound hint before a click")
    print("ok: the sound hint shows before a click")
    page.click(200, 200)
    page.wait_for("window.velokin.audioLevel() > %g" % AUDIBLE, "the tune to sound")
    check(page.evaluate("document.getElementById('hint').hidden"), "the tune sounds after a click, the hint is gone")

    page.press("s", "KeyS", "s", 83)
    wait_canvas(page, lambda shown: emblem_shows(shown, picture), "S brought no emblem into the corner")
    print("ok: S brings the emblem")
    page.press("S", "KeyS", "S", 83)
    wait_canvas(page, lambda shown: share_near(shown, picture, CORNER_BOX) >= PICTURE_SHARE,
                "S again did not give the corner back")
    print("ok: S again gives the corner back")

    page.press("Escape", "Escape", None, 27)
    page.wait_for("window.velokin.view === 'text'", "the farewell")
    runs = page.evaluate(TEXT_RUNS)
    text = page.evaluate("document.getElementById('text').textContent")
    yellow = "".join(t for t, c in runs if c == YELLOW)
    red = "".join(t for t, c in runs if c == LIGHT_RED)
    check("Thats all folks.... Have a merry x-mas!" in yellow, "the goodbye line is yellow")
    check("\u2588" in yellow and "\u2584" in yellow and "\u2580" in yellow, "the banner's blocks are yellow")
    check("Mail:" in red, "the contact line is light red")
    check(len(text.split("\n")) == 26 and all(len(r) == 80 for r in text.split("\n")[:25]),
          "the text screen has its 25 rows of 80")
    check(page.evaluate("window.velokin.audio") == "closed" and page.evaluate("window.velokin.audioLevel()") == 0,
          "the tune stopped at the end")

    page.wait_for("!document.getElementById('again').hidden", "Start again")
    for _ in range(3):
        if page.evaluate("document.activeElement.id") == "again":
            break
        page.press("Tab", "Tab", None, 9)
    page.press("Enter", "Enter", "\r", 13)
    page.wait_for("window.velokin.view === 'picture' && window.velokin.ready", "the intro again")
    page.wait_for("window.velokin.audioLevel() > %g" % AUDIBLE, "the tune again")
    print("ok: Tab and Enter on Start again run the intro again, with its tune")


SOUND_SECONDS = 60
SOUND_RATE = 44100

# The page's own synth, on the module the page loads, rendered as the worklet
# renders it, quantum after quantum; the SHA-256 of the 16-bit samples.
RENDER = """(async () => {
  const module = await WebAssembly.compileStreaming(fetch('velokin.wasm'));
  const tune = new Uint8Array(await (await fetch('velokin.001')).arrayBuffer());
  const synth = await makeVelokinSynth((m, i) => WebAssembly.instantiate(m, i), module, tune, %d);
  const frames = %d * %d, quantum = %d, all = new Int16Array(frames * 2);
  const left = new Float32Array(quantum), right = new Float32Array(quantum);
  for (let at = 0; at < frames; at += quantum) {
    const samples = synth.render(left, right);
    all.set(samples.subarray(0, Math.min(quantum, frames - at) * 2), at * 2);
  }
  const digest = await crypto.subtle.digest('SHA-256', all.buffer);
  return Array.from(new Uint8Array(digest), b => b.toString(16).padStart(2, '0')).join('');
})()"""


def wav_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    at = 12
    while at < len(data):
        kind, size = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "little")
        if kind == b"data":
            return data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    raise cdp.Failure("%s has no samples" % path)


def test_sound_samples(browser, server, page_dir, tune_render, workdir):
    wav = os.path.join(workdir, "tune.wav")
    subprocess.run([tune_render, os.path.join(page_dir, "velokin.001"), wav, "--seconds", str(SOUND_SECONDS),
                    "--rate", str(SOUND_RATE)], check=True, timeout=cdp.WAIT_S, stdout=subprocess.DEVNULL)
    expected = wav_samples(wav)
    page = browser.open_page(server.url("index.html?hold=0"))
    ready(page)
    page_quantum = page.evaluate("VelokinRenderFrames")
    for quantum in sorted({page_quantum, 128}):
        digest = page.evaluate(RENDER % (SOUND_RATE, SOUND_RATE, SOUND_SECONDS, quantum), timeout=cdp.WAIT_S)
        check(len(expected) == SOUND_SECONDS * SOUND_RATE * 4 and digest == hashlib.sha256(expected).hexdigest(),
              "in quanta of %d frames the page's synth gives tune_render's %d s, sample for sample"
              % (quantum, SOUND_SECONDS))


def test_tab_reaches_buttons(browser, server):
    page = browser.open_page(server.url("index.html"))
    ready(page)
    page.press("Tab", "Tab", None, 9)
    check(page.evaluate("document.activeElement.tagName === 'BUTTON'"),
          "Tab reaches a button: %s" % page.evaluate("document.activeElement.id"))
    check(page.evaluate("document.activeElement.id") == "end", "the first is End")
    page.press("Enter", "Enter", "\r", 13)
    page.wait_for("window.velokin.view === 'text'", "Enter on End to end the intro")
    print("ok: Enter on a focused End ends the intro")


def test_chords_with_s(browser, server, page_dir):
    # Alt+S is a 0 and scan code 31, Ctrl+S the control code 19: neither is
    # S. An S would bring the emblem within two iterations; these may not in
    # eight (an extended key takes two polls).
    picture = imagemagick_picture(os.path.join(page_dir, "velokin.002"))
    page = browser.open_page(server.url("index.html"))
    ready(page)
    for name, modifiers in (("Alt+S", 1), ("Ctrl+S", 2)):
        start = page.evaluate("window.velokin.iterations")
        page.press("s", "KeyS", None, 83, modifiers=modifiers)
        page.wait_for("window.velokin.iterations >= %d" % (start + 8), "eight iterations after " + name)
        check(not emblem_shows(canvas_rgb(page), picture), "%s skips nothing: no emblem" % name)
    page.press("s", "KeyS", "s", 83)
    wait_canvas(page, lambda shown: emblem_shows(shown, picture), "S after the chords brought no emblem")
    print("ok: S after them still skips")


def test_script_processor(browser, server):
    page = browser.open_page(server.url("index.html?sound=script-processor"))
    ready(page)
    page.click(200, 200)
    page.wait_for("window.velokin.audioLevel() > %g" % AUDIBLE, "the tune through the ScriptProcessor")
    check(page.evaluate("window.velokin.audio") == "script-processor", "the ScriptProcessor plays the tune")


def test_escape_before_any_tap(browser, server):
    """Esc before the sound was ever let start, from either engine: the
    farewell, and nothing thrown in the page, a promise's rejection neither."""
    for sound in ("", "?sound=script-processor"):
        page = browser.open_page(server.url("index.html" + sound))
        ready(page)
        page.press("Escape", "Escape", None, 27)
        page.wait_for("window.velokin.view === 'text'", "the farewell after Esc before any tap")
        time.sleep(1)  # the sound's promises settle
        page.evaluate("0")
        thrown = [event["params"]["exceptionDetails"].get("text", "") + " " +
                  event["params"]["exceptionDetails"].get("exception", {}).get("description", "")
                  for event in browser.events
                  if event.get("sessionId") == page.session and event.get("method") == "Runtime.exceptionThrown"]
        check(not thrown, "Esc before any tap (%s) throws in the page: %r" % (sound or "worklet", thrown))
    print("ok: Esc before any tap throws nothing, with either engine")


# The picture, and the top of the controls where they lie under it rather
# than in the bars beside it.
LAYOUT = """(() => {
  const r = document.getElementById('picture').getBoundingClientRect();
  const under = Array.from(document.querySelectorAll('#controls button, #more a'))
    .filter((e) => e.getClientRects().length).map((e) => e.getBoundingClientRect())
    .filter((c) => c.right > r.left && c.left < r.right);
  return [r.left, r.top, r.width, r.height, getComputedStyle(document.getElementById('picture')).imageRendering,
          document.scrollingElement.scrollWidth <= innerWidth && document.scrollingElement.scrollHeight <= innerHeight,
          Math.min(innerHeight + 8, ...under.map((c) => c.top)) - 8];
})()"""
CONTROLS_STRIP_MAX = 100    # the most a strip of controls under the picture may take


def test_layout(browser, server):
    page = browser.open_page(server.url("index.html"))
    ready(page)
    for width, height in ((1000, 500), (600, 900), (1280, 960)):
        page.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": 1,
                                                         "mobile": False})
        deadline = time.monotonic() + cdp.WAIT_S
        while True:
            left, top, w, h, rendering, fits, room = page.evaluate(LAYOUT)
            shown_w, shown_h = min(width, room * 4 / 3), min(room, width * 3 / 4)
            want = [(width - shown_w) / 2, (room - shown_h) / 2, shown_w, shown_h]
            if all(abs(a - b) <= 1 for a, b in zip((left, top, w, h), want)) or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        check(all(abs(a - b) <= 1 for a, b in zip((left, top, w, h), want)) and rendering == "pixelated" and fits
              and room >= height - CONTROLS_STRIP_MAX,
              "in a %dx%d window the picture is %.0fx%.0f at (%.0f, %.0f), the largest 4:3 centred above the "
              "controls (from %.0f), %s, no scrolling" % (width, height, w, h, left, top, room, rendering))


def test_ctrl_break(browser, server):
    page = browser.open_page(server.url("index.html"))
    ready(page)
    page.click(200, 200)
    page.wait_for("window.velokin.audioLevel() > %g" % AUDIBLE, "the tune to sound")
    page.press("Pause", "Pause", None, 19, modifiers=2)
    page.wait_for("window.velokin.view === 'text'", "the end of the intro")
    text = page.evaluate("document.getElementById('text').textContent")
    check(text.strip() == "" and page.evaluate("window.velokin.audio") == "closed",
          "Ctrl+Break stops at once: no farewell, the tune stopped")


TICK_HZ = 1193182 / 65536
PACE_SECONDS = 3
STALL_MS = 1500
SILENCE_TICKS = 27          # about 1.5 s of the intro's own time

# Each frame reports its iterations and the tick the loop last saw, with the
# page time that tick was read at: the checks below compare those with each
# other, never with the test's own clock, so a busy machine that delays the
# frames or the test cannot move them.
FRAME = "[window.velokin.frameMs, window.velokin.iterations, window.velokin.ticks]"

# Two frames at least PACE_SECONDS apart by the page's clock.
PACE = """new Promise(done => {
  const take = () => %s;
  const first = take();
  const wait = () => window.velokin.frameMs - first[0] >= %d ? done([first, take()]) : setTimeout(wait, 20);
  wait();
})""" % (FRAME, PACE_SECONDS * 1000)

# The main thread blocked for STALL_MS, then the first frame after it.
STALL = """new Promise(done => {
  const i0 = window.velokin.iterations, t0 = performance.now();
  while (performance.now() - t0 < %d) {}
  const look = () => window.velokin.iterations !== i0 ? done([i0].concat(%s)) : requestAnimationFrame(look);
  look();
})""" % (STALL_MS, FRAME)


def test_pacing(browser, server):
    page = browser.open_page(server.url("index.html"))
    ready(page)
    page.wait_for("window.velokin.iterations > 5", "the loop to run")
    (ms0, iterations0, ticks0), (ms1, iterations1, ticks1) = page.evaluate(PACE, timeout=cdp.WAIT_S)
    expected = (ms1 - ms0) / 1000 * TICK_HZ
    check(abs((ticks1 - ticks0) - expected) <= 1, "the tick runs at 18.2 Hz: %d ticks in %.0f ms, %.1f expected"
          % (ticks1 - ticks0, ms1 - ms0, expected))
    check(iterations0 == ticks0 and iterations1 == ticks1,
          "one iteration per tick: %d and %d iterations at ticks %d and %d"
          % (iterations0, iterations1, ticks0, ticks1))
    before, _, iterations, ticks = page.evaluate(STALL, timeout=cdp.WAIT_S)
    check(iterations - before >= STALL_MS / 1000 * TICK_HZ - 1 and iterations == ticks,
          "after a %d ms stall the first frame runs the missed iterations: %d, at tick %d"
          % (STALL_MS, iterations - before, ticks))


HIDDEN_SECONDS = 2
HIDDEN_AND_AUDIBLE = "document.visibilityState === 'hidden' && window.velokin.audioLevel() > %g" % AUDIBLE


def test_hidden_tab(browser, server):
    page = browser.open_page(server.url("index.html?hidden-tab"))
    ready(page)
    page.press("x", "KeyX", "x", 88)
    page.wait_for("window.velokin.audioLevel() > %g" % AUDIBLE, "the tune to sound after a key")
    print("ok: a key starts the tune too")
    mine = [t["targetId"] for t in browser.send("Target.getTargets")["targetInfos"] if "hidden-tab" in t["url"]][0]
    other = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
    page.wait_for("document.visibilityState === 'hidden'", "the tab to be hidden")
    before = page.evaluate("window.velokin.iterations")
    time.sleep(HIDDEN_SECONDS)
    page.wait_for(HIDDEN_AND_AUDIBLE, "the tune in the hidden tab")
    print("ok: in a hidden tab the tune plays on")
    browser.send("Target.activateTarget", {"targetId": mine})
    browser.send("Target.closeTarget", {"targetId": other})
    page.wait_for("document.visibilityState === 'visible'", "the tab to come back")
    page.wait_for("window.velokin.iterations > %d" % before, "a frame back in front")
    _, iterations, ticks = page.evaluate(FRAME)
    check(iterations == ticks and iterations - before >= HIDDEN_SECONDS * TICK_HZ - 1,
          "back in front, the intro has caught up with every tick: %d iterations since hiding, at tick %d"
          % (iterations - before, ticks))


def test_from_disk(page_dir):
    url = "file://" + os.path.join(page_dir, "index.html")
    with cdp.Browser(["--allow-file-access-from-files"]) as browser:
        page = browser.open_page(url)
        ready(page)
        check(page.evaluate("window.velokin.view") == "picture", "from disk, where the browser allows it, it runs")
    with cdp.Browser() as browser:
        page = browser.open_page(url)
        page.wait_for("window.velokin && window.velokin.view === 'message'", "the page to say it cannot start")
        text, left, right = page.evaluate("(() => { const m = document.getElementById('message'),"
                                          " r = m.getBoundingClientRect();"
                                          " return [m.textContent, r.left, r.right]; })()")
        check("http.server" in text and left >= 0 and right <= page.evaluate("innerWidth"),
              "from disk, where the browser does not allow it, it says how to serve it, within the window")


def test_missing_files(browser, page_dir, workdir):
    for missing in ("velokin.001", "velokin.002"):
        folder = os.path.join(workdir, "without-" + missing)
        shutil.copytree(page_dir, folder)
        os.remove(os.path.join(folder, missing))
        with cdp.StaticServer(folder) as server:
            page = browser.open_page(server.url("index.html"))
            if missing == "velokin.001":
                ready(page)
                page.click(200, 200)
                clicked = page.evaluate("window.velokin.iterations")
                page.wait_for("window.velokin.iterations >= %d" % (clicked + SILENCE_TICKS), "the intro to run on")
                level = page.evaluate("window.velokin.audioLevel()")
                check(level < SILENT and page.evaluate("window.velokin.iterations") > 0,
                      "without the tune the intro runs in silence: level %g" % level)
            else:
                page.wait_for("window.velokin && window.velokin.view === 'text'", "the error report")
                text = page.evaluate("document.getElementById('text').textContent")
                check("Runtime error 002 at 0002:0020." in text, "without the picture the page shows the error: %r"
                      % text.strip()[:80])


def test_start_error(workdir):
    """A browser that cannot start is reported with its own words."""
    fake = os.path.join(workdir, "no-browser")
    with open(fake, "w") as script:
        script.write("#!/bin/sh\necho '[1:1:ERROR:zygote_host_impl_linux.cc] No usable sandbox!' >&2\nexit 1\n")
    os.chmod(fake, 0o755)
    previous = os.environ.get("CHROMIUM")
    os.environ["CHROMIUM"] = fake
    try:
        with cdp.Browser() as browser:
            browser.send("Browser.getVersion", timeout=10)
    except cdp.Failure as failure:
        check("No usable sandbox!" in str(failure) and "ended with 1" in str(failure),
              "a browser that cannot start is reported in its own words: %r" % str(failure))
    else:
        raise cdp.Failure("a browser that cannot start seemed to answer")
    finally:
        if previous is None:
            del os.environ["CHROMIUM"]
        else:
            os.environ["CHROMIUM"] = previous


PAGE_FILES = {"index.html", "velokin.js", "velokin.wasm", "velokin.002", "velokin.001", "NOTICE.txt", "preview.png",
              "icon-32.png", "icon-180.png",
              "make.html", "make.js", "make_qr.js", "velokin_greeting_tools.js", "velokin_greeting_tools.wasm",
              "velokin_language.js"}
VIDEO_FILES = {"video_maker.js", "video_worker.js", "velokin_video_recording.js", "velokin_video_recording.wasm",
               "mediabunny.min.mjs"}
# Served compressed where the server can: every file but the PNGs.
COMPRESSED = {name + suffix for name in PAGE_FILES | VIDEO_FILES if not name.endswith(".png")
              for suffix in (".gz", ".br")}
PAGE_BYTES_LIMIT = 1_500_000


def test_page_files(page_dir):
    names = set(os.listdir(page_dir))
    check(names == PAGE_FILES | VIDEO_FILES | COMPRESSED, "the page folder holds its files, the greeting maker's "
          "and the video maker's too, and the compressed copies: %s"
          % sorted(names ^ (PAGE_FILES | VIDEO_FILES | COMPRESSED)))
    for name in sorted(COMPRESSED):
        original = os.path.join(page_dir, name[:-3])
        packed = os.path.join(page_dir, name)
        unpack = ["gzip", "-dc", packed] if name.endswith(".gz") else ["brotli", "-dc", packed]
        with open(original, "rb") as f:
            check(subprocess.run(unpack, capture_output=True, check=True).stdout == f.read(),
                  "%s unpacks to %s" % (name, name[:-3]))
    size = sum(os.path.getsize(os.path.join(page_dir, n)) for n in PAGE_FILES | {"video_maker.js"})
    check(size < PAGE_BYTES_LIMIT, "the page is under 1.5 MB: %d bytes" % size)
    with open(os.path.join(page_dir, "NOTICE.txt"), encoding="utf-8") as notice:
        text = " ".join(notice.read().split())
    check("GNU General Public License" in text and "GNU Lesser" in text and "Mozilla Public License" in text
          and "@" not in text, "NOTICE.txt gives the three licences and the libraries' versions")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir, tool, tune_render = (os.path.abspath(a) for a in sys.argv[1:4])

    def checks(workdir):
        test_start_error(workdir)
        test_page_files(page_dir)
        with cdp.Browser() as browser:
            with cdp.StaticServer(page_dir) as server:
                test_picture_and_iterations(browser, server, page_dir, tool, workdir)
                test_keys_sound_and_farewell(browser, server, page_dir)
                test_chords_with_s(browser, server, page_dir)
                test_script_processor(browser, server)
                test_escape_before_any_tap(browser, server)
                test_sound_samples(browser, server, page_dir, tune_render, workdir)
                test_tab_reaches_buttons(browser, server)
                test_ctrl_break(browser, server)
                test_layout(browser, server)
                test_pacing(browser, server)
                test_hidden_tab(browser, server)
            test_missing_files(browser, page_dir, workdir)
        test_from_disk(page_dir)

    return cdp.run_checks("browser", "velokin-web-test-", checks)


if __name__ == "__main__":
    sys.exit(main())
