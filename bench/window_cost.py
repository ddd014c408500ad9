#!/usr/bin/env python3
"""What the real program costs in a real window, left to its defaults: CPU
as a share of one core (all of it, and its main and audio threads apart),
behind a sound server also the server's and the sum, peak resident memory,
the most threads it ran at once, and the time from process start to the
first frame that shows the picture. bench/window_cost.sh runs it.

    window_cost.py VELOKIN [SECONDS [RUNS [WIDTHxHEIGHT]]]

The program runs from its own folder (its data files lie next to it) under a
private X server, sound on, for SECONDS (20 by default), RUNS times (5 by
default); every figure is given as the median and the range of the runs.
WIDTHxHEIGHT resizes the window once its first frame shows (the default is
the program's own size). The sound goes two ways, each measured RUNS times:
through SDL's dummy driver, and through a private PulseAudio server with a
null sink (bench/sound_server.py), as on a desktop, where the server's CPU
and wake-ups over the same time are the sound's too. Without pulseaudio
installed a line says so and only the dummy driver is measured.
"""
import ctypes
import ctypes.util
import glob
import os
import re
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_program as rp  # noqa: E402
import sound_server  # noqa: E402

DEFAULT_SECONDS = 20
DEFAULT_RUNS = 5
FIRST_FRAME_TIMEOUT_S = 10
THREAD_POLL_S = 0.05
PROBE_SIZE = 64  # a square at the screen's centre, where the centred window shows the picture
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
SMALLEST_SCREEN = (1280, 1024)
# SDL's audio thread, or libpulse's loop thread behind a sound server.
AUDIO_THREAD = re.compile(r"SDLAudio|threaded-ml")


class ScreenProbe:
    """Reads a small square of the X screen directly, fast enough to poll
    every millisecond."""

    def __init__(self, server, width, height):
        self.x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        x11 = self.x11
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x11.XOpenDisplay(server.display.encode())
        if not self.display:
            raise rp.Failure("cannot open display %s" % server.display)
        self.root = x11.XDefaultRootWindow(self.display)
        self.left, self.top = (width - PROBE_SIZE) // 2, (height - PROBE_SIZE) // 2

    def lit(self):
        image = self.x11.XGetImage(self.display, self.root, self.left, self.top, PROBE_SIZE, PROBE_SIZE,
                                   ALL_PLANES, Z_PIXMAP)
        if not image:
            return False
        try:
            return any(self.x11.XGetPixel(image, x, y) & 0xFFFFFF
                       for y in range(0, PROBE_SIZE, 4) for x in range(0, PROBE_SIZE, 4))
        finally:
            self.x11.XDestroyImage(image)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def cpu_seconds(stat_path):
    with open(stat_path) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def thread_cpu(pid):
    """CPU seconds of the main thread and of the audio thread."""
    main = cpu_seconds("/proc/%d/task/%d/stat" % (pid, pid))
    audio = 0.0
    for task in glob.glob("/proc/%d/task/*" % pid):
        with open(task + "/comm") as comm:
            if AUDIO_THREAD.match(comm.read()):
                audio += cpu_seconds(task + "/stat")
    return main, audio


def peak_resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        return int(re.search(r"VmHWM:\s+(\d+) kB", status.read()).group(1))


def resize_window(server, size):
    deadline = time.monotonic() + rp.STEP_TIMEOUT_S
    while time.monotonic() < deadline:
        try:
            window = rp.xdotool(server, "search", "--onlyvisible", "--name", "^velokin( |$)").split()[0]
            rp.xdotool(server, "windowsize", "--sync", window, str(size[0]), str(size[1]))
            return
        except (rp.Failure, IndexError):
            time.sleep(0.05)
    raise rp.Failure("the window could not be resized")


def run_once(executable, seconds, size, sound):
    width = max(SMALLEST_SCREEN[0], size[0] + 64 if size else 0)
    height = max(SMALLEST_SCREEN[1], size[1] + 64 if size else 0)
    server = rp.XServer(width, height)
    env = dict(os.environ, DISPLAY=server.display, **sound.env())
    for hint in ("SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "SDL_VIDEODRIVER"):
        env.pop(hint, None)
    probe = ScreenProbe(server, width, height)
    try:
        sound_cpu, sound_wakeups = sound.cpu_seconds(), sound.wakeups()
        started = time.monotonic()
        program = subprocess.Popen([executable], cwd=os.path.dirname(executable), env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first_frame_ms = None
        while time.monotonic() - started < FIRST_FRAME_TIMEOUT_S and program.poll() is None:
            if probe.lit():
                first_frame_ms = (time.monotonic() - started) * 1000
                break
            time.sleep(0.001)
        if first_frame_ms is None:
            raise rp.Failure("no first frame within %d s" % FIRST_FRAME_TIMEOUT_S)
        if size:
            resize_window(server, size)
        threads = 0
        while time.monotonic() < started + seconds and program.poll() is None:
            threads = max(threads, len(os.listdir("/proc/%d/task" % program.pid)))
            time.sleep(THREAD_POLL_S)
        if program.poll() is not None:
            raise rp.Failure("the program ended early with %d" % program.returncode)
        cpu = cpu_seconds("/proc/%d/stat" % program.pid)
        main, audio = thread_cpu(program.pid)
        elapsed = time.monotonic() - started
        sound_cpu = sound.cpu_seconds() - sound_cpu
        sound_wakeups = sound.wakeups() - sound_wakeups
        peak_kib = peak_resident_kib(program.pid)
        program.send_signal(signal.SIGTERM)
        program.wait(timeout=rp.STEP_TIMEOUT_S)
    finally:
        probe.close()
        server.stop()
    return {"cpu": 100 * cpu / elapsed, "main": 100 * main / elapsed, "audio": audio / elapsed,
            "server": 100 * sound_cpu / elapsed, "sum": 100 * (cpu + sound_cpu) / elapsed,
            "wakeups": sound_wakeups / elapsed, "memory": peak_kib / 1024, "threads": threads,
            "first": first_frame_ms}


def spread(values, form):
    return "%s (%s-%s)" % (form % statistics.median(values), form % min(values), form % max(values))


def main():
    if not 2 <= len(sys.argv) <= 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else DEFAULT_SECONDS
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else DEFAULT_RUNS
    size = tuple(int(n) for n in sys.argv[4].split("x")) if len(sys.argv) > 4 else None
    rp.check_tools()
    routes, left_out = sound_server.sound_routes()
    if left_out:
        print(left_out)
    for route in routes:
        results = []
        for run in range(runs):
            with route() as sound:
                result = run_once(executable, seconds, size, sound)
            print("%s, run %d: CPU %.2f %% (main thread %.2f %%, audio thread %.4f s/s), server %.2f %% "
                  "(%.0f wake-ups/s), %.1f MB, %d threads, first frame %.0f ms"
                  % (route.name, run + 1, result["cpu"], result["main"], result["audio"], result["server"],
                     result["wakeups"], result["memory"], result["threads"], result["first"]), flush=True)
            results.append(result)
        figures = {key: [r[key] for r in results] for key in results[0]}
        print("%d runs of %.0f s, window %s, sound through %s; median (range):"
              % (runs, seconds, "%dx%d" % size if size else "at its own size", route.name))
        print("CPU:          %s %% of one core, start-up included" % spread(figures["cpu"], "%.2f"))
        print("  main thread %s %%" % spread(figures["main"], "%.2f"))
        print("  audio       %s s of CPU per second of sound" % spread(figures["audio"], "%.4f"))
        if route is not sound_server.DummyDriver:
            print("sound server: %s %% of one core, %s wake-ups a second" % (
                spread(figures["server"], "%.2f"), spread(figures["wakeups"], "%.0f")))
            print("together:     %s %% of one core" % spread(figures["sum"], "%.2f"))
        print("peak memory:  %s MB resident (VmHWM)" % spread(figures["memory"], "%.1f"))
        print("threads:      %s at most" % spread(figures["threads"], "%d"))
        print("first frame:  %s ms after the start, seen on the screen" % spread(figures["first"], "%.0f"),
              flush=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except rp.Failure as failure:
        print("window_cost: %s" % failure, file=sys.stderr)
        sys.exit(1)
