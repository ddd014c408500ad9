#!/usr/bin/env python3
"""Every way the real program can end, each from a fresh start: the exit code,
the farewell or the error report, no hang, and the terminal left as it was
(every colour reset, modes unchanged).

    ends_test.py VELOKIN DATA_DIR

VELOKIN is the built program, DATA_DIR holds the built velokin.002 and
velokin.001. Keys and the window's close go through a private X server; the
cases that need no window run on SDL's dummy video driver.
"""
import os
import glob
import random
import shutil
import signal
import stat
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


# No display the program can reach: neither X11 nor Wayland, nor a driver
# named in SDL_VIDEODRIVER.
NO_DISPLAY = {name: None for name in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                                      "SDL_VIDEODRIVER")}
NO_DISPLAY_LINE = "velokin: no display to open a window on (DISPLAY"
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


def cases(data_dir):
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
    ])


def farewell_bytes_problems(locale, output):
    problems = []
    if FAREWELL_BAR[locale] not in output:
        problems.append("the banner's bar is not as the %s locale gives it" % locale)
    if locale == "C" and any(byte >= 0x80 for byte in output):
        problems.append("bytes outside ASCII in the C locale: %r" % sorted(set(b for b in output if b >= 0x80)))
    return problems


def run_case(executable, data_dir, server, case):
    name, picture, needs_window, act, expected_code, farewell, report = case[:7]
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o755)
        copy_data(data_dir, folder, picture)
        program_path = os.path.join(folder, "velokin")
        shutil.copy(executable, program_path)
        if needs_window == OWN_SERVER:
            server = rp.XServer()
        env = {"SDL_AUDIODRIVER": "dummy"}
        env.update(server.env() if needs_window else {"SDL_VIDEODRIVER": "dummy"})
        if farewell in FAREWELL_BAR:
            env["LC_ALL"] = farewell
        env.update(case[7] if len(case) > 7 else {})
        command = program_path
        if name == "unreadable picture" and os.geteuid() == 0:
            # Root reads any file; the program runs as nobody instead.
            command = os.path.join(folder, "as-nobody")
            with open(command, "w") as wrapper:
                wrapper.write("#!/bin/sh\nexec setpriv --reuid=%d --regid=%d --clear-groups %s\n"
                              % (NOBODY, NOBODY, program_path))
            os.chmod(command, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
        program = rp.Program(command, folder, env)
        try:
            act(server, program)
            code = program.wait()
        finally:
            program.kill()
            if needs_window == OWN_SERVER:
                server.stop()
    problems = []
    errors = program.errors.decode(errors="replace")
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
    return problems, time.monotonic() - program.started


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable, data_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rp.check_tools()
    server = rp.XServer()
    failures = 0
    try:
        for case in cases(data_dir):
            try:
                problems, seconds = run_case(executable, data_dir, server, case)
            except rp.Failure as failure:
                problems, seconds = [str(failure)], 0.0
            print("%-40s %s (%.1f s)" % (case[0], "ok" if not problems else "FAILED: " + "; ".join(problems),
                                         seconds))
            failures += bool(problems)
    finally:
        server.stop()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
