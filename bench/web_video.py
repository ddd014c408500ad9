#!/usr/bin/env python3
"""What the video made in the browser costs in Debian's Chromium, headless,
on an emulated phone (390x844 at 3x): the time from the tap on "Make a
video" to the file, as a multiple of the greeting's playing time, the file's
size, and the peak memory while it is made (the page's renderer process,
where the worker and the encoders run, and all of Chromium's processes
together, each as the sum of its proportional set size, sampled every
0.2 s). Each figure as the median and the range of several fresh runs.

    bench/web_video.py [PAGE_DIR [RUNS]]     defaults: build-web, 3

Build the page first: make web.
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import cdp  # noqa: E402
import video_maker  # noqa: E402
from web_cost import descendants  # noqa: E402

PLAYING_S = 3501 * 65536 / 1193182
PHONE = (390, 844)


def pss_mb(pid):
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0.0


def one_run(page_dir):
    with cdp.Browser() as browser, cdp.StaticServer(page_dir) as server:
        page = video_maker.open_maker(browser, server, "A greeting for the benchmark\n")
        page.emulate_phone(*PHONE)
        peak = {"renderer": 0.0, "all": 0.0}

        def sample():
            processes = descendants(browser.process.pid)
            renderers = [pss_mb(pid) for pid, command in processes if "--type=renderer" in command]
            peak["renderer"] = max([peak["renderer"]] + renderers)
            peak["all"] = max(peak["all"], pss_mb(browser.process.pid) + sum(pss_mb(p) for p, _ in processes))

        data, _, seconds = video_maker.make_video(page, on_progress=sample)
        return PLAYING_S / seconds, len(data) / 1e6, peak["renderer"], peak["all"]


def figure(values, unit):
    return "%.1f%s (%.1f to %.1f)" % (statistics.median(values), unit, min(values), max(values))


def main():
    page_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    results = [one_run(page_dir) for _ in range(runs)]
    speed, size, renderer, everything = zip(*results)
    print("video of one snowfall and melt (%.1f s), %d runs, median (range):" % (PLAYING_S, runs))
    print("  speed:             %s real time" % figure(speed, "x"))
    print("  file:              %s" % figure(size, " MB"))
    print("  peak, the page:    %s" % figure(renderer, " MB"))
    print("  peak, all Chromium: %s" % figure(everything, " MB"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
