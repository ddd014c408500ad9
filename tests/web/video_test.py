#!/usr/bin/env python3
"""The video made in the browser, in Debian's Chromium, headless: a fixture
greeting typed into the maker, "Make a video" tapped, the file read back
from the page and checked with FFmpeg's tools:

- H.264 and Opus (Debian's Chromium has no AAC encoder) in an MP4 named
  from the greeting, under 25 MB, 1280x960 square pixels (4:3), one frame
  a tick as velokin_record's default, as long as its recording within one
  frame, the index before the media, no edit list and a key frame every
  10 s;
- decoded frames at a few ticks are velokin_screenshot's of the same
  greeting and seed (RGB PSNR at the picture pixels' centres);
- the decoded sound is tune_render's tune: the cross-correlation peaks at
  0 within one frame;
- Chromium, WebKitGTK and Firefox ESR play the file from a web server: its picture
  at 1280x960 (4:3), its sound, the time running (played.py);
- where the browser cannot share files, a download of that name;
- Cancel stops it at once and leaves no file;
- a browser without WebCodecs gets one line pointing to the recorder, and
  so does WebKitGTK, whose encoders end the page's process;
- a received greeting offers it only once it has ended (in the top left
  corner), and starts from the link's greeting.

    video_test.py PAGE_DIR SCREENSHOT TUNE_RENDER
"""
import json
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import played  # noqa: E402
import video_maker  # noqa: E402
import webdriver  # noqa: E402
from web_test import check, ready  # noqa: E402

FIXTURE = "Hello Anna, from the video test!\n\nA second row of words\n"
NAME = "Anna"
TICKS = 3501                          # one snowfall and melt
TICK_S = 65536 / 1193182
LARGEST_BYTES = 25 * 1000 * 1000
WIDTH, HEIGHT = 1280, 960
TICKS_COMPARED = (0, 700, 1500, 2600, 3500)
# What the browser's H.264 encoder keeps of the picture at the file's rate
# (37.6 to 41.4 dB at these ticks in Debian's Chromium); the frame of the
# next tick measures about 23 dB.
LEAST_PSNR_DB = 37.0
# A key frame every 182 ticks (10 s) and one after the first second.
KEY_FRAME_TICKS = [0, 18] + list(range(182, TICKS, 182))
RATE = 48000
SOUND_COMPARED_S = 20
UNSUPPORTED = "This browser cannot make videos; the desktop recorder velokin_record can (see docs/video.md)."


def probe(path, *args):
    return json.loads(subprocess.run(["ffprobe", "-v", "error", "-of", "json", *args, path], check=True,
                                     capture_output=True, timeout=cdp.WAIT_S).stdout)


def top_boxes(data):
    boxes, at = [], 0
    while at + 8 <= len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        if size == 1:
            size = struct.unpack(">Q", data[at + 8:at + 16])[0]
        boxes.append(kind.decode("latin-1"))
        if size < 8:
            break
        at += size
    return boxes


def check_file(path, data, name):
    check(name == "greeting-anna.mp4", "the file is named from the greeting (%s)" % name)
    check(len(data) <= LARGEST_BYTES, "the file is under 25 MB (%d bytes)" % len(data))
    boxes = top_boxes(data)
    check("moov" in boxes and "mdat" in boxes and boxes.index("moov") < boxes.index("mdat"),
          "the index comes before the media (%s)" % boxes)
    check(b"elst" not in data[:data.index(b"mdat")], "there is no edit list")
    streams = {s["codec_type"]: s for s in probe(path, "-show_streams")["streams"]}
    picture, sound = streams["video"], streams["audio"]
    check(picture["codec_name"] == "h264" and sound["codec_name"] == "opus", "H.264 and Opus")
    check((picture["width"], picture["height"]) == (WIDTH, HEIGHT)
          and picture.get("sample_aspect_ratio", "1:1") in ("1:1", "N/A"), "1280x960 square pixels, shown at 4 by 3")
    check(int(picture["nb_frames"]) == TICKS, "one frame a tick (%s)" % picture["nb_frames"])
    check(abs(float(picture["duration"]) - TICKS * TICK_S) <= TICK_S,
          "as long as the recording within a frame (%s s)" % picture["duration"])
    check(abs(float(sound["duration"]) - TICKS * TICK_S) <= TICK_S, "and so is the sound (%s s)" % sound["duration"])
    packets = probe(path, "-select_streams", "v", "-show_entries", "packet=flags", "-show_packets")["packets"]
    keys = [tick for tick, packet in enumerate(packets) if "K" in packet["flags"]]
    check(keys == KEY_FRAME_TICKS, "a key frame every 10 s and one after the first second (at ticks %s)" % keys)


def decoded_frame(path, tick):
    import numpy
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-vf", "select=eq(n\\,%d)" % tick, "-vframes", "1",
                          "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], check=True, capture_output=True,
                         timeout=cdp.WAIT_S).stdout
    return numpy.frombuffer(raw, numpy.uint8).reshape(HEIGHT, WIDTH, 3)


def screenshot(tool, picture, greeting, tick, workdir):
    import numpy
    png = os.path.join(workdir, "tick.png")
    subprocess.run([tool, picture, png, str(tick), greeting], check=True, stdout=subprocess.DEVNULL, timeout=cdp.WAIT_S)
    raw = subprocess.run(["convert", png, "rgb:-"], check=True, capture_output=True).stdout
    return numpy.frombuffer(raw, numpy.uint8).reshape(720, 960, 3)


def centres(image):
    """The pixel under each picture pixel's centre: 320x200 of them."""
    import numpy
    height, width = image.shape[:2]
    xs = ((numpy.arange(320) + 0.5) * width / 320).astype(int)
    ys = ((numpy.arange(200) + 0.5) * height / 200).astype(int)
    return image[ys][:, xs].astype(float)


def check_frames(path, tool, page_dir, greeting, workdir):
    import numpy
    for tick in TICKS_COMPARED:
        ours = centres(decoded_frame(path, tick))
        theirs = centres(screenshot(tool, os.path.join(page_dir, "velokin.002"), greeting, tick, workdir))
        psnr = 10 * numpy.log10(255 ** 2 / max(((ours - theirs) ** 2).mean(), 1e-9))
        check(psnr >= LEAST_PSNR_DB, "the frame of tick %d is velokin_screenshot's (%.1f dB)" % (tick, psnr))


def check_sound(path, tune_render, page_dir, workdir):
    import numpy
    wav = os.path.join(workdir, "tune.wav")
    subprocess.run([tune_render, os.path.join(page_dir, "velokin.001"), wav, "--seconds", str(SOUND_COMPARED_S),
                    "--rate", str(RATE)], check=True, stdout=subprocess.DEVNULL, timeout=cdp.WAIT_S)
    expected = subprocess.run(["ffmpeg", "-v", "error", "-i", wav, "-ac", "1", "-f", "f32le", "-"], check=True,
                              capture_output=True).stdout
    decoded = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-t", str(SOUND_COMPARED_S), "-ac", "1",
                              "-ar", str(RATE), "-f", "f32le", "-"], check=True, capture_output=True).stdout
    a = numpy.frombuffer(decoded, numpy.float32)
    b = numpy.frombuffer(expected, numpy.float32)
    n = min(len(a), len(b))
    size = 1 << (2 * n - 1).bit_length()
    spectrum = numpy.fft.rfft(a[:n], size) * numpy.conj(numpy.fft.rfft(b[:n], size))
    correlation = numpy.fft.irfft(spectrum, size)
    lag = int(numpy.argmax(correlation))
    lag = lag - size if lag > size // 2 else lag
    check(abs(lag) <= TICK_S * RATE, "the sound is tune_render's tune in step with the picture (%+d samples)" % lag)


def test_cancel(browser, server):
    page = video_maker.open_maker(browser, server, FIXTURE)
    page.evaluate("document.getElementById('make-video').click()")
    page.wait_for("window.velokinVideo.done > 0", "the first progress")
    page.evaluate("document.getElementById('video-cancel').click()")
    check(page.evaluate("[velokinVideo.state, velokinVideo.file, document.getElementById('video-progress').hidden]")
          == ["cancelled", None, True], "Cancel stops it at once and leaves no file")


def test_at_the_end(browser, server, link):
    page = browser.open_page(server.url("index.html" + link[link.index("#"):]))
    ready(page)
    shown = "(() => { const p = document.getElementById('video-panel'); return !!p && !p.hidden; })()"
    check(not page.evaluate(shown), "a received greeting offers no video while it runs")
    page.press("Escape", "Escape", None, 27)
    page.wait_for("!document.getElementById('again').hidden", "Start again")
    check(page.evaluate(shown), "and offers it once it has ended")
    page.evaluate("document.getElementById('make-video').click()")
    page.wait_for("window.velokinVideo.done > 0", "the first progress")
    page.evaluate("document.getElementById('video-cancel').click()")
    check(page.evaluate("velokinVideo.state") == "cancelled", "whose video starts from the link")


def test_webkitgtk_refuses(server):
    """WebKitGTK's encoders end the page's process while a video is made; it
    gets the line instead, and the page stays."""
    with webdriver.WebKit() as webkit:
        webkit.open(server.url("make.html"))
        webkit.wait_for("return !!(window.velokinVideo && window.velokinVideo.state === 'unsupported')",
                        "the video maker's word")
        check(webkit.run("return [document.getElementById('make-video').disabled,"
                         " document.getElementById('video-line').textContent]") == [True, UNSUPPORTED],
              "WebKitGTK, whose encoders end the page, gets the line that points to the recorder")


def test_without_webcodecs(browser, server):
    page = browser.open_page("about:blank")
    page.send("Page.enable")
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.VideoEncoder;"})
    page.send("Page.navigate", {"url": server.url("make.html")})
    page.wait_for("window.velokinVideo && window.velokinVideo.state === 'unsupported'", "the video maker's word")
    check(page.evaluate("[document.getElementById('make-video').disabled,"
                        " document.getElementById('video-line').textContent]")
          == [True, UNSUPPORTED],
          "a browser without WebCodecs gets one line that points to the desktop recorder")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir, tool, tune_render = (os.path.abspath(a) for a in sys.argv[1:4])

    def checks(workdir):
        with cdp.Browser() as browser:
            with cdp.StaticServer(page_dir) as server:
                page = video_maker.open_maker(browser, server, FIXTURE)
                page.evaluate("(() => { const f = document.getElementById('name'); f.value = %s;"
                              " f.dispatchEvent(new Event('input')); })()" % json.dumps(NAME))
                page.wait_for("window.velokinMaker.text.indexOf('name: %s') > 0" % NAME, "the name")
                greeting = os.path.join(workdir, "greeting.txt")
                with open(greeting, "w", encoding="utf-8") as out:
                    out.write(page.evaluate("window.velokinMaker.text"))
                data, name, _ = video_maker.make_video(page)
                # Headless Chromium on Linux shares no files: the download.
                check(page.evaluate("(() => { const a = document.getElementById('video-send');"
                                    " return a.tagName + ' ' + a.download; })()") == "A " + name,
                      "where the browser cannot share files, the video is a download of that name")
                path = os.path.join(workdir, name)
                with open(path, "wb") as out:
                    out.write(data)
                check_file(path, data, name)
                check_frames(path, tool, page_dir, greeting, workdir)
                check_sound(path, tune_render, page_dir, workdir)
                played.check_played(path, workdir, (WIDTH, HEIGHT))
                test_cancel(browser, server)
                test_at_the_end(browser, server, page.evaluate("window.velokinMaker.link"))
                test_without_webcodecs(browser, server)
                test_webkitgtk_refuses(server)

    return cdp.run_checks("video", "velokin-video-test-", checks)


if __name__ == "__main__":
    sys.exit(main())
