#!/usr/bin/env python3
"""How soon the prompt comes back: for each way the intro ends with sound
(Esc, Ctrl+C, SIGTERM, Ctrl+Break), the time from the key press or the
signal to the end of the process, and to the window's going from the
screen, as the median and the range of RUNS runs each.

    end_times.py VELOKIN [RUNS [SECONDS]]

Each end comes SECONDS (1.5 by default: into the main loop, the tune
playing) after the start.

The program runs from its own folder (its data files lie next to it) under a
private X server, sound on, two ways: through SDL's dummy driver, which
takes the samples at a device's pace and waits for its buffers to drain at
the end as a device does, and through a private PulseAudio server with a
null sink (bench/sound_server.py), as on a desktop. Without pulseaudio
installed a line says so and only the dummy driver is measured. A key's moment is
when xdotool has sent it (with no delay between a chord's keys) and
returns; a signal's, just before it is sent.
"""
import ctypes
import os
import signal
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import real_program as rp  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_server  # noqa: E402

DEFAULT_RUNS = 8
DEFAULT_RUN_BEFORE_ENDING_S = 1.5
POLL_S = 0.001


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2


def watch_window_go(server, window, gone):
    """Puts the moment the window stops being viewable (unmapped or
    destroyed) into gone[0]. Xlib's error for a destroyed window is taken
    by real_program's handler."""
    x11 = rp._XDisplay._library()
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_WindowAttributes)]
    display = x11.XOpenDisplay(server.display.encode())
    attributes = _WindowAttributes()
    deadline = time.monotonic() + rp.STEP_TIMEOUT_S
    try:
        while time.monotonic() < deadline:
            if (x11.XGetWindowAttributes(display, int(window), ctypes.byref(attributes)) == 0
                    or attributes.map_state != IS_VIEWABLE):
                gone[0] = time.monotonic()
                return
            time.sleep(POLL_S)
    finally:
        x11.XCloseDisplay(display)


def key(name):
    def end(server, program, window):
        rp.xdotool(server, "windowfocus", "--sync", window)
        rp.xdotool(server, "key", "--clearmodifiers", "--delay", "0", name)
        return time.monotonic()
    return end


def signal_to(number):
    def end(server, program, window):
        started = time.monotonic()
        program.send_signal(number)
        return started
    return end


ENDS = (("Esc", key("Escape")), ("Ctrl+C (SIGINT)", signal_to(signal.SIGINT)),
        ("SIGTERM", signal_to(signal.SIGTERM)), ("Ctrl+Break", key("ctrl+Pause")))


def run_once(executable, end, sound, seconds):
    server = rp.XServer()
    env = dict(server.env())
    for hint in ("SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "SDL_VIDEODRIVER"):
        env[hint] = None
    env.update(sound.env())
    program = rp.Program(executable, os.path.dirname(executable), env)
    try:
        try:
            window = rp.find_window(server, program)
        except rp.Failure:
            program.wait()
            raise rp.Failure("the program ended with %d before its window showed: %r" % (
                program.process.returncode, program.errors.decode(errors="replace")))
        time.sleep(seconds)
        gone = [None]
        watcher = threading.Thread(target=watch_window_go, args=(server, window, gone))
        watcher.start()
        # A wait with a timeout polls at growing intervals (up to 50 ms);
        # the blocking one returns at the end itself, and the timer tells a
        # hang from an end.
        hang = threading.Timer(rp.STEP_TIMEOUT_S, program.kill)
        hang.start()
        started = end(server, program, window)
        program.process.wait()
        ended = time.monotonic()
        hang.cancel()
        watcher.join()
        program.wait()
        if gone[0] is None:
            raise rp.Failure("the window never went")
        return (ended - started) * 1000, (gone[0] - started) * 1000
    finally:
        program.kill()
        server.stop()


def describe(values):
    return "%.0f ms (%.0f-%.0f)" % (statistics.median(values), min(values), max(values))


def main():
    if len(sys.argv) not in (2, 3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) >= 3 else DEFAULT_RUNS
    seconds = float(sys.argv[3]) if len(sys.argv) == 4 else DEFAULT_RUN_BEFORE_ENDING_S
    rp.check_tools()
    routes, left_out = sound_server.sound_routes()
    if left_out:
        print(left_out)
    for route in routes:
        print("sound through %s; %d runs each, ending %.1f s after the start; median (range)"
              % (route.name, runs, seconds))
        print("%-18s %-22s %s" % ("end", "prompt back", "window gone"))
        with route() as sound:
            for name, end in ENDS:
                figures = [run_once(executable, end, sound, seconds) for _ in range(runs)]
                print("%-18s %-22s %s" % (name, describe([f[0] for f in figures]), describe([f[1] for f in figures])),
                      flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
