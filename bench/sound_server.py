"""A private PulseAudio server with a null sink, for the benchmarks that
measure the program behind a sound server as desktops have one: a normal
daemon with its own runtime folder, home and socket, so it meets no other
server and no other server meets it, and it ends with the benchmark.

    with SoundServer() as server:
        env.update(server.env())
        ... server.cpu_seconds() ...

Debian's pulseaudio package brings it; without it available() is False and
the benchmarks say so in a line and measure the dummy driver only.
"""
import os
import shutil
import subprocess
import tempfile
import time

START_TIMEOUT_S = 10
NULL_SINK = "bench_null"


def available():
    return shutil.which("pulseaudio") is not None and shutil.which("pactl") is not None


class DummyDriver:
    """SDL's dummy audio driver, which takes the samples at a device's pace:
    the tune is rendered in full, and nothing else wakes for it."""
    name = "SDL's dummy driver"

    def env(self):
        return {"SDL_AUDIODRIVER": "dummy"}

    def cpu_seconds(self):
        return 0.0

    def wakeups(self):
        return 0

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        pass


def sound_routes():
    """The ways the benchmarks play the sound, each a context manager
    factory with its name; and the line that says what is left out."""
    routes = [DummyDriver]
    if available():
        routes.append(SoundServer)
        return routes, None
    return routes, "no PulseAudio here (apt-get install pulseaudio pulseaudio-utils): the dummy driver only"


class SoundServer:
    name = "a private PulseAudio (null sink)"

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="velokin-pulse-")
        self.runtime = os.path.join(self.folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.socket = os.path.join(self.runtime, "native")
        self.process = None

    def env(self):
        """What a client needs to find this server and no other."""
        return {"PULSE_SERVER": "unix:" + self.socket, "PULSE_RUNTIME_PATH": self.runtime,
                "XDG_RUNTIME_DIR": self.runtime, "HOME": self.folder, "PULSE_SINK": NULL_SINK,
                "SDL_AUDIODRIVER": "pulseaudio"}

    def __enter__(self):
        env = dict(os.environ, **self.env())
        env.pop("SDL_AUDIODRIVER")
        env.pop("DISPLAY", None)  # no X11 bell or session modules
        self.process = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
             "--system=no", "--log-target=stderr", "--log-level=error", "-n",
             "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
             "--load=module-null-sink sink_name=%s" % NULL_SINK,
             "--load=module-always-sink"],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + START_TIMEOUT_S
        while True:
            if self.process.poll() is not None:
                errors = self.process.stderr.read().decode(errors="replace")
                self.__exit__()
                raise RuntimeError("pulseaudio did not start: %s" % errors.strip())
            if subprocess.run(["pactl", "info"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return self
            if time.monotonic() > deadline:
                self.__exit__()
                raise RuntimeError("pulseaudio did not answer within %d s" % START_TIMEOUT_S)
            time.sleep(0.05)

    def cpu_seconds(self):
        """The server's CPU so far: utime + stime of all its threads."""
        with open("/proc/%d/stat" % self.process.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def wakeups(self):
        """Context switches of all the server's threads so far."""
        total = 0
        for task in os.listdir("/proc/%d/task" % self.process.pid):
            with open("/proc/%d/task/%s/status" % (self.process.pid, task)) as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        return total

    def __exit__(self, *failure):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=START_TIMEOUT_S)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.process is not None:
            self.process.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)
