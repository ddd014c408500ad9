#!/usr/bin/env python3
"""The real program in a real window, end to end, under a private X server:
the window shows the picture (compared, scaled back to 320x200, with the
picture as ImageMagick decodes it, allowing for snow, stars and text); Alt+S
and Ctrl+S skip nothing, S brings the emblem into the top-right corner, S
again gives the corner back to the picture; Esc ends with code 0 and the farewell; a second start ends by
Ctrl+Break with 255; a third saves a screenshot with F12 into the pictures
folder of user-dirs.dirs, crisp at 1600x1200 and the same picture as the
window shows, and says so in the title. The window carries its title (in
UTF-8, and as the older property every X client reads; a hyphen for its
dash in the C locale) and its 64x64 icon, and hides the pointer after two
seconds at rest. With standard output a file, /dev/full or closed, the
window keeps the farewell after Esc, as the text screen, until a key, a
click or the close, and the program ends with 0. -s 16 opens a window
inside the screen, and says it is smaller.

    e2e_test.py VELOKIN DATA_DIR
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import png_file  # noqa: E402
import real_program as rp  # noqa: E402

WIDTH, HEIGHT = 320, 200
NEAR = 24                    # per channel: the DAC's 6-bit levels and the scaling stay well inside
PICTURE_SHARE = 0.90         # of all pixels near the picture; snow, stars and text take the rest
EMBLEM_SHARE = 0.90          # of the emblem's pixels in colour 2
# A skipped melt clears the corner to the sky (almost none left); a shot that
# catches the rays' flicker or a half-presented frame still keeps most.
EMBLEM_KEPT_SHARE = 0.50
SETTLE_S = 0.5               # past the set-up, into the main loop
POINTER_REST_S = 2.5         # the pointer hides after two seconds at rest
CHORD_SETTLE_S = 1.0         # many ticks: time for a wrongly read chord to skip the melt again
SHOW_TIMEOUT_S = 10
SHOT_SIZE = (1600, 1200)     # 5 x 6 window pixels a picture pixel
SHOT_SAME_SHARE = 0.95       # of pixels equal in the file and the window; the rest moved meanwhile
FAREWELL_GOODBYE = "Have a merry x-mas!"
UTF8 = {"LC_ALL": "C.UTF-8"}
TITLE = {"C.UTF-8": "velokin \u2014 a Christmas intro", "C": "velokin - a Christmas intro"}
SCREEN = (1280, 1024)        # the test server's, with no window manager: all of it is free
TEXT_CELL = (9, 16)          # a text cell of the 720x400 text screen
YELLOW, LIGHT_RED, BLACK, DARK_GREY = (255, 255, 85), (255, 85, 85), (0, 0, 0), (85, 85, 85)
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


def window_names(server, window):
    """The window's title as a window manager reads it: the UTF-8 property,
    and the older one decoded by xprop in a UTF-8 locale (so a title in any
    of X's own encodings comes out as the characters it holds)."""
    listing = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME", "WM_NAME"], capture_output=True,
                             env=dict(os.environ, LC_ALL="C.UTF-8", **server.env()), timeout=rp.STEP_TIMEOUT_S)
    names = {}
    for line in listing.stdout.decode("utf-8").splitlines():
        match = re.match(r'^(_NET_WM_NAME|WM_NAME)\(([A-Z0-9_]+)\) = "(.*)"$', line)
        if match:
            names[match.group(1)] = (match.group(2), match.group(3))
    return names


def check_title(server, window, locale):
    """Both title properties hold the title, the older one in an encoding of
    the X conventions, so every window manager reads the same words."""
    names = window_names(server, window)
    expected = TITLE[locale]
    check(names.get("_NET_WM_NAME") == ("UTF8_STRING", expected),
          "in %s the window's _NET_WM_NAME is %r, not %r" % (locale, names.get("_NET_WM_NAME"), expected))
    older = names.get("WM_NAME", (None, None))
    check(older[0] in ("STRING", "COMPOUND_TEXT") and older[1] == expected,
          "in %s the window's WM_NAME is %r, not %r" % (locale, older, expected))
    print("title in %s: %r, WM_NAME as %s" % (locale, expected, older[0]))


ICON_SIZES = [16, 32, 48, 64, 128, 256]  # what tools/icon paints


def icon_sizes(values):
    """The sizes a _NET_WM_ICON holds: each width, height, then its pixels."""
    sizes = []
    at = 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        sizes.append((width, height))
        at += 2 + width * height
    return sizes if at == len(values) else sizes + ["%d values left over" % (len(values) - at)]


def check_title_and_icon(server, window):
    """The title says what the program is; the window manager gets our icon
    at every size the build paints."""
    check_title(server, window, "C.UTF-8")
    title = TITLE["C.UTF-8"]
    # xprop reads 250,000 bytes of a property unless told more.
    icon = subprocess.run(["xprop", "-len", "1000000", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
                          capture_output=True, text=True, env=dict(os.environ, **server.env()),
                          timeout=rp.STEP_TIMEOUT_S).stdout
    values = [int(v) for v in icon.split("=", 1)[1].split(",")] if "=" in icon else []
    sizes = icon_sizes(values)
    check(sizes == [(side, side) for side in ICON_SIZES], "the window's icons are %s" % sizes)
    print("title %r, icons of %s pixels" % (title, ", ".join(str(side) for side in ICON_SIZES)))


def check_no_gl(program):
    """Xvfb renders on no GPU for its clients, so the picture goes straight
    into the window's framebuffer and no GL library is even loaded."""
    with open("/proc/%d/maps" % program.process.pid) as maps:
        loaded = {line.split()[-1] for line in maps if "/" in line}
    gl = sorted(path for path in loaded if re.search(r"/(libGL|libEGL|libgallium|[^/]*_dri\.so)", path))
    check(not gl, "GL loaded without a GPU: %s" % ", ".join(gl))
    print("no GL loaded")


def run_intro(executable, data_dir, server, picture, colour2):
    program = rp.Program(executable, data_dir, dict(server.env(), SDL_AUDIODRIVER="dummy", **UTF8))
    try:
        window = rp.find_window(server, program)
        check_title_and_icon(server, window)
        everything = [(x, y) for y in range(HEIGHT) for x in range(WIDTH)]
        share = wait_for(server, window, lambda shown: share_near(shown, picture, everything),
                         lambda value: value >= PICTURE_SHARE, "the window shows the picture")
        print("picture shown: %.1f %% of pixels near the picture" % (100 * share))
        check_no_gl(program)

        def emblem_share(shown):
            return sum(near(rgb(shown, x, y), colour2) for x, y in EMBLEM) / len(EMBLEM)

        # Alt+S and Ctrl+S are no S: one skip, into the melt, which lasts.
        rp.press(server, window, "alt+s", "ctrl+s", "s")
        emblem = wait_for(server, window, emblem_share, lambda value: value >= EMBLEM_SHARE,
                          "the emblem in the corner after Alt+S, Ctrl+S and S")
        time.sleep(CHORD_SETTLE_S)
        still = emblem_share(scaled_back(rp.screenshot(server, window)))
        check(still >= EMBLEM_KEPT_SHARE, "the emblem went again (%.1f %% left): a chord skipped a phase" % (100 * still))
        print("after Alt+S, Ctrl+S and S: %.1f %% of the emblem's pixels in colour 2 %s, %.1f %% %.1f s later"
              % (100 * emblem, colour2, 100 * still, CHORD_SETTLE_S))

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


def run_pointer(executable, data_dir, server):
    """The pointer over the window shows while it moves and hides after two
    seconds at rest; moving it brings it back. In fullscreen (as --fullscreen
    starts it) it stays hidden."""
    program = rp.Program(executable, data_dir, dict(server.env(), SDL_AUDIODRIVER="dummy"))
    try:
        window = rp.find_window(server, program)
        states = []
        for x, y in ((100, 100), (200, 150)):
            rp.xdotool(server, "mousemove", "--window", window, str(x), str(y))
            time.sleep(SETTLE_S)
            states.append(rp.pointer_visible(server))
            time.sleep(POINTER_REST_S)
            states.append(rp.pointer_visible(server))
        rp.press(server, window, "Escape")
        program.wait()
    finally:
        program.kill()
    check(states == [True, False, True, False], "pointer shown after a move, at rest, a move, at rest: %s" % states)
    print("pointer: shown while it moves, hidden after two seconds at rest")
    program = rp.Program(executable, data_dir, dict(server.env(), SDL_AUDIODRIVER="dummy"), ["--fullscreen"])
    try:
        window = rp.find_window(server, program)
        rp.xdotool(server, "mousemove", "--window", window, "100", "100")
        time.sleep(SETTLE_S)
        moved_in_fullscreen = rp.pointer_visible(server)
        rp.press(server, window, "Escape")
        program.wait()
    finally:
        program.kill()
    check(not moved_in_fullscreen, "the pointer shows in fullscreen")
    print("pointer: hidden in fullscreen, even while it moves")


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


def read_png(path):
    """(width, height, rgb bytes) of an 8-bit truecolour PNG without filters,
    as the program writes them."""
    try:
        width, height, rows, filters = png_file.read_rgb(path)
    except png_file.NotPng as e:
        check(False, str(e))
    check(all(kind == 0 for kind in filters), "a row of %s is filtered" % path)
    return width, height, b"".join(rows)


def crisp_picture(shot):
    """The 320x200 picture of a screenshot file, checked to have every pixel
    as a block of 5 x 6 of one colour."""
    width, height, pixels = shot
    check((width, height) == SHOT_SIZE, "the screenshot is %dx%d, not %dx%d" % ((width, height) + SHOT_SIZE))
    out = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            at = ((y * 6) * width + x * 5) * 3
            colour = pixels[at:at + 3]
            for dy in range(6):
                row = ((y * 6 + dy) * width + x * 5) * 3
                check(pixels[row:row + 15] == colour * 5, "pixel %d,%d is not one 5x6 block" % (x, y))
            out += colour
    return bytes(out)


def run_screenshot(executable, data_dir, server):
    with tempfile.TemporaryDirectory() as home:
        shots = os.path.join(home, "Shots")
        os.mkdir(shots)
        os.mkdir(os.path.join(home, ".config"))
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as dirs:
            dirs.write('XDG_PICTURES_DIR="$HOME/Shots"\n')
        env = dict(server.env(), SDL_AUDIODRIVER="dummy", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   **UTF8)
        program = rp.Program(executable, data_dir, env)
        try:
            window = rp.find_window(server, program)
            time.sleep(SETTLE_S)
            rp.press(server, window, "F12")
            deadline = time.monotonic() + SHOW_TIMEOUT_S
            while not os.listdir(shots) and time.monotonic() < deadline:
                time.sleep(0.02)
            shown = scaled_back(rp.screenshot(server, window))
            title = window_names(server, window).get("_NET_WM_NAME", (None, None))[1]
            names = os.listdir(shots)
            check(len(names) == 1 and names[0].startswith("velokin-") and names[0].endswith(".png"),
                  "F12 left %s in the pictures folder" % names)
            saved = crisp_picture(read_png(os.path.join(shots, names[0])))
            rp.press(server, window, "Escape")
            code = program.wait()
        finally:
            program.kill()
    same = sum(saved[i:i + 3] == shown[i:i + 3] for i in range(0, len(saved), 3)) / (WIDTH * HEIGHT)
    check(same >= SHOT_SAME_SHARE, "only %.1f %% of the screenshot's pixels as the window shows them" % (100 * same))
    check(title == "velokin \u2014 saved ~/Shots/" + names[0], "the title said %r" % title)
    check(code == 0, "Esc after F12 ended with %d" % code)
    check(FAREWELL_GOODBYE in program.text(), "no farewell after F12 and Esc: F12 reached the intro?")
    print("F12: %s, 1600x1200 in 5x6 blocks, %.1f %% of pixels as in the window; title %r" % (names[0], 100 * same,
                                                                                              title))


class PlainProgram:
    """The program with standard input from nothing and standard output as
    given (a file, or None for closed), as a menu starts it: no terminal."""

    def __init__(self, executable, data_dir, env, stdout, arguments=()):
        command = [executable] + list(arguments)
        if stdout is None:
            command = ["sh", "-c", 'exec "$0" "$@" >&-'] + command
        self.process = subprocess.Popen(command, cwd=data_dir, env=dict(os.environ, **env), stdin=subprocess.DEVNULL,
                                        stdout=stdout, stderr=subprocess.PIPE)

    def alive(self):
        return self.process.poll() is None

    def wait(self):
        try:
            _, errors = self.process.communicate(timeout=rp.STEP_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise rp.Failure("the program hung: still running after %d s" % rp.STEP_TIMEOUT_S)
        return self.process.returncode, errors.decode(errors="replace")

    def kill(self):
        if self.alive():
            self.process.kill()
            self.process.communicate()


def text_cells(shot):
    """The text screen in the window, as the colour at the middle of each
    pixel row's run of every cell: {(column, row): set of colours}. The
    720x400 screen fills the largest 4:3 rectangle, centred."""
    width, height, pixels = shot
    area_w, area_h = (height * 4 // 3, height) if width * 3 >= height * 4 else (width, width * 3 // 4)
    left, top = (width - area_w) // 2, (height - area_h) // 2
    cells = {}
    for row in range(25):
        for column in range(80):
            colours = set()
            for cy in range(TEXT_CELL[1]):
                for cx in range(TEXT_CELL[0]):
                    sx = left + int((column * TEXT_CELL[0] + cx + 0.5) * area_w / 720)
                    sy = top + int((row * TEXT_CELL[1] + cy + 0.5) * area_h / 400)
                    at = (sy * width + sx) * 3
                    colours.add(tuple(pixels[at:at + 3]))
            cells[(column, row)] = colours
    return cells


def farewell_problems(cells):
    """What the window's text screen lacks of the farewell: the bar under
    the banner solid yellow in columns 5..71 of row 8, the contact line in
    light red, the goodbye line in yellow, everything below row 12 black
    but the bottom row, which says in dark grey (only there) that a key or
    a click closes the window."""
    problems = []
    bar = [cells[(column, 7)] for column in range(4, 71)]
    if any(colours != {YELLOW} for colours in bar):
        problems.append("the banner's bar is not solid yellow")
    if not any(LIGHT_RED in cells[(column, 8)] for column in range(80)):
        problems.append("no light red contact line")
    if not any(YELLOW in cells[(column, 10)] for column in range(39)):
        problems.append("no yellow goodbye line")
    if any(cells[(column, row)] != {BLACK} for row in range(12, 24) for column in range(80)):
        problems.append("something below the farewell")
    hint = set().union(*(cells[(column, 24)] for column in range(80)))
    if hint != {BLACK, DARK_GREY}:
        problems.append("no dark grey line at the bottom: %s" % sorted(hint))
    return problems


def check_farewell_bytes(data):
    """Standard output got the farewell as a text file has it: twelve lines
    in UTF-8 ended by LF alone, no blanks at their ends, no colour
    sequences."""
    check(b"\x1b" not in data and b"\r" not in data, "colour sequences or CRs in a file: %r" % data[-80:])
    lines = data.decode("utf-8").split("\n")
    check(len(lines) == 13 and lines[-1] == "", "not twelve lines: %r" % data[-80:])
    check(all(line == line.rstrip(" ") for line in lines), "blanks at a line's end: %r" % data[-80:])
    widths = [len(line) for line in lines[:12]]
    check(widths[9] == 0 and max(widths) <= 73, "the lines are %s characters wide" % widths)
    check(lines[10].endswith(FAREWELL_GOODBYE), "the goodbye line is %r" % lines[10])


def run_farewell_window(executable, data_dir, server):
    """No terminal: after Esc the window shows the farewell until it is
    dismissed: by a key with standard output a file (which gets the
    farewell's bytes), by a click with /dev/full, by the close with standard
    output closed. Each ends with 0 and nothing on the error stream."""
    ends = (("a file", "key"), ("/dev/full", "click"), ("closed", "close"))
    with tempfile.TemporaryDirectory() as folder:
        for target, dismissal in ends:
            path = {"a file": os.path.join(folder, "out"), "/dev/full": "/dev/full", "closed": None}[target]
            stdout = open(path, "wb") if path else None
            try:
                program = PlainProgram(executable, data_dir, dict(server.env(), SDL_AUDIODRIVER="dummy", **UTF8),
                                       stdout)
            finally:
                if stdout:
                    stdout.close()
            try:
                window = rp.find_window(server, program)
                time.sleep(SETTLE_S)
                rp.press(server, window, "Escape")
                deadline = time.monotonic() + SHOW_TIMEOUT_S
                while True:
                    problems = farewell_problems(text_cells(rp.screenshot(server, window)))
                    if not problems or time.monotonic() > deadline or not program.alive():
                        break
                    time.sleep(0.1)
                check(program.alive(), "with standard output %s the window went at Esc" % target)
                check(not problems, "with standard output %s the window shows %s" % (target, "; ".join(problems)))
                time.sleep(SETTLE_S)
                check(program.alive(), "with standard output %s the farewell went by itself" % target)
                if dismissal == "key":
                    rp.press(server, window, "space")
                elif dismissal == "click":
                    rp.xdotool(server, "mousemove", "--window", window, "100", "100", "click", "1")
                else:
                    rp.close_window(server, window)
                code, errors = program.wait()
            finally:
                program.kill()
            check(code == 0 and not errors, "with standard output %s the farewell dismissed by a %s ended with %d: %r"
                  % (target, dismissal, code, errors))
            if path and path != "/dev/full":
                with open(path, "rb") as written:
                    check_farewell_bytes(written.read())
            print("standard output %s: the farewell in the window until a %s, then 0" % (target, dismissal))


def run_c_locale_and_fit(executable, data_dir, server):
    """The C locale's title has a hyphen for its dash; -s 16 (5120x3840)
    opens inside the 1280x1024 screen at 4:3, centred, with a note; and
    SDL_VIDEODRIVER set to nothing chooses no driver, so the window shows."""
    program = PlainProgram(executable, data_dir, dict(server.env(), SDL_AUDIODRIVER="dummy", LC_ALL="C",
                                                      SDL_VIDEODRIVER=""),
                           subprocess.DEVNULL, ["-s", "16"])
    try:
        window = rp.find_window(server, program)
        check_title(server, window, "C")
        values = dict(line.split("=", 1) for line in
                      rp.xdotool(server, "getwindowgeometry", "--shell", window).splitlines())
        x, y, width, height = (int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))
        program.process.send_signal(signal.SIGTERM)
        code, errors = program.wait()
    finally:
        program.kill()
    check(0 <= x and 0 <= y and x + width <= SCREEN[0] and y + height <= SCREEN[1],
          "-s 16 opened %dx%d at %d,%d on a %dx%d screen" % ((width, height, x, y) + SCREEN))
    check(width * 3 == height * 4 and abs((x + width / 2) - SCREEN[0] / 2) <= 8,
          "-s 16 opened %dx%d at %d,%d: not 4:3, or not centred" % (width, height, x, y))
    note = "velokin: the window is %dx%d: 5120x3840 does not fit the screen\n" % (width, height)
    check(code == 255 and errors == note, "-s 16 ended with %d and said %r" % (code, errors))
    print("-s 16: %dx%d at %d,%d, with the note %r" % (width, height, x, y, note.strip()))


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
            run_pointer(executable, data_dir, server)
            run_screenshot(executable, data_dir, server)
            run_farewell_window(executable, data_dir, server)
            run_c_locale_and_fit(executable, data_dir, server)
        finally:
            server.stop()
    except rp.Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
