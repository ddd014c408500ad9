#!/usr/bin/env python3
"""What the real program costs in a real window: CPU as a share of one core,
peak resident memory, and the time from process start to the first frame
that shows the picture. bench/window_cost.sh runs it.

    window_cost.py VELOKIN [SECONDS]

The program runs from its own folder (its data files lie next to it) under a
private X server with SDL's software renderer, sound on, for SECONDS (20 by
default).
"""
import ctypes
import ctypes.util
import glob
import os
import re
import signal
import subprocess
import sys
import time

import real_program as rp

DEFAULT_SECONDS = 20
FIRST_FRAME_TIMEOUT_S = 10
PROBE_SIZE = 64  # a square at the screen's centre, where the centred window shows the picture
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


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


def sound_device_present():
    return bool(glob.glob("/dev/snd/pcmC*")) or "PULSE_SERVER" in os.environ or bool(
        glob.glob("/run/user/*/pulse/native")) or bool(glob.glob("/run/user/*/pipewire-0"))


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def peak_resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        return int(re.search(r"VmHWM:\s+(\d+) kB", status.read()).group(1))


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) == 3 else DEFAULT_SECONDS
    rp.check_tools()
    width, height = 1280, 1024
    server = rp.XServer(width, height)
    env = dict(os.environ, DISPLAY=server.display, SDL_RENDER_DRIVER="software",
               SDL_FRAMEBUFFER_ACCELERATION="0", VELOKIN_REPORT_FIRST_FRAME="1")
    if sound_device_present():
        audio = "the machine's sound device"
    else:
        env["SDL_AUDIODRIVER"] = "dummy"
        audio = "SDL's dummy driver (no sound device here): the tune is rendered and thrown away"
    probe = ScreenProbe(server, width, height)
    try:
        started = time.monotonic()
        program = subprocess.Popen([executable], cwd=os.path.dirname(executable), env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        first_frame_ms = None
        while time.monotonic() - started < FIRST_FRAME_TIMEOUT_S and program.poll() is None:
            if probe.lit():
                first_frame_ms = (time.monotonic() - started) * 1000
                break
            time.sleep(0.001)
        time.sleep(max(0.0, started + seconds - time.monotonic()))
        if program.poll() is not None:
            raise rp.Failure("the program ended early with %d" % program.returncode)
        cpu = cpu_seconds(program.pid)
        elapsed = time.monotonic() - started
        peak_kib = peak_resident_kib(program.pid)
        program.send_signal(signal.SIGTERM)
        errors = program.communicate(timeout=rp.STEP_TIMEOUT_S)[1].decode(errors="replace")
    finally:
        probe.close()
        server.stop()
    reported = re.search(r"first frame after (\d+) ms", errors)
    print("run:          %.1f s in a %dx%d X server, software renderer, sound through %s"
          % (elapsed, width, height, audio))
    print("CPU:          %.3f of one core (%.1f %%)" % (cpu / elapsed, 100 * cpu / elapsed))
    print("peak memory:  %.1f MB resident (VmHWM)" % (peak_kib / 1024))
    if first_frame_ms is None:
        print("first frame:  none within %d s" % FIRST_FRAME_TIMEOUT_S)
    else:
        print("first frame:  %.0f ms after the start, seen on the screen" % first_frame_ms)
    if reported:
        print("              %s ms by the program's own report" % reported.group(1))
    return 0 if first_frame_ms is not None else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except rp.Failure as failure:
        print("window_cost: %s" % failure, file=sys.stderr)
        sys.exit(1)
