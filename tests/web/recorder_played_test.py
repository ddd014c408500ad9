#!/usr/bin/env python3
"""The desktop recorder's default .mp4 (docs/video.md) in the browsers
beside Chromium: velokin_record's whole cycle, 1280x960 in square pixels,
played by WebKitGTK and Firefox ESR from a web server with its picture at
4:3, its sound and the time running (played.py), as the video made in the
browser is (video_test.py).

    recorder_played_test.py VELOKIN_RECORD DATA_DIR
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import played  # noqa: E402

RECORDING_S = 600  # a whole cycle, with room for a slow machine


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    record, data = (os.path.abspath(a) for a in sys.argv[1:3])

    def checks(workdir):
        path = os.path.join(workdir, "greeting.mp4")
        subprocess.run([record, "--data", data, "--time", "12:00", path], check=True, stdout=subprocess.DEVNULL,
                       timeout=RECORDING_S)
        played.check_played(path, workdir, (1280, 960))

    return cdp.run_checks("recorder video", "velokin-recorder-played-", checks)


if __name__ == "__main__":
    sys.exit(main())
