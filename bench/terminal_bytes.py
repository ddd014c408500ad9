"""How much the terminal host sends, in bytes a second, at a few terminal
sizes: what a slow line (SSH over a phone's network) must carry. Each size
runs the intro muted for SECONDS (the snowfall, the heaviest phase: every
flake moves every tick) RUNS times; the figure is the median and the range.

    python3 bench/terminal_bytes.py build/velokin build [SECONDS [RUNS]]
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "platform_terminal"))
from terminal_screen import TerminalRun  # noqa: E402

SIZES = ((80, 24), (120, 40), (160, 50), (240, 67))
SETTLE_S = 2  # the first, whole frame and the start are left out


def rate(program, data, columns, rows, seconds):
    run = TerminalRun([program, "--terminal", "-m"], data, columns, rows)
    try:
        time.sleep(SETTLE_S)
        start, began = run.bytes_so_far(), time.monotonic()
        time.sleep(seconds)
        sent, elapsed = run.bytes_so_far() - start, time.monotonic() - began
        run.type(b"\x1b")
        run.finish()
        return sent / elapsed
    finally:
        run.close()


def main():
    program, data = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    print("terminal size   bytes a second: median (range) over %d runs of %g s" % (runs, seconds))
    for columns, rows in SIZES:
        rates = [rate(program, data, columns, rows, seconds) for _ in range(runs)]
        print("%4d x %-3d       %8.0f (%.0f-%.0f)" % (columns, rows, statistics.median(rates), min(rates), max(rates)))


if __name__ == "__main__":
    main()
