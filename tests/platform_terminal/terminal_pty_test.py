"""The intro in a terminal, as a person at a terminal (or over SSH) meets
it: the picture arrives in cells, S brings the melt with its emblem in the
corner, a resize draws it again at the new size, Esc ends it with the
farewell and 0, Ctrl+C with 255, and the terminal's modes come back either
way. Without a terminal it says so.

    terminal_pty_test.py VELOKIN DATA_FOLDER
"""
import os
import subprocess
import sys
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_screen import TerminalRun  # noqa: E402

COLUMNS, ROWS = 120, 40
TIMEOUT_S = 20

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def modes_back(run):
    now = run.modes()
    return now[3] == run.start_modes[3] and now[0] == run.start_modes[0]


def picture_shown(run):
    return run.screen.alternate and run.screen.clears > 0 and any(
        c == "\u2580" for row in run.screen.cells for c, _, _ in row)


def corner(run):
    # The emblem's corner: the picture's top right, a ninth of it each way.
    s = run.screen
    left = (COLUMNS + s.columns) // 2 - s.columns // 9
    return s.brightness(left if s.columns == COLUMNS else s.columns * 8 // 9, 0, s.columns, s.rows // 9)


def main():
    program, data = sys.argv[1], sys.argv[2]

    run = TerminalRun([program, "--terminal", "-m"], data, COLUMNS, ROWS)
    try:
        check(run.wait_for(picture_shown, TIMEOUT_S), "the picture arrives in half-block cells")
        check(not run.screen.cursor_visible, "the cursor hides while the picture stands")
        shown = run.bytes_so_far()
        check(run.wait_for(lambda r: r.bytes_so_far() > shown, 3), "frames keep arriving")
        before = corner(run)
        run.type(b"s")
        check(run.wait_for(lambda r: corner(r) > before + 8, 8),
              "S brings the melt: the emblem brightens the corner (%.1f before)" % before)
        clears = run.screen.clears
        run.resize(80, 24)
        check(run.wait_for(lambda r: r.screen.clears > clears and picture_shown(r), 5),
              "a resize draws the picture whole again")
        check(run.screen.outside == 0, "nothing is drawn past the terminal's edge")
        run.type(b"\x1b")
        code, error = run.finish()
        check(code == 0, "Esc ends with 0 (got %s: %s)" % (code, error.strip()))
        text = run.output.decode("utf-8", "replace")
        check(not run.screen.alternate and run.screen.cursor_visible, "the shell's screen and cursor come back")
        check("merry x-mas" in text[text.rfind("\x1b[?1049l"):], "the farewell follows, on the shell's screen")
        check(modes_back(run), "the terminal's modes come back after Esc")
    finally:
        run.close()

    run = TerminalRun([program, "--terminal", "-m"], data, COLUMNS, ROWS)
    try:
        check(run.wait_for(picture_shown, TIMEOUT_S), "the picture arrives (second run)")
        run.type(b"\x03")
        code, _ = run.finish()
        check(code == 255, "Ctrl+C ends with 255 (got %s)" % code)
        check(modes_back(run) and not run.screen.alternate, "the terminal comes back after Ctrl+C")
        check("merry" not in run.output.decode("utf-8", "replace"), "no farewell after Ctrl+C")
    finally:
        run.close()

    alone = subprocess.run([program, "--terminal", "-m"], cwd=data, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=TIMEOUT_S)
    check(alone.returncode == 1 and b"needs a terminal" in alone.stderr,
          "without a terminal: one line and 1 (got %d: %r)" % (alone.returncode, alone.stderr))

    if failures:
        print("%d failed" % len(failures))
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
