#!/usr/bin/env python3
"""The real program under hostile conditions, third round: outside text that
would write to the terminal, a display that answers its question and then
stops, no thread to be had, a greeting that waits for its writer, a signal
as the program ends, the farewell in the window resized from outside or
ended by Ctrl+C.

    hostile_test.py VELOKIN DATA_DIR

Each case runs from a fresh start in a folder of its own; every wait has a
deadline that tells a hang from an end; nothing is timed.
"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import real_program as rp  # noqa: E402
from e2e_test import PlainProgram, farewell_problems, text_cells, window_names  # noqa: E402

NOBODY = 65534
FAREWELL_GOODBYE = "Have a merry x-mas!"
RUN_BEFORE_ENDING_S = 1.5
SCREEN = (1280, 1024)
RESIDENT_LIMIT_KB = 200000  # a 16000x16000 window would take a gigabyte
LONGEST_LINE = 400          # a message quoting outside text, however long that is
GREETING_WORD_S = 2         # when the program says what a greeting's read waits for
START_BOUND_S = 10          # the bound on the display's connection and the window's making
DUMMY = {"SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}


def check(condition, message, problems):
    if not condition:
        problems.append(message)


def in_folder(data_dir, folder, executable):
    for name in ("velokin.001", "velokin.002"):
        shutil.copy(os.path.join(data_dir, name), folder)
    program = os.path.join(folder, "velokin")
    shutil.copy(executable, program)
    return program


def shell(folder, lines):
    path = os.path.join(folder, "run.sh")
    with open(path, "w") as script:
        script.write("#!/bin/bash\n" + "\n".join(lines) + "\n")
    os.chmod(path, 0o755)
    return path


def one_clean_line(errors, starts, problems):
    """The error stream is one line that begins with starts, holds no
    control byte and is of a sensible length."""
    check(errors.count(b"\n") == 1 and errors.endswith(b"\n"), "not one line: %r" % errors[:200], problems)
    check(not any(byte < 0x20 and byte != 0x0A for byte in errors), "control bytes: %r" % errors[:200], problems)
    check(len(errors) <= LONGEST_LINE, "a line of %d bytes" % len(errors), problems)
    check(errors.startswith(starts.encode()), "does not begin with %r: %r" % (starts, errors[:200]), problems)


# --- Outside text on the terminal -------------------------------------------

def outside_text_cases():
    """(name, greeting file's content or None, the name given to -g, the
    line's start)."""
    return [
        ("a key that sets the terminal's title", b"[farewell]\n\x1b]0;owned\x07: x\n", "g.txt",
         "velokin: g.txt:2:1: unknown key '<U+001B>]0;owned<U+0007>'"),
        ("a section of bidi overrides", "[\u202escroll]\n".encode(), "g.txt",
         "velokin: g.txt:1:1: unknown section '[<U+202E>scroll]'"),
        ("a NUL in a key", b"[farewell]\nna\0me: x\n", "g.txt", "velokin: g.txt:2:1: unknown key 'na<U+0000>me'"),
        ("a file name with a line break", None, "a\nb", "velokin: 'a<U+000A>b': No such file or directory"),
        ("a file name that sets the title", None, "\x1b]0;owned\x07", "velokin: '<U+001B>]0;owned<U+0007>': "),
        ("a 10 kB file name", None, "n" * 10000, "velokin: '" + "n" * 60 + "'...: "),
        ("an empty greeting", b"", "g.txt", "velokin: g.txt: the file is empty"),
        ("a UTF-16 greeting", "\ufeff[scroll]\nHi\n".encode("utf-16-le"), "g.txt", "velokin: g.txt: the file is UTF-16"),
        ("CR-only line ends", b"[scroll]\rHi\r", "g.txt", "velokin: g.txt: the lines end in CR alone"),
        ("a second byte order mark", b"\xef\xbb\xbf\xef\xbb\xbf[scroll]\nHi\n", "g.txt",
         "velokin: g.txt: the file begins with two byte order marks"),
    ]


def run_outside_text(executable, data_dir):
    failures = 0
    for name, content, given, starts in outside_text_cases():
        problems = []
        with tempfile.TemporaryDirectory() as folder:
            if content is not None:
                with open(os.path.join(folder, given), "wb") as out:
                    out.write(content)
            result = subprocess.run([executable, "-g", given], cwd=folder, env=dict(os.environ, **DUMMY),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=rp.STEP_TIMEOUT_S)
        check(result.returncode == 2, "exit code %d, expected 2" % result.returncode, problems)
        one_clean_line(result.stderr, starts, problems)
        failures += report(name, problems)
    return failures


# --- No thread to be had ------------------------------------------------------

def thread_cases():
    """(name, shell lines before the program, its arguments, needs a window,
    exit code, the error stream's start or None for empty)."""
    as_nobody = "exec setpriv --reuid=%d --regid=%d --clear-groups" % (NOBODY, NOBODY)
    return [
        ("--version in 30 MB", ["ulimit -v 30000"], ["--version"], False, 0, None),
        ("-m in 40 MB", ["ulimit -v 40000"], ["-m"], True, 255, None),
        ("one process a user: --version", ["ulimit -u 1"], ["--version"], False, 0, None),
        ("one process a user: the intro", ["ulimit -u 1"], ["-m"], True, 1, "velokin: cannot start a thread: "),
    ], as_nobody


def run_threads(executable, data_dir, server):
    failures = 0
    cases, as_nobody = thread_cases()
    for name, limits, arguments, window, code, starts in cases:
        problems = []
        with tempfile.TemporaryDirectory() as folder:
            os.chmod(folder, 0o755)
            program = in_folder(data_dir, folder, executable)
            # A limit on processes binds only those who are not root.
            run_as = as_nobody if "ulimit -u 1" in limits and os.geteuid() == 0 else "exec"
            script = shell(folder, limits + ['%s "%s" "$@"' % (run_as, program)])
            env = dict(server.env(), SDL_AUDIODRIVER="dummy") if window else DUMMY
            started = rp.Program(script, folder, env, arguments)
            try:
                if window and code == 255:
                    rp.find_window(server, started)
                    time.sleep(RUN_BEFORE_ENDING_S)
                    started.send_signal(signal.SIGTERM)
                got = started.wait()
            finally:
                started.kill()
        check(got == code, "exit code %d, expected %d (%r)" % (got, code, started.errors[:200]), problems)
        if starts is None:
            check(not started.errors, "on the error stream: %r" % started.errors[:200], problems)
        else:
            one_clean_line(started.errors, starts, problems)
        failures += report(name, problems)
    return failures


# --- A greeting that waits ------------------------------------------------------

def greeting_wait_cases():
    """(name, what -g reads, seconds before Ctrl+C, whether the wait's
    line is there)."""
    return [
        ("Ctrl+C at once, a FIFO with no writer", "fifo", 0.3, False),
        ("Ctrl+C after a while, a FIFO with no writer", "fifo", GREETING_WORD_S + 1, True),
        ("Ctrl+C, the greeting from the terminal", "/dev/stdin", GREETING_WORD_S + 1, True),
    ]


def run_greeting_waits(executable, data_dir):
    failures = 0
    for name, source, wait_s, worded in greeting_wait_cases():
        problems = []
        with tempfile.TemporaryDirectory() as folder:
            program_path = in_folder(data_dir, folder, executable)
            if source == "fifo":
                os.mkfifo(os.path.join(folder, "fifo"))
            program = rp.Program(program_path, folder, DUMMY, ["-g", source])
            try:
                time.sleep(wait_s)
                check(program.alive(), "ended before Ctrl+C", problems)
                program.send_signal(signal.SIGINT)
                code = program.wait()
            finally:
                program.kill()
        check(code == 255, "exit code %d, expected 255 (%r)" % (code, program.errors[:200]), problems)
        if worded:
            one_clean_line(program.errors, "velokin: waiting for '%s' to give the greeting" % source, problems)
        else:
            check(not program.errors, "on the error stream: %r" % program.errors[:200], problems)
        failures += report(name, problems)
    return failures


# --- A display that answers the question and then stops ------------------------

class QuestionOnlyProxy:
    """An X display that passes its first connection (the program's
    question) on to a real server and accepts every later one without a
    word, as a server that stopped right after its first answer would; or,
    with setup_too, answers the second one's setup too and then stops, as
    a server stopped just after SDL connected."""

    def __init__(self, server, setup_too=False):
        self.setup_too = setup_too
        self.display = unused_display()
        self.path = "/tmp/.X11-unix/X%s" % self.display[1:]
        self.target = "/tmp/.X11-unix/X%s" % server.display[1:]
        self.listener = socket.socket(socket.AF_UNIX)
        self.listener.bind(self.path)
        self.listener.listen(16)
        self.held = []
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        number = 0
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            self.held.append(client)
            number += 1
            if number == 1 or (number == 2 and self.setup_too):
                upstream = socket.socket(socket.AF_UNIX)
                upstream.connect(self.target)
                self.held.append(upstream)
                replies = None if number == 1 else 1
                for source, sink, chunks in ((client, upstream, None), (upstream, client, replies)):
                    threading.Thread(target=self._pipe, args=(source, sink, chunks), daemon=True).start()

    @staticmethod
    def _pipe(source, sink, chunks):
        """Passes what source says on to sink: everything, or only its
        first chunks (the setup's reply), and nothing after them."""
        try:
            for chunk in iter(lambda: source.recv(65536), b""):
                if chunks is not None:
                    if chunks == 0:
                        continue
                    chunks -= 1
                sink.sendall(chunk)
        except OSError:
            pass

    def close(self):
        self.listener.close()
        for held in self.held:
            held.close()
        os.unlink(self.path)


def unused_display():
    number = 950
    while os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
        number += 1
    return ":%d" % number


class RefusingServer:
    """An Xvfb that lets in only clients with its cookie."""

    def __init__(self, folder):
        self.display = unused_display()
        self.auth = os.path.join(folder, "server-auth")
        subprocess.run(["xauth", "-q", "-f", self.auth, "add", self.display, ".", "0123456789abcdef" * 2],
                       check=True, timeout=rp.STEP_TIMEOUT_S, stderr=subprocess.DEVNULL)
        self.process = subprocess.Popen(["Xvfb", self.display, "-auth", self.auth, "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + rp.STEP_TIMEOUT_S
        while not os.path.exists("/tmp/.X11-unix/X%s" % self.display[1:]):
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.stop()
                raise rp.Failure("Xvfb did not start")
            time.sleep(0.05)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=rp.STEP_TIMEOUT_S)


def display_failure_cases():
    """(name, whether the X server refuses, shell lines before the program,
    environment, the line's start with {display} for the display's name)."""
    return [
        ("a refusing X server's reason, once", True, [], {"XAUTHORITY": "/nonexistent"},
         "velokin: no display to open a window on (DISPLAY={display}): the X server refuses the connection: "
         "'Authorization required"),
        ("ulimit -n 5", False, ["ulimit -n 5"], {},
         "velokin: only 5 files may be open at once (ulimit -n) to connect to the display"),
    ]


def run_display_failures(executable, data_dir, server):
    failures = 0
    for name, refuses, limits, env, starts in display_failure_cases():
        problems = []
        with tempfile.TemporaryDirectory() as folder:
            display_server = RefusingServer(folder) if refuses else server
            try:
                program_path = in_folder(data_dir, folder, executable)
                script = shell(folder, limits + ['exec "%s" "$@"' % program_path])
                program = rp.Program(script, folder, dict(env, DISPLAY=display_server.display, SDL_AUDIODRIVER="dummy",
                                                          SDL_VIDEODRIVER="x11"), ["-m"])
                try:
                    code = program.wait()
                finally:
                    program.kill()
            finally:
                if refuses:
                    display_server.stop()
        check(code == 1, "exit code %d, expected 1" % code, problems)
        one_clean_line(program.errors, starts.format(display=display_server.display), problems)
        failures += report(name, problems)
    return failures


def run_stalled_start(executable, data_dir, server):
    return sum(stalled_start(executable, data_dir, server, setup_too) for setup_too in (False, True))


def stalled_start(executable, data_dir, server, setup_too):
    problems = []
    proxy = QuestionOnlyProxy(server, setup_too)
    try:
        with tempfile.TemporaryDirectory() as folder:
            program = rp.Program(in_folder(data_dir, folder, executable), folder,
                                 {"DISPLAY": proxy.display, "SDL_AUDIODRIVER": "dummy", "SDL_VIDEODRIVER": None})
            try:
                code = program.wait(timeout=START_BOUND_S + rp.STEP_TIMEOUT_S)
            finally:
                program.kill()
    finally:
        proxy.close()
    check(code == 1, "exit code %d, expected 1" % code, problems)
    one_clean_line(program.errors, "velokin: the display %s stopped answering while the window was being made"
                   % proxy.display, problems)
    return report("a display that answers only the question" + (" and SDL's setup" if setup_too else ""), problems)


# --- The title in a locale of a Windows code page ------------------------------

TITLE = "velokin \u2014 a Christmas intro"
# Locales of code pages that have the em dash, made for the test from
# Debian's charmaps: (locale, its source, its charmap).
TITLE_LOCALES = (("en_US.CP1252", "en_US", "CP1252"), ("ru_RU.CP1251", "ru_RU", "CP1251"))


def run_titles(executable, data_dir, server):
    """The UTF-8 title as it is, and the older one in an encoding of the X
    conventions (never the locale's bytes, never left out)."""
    failures = 0
    with tempfile.TemporaryDirectory() as locales:
        for locale, source, charmap in TITLE_LOCALES:
            problems = []
            subprocess.run(["localedef", "-f", charmap, "-i", source, os.path.join(locales, locale)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=rp.STEP_TIMEOUT_S)
            with tempfile.TemporaryDirectory() as folder:
                program = rp.Program(in_folder(data_dir, folder, executable), folder,
                                     dict(server.env(), SDL_AUDIODRIVER="dummy", LOCPATH=locales, LC_ALL=locale),
                                     ["-m"])
                try:
                    window = rp.find_window(server, program)
                    time.sleep(RUN_BEFORE_ENDING_S)
                    names = window_names(server, window)
                    program.send_signal(signal.SIGTERM)
                    program.wait()
                finally:
                    program.kill()
            utf8 = names.get("_NET_WM_NAME")
            check(utf8 == ("UTF8_STRING", TITLE), "_NET_WM_NAME is %r" % (utf8,), problems)
            older = names.get("WM_NAME", (None, None))
            check(older[0] in ("STRING", "COMPOUND_TEXT") and older[1] in (TITLE, TITLE.replace("\u2014", "-")),
                  "WM_NAME is %r" % (older,), problems)
            failures += report("the title in %s" % locale, problems)
    return failures


# --- The end ----------------------------------------------------------------------

def signal_storm(program, gap_s):
    """SIGINT after SIGINT until the program has ended, so that one comes
    in its last moments too."""
    while program.alive():
        try:
            program.send_signal(signal.SIGINT)
        except ProcessLookupError:
            return
        time.sleep(gap_s)


def run_signals_after_escape(executable, data_dir, server):
    """A signal just after Esc, and signals until the end: the break at once
    (255, no farewell) or the farewell and 0; never the signal's own death."""
    failures = 0
    for delay_ms, storm in ((0, False), (20, False), (40, False), (0, True), (80, True)):
        problems = []
        with tempfile.TemporaryDirectory() as folder:
            program = rp.Program(in_folder(data_dir, folder, executable), folder,
                                 dict(server.env(), SDL_AUDIODRIVER="dummy"))
            try:
                window = rp.find_window(server, program)
                time.sleep(RUN_BEFORE_ENDING_S)
                rp.press(server, window, "Escape")
                time.sleep(delay_ms / 1000)
                if storm:
                    signal_storm(program, 0.001)
                else:
                    program.send_signal(signal.SIGINT)
                code = program.wait()
            finally:
                program.kill()
        farewell = FAREWELL_GOODBYE in program.text()
        check((code, farewell) in ((0, True), (255, False)),
              "exit code %d %s the farewell" % (code, "with" if farewell else "without"), problems)
        check(not program.errors, "on the error stream: %r" % program.errors[:200], problems)
        failures += report("SIGINT%s %d ms after Esc" % (" after SIGINT" if storm else "", delay_ms), problems)
    return failures


def farewell_in_window(executable, data_dir, server, folder):
    """The program with standard output a file, its farewell shown in the
    window after Esc."""
    stdout = open(os.path.join(folder, "out"), "wb")
    try:
        program = PlainProgram(in_folder(data_dir, folder, executable), folder,
                               dict(server.env(), SDL_AUDIODRIVER="dummy", LC_ALL="C.UTF-8"), stdout)
    finally:
        stdout.close()
    window = rp.find_window(server, program)
    time.sleep(RUN_BEFORE_ENDING_S)
    rp.press(server, window, "Escape")
    deadline = time.monotonic() + rp.STEP_TIMEOUT_S
    while farewell_problems(text_cells(rp.screenshot(server, window))):
        if time.monotonic() > deadline or not program.alive():
            program.kill()
            raise rp.Failure("no farewell in the window")
        time.sleep(0.1)
    return program, window


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        return int(next(line for line in status if line.startswith("VmHWM:")).split()[1])


def run_farewell_resized(executable, data_dir, server):
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        program, window = farewell_in_window(executable, data_dir, server, folder)
        try:
            rp.xdotool(server, "windowsize", window, "16000", "16000")
            time.sleep(RUN_BEFORE_ENDING_S)
            width, height = rp.window_geometry(server, window)
            check(width <= SCREEN[0] and height <= SCREEN[1], "the window stayed %dx%d" % (width, height), problems)
            resident = resident_kb(program.process.pid)
            check(resident <= RESIDENT_LIMIT_KB, "%d kB resident after the resize" % resident, problems)
            # Held to the screen's size, not to its place: the whole window
            # on the screen, for the screenshot.
            rp.xdotool(server, "windowmove", window, "0", "0")
            time.sleep(RUN_BEFORE_ENDING_S)
            check(not farewell_problems(text_cells(rp.screenshot(server, window))), "the farewell is gone", problems)
            rp.press(server, window, "space")
            code, errors = program.wait()
        finally:
            program.kill()
    check(code == 0 and not errors, "ended with %d: %r" % (code, errors), problems)
    return report("the farewell in the window resized past the screen", problems)


def run_farewell_break(executable, data_dir, stop_server):
    """Ctrl+C while the window holds the farewell: the program has ended
    by then, so 0, whether the display answers or is stopped."""
    problems = []
    server = rp.XServer(*SCREEN)
    try:
        with tempfile.TemporaryDirectory() as folder:
            program, _ = farewell_in_window(executable, data_dir, server, folder)
            try:
                if stop_server:
                    os.kill(server.process.pid, signal.SIGSTOP)
                    time.sleep(0.5)
                program.process.send_signal(signal.SIGINT)
                code, errors = program.wait()
            finally:
                program.kill()
                if stop_server:
                    os.kill(server.process.pid, signal.SIGCONT)
    finally:
        server.stop()
    check(code == 0 and not errors, "ended with %d: %r" % (code, errors), problems)
    return report("Ctrl+C during the farewell in the window%s" % (", the X server stopped" if stop_server else ""),
                  problems)


def report(name, problems):
    print("%-52s %s" % (name, "ok" if not problems else "FAILED: " + "; ".join(problems)))
    return bool(problems)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable, data_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rp.check_tools()
    failures = run_outside_text(executable, data_dir) + run_greeting_waits(executable, data_dir)
    server = rp.XServer(*SCREEN)
    try:
        steps = (run_threads, run_display_failures, run_stalled_start, run_titles, run_signals_after_escape,
                 run_farewell_resized)
        for step in steps:
            try:
                failures += step(executable, data_dir, server)
            except rp.Failure as failure:
                failures += report(step.__name__, [str(failure)])
    finally:
        server.stop()
    for stop_server in (False, True):
        try:
            failures += run_farewell_break(executable, data_dir, stop_server)
        except rp.Failure as failure:
            failures += report("Ctrl+C during the farewell in the window", [str(failure)])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
