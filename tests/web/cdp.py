"""A small client of the Chrome DevTools protocol over a pipe: it starts
Debian's Chromium headless with --remote-debugging-pipe (commands on fd 3,
answers on fd 4, each a JSON text ended by a NUL byte), so no port is opened
and no package beyond the browser is needed. Also a static file server on a
free port of the loopback, for the page folder.

    with Browser() as browser:
        page = browser.open_page("http://127.0.0.1:PORT/index.html")
        page.evaluate("1 + 1")
"""
import fcntl
import functools
import http.server
import io
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

CHROMIUM_NAMES = ("chromium", "chromium-browser", "google-chrome")
ERROR_LINES = 8  # of the browser's error stream, to say why it ended
STEP_TIMEOUT_S = 60
# How long a wait for something the page reports may take. Only a deadline:
# on a busy machine (a CI runner with two cores and fuzzers beside) the
# browser may need many times its usual second, and nothing is measured by it.
WAIT_S = 120


class Failure(Exception):
    pass


def find_chromium():
    """The browser: $CHROMIUM if set, else the first of the usual names on PATH."""
    named = os.environ.get("CHROMIUM")
    if named:
        return named
    for name in CHROMIUM_NAMES:
        found = shutil.which(name)
        if found:
            return found
    raise Failure("no Chromium on PATH (scripts/setup.sh test installs Debian's chromium); or set CHROMIUM")


class StaticServer:
    """Serves a folder on 127.0.0.1 at a port the system picks; quiet."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = QuietServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], path)


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that has what it needs drops the rest of a download.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Answers a byte range (206) as web servers do. WebKitGTK stops a
    download that runs ahead of its player and goes on with a range request,
    and takes the whole file in answer for an error: on the loopback it
    stopped after 16 to 20 MB, and a larger video failed to load."""
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def send_head(self):
        wanted = re.fullmatch(r"bytes=(\d*)-(\d*)", self.headers.get("Range", "").strip())
        path = self.translate_path(self.path)
        first, last = wanted.groups() if wanted else ("", "")
        # No range, or one that is no range (ignored, as HTTP says): the file.
        if not (first or last) or (first and last and int(last) < int(first)) or not os.path.isfile(path):
            return super().send_head()
        size = os.path.getsize(path)
        if first:
            start, end = int(first), min(int(last) if last else size - 1, size - 1)
        else:  # the last so many bytes
            start, end = max(size - int(last), 0), size - 1
        if start > end:
            self.send_response(416)
            self.send_header("Content-Range", "bytes */%d" % size)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        with open(path, "rb") as f:
            f.seek(start)
            part = f.read(end - start + 1)
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
        self.send_header("Content-Length", str(len(part)))
        self.send_header("Accept-Ranges", "bytes")
        self.end_headers()
        return io.BytesIO(part)

    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="velokin-chromium-")
        flags = [
            "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--user-data-dir=" + self.profile,
            "--remote-debugging-pipe", "--window-size=960,720",
        ]
        # The sandbox cannot start as root; as anyone else it stays on.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        flags += list(extra_flags)
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def child_fds():
            # Out of the way first: either end may itself sit at 3 or 4.
            commands, answers = (fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser_r, from_browser_w))
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        # Python's own descriptors are close-on-exec, so only the two placed
        # at 3 and 4 reach the browser.
        # Its error stream is kept: when it cannot start ("No usable sandbox!"),
        # only it says why.
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([find_chromium()] + flags + ["about:blank"], preexec_fn=child_fds,
                                        close_fds=False, stdout=subprocess.DEVNULL, stderr=self.errors)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id = 0
        self.buffer = b""
        self.events = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close", timeout=5)
            except (Failure, OSError):
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)
        self.errors.close()

    def ended(self, what):
        """A Failure that says what went wrong and, if the browser has ended,
        its exit code and the last lines of its error stream."""
        try:
            code = self.process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            return Failure(what)
        self.errors.seek(0)
        lines = self.errors.read().decode(errors="replace").strip().splitlines()[-ERROR_LINES:]
        return Failure("%s: it ended with %d, saying:\n  %s" % (what, code, "\n  ".join(lines) or "nothing"))

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise self.ended("the browser did not answer in time")
            ready, _, _ = select.select([self.from_browser], [], [], remaining)
            if ready:
                chunk = os.read(self.from_browser, 1 << 16)
                if not chunk:
                    raise self.ended("the browser went away")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=STEP_TIMEOUT_S):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        try:
            os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        except BrokenPipeError:
            raise self.ended("the browser went away") from None
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise Failure("%s: %s" % (method, answer["error"].get("message")))
                return answer.get("result", {})
            self.events.append(answer)

    def attach(self, reuse_first_tab=False):
        """A page to drive: a new tab, or the one the browser started with."""
        target = None
        if reuse_first_tab:
            pages = [t for t in self.send("Target.getTargets")["targetInfos"] if t["type"] == "page"]
            target = pages[0]["targetId"] if pages else None
        if target is None:
            target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        page.send("Page.enable")
        page.send("Runtime.enable")
        return page

    def open_page(self, url, reuse_first_tab=False):
        page = self.attach(reuse_first_tab)
        page.send("Page.navigate", {"url": url})
        return page


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def send(self, method, params=None, timeout=STEP_TIMEOUT_S):
        return self.browser.send(method, params, self.session, timeout)

    def evaluate(self, expression, timeout=STEP_TIMEOUT_S):
        """The value of a JavaScript expression (awaited when a promise)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise Failure("in the page: %s" % json.dumps(result["exceptionDetails"])[:500])
        return result["result"].get("value")

    def wait_for(self, expression, what, timeout=WAIT_S):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise Failure("timed out waiting for %s" % what)

    def press(self, key, code, text=None, key_code=0, modifiers=0):
        """A real key press through the browser's input pipeline; modifiers
        as the protocol counts them (Alt 1, Ctrl 2, Meta 4, Shift 8)."""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            down["text"] = text
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": key_code, "modifiers": modifiers})

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def emulate_phone(self, width, height, scale=3):
        """A phone's screen of width x height CSS pixels, with touch and no mouse."""
        self.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": scale,
                                                         "mobile": True})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def tap(self, x, y):
        """A real tap: one finger down and up again at the same place."""
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def centre_of(self, element_id):
        """The middle of an element on the screen, in CSS pixels."""
        return self.evaluate("(() => { const r = document.getElementById('%s').getBoundingClientRect();"
                             " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % element_id)


def run_checks(what, prefix, checks):
    """Runs checks(workdir) with a fresh folder that is removed afterwards. A
    check that fails (a Failure, a command that fails, a file that cannot be
    had) ends the run with its line and exit code 1; else 0."""
    workdir = tempfile.mkdtemp(prefix=prefix)
    try:
        checks(workdir)
    except (Failure, subprocess.CalledProcessError, OSError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print("all %s checks passed" % what)
    return 0
