#!/usr/bin/env python3
"""The real program in a real window, end to end, under a private X server:
the window shows the picture (compared, scaled back to 320x200, with the
picture as ImageMagick decodes it, allowing for snow, stars and text); S
brings the emblem into the top-right corner, S again gives the corner back to
the picture; Esc ends with code 0 and the farewell; a second start ends by
Ctrl+Break with 255.

    e2e_test.py VELOKIN DATA_DIR
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import real_program as rp  # noqa: E402

WIDTH, HEIGHT = 320, 200
NEAR = 24                    # per channel: the DAC's 6-bit levels and the scaling stay well inside
PICTURE_SHARE = 0.90         # of all pixels near the picture; snow, stars and text take the rest
EMBLEM_SHARE = 0.90          # of the emblem's pixels in colour 2
SETTLE_S = 0.5               # past the set-up, into the main loop
SHOW_TIMEOUT_S = 10
FAREWELL_GOODBYE = "Have a merry x-mas!"
EMBLEM_ROWS = [               # columns 310..319 of rows 0..9
    "1111111111", "1111111111", "1111111111", "0111111111", "0111111111",
    "0011111111", "0011111111", "0001111111", "0000011111", "0000000111",
]
EMBLEM = [(310 + c, r) for r, row in enumerate(EMBLEM_ROWS) for c, bit in enumerate(row) if bit == "1"]
CORNER_BOX = [(x, y) for y in range(0, 26) for x in range(295, 320)]


def reference_picture(data_dir):
    """The picture's pixels as RGB rows, decoded by ImageMagick, and the RGB of
    palette entry 2 as the window shows it (6-bit levels widened to 8)."""
    path = os.path.join(data_dir, "velokin.002")
    decoded = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=True,
                             timeout=rp.STEP_TIMEOUT_S).stdout
    width, height, pixels = rp.read_ppm(decoded)
    if (width, height) != (WIDTH, HEIGHT):
        raise rp.Failure("the picture is %dx%d" % (width, height))
    with open(path, "rb") as source:
        palette = source.read()[-768:]
    colour2 = tuple(round((level >> 2) * 255 / 63) for level in palette[6:9])
    return pixels, colour2


def scaled_back(shot):
    """The window's picture area sampled at the centre of each of its 320x200
    pixels; the area is the largest 4:3 rectangle, centred."""
    width, height, pixels = shot
    area_w, area_h = (height * 4 // 3, height) if width * 3 >= height * 4 else (width, width * 3 // 4)
    left, top = (width - area_w) // 2, (height - area_h) // 2
    out = bytearray()
    for y in range(HEIGHT):
        sy = top + int((y + 0.5) * area_h / HEIGHT)
        for x in range(WIDTH):
            sx = left + int((x + 0.5) * area_w / WIDTH)
            at = (sy * width + sx) * 3
            out += pixels[at:at + 3]
    return bytes(out)


def rgb(pixels, x, y):
    at = (y * WIDTH + x) * 3
    return tuple(pixels[at:at + 3])


def near(a, b):
    return max(abs(p - q) for p, q in zip(a, b)) <= NEAR


def share_near(shown, picture, points):
    return sum(near(rgb(shown, x, y), rgb(picture, x, y)) for x, y in points) / len(points)


def wait_for(server, window, measure, good, what):
    """Screenshots until measure(shown) is good, or a failure that names what
    was awaited and the last measure; the program answers a key within a
    tick, but a busy machine may take a while to show it."""
    deadline = time.monotonic() + SHOW_TIMEOUT_S
    while True:
        value = measure(scaled_back(rp.screenshot(server, window)))
        if good(value):
            return value
        if time.monotonic() > deadline:
            raise rp.Failure("%s: not within %d s (last: %s)" % (what, SHOW_TIMEOUT_S, value))
        time.sleep(0.05)


def check(condition, message):
    if not condition:
        raise rp.Failure(message)


def run_intro(executable, data_dir, server, picture, colour2):
    program = rp.Program(executable, data_dir, dict(server.env(), SDL_AUDIODRIVER="dummy"))
    try:
        window = rp.find_window(server, program)
        everything = [(x, y) for y in range(HEIGHT) for x in range(WIDTH)]
        share = wait_for(server, window, lambda shown: share_near(shown, picture, everything),
                         lambda value: value >= PICTURE_SHARE, "the window shows the picture")
        print("picture shown: %.1f %% of pixels near the picture" % (100 * share))

        def emblem_share(shown):
            return sum(near(rgb(shown, x, y), colour2) for x, y in EMBLEM) / len(EMBLEM)

        rp.press(server, window, "s")
        emblem = wait_for(server, window, emblem_share, lambda value: value >= EMBLEM_SHARE,
                          "the emblem in the corner after S")
        print("after S: %.1f %% of the emblem's pixels in colour 2 %s" % (100 * emblem, colour2))

        def corner_state(shown):
            emblem_left = sum(near(rgb(shown, x, y), colour2) and not near(rgb(picture, x, y), colour2)
                              for x, y in EMBLEM)
            return share_near(shown, picture, CORNER_BOX), emblem_left

        rp.press(server, window, "s")
        corner, emblem_left = wait_for(server, window, corner_state,
                                       lambda value: value[0] >= PICTURE_SHARE and value[1] == 0,
                                       "the corner restored after S again")
        print("after S again: %.1f %% of the corner box as the picture, %d emblem pixels left"
              % (100 * corner, emblem_left))

        rp.press(server, window, "Escape")
        code = program.wait()
    finally:
        program.kill()
    check(code == 0, "Esc ended with %d, not 0; it wrote %r" % (code, program.errors.decode(errors="replace")))
    check(FAREWELL_GOODBYE in program.text(), "no farewell after Esc")
    print("Esc: exit code 0, farewell printed")


def run_break(executable, data_dir, server):
    program = rp.Program(executable, data_dir, dict(server.env(), SDL_AUDIODRIVER="dummy"))
    try:
        window = rp.find_window(server, program)
        time.sleep(SETTLE_S)
        rp.press(server, window, "ctrl+Pause")
        code = program.wait()
    finally:
        program.kill()
    check(code == 255, "Ctrl+Break ended with %d, not 255; it wrote %r"
          % (code, program.errors.decode(errors="replace")))
    check(FAREWELL_GOODBYE not in program.text(), "a farewell after Ctrl+Break")
    print("Ctrl+Break: exit code 255, no farewell")


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable, data_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    try:
        rp.check_tools()
        picture, colour2 = reference_picture(data_dir)
        server = rp.XServer()
        try:
            run_intro(executable, data_dir, server, picture, colour2)
            run_break(executable, data_dir, server)
        finally:
            server.stop()
    except rp.Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
