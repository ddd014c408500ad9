#!/usr/bin/env python3
"""The real program on Wayland without a GPU: weston with its CPU renderer,
nested in a private X server, and the program on SDL's Wayland driver with
no X display of its own. It must draw (SDL's Wayland driver has no
framebuffer for a software renderer, so this takes the GL route on a
software rasteriser) and run into its main loop, and the window must show
the picture.

    wayland_test.py VELOKIN DATA_DIR
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import real_program as rp  # noqa: E402

SKY_SHARE = 0.02     # of the screen in the picture's dark blue sky: weston's own panel and background have none


def sky_share(shot):
    width, height, pixels = shot
    sky = sum(1 for at in range(0, len(pixels), 3)
              if pixels[at + 2] > 60 and pixels[at] < 40 and pixels[at + 1] < 50)
    return sky / (width * height)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable, data_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    server = rp.XServer()
    runtime = tempfile.mkdtemp(prefix="velokin-wayland-")
    os.chmod(runtime, 0o700)
    socket = "velokin-%d" % os.getpid()
    compositor = subprocess.Popen(
        ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + socket, "--idle-time=0", "--no-config"],
        env=dict(os.environ, DISPLAY=server.display, XDG_RUNTIME_DIR=runtime),
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    problem = None
    try:
        deadline = time.monotonic() + rp.STEP_TIMEOUT_S
        while not os.path.exists(os.path.join(runtime, socket)):
            if time.monotonic() > deadline or compositor.poll() is not None:
                raise rp.Failure("weston did not start")
            time.sleep(0.05)
        env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
        env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket, SDL_VIDEODRIVER="wayland",
                   SDL_AUDIODRIVER="dummy")
        program = subprocess.Popen([executable], cwd=data_dir, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        # A busy machine may take a while to show the first frame.
        deadline = time.monotonic() + rp.STEP_TIMEOUT_S
        share = 0.0
        while program.poll() is None and share < SKY_SHARE and time.monotonic() < deadline:
            time.sleep(0.2)
            share = sky_share(rp.screenshot(server, "root"))
        alive = program.poll() is None
        if alive:
            program.send_signal(signal.SIGTERM)
        _, errors = program.communicate(timeout=rp.STEP_TIMEOUT_S)
        errors = errors.decode(errors="replace")
        if not alive or program.returncode != 255 or "velokin:" in errors:
            problem = "the program ended with %d: %r" % (program.returncode, errors)
        elif share < SKY_SHARE:
            problem = "weston's screen shows no picture (%.1f %% sky)" % (100 * share)
        else:
            print("drew on Wayland without a GPU: %.1f %% of weston's screen is the picture's sky" % (100 * share))
    except rp.Failure as failure:
        problem = str(failure)
    finally:
        if compositor.poll() is None:
            os.killpg(compositor.pid, signal.SIGTERM)
            compositor.wait(timeout=rp.STEP_TIMEOUT_S)
        server.stop()
        subprocess.run(["rm", "-rf", runtime])
    if problem:
        print("FAILED: %s" % problem)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
