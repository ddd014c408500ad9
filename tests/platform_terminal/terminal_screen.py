"""A small terminal for the terminal host's tests and its benchmark: the
program on a pseudo-terminal of a given size, and what its picture cells
show, read back from the escape sequences it sends (cursor moves, 24-bit
colours, the upper half block, clearing, the alternate screen).

Standard library only.
"""
import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import termios
import threading
import time

SEQUENCE = re.compile(rb"\x1b\[(\??)([0-9;]*)([A-Za-z~])")
# The start of a sequence that a read cut short: the rest comes with the next.
PARTIAL = re.compile(rb"\x1b(\[\??[0-9;]*)?\Z")
HALF_BLOCK = "\u2580"


class CellScreen:
    """The cells of the alternate screen, as (character, foreground, background)."""

    def __init__(self, columns, rows):
        self.resize(columns, rows)
        self.alternate = False
        self.cursor_visible = True
        self.clears = 0
        self.outside = 0  # cells written past the screen's edge
        self.foreground = (192, 192, 192)
        self.background = (0, 0, 0)
        self.row = 0
        self.column = 0
        self.pending = b""

    def resize(self, columns, rows):
        self.columns = columns
        self.rows = rows
        self.cells = [[(" ", (0, 0, 0), (0, 0, 0))] * columns for _ in range(rows)]

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        i = 0
        while i < len(data):
            if data[i] == 0x1B:
                match = SEQUENCE.match(data, i)
                if match is None:
                    if PARTIAL.match(data, i):
                        self.pending = data[i:]
                        return
                    i += 1
                    continue
                self.sequence(match.group(1), match.group(2), match.group(3))
                i = match.end()
                continue
            lead = data[i]
            length = 1 if lead < 0x80 else 2 if lead < 0xE0 else 3 if lead < 0xF0 else 4
            if i + length > len(data):
                self.pending = data[i:]
                return
            self.put(data[i:i + length].decode("utf-8", "replace"))
            i += length

    def sequence(self, private, params, final):
        numbers = [int(p) if p else 0 for p in params.decode().split(";")] if params else []
        if private == b"?":
            if numbers == [1049]:
                self.alternate = final == b"h"
            elif numbers == [25]:
                self.cursor_visible = final == b"h"
        elif final == b"H":
            self.row = (numbers[0] if numbers else 1) - 1
            self.column = (numbers[1] if len(numbers) > 1 else 1) - 1
        elif final == b"J" and numbers == [2]:
            # A frame in flight when the terminal was resized may run past
            # the new edge; what counts is what comes after the clear.
            self.clears += 1
            self.outside = 0
            self.resize(self.columns, self.rows)
        elif final == b"m":
            self.colours(numbers or [0])

    def colours(self, numbers):
        i = 0
        while i < len(numbers):
            if numbers[i] in (38, 48) and i + 4 < len(numbers) and numbers[i + 1] == 2:
                colour = tuple(numbers[i + 2:i + 5])
                if numbers[i] == 38:
                    self.foreground = colour
                else:
                    self.background = colour
                i += 5
                continue
            if numbers[i] == 0:
                self.foreground, self.background = (192, 192, 192), (0, 0, 0)
            i += 1

    def put(self, character):
        if character in "\r\n":
            return
        if self.alternate:
            if 0 <= self.row < self.rows and 0 <= self.column < self.columns:
                self.cells[self.row][self.column] = (character, self.foreground, self.background)
            else:
                self.outside += 1
        self.column += 1

    def pixel_rows(self):
        """The picture as rows of colours: two a cell row."""
        out = []
        for row in self.cells:
            out.append([fg if c == HALF_BLOCK else bg for c, fg, bg in row])
            out.append([bg for _, _, bg in row])
        return out

    def brightness(self, left, top, right, bottom):
        """The mean of red, green and blue over the cells [left, right) x [top, bottom)."""
        values = [sum(fg) / 3 if c == HALF_BLOCK else sum(bg) / 3
                  for row in self.cells[top:bottom] for c, fg, bg in row[left:right]]
        return sum(values) / max(1, len(values))


class TerminalRun:
    """The program on a pseudo-terminal of columns x rows, read as it writes."""

    def __init__(self, command, cwd, columns, rows, env=None):
        self.master, slave = pty.openpty()
        self.set_size(columns, rows)
        self.start_modes = termios.tcgetattr(slave)
        environment = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm-256color")
        environment.update(env or {})
        self.process = subprocess.Popen(command, cwd=cwd, stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                                        env=environment, start_new_session=True,
                                        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.screen = CellScreen(columns, rows)
        self.output = bytearray()
        self.lock = threading.RLock()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def set_size(self, columns, rows):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def resize(self, columns, rows):
        with self.lock:
            self.screen.columns, self.screen.rows = columns, rows
            self.screen.resize(columns, rows)
        self.set_size(columns, rows)

    def read(self):
        while True:
            try:
                ready, _, _ = select.select([self.master], [], [], 0.2)
            except (OSError, ValueError):
                return
            if not ready:
                if self.process.poll() is not None:
                    return
                continue
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            with self.lock:
                self.output += chunk
                self.screen.feed(chunk)

    def type(self, data):
        os.write(self.master, data)

    def bytes_so_far(self):
        with self.lock:
            return len(self.output)

    def wait_for(self, predicate, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self.lock:
                if predicate(self):
                    return True
            time.sleep(0.05)
        return False

    def modes(self):
        return termios.tcgetattr(self.master)

    def finish(self, timeout=10):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
        self.reader.join(2)
        error = self.process.stderr.read().decode("utf-8", "replace")
        return code, error

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        try:
            os.close(self.master)
        except OSError:
            pass
