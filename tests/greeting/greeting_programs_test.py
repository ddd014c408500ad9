#!/usr/bin/env python3
"""The greeting as the programs take it: a refused file ends the program
with one line and exit code 2 before anything starts; --link prints the link
and ends; the recorder records the greeting's words.

    greeting_programs_test.py VELOKIN VELOKIN_RECORD FFMPEG DATA_DIR
"""
import base64
import os
import subprocess
import sys
import tempfile
import zlib

GOOD = "[scroll]\nGr\u00fc\u00dfe, Anna!\n[farewell]\nname: ANNA\n"
BAD = "# greeting\n[scroll]\nKind regards, \u738b\u82b3\n[farewell]\ncontact: a{b\n"


def check(condition, message):
    if not condition:
        print("FAIL: " + message)
        sys.exit(1)
    print("ok: " + message)


def run(args, **kw):
    # The deadline only tells a hang from an end.
    return subprocess.run(args, capture_output=True, text=True, timeout=120, **kw)


def frame_band(ffmpeg, video, frame):
    """Rows of frame number `frame` of a lossless 320x200 recording, as bytes."""
    out = subprocess.run([ffmpeg, "-v", "error", "-i", video, "-vf", "select=eq(n\\,%d)" % frame,
                          "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         capture_output=True, timeout=120, check=True).stdout
    return [out[y * 960:(y + 1) * 960] for y in range(200)]


def main():
    velokin, record, ffmpeg, data = sys.argv[1:5]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as folder:
        good = os.path.join(folder, "my.txt")
        bad = os.path.join(folder, "greeting.txt")
        with open(good, "w", encoding="utf-8") as f:
            f.write(GOOD)
        with open(bad, "w", encoding="utf-8") as f:
            f.write(BAD)

        refused = run([velokin, "-g", bad], env=env, cwd=folder)
        check(refused.returncode == 2, "a refused greeting ends with exit code 2")
        check(refused.stderr == ("velokin: %s:3:15: '\u738b' is not in the font, which has the Latin, Greek and "
                                 "Cyrillic scripts and emoji\nvelokin: %s:5:11: '{' is not in the font\n") % (bad, bad),
              "and says where and what, a line for each: %r" % refused.stderr)
        check(refused.stdout == "", "and prints nothing else")

        linked = run([velokin, "-g", good, "--link", "https://example.org/xmas/"], env=env)
        check(linked.returncode == 0, "--link ends with exit code 0")
        link = linked.stdout.strip()
        check(link.startswith("https://example.org/xmas/#g="), "and prints the link: " + link)
        coded = link.split("#g=", 1)[1]
        text = zlib.decompress(base64.urlsafe_b64decode(coded + "=" * (-len(coded) % 4)), -15)
        check(text.decode("utf-8") == GOOD, "whose fragment another inflater reads back as the file")
        plain = run([velokin, "--greeting", good, "--link"], env=env)
        check(plain.stdout.startswith("index.html#g=") or plain.stdout.startswith("http"),
              "--link without an address uses the page's: " + plain.stdout.strip())

        rec_refused = run([record, "-g", bad, os.path.join(folder, "x.mkv")])
        check(rec_refused.returncode == 2 and "'\u738b' is not in the font" in rec_refused.stderr,
              "the recorder refuses the same greeting with exit code 2")
        check(not os.path.exists(os.path.join(folder, "x.mkv")), "and writes no video")

        videos = {}
        for name, extra in (("plain", []), ("greeting", ["-g", good])):
            videos[name] = os.path.join(folder, name + ".mkv")
            made = run([record, "--data", data, "--time", "12:00:00.00", "--ticks", "12"] + extra + [videos[name]])
            check(made.returncode == 0, "the recorder records %s: %s" % (name, made.stderr.strip()))
        plain_rows = frame_band(ffmpeg, videos["plain"], 10)
        greeting_rows = frame_band(ffmpeg, videos["greeting"], 10)
        changed = [y for y in range(200) if plain_rows[y] != greeting_rows[y]]
        check(changed and min(changed) >= 189 and max(changed) <= 197,
              "the greeting's recording differs only in the scroller's rows: %s" % changed)


if __name__ == "__main__":
    main()
