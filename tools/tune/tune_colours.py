"""The chip's colours a score uses, each checked by ear in the manner of a
listener's A/B test: a copy of the score without that colour is composed
and rendered, and the colour counts as audible when taking it out changes
some third-octave band of a section by a decibel or more.

A colour is named by the instrument that carries it and the edits that take
it out of that instrument's operator lines: a setting dropped ("wave",
"vibrato") or given another value ("attack" 0 keeps an operator silent: the
replay sets the carrier's level itself).
"""

import os
import re
import subprocess

import numpy as np

THIRD_OCTAVE_CENTRES_HZ = [1000.0 * 2 ** (k / 3) for k in range(-15, 14)]  # 31.5 Hz .. 20 kHz
AUDIBLE_DB = 1.0
QUIETEST_BAND_DB = -90.0
FLAGS = ("tremolo", "vibrato", "hold", "ksr")


def without(score_text, instrument, operators, edits):
    """The score with the edits made to the named operators of one
    instrument; None when the instrument or a setting is not there."""
    lines = score_text.split("\n")
    inside, changed = False, False
    for i, line in enumerate(lines):
        words = line.split(";")[0].split()
        if not words:
            continue
        if words[0] == "instrument":
            inside = len(words) > 1 and words[1] == instrument
            continue
        if words[0] not in ("modulator", "carrier", "feedback", "connection"):
            inside = False
        if not inside or words[0] not in operators:
            continue
        for name, value in edits.items():
            if name in FLAGS:
                pattern = r"\s+%s\b" % name
                replacement = ""
            else:
                pattern = r"(\s+%s\s+)\d+" % name
                replacement = "" if value is None else r"\g<1>%d" % value
            line, count = re.subn(pattern, replacement, line)
            changed = changed or count > 0
        lines[i] = line
    return "\n".join(lines) if changed else None


def band_levels(signal, rate):
    spectrum = np.abs(np.fft.rfft(signal)) ** 2 / len(signal) ** 2
    freqs = np.fft.rfftfreq(len(signal), 1.0 / rate)
    levels = []
    for centre in THIRD_OCTAVE_CENTRES_HZ:
        chosen = (freqs >= centre / 2 ** (1 / 6)) & (freqs < centre * 2 ** (1 / 6))
        levels.append(10 * np.log10(max(spectrum[chosen].sum(), 1e-30)))
    return np.array(levels)


def largest_change(original, variant, rate):
    """The largest change of a band that sounds, in dB, and its centre."""
    before, after = band_levels(original, rate), band_levels(variant, rate)
    heard = before > QUIETEST_BAND_DB
    if not heard.any():
        return 0.0, 0.0
    change = np.where(heard, np.abs(after - before), 0.0)
    band = int(np.argmax(change))
    return float(change[band]), THIRD_OCTAVE_CENTRES_HZ[band]


def compose_variant(compose, score_text, folder, name):
    score = os.path.join(folder, name + ".score")
    tune = os.path.join(folder, name + ".001")
    with open(score, "w", encoding="utf-8") as f:
        f.write(score_text)
    subprocess.run([compose, score, tune], check=True, stdout=subprocess.DEVNULL)
    return tune
