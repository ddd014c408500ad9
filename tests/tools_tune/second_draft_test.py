#!/usr/bin/python3
"""The tune's second draft, kept as it was built, against the sound check.

It met every goal of its day and failed its listeners: the counter-melody
over the melody, Deck the Halls stopping dead twice a bar, a kick only a
large speaker plays, the harp as loud as the singer, a breath cut off on one
side and slammed open on the other, and a singer that leans to one side.
tune_measure.py has to find exactly those faults in it, and none of the ones
it had mended.

    second_draft_test.py TUNE_MEASURE TUNE_RENDER FIXTURE_DIR
"""

import subprocess
import sys

EXPECTED_MISSES = {
    "lead on top in Jingle Bells",
    "lead on top in Deck the Halls",
    "singer over the harp",
    "kick between 150 Hz and 2 kHz",
    "dead drops",
    "fade into the breath",
    "return after the breath",
    "DC offset",
}
MISSED_PREFIX = "missed: "


def main():
    measure, render, fixtures = sys.argv[1:4]
    result = subprocess.run([sys.executable, measure, fixtures + "/velokin.001", fixtures + "/velokin.score",
                             render, "--check"], capture_output=True, text=True)
    print(result.stdout, end="")
    print(result.stderr, end="", file=sys.stderr)
    lines = [line for line in result.stdout.splitlines() if line.startswith(MISSED_PREFIX)]
    if result.returncode != 1 or len(lines) != 1:
        print("FAIL: the check should have run to its end and failed (exit %d)" % result.returncode)
        return 1
    missed = set(lines[0][len(MISSED_PREFIX):].split(", "))
    unfound = sorted(EXPECTED_MISSES - missed)
    unexpected = sorted(missed - EXPECTED_MISSES)
    for name in unfound:
        print("FAIL: the second draft passes '%s'" % name)
    for name in unexpected:
        print("FAIL: the second draft misses '%s', which it met" % name)
    return 1 if unfound or unexpected else 0


if __name__ == "__main__":
    sys.exit(main())
