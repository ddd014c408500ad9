#!/usr/bin/python3
"""An earlier draft of the tune, kept as it was built, against the sound check.

Each draft met every goal of its day and failed its listeners somewhere;
tune_measure.py has to find exactly those faults in it, and none of the ones
it had mended. The faults are listed one a line in the fixture's
misses.txt.

The second draft: the counter-melody over the melody, Deck the Halls
stopping dead twice a bar, a kick only a large speaker plays, the harp as
loud as the singer, a breath cut off on one side and slammed open on the
other, and a singer that leans to one side.

The third draft, checked against the new goals too: a small, polite sound,
a detached melody, a kick lost in the bass on small speakers, a long
breath, a Deck the Halls that sags and a flute lost at its own pitch.

    draft_test.py TUNE_MEASURE TUNE_RENDER FIXTURE_DIR [MEASURE_OPTION ...]
"""

import subprocess
import sys

MISSED_PREFIX = "missed: "


def main():
    measure, render, fixtures = sys.argv[1:4]
    with open(fixtures + "/misses.txt", encoding="utf-8") as f:
        expected = {line.strip() for line in f if line.strip()}
    result = subprocess.run([sys.executable, measure, fixtures + "/velokin.001", fixtures + "/velokin.score",
                             render, "--check"] + sys.argv[4:], capture_output=True, text=True)
    print(result.stdout, end="")
    print(result.stderr, end="", file=sys.stderr)
    lines = [line for line in result.stdout.splitlines() if line.startswith(MISSED_PREFIX)]
    if result.returncode != 1 or len(lines) != 1:
        print("FAIL: the check should have run to its end and failed (exit %d)" % result.returncode)
        return 1
    missed = set(lines[0][len(MISSED_PREFIX):].split(", "))
    for name in sorted(expected - missed):
        print("FAIL: the draft passes '%s'" % name)
    for name in sorted(missed - expected):
        print("FAIL: the draft misses '%s', which it met" % name)
    return 1 if missed != expected else 0


if __name__ == "__main__":
    sys.exit(main())
