"""The notes of a RAD version 1 tune laid out in time, as the replay plays
one pass of it: which channel strikes or slides to which pitch at which
replay step, the speed of every line, and where each order entry begins.

Names come from the score the tune was composed from: its instruments and
patterns are numbered in the order the score defines them.
"""

import re
from dataclasses import dataclass, field

PIT_CLOCK_HZ = 1193182
NORMAL_STEPS_PER_SECOND = 50
SLOW_TIMER_DIVISOR = 65536
KEY_OFF = 15
EFFECT_PORTAMENTO_DOWN = 0x2
EFFECT_TONE_SLIDE = 0x3
EFFECT_VOLUME_SLIDE = 0xA
VOLUME_SLIDE_UP = 50  # parameters above slide the volume up, those below down
EFFECT_BREAK = 0xD
EFFECT_SPEED = 0xF
LINES_PER_PATTERN = 64
CHANNELS = 9


@dataclass
class Note:
    step: int          # replay step the note starts on
    channel: int
    pitch: int         # MIDI note number
    instrument: str    # the score's name of the instrument sounding
    attack: bool       # False: a new pitch without a new strike
    entry: int         # order entry it belongs to
    end_step: int = 0  # step of the key off or of the next note on the channel


@dataclass
class Entry:
    pattern: str
    start_step: int
    end_step: int = 0
    speeds: list = field(default_factory=list)  # (step, speed) of each line
    fade_step: int = None  # the first line that slides a channel's volume down


@dataclass
class Timeline:
    seconds_per_step: float
    notes: list
    entries: list
    loop_entry: int
    pass_steps: int

    def seconds(self, step):
        return step * self.seconds_per_step


def score_names(score_text):
    """The instrument and pattern names of a score, in definition order."""
    instruments = re.findall(r"^\s*instrument\s+(\S+)", score_text, re.M)
    patterns = re.findall(r"^\s*pattern\s+(\S+)", score_text, re.M)
    return instruments, patterns


def _read_patterns(data, at):
    """Skips the header, instruments and order; returns the order and the
    decoded patterns (lists of (line, channel, note, octave, instrument,
    effect, parameter))."""
    flags = data[17]
    if flags & 0x80:
        at = data.index(0, at) + 1
    while data[at] != 0:
        at += 12
    at += 1
    count = data[at]
    order = list(data[at + 1:at + 1 + count])
    at += 1 + count
    offsets = [data[at + 2 * i] | data[at + 2 * i + 1] << 8 for i in range(32)]
    patterns = {}
    for number, offset in enumerate(offsets):
        if offset == 0:
            continue
        cells, pos, last_line = [], offset, False
        while not last_line:
            line_byte = data[pos]
            pos += 1
            last_line = bool(line_byte & 0x80)
            last_channel = False
            while not last_channel:
                channel_byte, note_byte, inst_byte = data[pos:pos + 3]
                pos += 3
                last_channel = bool(channel_byte & 0x80)
                effect = inst_byte & 0x0F
                parameter = 0
                if effect:
                    parameter = data[pos]
                    pos += 1
                instrument = (inst_byte >> 4) | ((note_byte & 0x80) >> 3)
                cells.append((line_byte & 0x3F, channel_byte & 0x0F, note_byte & 0x0F,
                              (note_byte >> 4) & 0x07, instrument, effect, parameter))
        patterns[number] = cells
    return flags, order, patterns


def read_timeline(tune_bytes, score_text):
    data = bytes(tune_bytes)
    if data[:16] != b"RAD by REALiTY!!" or data[16] != 0x10:
        raise ValueError("not a RAD version 1 tune")
    instrument_names, pattern_names = score_names(score_text)
    flags, order, patterns = _read_patterns(data, 18)
    if flags & 0x40:
        divisor = SLOW_TIMER_DIVISOR
    else:
        divisor = round(PIT_CLOCK_HZ / NORMAL_STEPS_PER_SECOND)
    speed = flags & 0x1F

    loop_entry = 0
    plain = []
    for entry in order:
        if entry & 0x80:
            loop_entry = entry & 0x7F
            break
        plain.append(entry)

    notes, entries = [], []
    sounding = [None] * CHANNELS        # the note each channel plays
    instrument_on = [0] * CHANNELS
    step = 0
    for index, number in enumerate(plain):
        cells = patterns.get(number, [])
        entry = Entry(pattern_names[number] if number < len(pattern_names) else str(number), step)
        by_line = {}
        for cell in cells:
            by_line.setdefault(cell[0], []).append(cell)
        for line in range(LINES_PER_PATTERN):
            line_cells = by_line.get(line, [])
            broke = False
            for _, _, _, _, _, effect, parameter in line_cells:
                if effect == EFFECT_SPEED:
                    speed = parameter
                broke = broke or effect == EFFECT_BREAK
                if effect == EFFECT_VOLUME_SLIDE and 0 < parameter < VOLUME_SLIDE_UP and entry.fade_step is None:
                    entry.fade_step = step
            entry.speeds.append((step, speed))
            for _, channel, note, octave, instrument, effect, _ in line_cells:
                if note == 0:
                    continue
                previous = sounding[channel]
                if previous is not None:
                    previous.end_step = step
                    sounding[channel] = None
                if note == KEY_OFF:
                    continue
                if instrument:
                    instrument_on[channel] = instrument
                # A C (12) sounds a semitone above the B of the same octave.
                pitch = 12 * (octave + 1) + note
                sliding = effect == EFFECT_TONE_SLIDE
                name_index = instrument_on[channel] - 1
                name = instrument_names[name_index] if 0 <= name_index < len(instrument_names) else "?"
                started = Note(step, channel, pitch, name, bool(instrument) and not sliding, index)
                notes.append(started)
                sounding[channel] = started
            step += speed
            if broke:
                break
        entry.end_step = step
        entries.append(entry)
    for note in sounding:
        if note is not None:
            note.end_step = step
    return Timeline(divisor / PIT_CLOCK_HZ, notes, entries, loop_entry, step)
