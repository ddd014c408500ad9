"""Two small drivers for the browsers beside Chromium, as Debian packages
them, with nothing else installed: WebKitGTK's MiniBrowser through
WebKitWebDriver (the W3C WebDriver protocol over HTTP, in an Xvfb display
the driver starts) and Firefox ESR through its own Marionette protocol
(length-prefixed JSON on a socket; Debian has no geckodriver), headless.
Both give the same few calls:

    with WebKit() as browser:            # or Firefox()
        browser.resize(1024, 768)
        browser.open("http://127.0.0.1:PORT/index.html")
        browser.run("return innerWidth")
        browser.click("#play")           # a click of the user's, as a page sees it
"""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

import cdp

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
SCREEN = "2600x2600x24"     # room for the largest window a test asks for
START_S = 60
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"   # the protocol's key of an element's id


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(what, attempt):
    deadline = time.monotonic() + START_S
    while time.monotonic() < deadline:
        try:
            return attempt()
        except OSError:
            time.sleep(0.2)
    raise cdp.Failure("%s did not start in time" % what)


class Driver:
    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def wait_for(self, script, what, timeout=cdp.WAIT_S):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.run(script)
            if value:
                return value
            time.sleep(0.1)
        raise cdp.Failure("%s: timed out waiting for %s" % (self.name, what))


class WebKit(Driver):
    name = "WebKitGTK"

    def __init__(self):
        if not (shutil.which("WebKitWebDriver") and os.path.exists(MINIBROWSER)):
            raise cdp.Failure("no WebKitWebDriver and MiniBrowser (scripts/setup.sh test installs webkit2gtk-driver)")
        read_display, write_display = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_display), "-screen", "0", SCREEN, "-nolisten",
                                      "tcp"], pass_fds=(write_display,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write_display)
        with os.fdopen(read_display) as f:
            display = ":" + f.readline().strip()
        self.port = free_port()
        self.driver = subprocess.Popen(["WebKitWebDriver", "--port=%d" % self.port],
                                       env=dict(os.environ, DISPLAY=display), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        options = {"binary": MINIBROWSER, "args": ["--automation"]}
        answer = wait_until("WebKitWebDriver", lambda: self.call(
            "POST", "/session", {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": options}}}))
        self.session = "/session/" + answer["sessionId"]

    def call(self, method, path, body=None):
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), method=method,
                                         data=None if body is None else json.dumps(body).encode(),
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=cdp.STEP_TIMEOUT_S) as answer:
            return json.loads(answer.read())["value"]

    def resize(self, width, height):
        self.call("POST", self.session + "/window/rect", {"width": width, "height": height})

    def open(self, url):
        self.call("POST", self.session + "/url", {"url": url})

    def run(self, script):
        return self.call("POST", self.session + "/execute/sync", {"script": script, "args": []})

    def click(self, selector):
        found = self.call("POST", self.session + "/element", {"using": "css selector", "value": selector})
        self.call("POST", "%s/element/%s/click" % (self.session, found[ELEMENT]), {})

    def close(self):
        try:
            self.call("DELETE", self.session)
        except (OSError, AttributeError):
            pass
        for process in (self.driver, self.xvfb):
            process.terminate()
            process.wait()


class Firefox(Driver):
    name = "Firefox ESR"

    def __init__(self):
        browser = shutil.which("firefox-esr") or shutil.which("firefox")
        if not browser:
            raise cdp.Failure("no Firefox (scripts/setup.sh test installs firefox-esr)")
        self.profile = tempfile.mkdtemp(prefix="velokin-firefox-")
        port = free_port()
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            f.write('user_pref("marionette.port", %d);\n' % port)
            f.write('user_pref("browser.shell.checkDefaultBrowser", false);\n')
            f.write('user_pref("datareporting.policy.dataSubmissionEnabled", false);\n')
        self.process = subprocess.Popen([browser, "--headless", "--marionette", "--no-remote", "--profile",
                                         self.profile], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.socket = wait_until("Firefox", lambda: socket.create_connection(("127.0.0.1", port),
                                                                             timeout=cdp.STEP_TIMEOUT_S))
        self.buffer = b""
        self.next_id = 0
        self.read()  # its greeting: the protocol's version
        self.command("WebDriver:NewSession", {"capabilities": {}})

    def read(self):
        while b":" not in self.buffer:
            self.receive()
        length, self.buffer = self.buffer.split(b":", 1)
        while len(self.buffer) < int(length):
            self.receive()
        message, self.buffer = self.buffer[:int(length)], self.buffer[int(length):]
        return json.loads(message)

    def receive(self):
        chunk = self.socket.recv(1 << 16)
        if not chunk:
            raise cdp.Failure("Firefox went away")
        self.buffer += chunk

    def command(self, name, params):
        self.next_id += 1
        data = json.dumps([0, self.next_id, name, params]).encode()
        self.socket.sendall(b"%d:%s" % (len(data), data))
        while True:
            kind, number, error, result = self.read()
            if kind == 1 and number == self.next_id:
                if error:
                    raise cdp.Failure("Firefox: %s: %s" % (name, error.get("message", error)))
                return result

    def resize(self, width, height):
        self.command("WebDriver:SetWindowRect", {"width": width, "height": height})

    def open(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def run(self, script):
        return self.command("WebDriver:ExecuteScript", {"script": script, "args": []})["value"]

    def click(self, selector):
        found = self.command("WebDriver:FindElement", {"using": "css selector", "value": selector})["value"]
        self.command("WebDriver:ElementClick", {"id": found[ELEMENT]})

    def close(self):
        try:
            self.command("WebDriver:DeleteSession", {})
        except (OSError, cdp.Failure):
            pass
        self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
