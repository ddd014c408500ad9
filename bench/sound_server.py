"""Private sound servers with a null sink, for the benchmarks that measure
the program behind a sound server as desktops have one: PulseAudio, and
PipeWire with its pulse server (Debian 12's desktops' default), each a
normal daemon with its own runtime folder, home and socket, so it meets no
other server and no other server meets it, and it ends with the benchmark.

    with SoundServer() as server:
        env.update(server.env())
        ... server.cpu_seconds() ...

Debian's pulseaudio package brings the first, pipewire-pulse with
wireplumber the second; sound_routes() leaves out what is not installed,
with a line that says so.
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


def process_cpu_seconds(pid):
    """utime + stime of all a process's threads so far."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def process_wakeups(pid):
    """Context switches of all a process's threads so far."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/status" % (pid, task)) as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def wait_for_pactl(env, processes, deadline, what):
    """Until pactl reaches the server; raises if a process ends first or the
    deadline passes."""
    while True:
        for process in processes:
            if process.poll() is not None:
                raise RuntimeError("%s did not start (%s ended)" % (what, process.args[0]))
        if subprocess.run(["pactl", "info"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return
        if time.monotonic() > deadline:
            raise RuntimeError("%s did not answer within %d s" % (what, START_TIMEOUT_S))
        time.sleep(0.05)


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
    missing = []
    if available():
        routes.append(SoundServer)
    else:
        missing.append("no PulseAudio here (apt-get install pulseaudio pulseaudio-utils)")
    if PipeWireServer.available():
        routes.append(PipeWireServer)
    else:
        missing.append("no PipeWire here (apt-get install pipewire-pulse wireplumber dbus-daemon)")
    return routes, "; ".join(missing) or None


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
        try:
            wait_for_pactl(env, [self.process], time.monotonic() + START_TIMEOUT_S, "pulseaudio")
        except RuntimeError as failure:
            errors = self.process.stderr.read().decode(errors="replace") if self.process.poll() is not None else ""
            self.__exit__()
            raise RuntimeError("%s %s" % (failure, errors.strip()))
        return self

    def cpu_seconds(self):
        """The server's CPU so far: utime + stime of all its threads."""
        return process_cpu_seconds(self.process.pid)

    def wakeups(self):
        """Context switches of all the server's threads so far."""
        return process_wakeups(self.process.pid)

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


class PipeWireServer:
    """PipeWire with its pulse server, as Debian 12's desktops run it, with
    a null sink that a timer drives at a device's pace: a session bus, the
    daemon, its session manager and the pulse server, all private to the
    benchmark. The sound's cost is the daemon's and the pulse server's."""
    name = "a private PipeWire (pulse server, null sink)"
    PROGRAMS = ("dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse", "pactl")

    @staticmethod
    def available():
        return all(shutil.which(program) for program in PipeWireServer.PROGRAMS)

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="velokin-pipewire-")
        self.runtime = os.path.join(self.folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.socket = os.path.join(self.runtime, "pulse", "native")
        self.processes = []

    def env(self):
        return {"PULSE_SERVER": "unix:" + self.socket, "XDG_RUNTIME_DIR": self.runtime, "HOME": self.folder,
                "PULSE_SINK": NULL_SINK, "SDL_AUDIODRIVER": "pulseaudio",
                "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.runtime, "bus")}

    def _start(self, command, env):
        self.processes.append(subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    def __enter__(self):
        env = dict(os.environ, **self.env())
        env.pop("SDL_AUDIODRIVER")
        env.pop("PULSE_SINK")
        env.pop("DISPLAY", None)
        deadline = time.monotonic() + START_TIMEOUT_S
        try:
            self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                         "--address=" + env["DBUS_SESSION_BUS_ADDRESS"]], env)
            while not os.path.exists(os.path.join(self.runtime, "bus")) and time.monotonic() < deadline:
                time.sleep(0.02)
            self._start(["pipewire"], env)
            while not os.path.exists(os.path.join(self.runtime, "pipewire-0")) and time.monotonic() < deadline:
                time.sleep(0.02)
            self._start(["wireplumber"], env)
            self._start(["pipewire-pulse"], env)
            wait_for_pactl(env, self.processes, deadline, "PipeWire's pulse server")
            subprocess.run(["pactl", "load-module", "module-null-sink", "sink_name=" + NULL_SINK], env=env,
                           check=True, stdout=subprocess.DEVNULL)
            subprocess.run(["pactl", "set-default-sink", NULL_SINK], env=env, check=True)
        except Exception:
            self.__exit__()
            raise
        return self

    def _sound_pids(self):
        return [p.pid for p in self.processes if p.args[0] in ("pipewire", "pipewire-pulse")]

    def cpu_seconds(self):
        return sum(process_cpu_seconds(pid) for pid in self._sound_pids())

    def wakeups(self):
        return sum(process_wakeups(pid) for pid in self._sound_pids())

    def __exit__(self, *failure):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=START_TIMEOUT_S)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
