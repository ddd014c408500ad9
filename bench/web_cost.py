#!/usr/bin/env python3
"""What the browser page costs in Debian's Chromium, headless: the bytes it
transfers (served uncompressed, as a plain static server does), the time from
opening it to the first picture on the canvas, and the CPU of the intro and
the tune (the page's renderer process and Chromium's audio process) as a
share of one core while it runs with sound, in all and by thread. Each
figure as the median and the range of several fresh runs.

    bench/web_cost.py [PAGE_DIR [RUNS [SECONDS]]]     defaults: build-web, 5, 20

Build the page first: make web.
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import cdp  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def descendants(pid):
    """Every process below pid, with its command line."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        children.setdefault(parent, []).append((int(entry), command))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child[0])
    return found


def thread_seconds(pids):
    """CPU seconds (user and system) of every thread of the processes, by
    (pid, thread id, thread name)."""
    seconds = {}
    for pid in pids:
        try:
            tasks = os.listdir("/proc/%d/task" % pid)
        except OSError:
            continue
        for task in tasks:
            try:
                with open("/proc/%d/task/%s/stat" % (pid, task)) as f:
                    stat = f.read()
            except OSError:
                continue
            name = stat[stat.index("(") + 1:stat.rindex(")")]
            fields = stat.rsplit(")", 1)[1].split()
            seconds[(pid, task, name)] = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    return seconds


def thread_group(name):
    """Where a thread's time goes: the tune's worklet, the page's main thread
    (the intro, drawing the canvas), the compositor (putting each new frame
    on the screen), or the rest of the audio and renderer work."""
    if name.startswith("Realtime Audio"):
        return "worklet"
    if name in ("chromium", "CrRendererMain"):
        return "main"
    if name.startswith("Compositor"):
        return "compositor"
    return "other"


def measured_processes(browser):
    """The page's renderer (the one that runs the tune's worklet, beside the
    intro) and Chromium's audio service."""
    found = []
    for pid, command in descendants(browser.process.pid):
        if "audio.mojom.AudioService" in command:
            found.append(pid)
        elif "--type=renderer" in command:
            names = [name for (_, _, name) in thread_seconds([pid])]
            if any(name.startswith("Realtime Audio") for name in names):
                found.append(pid)
    return found


def one_run(page_dir, seconds):
    with cdp.StaticServer(page_dir) as server, cdp.Browser() as browser:
        # The tab the browser started with: no second renderer in the count.
        page = browser.attach(reuse_first_tab=True)
        page.send("Network.enable")
        page.send("Network.setCacheDisabled", {"cacheDisabled": True})
        browser.events.clear()
        page.send("Page.navigate", {"url": server.url("index.html")})
        page.wait_for("window.velokin && window.velokin.ready", "the intro")
        first_ms = page.wait_for("window.velokin.firstPictureMs > 0 && window.velokin.firstPictureMs", "a picture")
        page.click(200, 200)
        # The sound engine runs and the hint is gone; the page's level meter
        # is left alone, since it would add an analyser to the count.
        page.wait_for("window.velokin.audio === 'worklet' && document.getElementById('hint').hidden", "the tune")
        time.sleep(1)
        page.wait_for("(() => { const e = performance.getEntriesByType('resource');"
                      " return e.length > 0; })()", "the resources")
        transferred = sum(e["params"]["encodedDataLength"] for e in browser.events
                          if e.get("method") == "Network.loadingFinished")
        # The protocol's network and runtime reports would cost the page too.
        page.send("Network.disable")
        page.send("Runtime.disable")
        pids = measured_processes(browser)
        before, start = thread_seconds(pids), time.monotonic()
        time.sleep(seconds)
        after, elapsed = thread_seconds(pids), time.monotonic() - start
        shares = {"worklet": 0.0, "main": 0.0, "compositor": 0.0, "other": 0.0}
        for thread, spent in after.items():
            shares[thread_group(thread[2])] += (spent - before.get(thread, 0.0)) / elapsed
        return transferred, first_ms, shares


def summary(values, unit, scale=1.0, digits=1):
    values = [v * scale for v in values]
    return "%.*f %s (range %.*f-%.*f)" % (digits, statistics.median(values), unit, digits, min(values),
                                         digits, max(values))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    page_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-web")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20
    if not os.path.isfile(os.path.join(page_dir, "index.html")):
        print("web_cost.py: no page in %s (build it first: make web)" % page_dir, file=sys.stderr)
        return 1
    results = [one_run(page_dir, seconds) for _ in range(runs)]
    files = sum(os.path.getsize(os.path.join(page_dir, n)) for n in os.listdir(page_dir))
    print("page files: %d bytes" % files)
    print("transferred: %s" % summary([r[0] for r in results], "bytes", digits=0))
    print("first picture on the canvas: %s after opening" % summary([r[1] for r in results], "ms"))
    print("CPU of the renderer and audio processes, with the tune, as a share of one core over %g s:" % seconds)
    print("  all: %s" % summary([sum(r[2].values()) for r in results], "%", 100))
    for group, what in (("worklet", "the tune's audio worklet (replay and emulator)"),
                        ("main", "the page's main thread (the intro, drawing the canvas)"),
                        ("compositor", "the compositor (putting each new frame on the screen)"),
                        ("other", "other renderer and audio threads")):
        print("  %s: %s" % (what, summary([r[2][group] for r in results], "%", 100)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
