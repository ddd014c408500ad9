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
        check(link.startswith("https://example.org/xmas/#g2"), "and prints the link: " + link)
        coded = link.split("#g2", 1)[1]
        payload = base64.urlsafe_b64decode(coded + "=" * (-len(coded) % 4))
        length, header = payload[0] & 0x7F, 1
        if payload[0] & 0x80:
            length, header = length | payload[1] << 7, 2
        whole = payload[:header + length]
        check(len(whole) == header + length and len(payload) == len(whole),
              "whose fragment knows its own length: %d bytes" % length)
        check(zlib.crc32(whole[:-3]) & 0xFFFFFF == int.from_bytes(whole[-3:], "little"),
              "and holds the CRC-32 of the rest")
        plain = run([velokin, "--greeting", good, "--link"], env=env)
        check(plain.stdout.startswith("index.html#g2") or plain.stdout.startswith("http"),
              "--link without an address uses the page's: " + plain.stdout.strip())

        card = os.path.join(folder, "card.png")
        coded = run([velokin, "-g", good, "--link", "https://example.org/xmas/", "--qr", card], env=env)
        check(coded.returncode == 0 and coded.stdout.strip() == link, "--qr writes the code and prints the same link")
        scanned = run(["zbarimg", "-q", "--raw", card])
        check(scanned.stdout.strip() == link, "zbarimg reads the PNG's code back as the link")
        drawn = os.path.join(folder, "card.svg")
        check(run([velokin, "-g", good, "--link", "https://example.org/xmas/", "--qr", drawn], env=env).returncode == 0,
              "--qr writes an SVG too")
        run(["convert", "-density", "300", drawn, "-flatten", os.path.join(folder, "svg.png")], check=True)
        scanned = run(["zbarimg", "-q", "--raw", os.path.join(folder, "svg.png")])
        check(scanned.stdout.strip() == link, "and zbarimg reads the SVG's code, printed, back as the link")
        long_text = os.path.join(folder, "long.txt")
        with open(long_text, "w", encoding="utf-8") as f:
            f.write("[scroll]\n" + "".join("%08x %08x %08x\n" % (n * 2654435761 % 2**32, n * n, n ^ 0x5bd1e995)
                                            for n in range(250)))
        too_long = run([velokin, "-g", long_text, "--link", "https://example.org/", "--qr", card], env=env)
        check(too_long.returncode == 1 and too_long.stderr.startswith("velokin: the link is ")
              and too_long.stderr.endswith("characters; a QR code holds at most 2953\n"),
              "a link too long for a QR code gives one line: %r" % too_long.stderr)
        relative = run([velokin, "-g", good, "--qr", card], env=env)
        if plain.stdout.startswith("http"):
            check(relative.returncode == 0, "--qr takes the page's address the build was given")
        else:
            check(relative.returncode == 1 and relative.stderr ==
                  "velokin: a QR code needs the page's whole address: --link https://...\n",
                  "--qr on a relative address says it needs the whole one: %r" % relative.stderr)
        for base in ("javascript:alert(1)", "data:text/html,x", "https://example.org/\n"):
            refused = run([velokin, "-g", good, "--link", base], env=env)
            check(refused.returncode == 2 and refused.stdout == "" and refused.stderr.count("\n") == 1,
                  "--link %r is refused in one line: %r" % (base, refused.stderr))

        for what, damaged, line in (
                ("cut short", link[:40], "the link is cut short: its end is missing"),
                ("turned into capitals", link.upper(),
                 "the link was changed on its way: its letters were turned into capitals"),
                ("without a greeting", "https://example.org/xmas/", "the link holds no greeting")):
            opened = run([velokin, "--open", damaged], env=env)
            check(opened.returncode == 2 and opened.stderr == "velokin: %s\n" % line,
                  "--open with a link %s gives the page's reason in one line: %r" % (what, opened.stderr))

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
