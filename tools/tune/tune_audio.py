"""Measurements on rendered sound: band energy of short stretches, and
loudness in the manner of ITU-R BS.1770 (K-weighted, 400 ms blocks, the
absolute and relative gates).

The K-weighting is applied in the frequency domain: each block's power
spectrum is weighted by the magnitude response of the standard's two 48 kHz
filters, evaluated at the block's bin frequencies. For the mean power of a
block that is the filter's effect up to the block's edges, which is close
enough to compare sections of one tune with each other.
"""

import wave

import numpy as np

SILENCE_DB = -120.0
BLOCK_SECONDS = 0.4
BLOCK_HOP_SECONDS = 0.1
ABSOLUTE_GATE_LUFS = -70.0
RELATIVE_GATE_LU = -10.0
K_STAGES = (
    ((1.53512485958697, -2.69169618940638, 1.19839281085285),
     (1.0, -1.69065929318241, 0.73248077421585)),
    ((1.0, -2.0, 1.0),
     (1.0, -1.99004745483398, 0.99007225036621)),
)
K_REFERENCE_HZ = 48000.0


def read_wav(path):
    """The left channel of a 16-bit WAV file as floats in -1..1, and its rate.
    The tune is rendered from an OPL2 tune, so both channels are the same."""
    with wave.open(path, "rb") as wav:
        rate = wav.getframerate()
        frames = np.frombuffer(wav.readframes(wav.getnframes()), dtype="<i2")
        channels = wav.getnchannels()
    return frames[::channels].astype(np.float64) / 32768.0, rate


def decibels(power):
    return 10.0 * np.log10(np.maximum(power, 10.0 ** (SILENCE_DB / 10.0)))


def stretch(signal, start, length):
    """length samples from start, padded with silence past either end."""
    out = np.zeros(length)
    lo, hi = max(start, 0), min(start + length, len(signal))
    if hi > lo:
        out[lo - start:hi - start] = signal[lo:hi]
    return out


def band_power(segment, rate, low_hz, high_hz):
    """Mean power of a Hann-windowed segment between two frequencies."""
    window = np.hanning(len(segment))
    spectrum = np.abs(np.fft.rfft(segment * window)) ** 2
    freqs = np.fft.rfftfreq(len(segment), 1.0 / rate)
    chosen = (freqs >= low_hz) & (freqs < high_hz)
    return spectrum[chosen].sum() / (window ** 2).sum() / len(segment) * 2.0


def span_band_powers(segment, rate, bands, start, length):
    """Mean power in each (low, high) band over segment[start:start + length],
    the segment filtered whole in the frequency domain first: low bands need
    more time to tell 60 Hz from 100 Hz than the span itself gives."""
    spectrum = np.fft.rfft(segment)
    freqs = np.fft.rfftfreq(len(segment), 1.0 / rate)
    powers = []
    for low, high in bands:
        band = np.fft.irfft(np.where((freqs >= low) & (freqs < high), spectrum, 0), len(segment))
        powers.append(np.mean(band[start:start + length] ** 2))
    return np.array(powers)


def _k_weight(freqs):
    z = np.exp(-2j * np.pi * freqs / K_REFERENCE_HZ)
    gain = np.ones(len(freqs))
    for b, a in K_STAGES:
        gain *= np.abs((b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)) ** 2
    return gain


def block_powers(signal, rate):
    """K-weighted mean power of 400 ms blocks every 100 ms, for a stereo
    signal whose two channels are both this one."""
    size = int(BLOCK_SECONDS * rate)
    hop = int(BLOCK_HOP_SECONDS * rate)
    if len(signal) < size:
        return np.array([])
    count = 1 + (len(signal) - size) // hop
    weight = _k_weight(np.fft.rfftfreq(size, 1.0 / rate))
    weight[1:-1] *= 2.0
    powers = np.empty(count)
    for i in range(count):
        spectrum = np.abs(np.fft.rfft(signal[i * hop:i * hop + size])) ** 2
        powers[i] = 2.0 * (spectrum * weight).sum() / size / size
    return powers


def loudness(powers):
    """Gated loudness of a run of block powers, in LUFS."""
    lufs = -0.691 + decibels(powers)
    kept = powers[lufs > ABSOLUTE_GATE_LUFS]
    if len(kept) == 0:
        return SILENCE_DB
    relative = -0.691 + decibels(kept.mean()) + RELATIVE_GATE_LU
    kept = kept[-0.691 + decibels(kept) > relative]
    return float(-0.691 + decibels(kept.mean()))


def strongest_partial(segment, rate, low_hz, band_ratio):
    """The power of the strongest partial at low_hz and above: the most power
    any band from f / band_ratio to f * band_ratio holds, f at or above
    low_hz. A band rather than a bin, so a partial that wavers with vibrato
    counts whole."""
    window = np.hanning(len(segment))
    spectrum = np.abs(np.fft.rfft(segment * window)) ** 2 / (window ** 2).sum() / len(segment) * 2.0
    freqs = np.fft.rfftfreq(len(segment), 1.0 / rate)
    total = np.concatenate([[0.0], np.cumsum(spectrum)])
    centres = freqs[freqs >= low_hz]
    lows = np.searchsorted(freqs, centres / band_ratio)
    highs = np.searchsorted(freqs, centres * band_ratio, side="right")
    if len(centres) == 0:
        return 0.0
    return float((total[highs] - total[lows]).max())


def window_powers(signal, rate, seconds):
    """Mean power of consecutive windows of the given length."""
    size = int(seconds * rate)
    count = len(signal) // size
    return (signal[:count * size].reshape(count, size) ** 2).mean(axis=1)


def band_share(segment, rate, low_hz, high_hz):
    """The part of a segment's energy that lies between two frequencies."""
    spectrum = np.abs(np.fft.rfft(segment)) ** 2
    freqs = np.fft.rfftfreq(len(segment), 1.0 / rate)
    total = spectrum.sum()
    if total <= 0.0:
        return 0.0
    return float(spectrum[(freqs >= low_hz) & (freqs < high_hz)].sum() / total)
