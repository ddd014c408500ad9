#!/usr/bin/env python3
"""The window's frame inside the work area: on 1024x768 and 1366x768
screens, with a 30-pixel panel at the top or the bottom, under openbox and
xfwm4, the program's window (the default 960x720, shrunk to fit) and the
frame the window manager puts around it lie wholly inside the area the
panel leaves free, the window still 4:3.

    window_frame_test.py VELOKIN PANEL DATA_DIR

Each case runs in its own private X server with its own window manager and
panel (PANEL: velokin_test_panel, a dock window with
_NET_WM_STRUT_PARTIAL). xfwm4 reads its settings through xfconf, so it runs
in a session bus of its own (dbus-run-session).
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import real_program as rp  # noqa: E402

PANEL_HEIGHT = 30
SCREENS = ((1024, 768), (1366, 768))
EDGES = ("top", "bottom")
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"],
}
POLL_S = 0.05


def root_property(server, name):
    listing = subprocess.run(["xprop", "-root", name], capture_output=True, text=True,
                             env=dict(os.environ, **server.env()), timeout=rp.STEP_TIMEOUT_S).stdout
    return listing if "=" in listing or "#" in listing else None


def cardinals(listing):
    return [int(value) for value in listing.split("=", 1)[1].split(",")]


def wait_until(what, test):
    deadline = time.monotonic() + rp.STEP_TIMEOUT_S
    while time.monotonic() < deadline:
        value = test()
        if value:
            return value
        time.sleep(POLL_S)
    raise rp.Failure("%s within %d s" % (what, rp.STEP_TIMEOUT_S))


def client_and_frame(server, window):
    """The window's own area on the screen and the frame's sides."""
    env = dict(os.environ, **server.env())
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True, env=env,
                          timeout=rp.STEP_TIMEOUT_S).stdout
    values = {key: int(re.search(r"%s:\s+(-?\d+)" % key, info).group(1))
              for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True, text=True, env=env,
                             timeout=rp.STEP_TIMEOUT_S).stdout
    if "=" not in extents:
        return None
    left, right, top, bottom = cardinals(extents)
    client = (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])
    return client, (client[0] - left, client[1] - top, client[2] + left + right, client[3] + top + bottom)


def run_case(executable, panel_program, data_dir, manager, screen, edge, home):
    server = rp.XServer(*screen)
    env = dict(os.environ, HOME=home, **server.env())
    for name in ("SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "DBUS_SESSION_BUS_ADDRESS"):
        env.pop(name, None)
    started = []
    panel = None
    try:
        # The panel first, as a session may start it: the window manager
        # finds it among the windows it takes over as it starts, where one
        # mapped while it starts could slip past it.
        panel = subprocess.Popen([panel_program, edge, str(PANEL_HEIGHT)], env=env, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        started.append(panel)
        if panel.stdout.readline() != b"ready\n":
            raise rp.Failure("the panel did not start: %r" % panel.stderr.read())
        started.append(subprocess.Popen(WINDOW_MANAGERS[manager], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True))
        wait_until("%s did not start" % manager, lambda: root_property(server, "_NET_SUPPORTING_WM_CHECK"))
        free = (0, PANEL_HEIGHT if edge == "top" else 0, screen[0], screen[1] - PANEL_HEIGHT)

        def work_area():
            listing = root_property(server, "_NET_WORKAREA")
            return listing and tuple(cardinals(listing)[:4]) == free
        try:
            wait_until("the work area", work_area)
        except rp.Failure:
            raise rp.Failure("%s did not leave the panel out of the work area: %s"
                             % (manager, root_property(server, "_NET_WORKAREA")))
        program = rp.Program(executable, data_dir, dict(env, SDL_AUDIODRIVER="dummy"))
        try:
            window = rp.find_window(server, program)
            shown = wait_until("the window got no frame", lambda: client_and_frame(server, window))
            time.sleep(0.3)  # a window manager that moves the window later would have done so by now
            client, frame = client_and_frame(server, window)
            program.send_signal(signal.SIGTERM)
            program.wait()
        finally:
            program.kill()
    finally:
        for process in reversed(started):
            if process.poll() is None:
                # The window manager leads its own group (dbus-run-session and its bus with it).
                os.killpg(process.pid, signal.SIGTERM) if process is not panel else process.terminate()
            process.wait(timeout=rp.STEP_TIMEOUT_S)
        server.stop()
    what = "%s, %dx%d, panel at the %s" % (manager, screen[0], screen[1], edge)
    inside = (frame[0] >= free[0] and frame[1] >= free[1] and frame[0] + frame[2] <= free[0] + free[2]
              and frame[1] + frame[3] <= free[1] + free[3])
    if not inside:
        raise rp.Failure("%s: the frame %s (window %s) leaves the free area %s" % (what, frame, client, free))
    if abs(client[2] * 3 - client[3] * 4) > 4 or shown[0] != client:
        raise rp.Failure("%s: the window is %dx%d, or it moved after it showed (%s, then %s)"
                         % (what, client[2], client[3], shown[0], client))
    print("%s: window %dx%d at %d,%d, frame %s inside %s" % ((what,) + client[2:] + client[:2] + (frame, free)))


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable, panel, data_dir = (os.path.abspath(argument) for argument in sys.argv[1:])
    try:
        rp.check_tools()
        with tempfile.TemporaryDirectory() as home:
            for manager in WINDOW_MANAGERS:
                for screen in SCREENS:
                    for edge in EDGES:
                        run_case(executable, panel, data_dir, manager, screen, edge, home)
    except rp.Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
