"""Runs the real program for the tests that need it: a private X server,
the program on a pseudo-terminal with its error stream apart, keys through
xdotool, screenshots of its window, and the window's close button.

Standard library only; the X tools come from scripts/setup.sh test.
"""
import ctypes
import ctypes.util
import os
import pty
import re
import shutil
import signal
import subprocess
import termios
import threading
import time

REQUIRED_TOOLS = ("Xvfb", "xdotool", "xprop", "import", "convert")
STEP_TIMEOUT_S = 20  # no single wait of a test may take longer
SGR = re.compile(rb"\x1b\[([0-9;]*)m")


class Failure(Exception):
    pass


def check_tools():
    missing = [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]
    if missing:
        raise Failure("missing tools: %s (run scripts/setup.sh test)" % " ".join(missing))


class XServer:
    """An Xvfb on the first free display number, which it picks itself."""

    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + STEP_TIMEOUT_S
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.stop()
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                self.stop()
                raise Failure("Xvfb did not report its display")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def env(self):
        return {"DISPLAY": self.display}

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=STEP_TIMEOUT_S)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Program:
    """The program with its standard input and output on a pseudo-terminal
    (so it sees a terminal and writes colours) and its error stream apart.
    env is added to this process's environment; a value None removes the
    variable."""

    def __init__(self, executable, cwd, env, arguments=()):
        self.master, slave = pty.openpty()
        self.terminal_before = termios.tcgetattr(slave)
        full_env = {name: value for name, value in dict(os.environ, **env).items() if value is not None}
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            [executable] + list(arguments), cwd=cwd, env=full_env, stdin=slave, stdout=slave,
            stderr=subprocess.PIPE, start_new_session=True)
        self.slave = slave
        self.output = b""
        self.errors = b""
        self._readers = [threading.Thread(target=self._read_terminal, daemon=True),
                         threading.Thread(target=self._read_errors, daemon=True)]
        for reader in self._readers:
            reader.start()

    def _read_terminal(self):
        while True:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.output += chunk

    def _read_errors(self):
        for chunk in iter(lambda: self.process.stderr.read1(4096), b""):
            self.errors += chunk

    def wait(self, timeout=STEP_TIMEOUT_S):
        """The exit code; a program still running then is killed and fails."""
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
            raise Failure("the program hung: still running after %d s" % timeout)
        self._readers[1].join(timeout=STEP_TIMEOUT_S)
        time.sleep(0.1)  # the terminal's last bytes
        self.terminal_after = termios.tcgetattr(self.slave)
        os.close(self.slave)
        self._readers[0].join(timeout=STEP_TIMEOUT_S)
        os.close(self.master)
        return code

    def send_signal(self, number):
        self.process.send_signal(number)

    def alive(self):
        return self.process.poll() is None

    def kill(self):
        if self.alive():
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()

    def terminal_left_clean(self):
        """Why the terminal is not as it was, or None: every colour the
        program set must be followed by a reset, and the modes unchanged."""
        last_colour = None
        last_reset = None
        for match in SGR.finditer(self.output):
            if match.group(1) in (b"", b"0"):
                last_reset = match.start()
            else:
                last_colour = match.start()
        if last_colour is not None and (last_reset is None or last_reset < last_colour):
            return "colours set and never reset (%r)" % self.output[-80:]
        if self.terminal_after != self.terminal_before:
            return "terminal modes changed"
        return None

    def text(self):
        """What the program printed, colour codes and line ends removed."""
        plain = SGR.sub(b"", self.output).replace(b"\r", b"")
        plain = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", plain)
        return plain.decode("utf-8", "replace")


def xdotool(server, *arguments, timeout=STEP_TIMEOUT_S):
    result = subprocess.run(["xdotool"] + list(arguments), env=dict(os.environ, **server.env()),
                            capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise Failure("xdotool %s failed: %s" % (" ".join(arguments), result.stderr.strip()))
    return result.stdout.strip()


def find_window(server, program, name="velokin( |$)"):
    """The program's window, once it is mapped; name is a pattern for the
    start of its title."""
    deadline = time.monotonic() + STEP_TIMEOUT_S
    while time.monotonic() < deadline:
        if not program.alive():
            raise Failure("the program ended before its window appeared")
        try:
            # Its own window: one of a program that ended before may linger
            # while a busy server gets round to tearing it down.
            found = xdotool(server, "search", "--all", "--onlyvisible", "--pid", str(program.process.pid),
                            "--name", "^" + name).split()
        except Failure:
            found = []
        if found:
            return found[0]
        time.sleep(0.05)
    raise Failure("no window named %s appeared" % name)


def press(server, window, *keys):
    xdotool(server, "windowfocus", "--sync", window)
    xdotool(server, "key", "--clearmodifiers", *keys)


def window_geometry(server, window):
    values = dict(line.split("=", 1) for line in
                  xdotool(server, "getwindowgeometry", "--shell", window).splitlines())
    return int(values["WIDTH"]), int(values["HEIGHT"])


def screenshot(server, window):
    """The window as (width, height, rgb bytes)."""
    shot = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=dict(os.environ, **server.env()),
                          capture_output=True, timeout=STEP_TIMEOUT_S)
    if shot.returncode != 0:
        raise Failure("screenshot failed: %s" % shot.stderr.decode(errors="replace").strip())
    return read_ppm(shot.stdout)


def read_ppm(data):
    """(width, height, rgb bytes) of a binary 8-bit PPM."""
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise Failure("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:position + 1 + width * height * 3]
    return width, height, pixels


class _XErrorEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("display", ctypes.c_void_p), ("resourceid", ctypes.c_ulong),
                ("serial", ctypes.c_ulong), ("error_code", ctypes.c_ubyte), ("request_code", ctypes.c_ubyte),
                ("minor_code", ctypes.c_ubyte)]


class _XDisplay:
    """A connection of this process to the X server for one request; an
    error reply (the window gone meanwhile) becomes a Failure instead of
    Xlib's exit of the whole test."""

    _x11 = None
    _errors = []

    @classmethod
    def _library(cls):
        if cls._x11 is None:
            x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
            x11.XOpenDisplay.restype = ctypes.c_void_p
            x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
            x11.XInternAtom.restype = ctypes.c_ulong
            x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
            x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                       ctypes.c_void_p]
            x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
            x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
            x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
            handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(_XErrorEvent))
            cls._handler = handler_type(cls._record)
            x11.XSetErrorHandler.argtypes = [handler_type]
            x11.XSetErrorHandler(cls._handler)
            cls._x11 = x11
        return cls._x11

    @classmethod
    def _record(cls, display, event):
        cls._errors.append((event.contents.error_code, event.contents.request_code))
        return 0

    def __init__(self, server):
        self.x11 = self._library()
        self.display = self.x11.XOpenDisplay(server.display.encode())
        if not self.display:
            raise Failure("cannot open display %s" % server.display)

    def __enter__(self):
        del self._errors[:]
        return self

    def __exit__(self, *failure):
        self.x11.XSync(self.display, 0)
        self.x11.XCloseDisplay(self.display)
        if self._errors and not failure[0]:
            raise Failure("the X server refused the request (error %d in request %d): the window is gone"
                          % self._errors[0])


def close_window(server, window):
    """What a window manager's close button does: a WM_DELETE_WINDOW message."""
    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    with _XDisplay(server) as x:
        event = Event()
        event.client.type = 33  # ClientMessage
        event.client.window = int(window)
        event.client.message_type = x.x11.XInternAtom(x.display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x.x11.XInternAtom(x.display, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        if x.x11.XSendEvent(x.display, int(window), 0, 0, ctypes.byref(event)) == 0:
            raise Failure("the close message could not be sent")


def pointer_visible(server):
    """Whether the mouse pointer, where it is now, shows any pixel (XFixes'
    image of the current cursor; a hidden one is all transparent)."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")

    class CursorImage(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                    ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                    ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]

    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(server.display.encode())
    if not display:
        raise Failure("cannot open display %s" % server.display)
    try:
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            raise Failure("XFixes gave no cursor image")
        cursor = image.contents
        shown = any(cursor.pixels[i] >> 24 for i in range(cursor.width * cursor.height))
        x11.XFree(image)
        return shown
    finally:
        x11.XCloseDisplay(display)


def destroy_window(server, window):
    """What another program may do to any window: destroy it, behind the
    window's owner's back."""
    with _XDisplay(server) as x:
        x.x11.XDestroyWindow(x.display, int(window))
