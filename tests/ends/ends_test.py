#!/usr/bin/env python3
"""Every way the real program can end, each from a fresh start: the exit code,
the farewell or the error report, no hang, and the terminal left as it was
(every colour reset, modes unchanged).

    ends_test.py VELOKIN DATA_DIR

VELOKIN is the built program, DATA_DIR holds the built velokin.002 and
velokin.001. Keys and the window's close go through a private X server; the
cases that need no window run on SDL's dummy video driver. Hostile
conditions too: an X server suspended under the running program, a socket
that accepts and never answers, an address-space limit, files no one should
read in place of the settings, signals in the first milliseconds.

Every wait has a deadline that tells a hang from an end; nothing is timed.
"""
import array
import os
import glob
import random
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import real_program as rp  # noqa: E402

FAREWELL_GOODBYE = "Have a merry x-mas!"
RUN_BEFORE_ENDING_S = 1.5  # long enough to be past the set-up and into the loop
NOBODY = 65534
# The banner's last line as each locale's character set gives it: the blocks
# themselves in UTF-8, a drawing in the C locale's ASCII.
FAREWELL_BAR = {
    "C.UTF-8": ("\n   \u2580" + "\u2588" * 67 + "\u2580 \r").encode(),
    "C": b'\n   "' + b"#" * 67 + b'" \r',
}


def copy_data(data_dir, folder, picture=None):
    """The program and its data files in folder; picture replaces the built
    velokin.002: bytes, a callable that makes it, or "missing"."""
    shutil.copy(os.path.join(data_dir, "velokin.001"), folder)
    target = os.path.join(folder, "velokin.002")
    if picture is None:
        shutil.copy(os.path.join(data_dir, "velokin.002"), target)
    elif callable(picture):
        picture(target)
    elif picture != "missing":
        with open(target, "wb") as out:
            out.write(picture)


def built_picture(data_dir):
    with open(os.path.join(data_dir, "velokin.002"), "rb") as source:
        return source.read()


def make_directory(target):
    os.mkdir(target)


def make_fifo(target):
    os.mkfifo(target)


def make_tune_fifo(data_dir):
    def make(target):
        shutil.copy(os.path.join(data_dir, "velokin.002"), target)
        tune = os.path.join(os.path.dirname(target), "velokin.001")
        os.remove(tune)
        os.mkfifo(tune)
    return make


def make_unreadable(data_dir):
    def make(target):
        shutil.copy(os.path.join(data_dir, "velokin.002"), target)
        os.chmod(target, 0)
    return make


def press_keys(*keys):
    def act(server, program):
        window = rp.find_window(server, program)
        time.sleep(RUN_BEFORE_ENDING_S)
        rp.press(server, window, *keys)
    return act


def close_window(server, program):
    window = rp.find_window(server, program)
    time.sleep(RUN_BEFORE_ENDING_S)
    rp.close_window(server, window)


def destroy_window(server, program):
    window = rp.find_window(server, program)
    time.sleep(RUN_BEFORE_ENDING_S)
    rp.destroy_window(server, window)


def stop_server(server, program):
    rp.find_window(server, program)
    time.sleep(RUN_BEFORE_ENDING_S)
    server.stop()


def send(number):
    def act(server, program):
        time.sleep(RUN_BEFORE_ENDING_S)
        if not program.alive():
            raise rp.Failure("the program ended before the signal")
        program.send_signal(number)
    return act


def wait_only(server, program):
    pass


def suspend_server_then_send(number):
    """The X server stops answering under the running program (SIGSTOP),
    then the signal: the program must end while the server stays stopped."""
    def act(server, program):
        rp.find_window(server, program)
        time.sleep(RUN_BEFORE_ENDING_S)
        os.kill(server.process.pid, signal.SIGSTOP)
        try:
            time.sleep(0.5)  # the program is held in Xlib by now
            program.send_signal(number)
            program.process.wait(timeout=rp.STEP_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            pass  # the wait that follows reports the hang
        finally:
            os.kill(server.process.pid, signal.SIGCONT)
    return act


def process_status(pid):
    with open("/proc/%d/status" % pid) as status:
        return dict(line.split(":\t", 1) for line in status.read().splitlines() if ":\t" in line)


def signal_early(number, delay_s):
    """The signal delay_s after the program's own code first runs: the
    moment it holds or catches the signal (the loader maps its libraries
    before that, as for any program)."""
    def act(server, program):
        deadline = time.monotonic() + rp.STEP_TIMEOUT_S
        bit = 1 << (number - 1)
        while time.monotonic() < deadline:
            try:
                status = process_status(program.process.pid)
            except (FileNotFoundError, ProcessLookupError):
                raise rp.Failure("the program ended before the signal")
            if (int(status["SigBlk"], 16) | int(status["SigCgt"], 16)) & bit:
                break
        time.sleep(delay_s)
        program.send_signal(number)
    return act


def screenshot_then_escape(server, program):
    """F12, then Esc once the screenshot is in the program's folder."""
    window = rp.find_window(server, program)
    time.sleep(RUN_BEFORE_ENDING_S)
    folder = os.readlink("/proc/%d/cwd" % program.process.pid)
    rp.press(server, window, "F12")
    deadline = time.monotonic() + rp.STEP_TIMEOUT_S
    while not glob.glob(os.path.join(folder, "velokin-*.png")):
        if time.monotonic() > deadline or not program.alive():
            raise rp.Failure("no screenshot in the current folder")
        time.sleep(0.05)
    rp.press(server, window, "Escape")


def resize_from_outside(server, program):
    """Another program makes the window far larger than the screen; the
    program holds it to the screen and ends with Esc as always."""
    window = rp.find_window(server, program)
    time.sleep(RUN_BEFORE_ENDING_S)
    rp.xdotool(server, "windowsize", window, "16000", "16000")
    time.sleep(RUN_BEFORE_ENDING_S)
    width, height = rp.window_geometry(server, window)
    if width > SCREEN[0] or height > SCREEN[1]:
        raise rp.Failure("the window stayed %dx%d on a %dx%d screen" % ((width, height) + SCREEN))
    resident = int(process_status(program.process.pid)["VmHWM"].split()[0])
    if resident > RESIDENT_LIMIT_KB:
        raise rp.Failure("%d kB resident after the resize" % resident)
    rp.press(server, window, "Escape")


def window_held_to_screen(server, program):
    window = rp.find_window(server, program)
    width, height = rp.window_geometry(server, window)
    if width > SCREEN[0] or height > SCREEN[1]:
        raise rp.Failure("a %dx%d window on a %dx%d screen" % ((width, height) + SCREEN))
    time.sleep(RUN_BEFORE_ENDING_S)
    program.send_signal(signal.SIGTERM)


class SilentDisplay:
    """An X display whose socket accepts every connection and never says a
    word, as a suspended server or something else on its socket would."""

    def __init__(self):
        self.display = unused_display()
        os.makedirs("/tmp/.X11-unix", exist_ok=True)
        self.path = "/tmp/.X11-unix/X%s" % self.display[1:]
        self.socket = socket.socket(socket.AF_UNIX)
        self.socket.bind(self.path)
        self.socket.listen(16)

    def close(self):
        self.socket.close()
        os.unlink(self.path)


def sound_fades_out(folder):
    """The end of what the program played on SDL's disk driver: no cut in
    the middle of a wave, but a fade to silence."""
    samples = array.array("h")
    with open(os.path.join(folder, "sound.raw"), "rb") as raw:
        samples.frombytes(raw.read())
    ends = [i for i in range(len(samples) - 1, -1, -1) if samples[i] != 0][:1]
    if not ends:
        return ["no sound was played"]
    peak = max(abs(value) for value in samples)
    last_frames = samples[max(0, ends[0] - 2 * FADE_TAIL_FRAMES):ends[0] + 1]
    loudest_at_end = max(abs(value) for value in last_frames)
    if peak < 1000 or loudest_at_end > peak // 4:
        return ["the sound stops at %d of a peak of %d, not faded out" % (loudest_at_end, peak)]
    return []


def picture_saved_here(folder):
    return [] if glob.glob(os.path.join(folder, "velokin-*.png")) else ["no screenshot in the current folder"]


# No display the program can reach: neither X11 nor Wayland, nor a driver
# named in SDL_VIDEODRIVER.
NO_DISPLAY = {name: None for name in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                                      "SDL_VIDEODRIVER")}
NO_DISPLAY_LINE = "velokin: no display to open a window on (DISPLAY"
SCREEN = (1280, 1024)  # the private X server's
RESIDENT_LIMIT_KB = 200000  # a 16000x16000 window would take a gigabyte
BIG_SCREEN = (8192, 8192)
ADDRESS_LIMIT_KB = 300000  # the program and its libraries, not a 256 MB framebuffer besides
FADE_TAIL_FRAMES = 64  # the last quarter of the fade
DISK_SOUND = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "{folder}/sound.raw"}
OWN_LINES = ("velokin: ", "Runtime error ")
OWN_SERVER = "own server"  # a window on an X server of the case's own, which the case may stop


def unused_display():
    """A display number no X server holds."""
    number = 900
    while os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
        number += 1
    return ":%d" % number


def drm_card_at_hand():
    """Whether SDL's KMSDRM driver could draw on the console here: then a
    machine without X11 or Wayland still has a display."""
    cards = glob.glob("/dev/dri/card*")
    return any(os.access(card, os.R_OK | os.W_OK) for card in cards)


def without_display_cases(all_cases):
    """The cases, less those that need a machine with no display at all
    where it has one after all."""
    if not drm_card_at_hand():
        return all_cases
    print("%-40s skipped: a DRM card here is a display" % "no display, a display nobody serves")
    return [case for case in all_cases if not (len(case) > 7 and "SDL_VIDEODRIVER" in case[7])]


def settings_file(make):
    """XDG_CONFIG_HOME's user-dirs.dirs made by make(path), under the case's
    own folder."""
    def make_config(target):
        config = os.path.join(os.path.dirname(target), "config")
        os.mkdir(config)
        make(os.path.join(config, "user-dirs.dirs"))
    return make_config


def with_built_picture(data_dir, make):
    def both(target):
        shutil.copy(os.path.join(data_dir, "velokin.002"), target)
        make(target)
    return both


def cases(data_dir, silent):
    picture = built_picture(data_dir)
    garbage = random.Random(2412).randbytes(50000)
    # (name, picture, needs a window, action, exit code, farewell, what the
    # error stream begins with or "" for nothing on it, and optionally
    # changes to the environment); farewell names a locale to run in when
    # its bytes are checked too.
    return without_display_cases([
        ("Esc", None, True, press_keys("Escape"), 0, True, ""),
        ("Esc in the C locale", None, True, press_keys("Escape"), 0, "C", ""),
        ("Esc in a UTF-8 locale", None, True, press_keys("Escape"), 0, "C.UTF-8", ""),
        ("window close", None, True, close_window, 0, True, ""),
        ("window destroyed by another program", None, True, destroy_window, 1, False,
         "velokin: the window was lost (BadWindow"),
        ("the X server goes away", None, OWN_SERVER, stop_server, 1, False,
         "velokin: the connection to the display :"),
        ("Ctrl+Break", None, True, press_keys("ctrl+Pause"), 255, False, ""),
        # The break waits behind the keys typed before it.
        ("Esc, then Ctrl+Break", None, True, press_keys("Escape", "ctrl+Pause"), 0, True, ""),
        # Whatever sound the machine has, or none, the error stream stays
        # empty.
        ("Esc with the machine's sound", None, True, press_keys("Escape"), 0, True, "",
         {"SDL_AUDIODRIVER": None}),
        ("no display", None, False, wait_only, 1, False, NO_DISPLAY_LINE + " is not set): ", NO_DISPLAY),
        ("a display nobody serves", None, False, wait_only, 1, False, NO_DISPLAY_LINE + "=:",
         dict(NO_DISPLAY, DISPLAY=unused_display())),
        ("SIGINT", None, False, send(signal.SIGINT), 255, False, ""),
        ("SIGTERM", None, False, send(signal.SIGTERM), 255, False, ""),
        ("missing picture", "missing", False, wait_only, 2, False, "Runtime error 002 at 0002:0020."),
        ("picture is a folder", make_directory, False, wait_only, 5, False, "Runtime error 005 at 0002:0020."),
        ("picture is a FIFO", make_fifo, False, wait_only, 5, False, "Runtime error 005 at 0002:0020."),
        # No tune is silence: the intro runs and answers its keys.
        ("tune is a FIFO", make_tune_fifo(data_dir), True, press_keys("Escape"), 0, True, ""),
        ("unreadable picture", make_unreadable(data_dir), False, wait_only, 5, False,
         "Runtime error 005 at 0002:0020."),
        ("empty picture", b"", False, wait_only, 100, False, "Runtime error 100 at 0002:0051."),
        ("picture shorter than its header", picture[:100], False, wait_only, 100, False,
         "Runtime error 100 at 0002:0051."),
        # Files the loader takes without complaint: the intro runs on them.
        ("just the header", picture[:128], False, send(signal.SIGTERM), 255, False, ""),
        ("cut in the image", picture[:20000], False, send(signal.SIGTERM), 255, False, ""),
        ("64,000 and more bytes after the header", picture + bytes(70000), False, send(signal.SIGTERM), 255,
         False, ""),
        ("garbage", garbage, False, send(signal.SIGTERM), 255, False, ""),
        # A display that stops answering holds the main thread in Xlib;
        # Ctrl+C and SIGTERM still end the program.
        ("SIGINT, the X server suspended", None, OWN_SERVER, suspend_server_then_send(signal.SIGINT), 255, False, ""),
        ("SIGTERM, the X server suspended", None, OWN_SERVER, suspend_server_then_send(signal.SIGTERM), 255, False,
         ""),
        ("a display that never answers", None, False, wait_only, 1, False,
         "velokin: the display %s does not answer (no reply within 3 s)" % silent.display,
         {"DISPLAY": silent.display, "SDL_VIDEODRIVER": None}),
        ("SIGINT while the display never answers", None, False, send(signal.SIGINT), 255, False, "",
         {"DISPLAY": silent.display, "SDL_VIDEODRIVER": None}),
        # Signals from the program's first instruction on, and those of a
        # closed terminal and of Ctrl+\.
        ] + [("%s at %d ms" % (signal.Signals(number).name, delay * 1000), None, False,
              signal_early(number, delay), 255, False, "")
             for number, delay in ((signal.SIGINT, 0), (signal.SIGTERM, 0), (signal.SIGINT, 0.005),
                                   (signal.SIGTERM, 0.01), (signal.SIGINT, 0.02), (signal.SIGTERM, 0.04))] + [
        ("SIGHUP", None, False, send(signal.SIGHUP), 255, False, ""),
        ("SIGQUIT", None, False, send(signal.SIGQUIT), 255, False, ""),
        # Memory: a window beyond the screen is held to it, a framebuffer
        # that cannot be had is one line.
        ("a window larger than the screen", None, True, window_held_to_screen, 255, False, "velokin: the window is ",
         {}, {"arguments": ["--size=16384x16384"], "limit_kb": 600000}),
        ("resized far past the screen from outside", None, True, resize_from_outside, 0, True, ""),
        ("no memory for the window's framebuffer", None, BIG_SCREEN, wait_only, 1, False,
         "velokin: not enough memory for a window of ", {},
         {"arguments": ["--size=8192x8192"], "limit_kb": ADDRESS_LIMIT_KB}),
        ("the same limit, a window that fits", None, BIG_SCREEN, send(signal.SIGTERM), 255, False, "", {},
         {"limit_kb": ADDRESS_LIMIT_KB}),
        # F12 reads settings no one should trust.
        ("F12, user-dirs.dirs a FIFO", with_built_picture(data_dir, settings_file(os.mkfifo)), True, screenshot_then_escape, 0, True, "",
         {"XDG_CONFIG_HOME": "{folder}/config"}, {"check": picture_saved_here}),
        ("F12, user-dirs.dirs is /dev/zero",
         with_built_picture(data_dir, settings_file(lambda path: os.symlink("/dev/zero", path))), True,
         screenshot_then_escape, 0, True, "", {"XDG_CONFIG_HOME": "{folder}/config"},
         {"check": picture_saved_here}),
        ("F12, the pictures folder takes no file", None, True, screenshot_then_escape, 0, True, "",
         {"XDG_CONFIG_HOME": "{folder}/none", "XDG_PICTURES_DIR": "/proc"}, {"check": picture_saved_here}),
        # The environment's traps.
        ("XAUTHORITY is /dev/zero", None, True, press_keys("Escape"), 0, True, "", {"XAUTHORITY": "/dev/zero"}),
        ("XAUTHORITY is a FIFO", with_built_picture(data_dir, lambda target: os.mkfifo(
            os.path.join(os.path.dirname(target), "xauth"))), True, press_keys("Escape"), 0, True, "",
         {"XAUTHORITY": "{folder}/xauth"}),
        ("no session bus", None, True, press_keys("Escape"), 0, True, "",
         {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": None}),
        ("Esc with TERM=dumb", None, True, press_keys("Escape"), 0, True, "", {"TERM": "dumb"}),
        ("Esc with NO_COLOR", None, True, press_keys("Escape"), 0, True, "", {"NO_COLOR": "1"}),
        # Every end with sound on a device that plays at its own pace:
        # the sound fades out rather than stops mid-wave.
        ("Esc with sound", None, True, press_keys("Escape"), 0, True, "", DISK_SOUND, {"check": sound_fades_out}),
        ("Ctrl+Break with sound", None, True, press_keys("ctrl+Pause"), 255, False, "", DISK_SOUND,
         {"check": sound_fades_out}),
        ("SIGINT with sound", None, False, send(signal.SIGINT), 255, False, "", DISK_SOUND,
         {"check": sound_fades_out}),
        ("SIGTERM with sound", None, False, send(signal.SIGTERM), 255, False, "", DISK_SOUND,
         {"check": sound_fades_out}),
    ])


def farewell_bytes_problems(locale, output):
    problems = []
    if FAREWELL_BAR[locale] not in output:
        problems.append("the banner's bar is not as the %s locale gives it" % locale)
    if locale == "C" and any(byte >= 0x80 for byte in output):
        problems.append("bytes outside ASCII in the C locale: %r" % sorted(set(b for b in output if b >= 0x80)))
    return problems


def shell_script(folder, name, lines):
    """An executable shell script in folder that ends in lines."""
    path = os.path.join(folder, name)
    with open(path, "w") as script:
        script.write("#!/bin/sh\n" + "\n".join(lines) + "\n")
    os.chmod(path, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
    return path


def run_case(executable, data_dir, server, case):
    name, picture, needs_window, act, expected_code, farewell, report = case[:7]
    extra = case[8] if len(case) > 8 else {}
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o755)
        copy_data(data_dir, folder, picture)
        program_path = os.path.join(folder, "velokin")
        shutil.copy(executable, program_path)
        own_server = needs_window == OWN_SERVER or isinstance(needs_window, tuple)
        if own_server:
            server = rp.XServer(*needs_window) if isinstance(needs_window, tuple) else rp.XServer()
        env = {"SDL_AUDIODRIVER": "dummy"}
        env.update(server.env() if needs_window else {"SDL_VIDEODRIVER": "dummy"})
        if farewell in FAREWELL_BAR:
            env["LC_ALL"] = farewell
            # The bar as a terminal that draws shows it, whatever terminal
            # runs the tests (a dumb one is written to as a pipe is).
            env["TERM"] = "xterm"
        for variable, value in (case[7] if len(case) > 7 else {}).items():
            env[variable] = value.format(folder=folder) if value is not None else None
        command = program_path
        if "limit_kb" in extra:
            command = shell_script(folder, "limited", ['ulimit -v %d' % extra["limit_kb"], 'exec "%s" "$@"' % program_path])
        if name == "unreadable picture" and os.geteuid() == 0:
            # Root reads any file; the program runs as nobody instead.
            command = shell_script(folder, "as-nobody", ["exec setpriv --reuid=%d --regid=%d --clear-groups %s"
                                                         % (NOBODY, NOBODY, program_path)])
        program = rp.Program(command, folder, env, extra.get("arguments", ()))
        try:
            act(server, program)
            code = program.wait()
        finally:
            program.kill()
            if own_server:
                server.stop()
        problems = extra["check"](folder) if "check" in extra else []
    errors = program.errors.decode(errors="replace")
    if env.get("SDL_AUDIODRIVER") == "disk":
        # SDL's own warning that the sound goes to a file, which the case asked for.
        errors = "".join(line for line in errors.splitlines(True) if not line.startswith("CRITICAL: "))
    if code != expected_code:
        problems.append("exit code %d, expected %d (error stream: %r)" % (code, expected_code, errors))
    if bool(farewell) != (FAREWELL_GOODBYE in program.text()):
        problems.append("farewell %s" % ("missing" if farewell else "printed"))
    if farewell in FAREWELL_BAR:
        problems += farewell_bytes_problems(farewell, program.output)
    if report and not errors.startswith(report):
        problems.append("the error stream does not begin with %r: %r" % (report, errors))
    if not report and errors:
        problems.append("unexpected lines on the error stream: %r" % errors)
    foreign = [line for line in errors.splitlines() if not line.startswith(OWN_LINES)]
    if foreign:
        problems.append("lines not the program's own on the error stream: %r" % foreign)
    unclean = program.terminal_left_clean()
    if unclean:
        problems.append(unclean)
    if env.get("TERM") == "dumb" and b"\x1b" in program.output:
        problems.append("control sequences for a dumb terminal: %r" % program.output[:80])
    if env.get("NO_COLOR") and rp.SGR.search(program.output.replace(b"\x1b[0m", b"")):
        problems.append("colours despite NO_COLOR: %r" % program.output[:80])
    return problems, time.monotonic() - program.started


def command_line_failures(executable):
    """What the program says about its command line, and where it cannot
    say it: each case's exit code and the first line of its error stream."""
    huge = "a" * 100000
    checks = [
        ("an argument that sets the terminal's title", ["\x1b]0;owned\x07"], None, 2,
         "velokin: unexpected argument '<U+001B>]0;owned<U+0007>' (see --help)\n"),
        ("an argument with a line break", ["--scale=1\n2"], None, 2,
         "velokin: bad value '1<U+000A>2' for --scale=N (see --help)\n"),
        ("a 100 kB argument", [huge], None, 2, "velokin: unexpected argument '%s'... (see --help)\n" % huge[:60]),
        ("a data folder that is not there", ["-d", "/nonexistent"], None, 2,
         "velokin: no such folder '/nonexistent' for --data-dir=DIR (see --help)\n"),
        ("--help on a full disk", ["--help"], "/dev/full", 1, "velokin: cannot write to standard output: "),
        ("--version on a full disk", ["--version"], "/dev/full", 1, "velokin: cannot write to standard output: "),
        ("--help with standard output closed", ["--help"], "closed", 1, "velokin: cannot write to standard output: "),
        ("--", ["-m", "--", "-f"], None, 2, "velokin: unexpected argument '-f' (see --help)\n"),
    ]
    failures = 0
    for name, arguments, output, expected_code, line in checks:
        if output == "closed":
            stdout = None
            close = ["sh", "-c", 'exec "$0" "$@" >&-', executable]
        else:
            stdout = open(output, "wb") if output else subprocess.DEVNULL
            close = [executable]
        try:
            result = subprocess.run(close + arguments, stdout=stdout, stderr=subprocess.PIPE,
                                    timeout=rp.STEP_TIMEOUT_S)
        finally:
            if output and output != "closed":
                stdout.close()
        errors = result.stderr.decode(errors="replace")
        problems = []
        if result.returncode != expected_code:
            problems.append("exit code %d, expected %d" % (result.returncode, expected_code))
        if not errors.startswith(line) or errors.count("\n") != 1:
            problems.append("the error stream is %r, not one line %r" % (errors[:200], line[:80]))
        print("%-40s %s" % (name, "ok" if not problems else "FAILED: " + "; ".join(problems)))
        failures += bool(problems)
    return failures


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable, data_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rp.check_tools()
    server = rp.XServer(*SCREEN)
    silent = SilentDisplay()
    failures = 0
    try:
        for case in cases(data_dir, silent):
            try:
                problems, seconds = run_case(executable, data_dir, server, case)
            except rp.Failure as failure:
                problems, seconds = [str(failure)], 0.0
            print("%-40s %s (%.1f s)" % (case[0], "ok" if not problems else "FAILED: " + "; ".join(problems),
                                         seconds))
            failures += bool(problems)
    finally:
        server.stop()
        silent.close()
    failures += command_line_failures(executable)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
