#!/usr/bin/env python3
"""Where the real program finds its data files: a scratch tree laid out as an
installation (prefix/games/velokin, prefix/share/games/velokin/) and a current folder
apart, with the files in each place and in none. A good picture lies only in
the place that must be taken; the places after it hold an empty one, which
would stop the program with run-time error 100 if it were taken instead.

    data_search_test.py VELOKIN DATA_DIR
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RUN_S = 1.5  # into the main loop: the files were found and read
TIMEOUT_S = 20

PLACES = ("current", "program", "installed")


def lay_out(root, executable, data_dir, good_place):
    folders = {"current": os.path.join(root, "current"),
               "program": os.path.join(root, "prefix", "games"),
               "installed": os.path.join(root, "prefix", "share", "games", "velokin")}
    for folder in folders.values():
        os.makedirs(folder)
    shutil.copy(executable, os.path.join(folders["program"], "velokin"))
    later = False
    for place in PLACES:
        if place == good_place:
            for name in ("velokin.002", "velokin.001"):
                shutil.copy(os.path.join(data_dir, name), folders[place])
            later = True
        elif later:
            open(os.path.join(folders[place], "velokin.002"), "wb").close()
    return folders


def run(folders):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    program = subprocess.Popen([os.path.join(folders["program"], "velokin")], cwd=folders["current"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    deadline = time.monotonic() + RUN_S
    while time.monotonic() < deadline and program.poll() is None:
        time.sleep(0.05)
    if program.poll() is None:
        program.send_signal(signal.SIGTERM)
    try:
        _, errors = program.communicate(timeout=TIMEOUT_S)
    except subprocess.TimeoutExpired:
        program.kill()
        _, errors = program.communicate()
    return program.returncode, errors.decode(errors="replace")


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    executable, data_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failures = 0
    for good_place in PLACES + (None,):
        with tempfile.TemporaryDirectory() as root:
            folders = lay_out(os.path.realpath(root), executable, data_dir, good_place)
            code, errors = run(folders)
        if good_place:
            # Still running after the set-up: it ended by the signal, as Ctrl-Break.
            problem = None if code == 255 and "Runtime error" not in errors else \
                "exit code %d, error stream %r" % (code, errors)
            name = "files in the %s folder" % good_place
        else:
            expected = ("Runtime error 002 at 0002:0020.\nvelokin: looked for velokin.002 in %s, %s, %s\n"
                        % (folders["current"], folders["program"], folders["installed"]))
            problem = None if code == 2 and errors == expected else \
                "exit code %d, error stream %r, expected %r" % (code, errors, expected)
            name = "files nowhere"
        print("%-32s %s" % (name, "ok" if problem is None else "FAILED: " + problem))
        failures += problem is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
