#!/usr/bin/python3
"""Measures a tune as it sounds and prints a table of figures and goals.

    tune_measure.py TUNE SCORE TUNE_RENDER [--check] [--verbose] [--rate HZ] [--keep DIR]

It renders the whole mix for two passes, and for one pass every channel
alone and the mix without it (tune_render --mute); lays the notes out in
time from the tune file, and measures at each note:
  - clicks: at every strike of a pitched voice, the power above 5 kHz in the
    8 ms around the strike on that channel against the louder of the rest of
    the mix in that band over the 20 ms around it and the voice's own sound
    20 ms later (a transient stands above both);
  - drums: at every kick and snare strike, the drum against the rest in the
    octave band where it stands out most (its own band), over the 50 ms from
    the strike;
  - lead: at every lead note (channel 0), the lead against the rest within a
    quarter tone of the note's own pitch, over the second half of the note;
  - lead on top: at every lead note, over its first 0.4 s, the lead's
    strongest partial at its pitch and above against the strongest partial
    anywhere of the other pitched voices, rendered together without the lead
    and, in the fast carols, the drums; 90 % of each carol's notes;
  - the singer of the quiet carol over its harp, note by note;
  - the kick's share of its energy between 150 Hz and 2 kHz;
  - dead drops: 10 ms of the mix 20 dB under the second around it, for
    60 ms or more, anywhere but in the breath after the quiet carol;
  - into that breath every voice fades; out of it the band takes a bar or
    more to come within 3 LU of the pattern it opens;
  - DC: the mean of every second of the mix;
  - loudness of every order entry and every group of entries (a pattern's
    name without its number), of the quiet carol and the first verse against
    the full carols, peak, length, the loop seam, the breath after the
    quiet carol, how often its lead falls silent before a note, the speeds
    into the first "deck" pattern, and how many fast patterns share a drum
    groove, a bass line or a lead.
The rest of the mix at a channel is rendered, not subtracted: the chip takes
register writes one after another, so a voice alone starts a few samples
earlier than it does in the full mix.

With --check it exits with 1 when a figure misses its goal.
"""

import argparse
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rad_timeline  # noqa: E402
import tune_audio as audio  # noqa: E402
import tune_colours as colours  # noqa: E402

LEAD_CHANNEL = 0
DRUMS = ("kick", "snare")
PERCUSSION = ("kick", "snare", "hat", "knock", "sleigh")
QUIET_GROUP = "night"
LIGHT_GROUP = "verse"
FULL_GROUPS = ("chorus", "deck", "reprise")
EASED_GROUP = "deck"

CLICK_LOW_HZ = 5000.0
CLICK_SECONDS = 0.008
CLICK_LEAD_IN_SECONDS = 0.003
CLICK_LIMIT_DB = 6.0
CLICK_CONTEXT_SECONDS = 0.02
CLICK_LATER_SECONDS = 0.02
DRUM_SECONDS = 0.05
DRUM_GOAL_DB = 6.0
DRUM_CONTEXT_SECONDS = 0.15
OCTAVE_CENTRES_HZ = [63 * 2 ** k for k in range(9)]
LEAD_SHORTEST_SECONDS = 0.06
LEAD_LONGEST_SECONDS = 1.2
QUARTER_TONE = 2 ** (1 / 24)
# A lead whose waveform sits on its modulator sounds through one operator,
# not two added, so its crests are half as high and the mix's peak falls by
# some 4 dB; raising the other voices to make up would bury the melody.
PEAK_LOW_DBFS, PEAK_HIGH_DBFS = -6.0, -1.0
SHORTEST_PASS_S, LONGEST_PASS_S = 120.0, 180.0
QUIET_BELOW_LU = (4.0, 6.0)
LIGHT_BELOW_LU = 1.5
BREATH_SECONDS = 0.25
BREATH_SEARCH_SECONDS = 1.0
BREATH_GOAL_DB = -20.0
SEAM_SECONDS = 2.0
SEAM_STEP_LU = 3.0
EASE_LINES = 16
LEGATO_WINDOW_SECONDS = 0.01
LEGATO_BEFORE_SECONDS = 0.1
LEGATO_SILENCE_DB = -20.0
EASE_CHANGES = 2
RENDER_WORKERS = 6
# The carols the fast patterns belong to, by their groups' names.
FAST_CAROLS = {"Jingle Bells": ("intro", "verse", "chorus", "bridge", "reprise", "turn"),
               "Deck the Halls": ("deck",)}
CAROLS = dict(FAST_CAROLS, **{"Silent Night": (QUIET_GROUP,)})
ON_TOP_SHARE = 0.95
ON_TOP_HELD_SHARE = 0.9
LOWEST_PARTIAL_HZ = 20.0
ON_TOP_SHORTEST_SECONDS = 0.06
ON_TOP_LONGEST_SECONDS = 0.4
DROP_WINDOW_SECONDS = 0.01
DROP_CONTEXT_SECONDS = 1.0
DROP_LIMIT_DB = -20.0
DROP_LONGEST_SECONDS = 0.06
KICK_BAND_HZ = (150.0, 2000.0)
KICK_BAND_SHARE = 0.15
KICK_LONGEST_SECONDS = 0.25
SINGER = "choir"
HARP = "harp"
SINGER_OVER_HARP_DB = 6.0
SINGER_LONGEST_SECONDS = 1.2
SILENCE_UNDER_DB = -40.0
FADE_BEFORE_SECONDS = (1.2, 0.8)
FADE_END_SECONDS = (0.3, 0.1)
FADE_GOAL_DB = -10.0
FADE_AUDIBLE_DBFS = -60.0
RETURN_WITHIN_LU = 3.0
BAR_LINES = 16
DC_WINDOW_SECONDS = 1.0
DC_LIMIT_DBFS = -60.0
COUNTER_CHANNEL = 1
DENSITY_GOAL = 20.0
LOW_BAND_HZ = 80.0
LOW_SHARE_GOAL = 0.06
HIGH_BAND_HZ = 5000.0
HIGH_SHARE_GOALS = (0.015, 0.05)
# Harshness: the upper presence band, where a bright chip tune grates, held
# to a share of the energy.
HARSH_BAND_HZ = (2000.0, 5000.0)
HARSH_SHARE_LIMIT = 0.12
GAP_WINDOW_SECONDS = 0.005
GAP_SEARCH_SECONDS = 0.25
GAP_UNDER_PEAK_DB = -20.0
GAP_GOAL_SECONDS = 0.04
KNOCK_BAND_HZ = (300.0, 8000.0)
KNOCK_SECONDS = 0.03
KNOCK_GOAL_DB = 6.0
KNOCK_SHARE_GOAL = 0.9
BREATH_LONGEST_SECONDS = 2.5
BALANCED_GROUP = "deck"
BALANCE_AGAINST = "chorus"
BALANCE_WITHIN_LU = 1.0
# The chip's colours: (name, the kind of colour, the group of patterns
# listened to, the instrument, its operators, the edits that take it out).
BOTH = ("modulator", "carrier")
COLOURS = (
    ("half-sine on the celesta", "waveform", "chorus", "celesta", ("modulator",), {"wave": None}),
    ("vibrato on the celesta", "vibrato", "chorus", "celesta", BOTH, {"vibrato": None}),
    ("vibrato on the flute", "vibrato", "night", "flute", BOTH, {"vibrato": None}),
    ("the arpeggio", "arpeggio", "chorus", "pluck", ("carrier",), {"attack": 0}),
    ("quarter-sine on the arpeggio", "waveform", "chorus", "pluck", ("modulator",), {"wave": None}),
    ("abs-sine on the bass", "waveform", "chorus", "bass", ("modulator",), {"wave": None}),
    ("the hats' noise", "noise", "chorus", "hat", ("carrier",), {"attack": 0}),
    ("abs-sine on the sleigh bells", "waveform", "chorus", "sleigh", ("modulator",), {"wave": None}),
    ("tremolo on the strings", "tremolo", "deck", "strings", BOTH, {"tremolo": None}),
)
COLOURS_GOAL = 5
COLOURS_NEEDED = ("waveform", "vibrato", "arpeggio")


def render(tool, tune, wav, rate, mute=None, seconds=None):
    command = [tool, tune, wav, "--rate", str(rate)]
    if mute:
        command += ["--mute", ",".join(str(c) for c in mute)]
    if seconds:
        command += ["--seconds", "%.3f" % seconds]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return audio.read_wav(wav)[0]


def group_of(pattern):
    return pattern.rstrip("0123456789")


def true_runs(flags):
    """(first, last + 1) of every run of true values."""
    edges = np.diff(np.concatenate([[0], flags.astype(np.int8), [0]]))
    return list(zip(np.flatnonzero(edges == 1), np.flatnonzero(edges == -1)))


class Report:
    """Rows of figures and goals. A goal the tune is still being brought to
    (held: the goal it met before holds) is marked but fails the check only
    with all_goals."""

    def __init__(self, verbose=False, all_goals=False):
        self.rows = []
        self.failed = []
        self.new_missed = []
        self.verbose = verbose
        self.all_goals = all_goals

    def detail(self, text):
        if self.verbose:
            self.rows.append(("  " + text, "", "", ""))

    def add(self, name, figure, goal="", ok=None, held=None):
        missed = ok is not None and not ok
        mark = "" if ok is None else ("ok" if ok else "MISS")
        if missed and held and not self.all_goals:
            mark = "MISS (new goal)"
            self.new_missed.append(name)
        elif missed:
            self.failed.append(name)
        self.rows.append((name, figure, goal, mark))

    def aim(self, name, figure, goal, ok):
        """A goal of its own that the tune is still being brought to."""
        self.add(name, figure, goal, ok, held=True)

    def print(self):
        widths = [max(len(row[i]) for row in self.rows) for i in range(3)]
        for name, figure, goal, mark in self.rows:
            print("%-*s  %-*s  %-*s  %s" % (widths[0], name, widths[1], figure, widths[2], goal, mark))


class Measure:
    def __init__(self, timeline, mix, solos, rests, pitched_rest, rate):
        self.t = timeline
        self.pitched_rest = pitched_rest
        self.rate = rate
        self.pass_frames = self.frame(timeline.pass_steps)
        self.mix = mix
        self.solos = solos
        self.rests = rests
        self.first = mix[:self.pass_frames]

    def frame(self, step):
        return int(round(self.t.seconds(step) * self.rate))

    def rest(self, channel):
        return self.rests[channel]

    def entries_of(self, groups):
        return [e for e in self.t.entries if group_of(e.pattern) in groups]

    def span_loudness(self, spans):
        powers = [audio.block_powers(self.first[self.frame(a):self.frame(b)], self.rate) for a, b in spans]
        return audio.loudness(np.concatenate(powers))

    def high(self, signal, start, seconds):
        """Power above the click band's edge over seconds from frame start."""
        return audio.band_power(audio.stretch(signal, int(start), int(seconds * self.rate)), self.rate,
                                CLICK_LOW_HZ, self.rate / 2)

    def clicks(self, report):
        by_group = {}
        for note in self.t.notes:
            if not note.attack or note.instrument in PERCUSSION:
                continue
            onset = self.frame(note.step)
            solo = self.solos[note.channel]
            own = self.high(solo, onset - CLICK_LEAD_IN_SECONDS * self.rate, CLICK_SECONDS)
            # What the voice itself goes on sounding there is its timbre, not
            # a transient.
            later = self.high(solo, onset + (CLICK_LATER_SECONDS - CLICK_LEAD_IN_SECONDS) * self.rate,
                              CLICK_SECONDS)
            # The other voices' strikes on the same line reach the chip a few
            # milliseconds apart, so they are taken over a wider stretch.
            rest = self.high(self.rest(note.channel), onset - CLICK_CONTEXT_SECONDS / 2 * self.rate,
                             CLICK_CONTEXT_SECONDS)
            excess = audio.decibels(own) - audio.decibels(max(rest, later))
            group = group_of(self.t.entries[note.entry].pattern)
            by_group.setdefault(group, []).append((excess, note))
        for group, found in by_group.items():
            clicks = [f for f in found if f[0] > CLICK_LIMIT_DB]
            worst = max(found, key=lambda f: f[0])
            report.add("clicks in %s" % group,
                       "%d of %d strikes, worst %+.1f dB (%s ch %d at %.1f s)" % (
                           len(clicks), len(found), worst[0], worst[1].instrument, worst[1].channel,
                           self.t.seconds(worst[1].step)),
                       "none above %+.0f dB" % CLICK_LIMIT_DB, not clicks)
            for excess, note in clicks:
                report.detail("%+.1f dB: %s ch %d pitch %d at %.2f s" % (
                    excess, note.instrument, note.channel, note.pitch, self.t.seconds(note.step)))

    def drums(self, report):
        length = int(DRUM_SECONDS * self.rate)
        lead_in = int(DRUM_CONTEXT_SECONDS * self.rate)
        bands = [(centre / 2 ** 0.5, centre * 2 ** 0.5) for centre in OCTAVE_CENTRES_HZ]
        for drum in DRUMS:
            strikes = [n for n in self.t.notes if n.attack and n.instrument == drum]
            if not strikes:
                report.add("%s against the rest" % drum, "no strikes", ">= %+.0f dB" % DRUM_GOAL_DB, False)
                continue
            ratios = np.empty((len(strikes), len(OCTAVE_CENTRES_HZ)))
            for i, note in enumerate(strikes):
                start = self.frame(note.step) - lead_in
                context = length + 2 * lead_in
                own = audio.span_band_powers(audio.stretch(self.solos[note.channel], start, context),
                                             self.rate, bands, lead_in, length)
                rest = audio.span_band_powers(audio.stretch(self.rest(note.channel), start, context),
                                              self.rate, bands, lead_in, length)
                ratios[i] = audio.decibels(own) - audio.decibels(rest)
            band = int(np.argmax(np.median(ratios, axis=0)))
            column = ratios[:, band]
            below = int((column < DRUM_GOAL_DB).sum())
            report.add("%s against the rest" % drum,
                       "%d Hz band: median %+.1f dB, lowest %+.1f dB, %d of %d strikes below" % (
                           OCTAVE_CENTRES_HZ[band], np.median(column), column.min(), below, len(strikes)),
                       ">= %+.0f dB at every strike" % DRUM_GOAL_DB, below == 0)
            for ratio, note in zip(column, strikes):
                if ratio < DRUM_GOAL_DB:
                    report.detail("%+.1f dB: %s at %.2f s in %s" % (
                        ratio, drum, self.t.seconds(note.step), self.t.entries[note.entry].pattern))

    def own_pitch(self, channel, notes):
        """Each note's voice against the rest within a quarter tone of the
        note's own pitch, over the second half of the note, in dB."""
        ratios = []
        for note in notes:
            # The second half of the note, where a struck tone has faded most.
            seconds = min(self.t.seconds(note.end_step - note.step), LEAD_LONGEST_SECONDS)
            length = int(max(seconds / 2, LEAD_SHORTEST_SECONDS) * self.rate)
            start = self.frame(note.step) + int(seconds * self.rate) - length
            hz = 440.0 * 2 ** ((note.pitch - 69) / 12)
            own = audio.band_power(audio.stretch(self.solos[channel], start, length), self.rate,
                                   hz / QUARTER_TONE, hz * QUARTER_TONE)
            rest = audio.band_power(audio.stretch(self.rest(channel), start, length), self.rate,
                                    hz / QUARTER_TONE, hz * QUARTER_TONE)
            ratios.append((audio.decibels(own) - audio.decibels(rest), note))
        return ratios

    def report_own_pitch(self, report, name, ratios, held=None):
        under = [r for r in ratios if r[0] <= 0.0]
        worst = min(ratios, key=lambda r: r[0])
        report.add(name,
                   "%d of %d notes under the rest, median %+.1f dB, lowest %+.1f dB (%.1f s)" % (
                       len(under), len(ratios), np.median([r[0] for r in ratios]), worst[0],
                       self.t.seconds(worst[1].step)),
                   "above the rest on every note", not under, held)
        for ratio, note in under:
            report.detail("%+.1f dB: pitch %d at %.2f s" % (ratio, note.pitch, self.t.seconds(note.step)))

    def lead(self, report):
        notes = [n for n in self.t.notes if n.channel == LEAD_CHANNEL]
        self.report_own_pitch(report, "lead at its own pitch", self.own_pitch(LEAD_CHANNEL, notes))

    def answer(self, report):
        """The quiet carol's answering flute over the rest at its own pitch."""
        notes = [n for n in self.t.notes if n.channel == COUNTER_CHANNEL and
                 group_of(self.t.entries[n.entry].pattern) == QUIET_GROUP]
        if notes:
            self.report_own_pitch(report, "%s flute at its own pitch" % QUIET_GROUP,
                                  self.own_pitch(COUNTER_CHANNEL, notes), held=True)

    def on_top(self, report):
        """At every lead note, the lead's strongest partial at its pitch and
        above against the strongest partial anywhere of all the other pitched
        voices together, rendered without the lead (and in the fast carols
        without the drums): the melody is to be the strongest pitch of the
        mix, above the counter-melody, the chords, the harp and the bass
        alike."""
        by_carol = {carol: [] for carol in CAROLS}
        for note in (n for n in self.t.notes if n.channel == LEAD_CHANNEL):
            group = group_of(self.t.entries[note.entry].pattern)
            carol = next((c for c, groups in CAROLS.items() if group in groups), None)
            if carol is None:
                continue
            others = self.pitched_rest if carol in FAST_CAROLS else self.rest(LEAD_CHANNEL)
            seconds = min(max(self.t.seconds(note.end_step - note.step), ON_TOP_SHORTEST_SECONDS),
                          ON_TOP_LONGEST_SECONDS)
            start, length = self.frame(note.step), int(seconds * self.rate)
            hz = 440.0 * 2 ** ((note.pitch - 69) / 12)
            lead = audio.strongest_partial(audio.stretch(self.solos[LEAD_CHANNEL], start, length),
                                           self.rate, hz / QUARTER_TONE, QUARTER_TONE)
            rest = audio.strongest_partial(audio.stretch(others, start, length),
                                           self.rate, LOWEST_PARTIAL_HZ, QUARTER_TONE)
            by_carol[carol].append((audio.decibels(lead) - audio.decibels(rest), note))
        for carol, found in by_carol.items():
            if not found:
                continue
            on_top = [f for f in found if f[0] > 0.0]
            worst = min(found, key=lambda f: f[0])
            report.add("lead on top in %s" % carol,
                       "%d of %d notes (%.0f %%), median %+.1f dB, lowest %+.1f dB (%.1f s)" % (
                           len(on_top), len(found), 100.0 * len(on_top) / len(found),
                           np.median([f[0] for f in found]), worst[0], self.t.seconds(worst[1].step)),
                       "%.0f %% of the notes or more" % (100 * ON_TOP_SHARE),
                       len(on_top) >= ON_TOP_SHARE * len(found),
                       held=len(on_top) >= ON_TOP_HELD_SHARE * len(found))
            for ratio, note in found:
                if ratio <= 0.0:
                    report.detail("%+.1f dB: pitch %d at %.2f s in %s" % (
                        ratio, note.pitch, self.t.seconds(note.step), self.t.entries[note.entry].pattern))

    def quiet_end(self):
        """The frame where the quiet carol's last entry ends, when another
        entry follows it; None otherwise."""
        quiet = [i for i, e in enumerate(self.t.entries) if group_of(e.pattern) == QUIET_GROUP]
        if not quiet or quiet[-1] + 1 >= len(self.t.entries):
            return None
        return self.frame(self.t.entries[quiet[-1]].end_step)

    def breath_span(self):
        """Where the mix falls silent after the quiet carol: the longest run
        of short windows far under the carol's own level near its end, as
        frames (start, end); None without such a carol or run."""
        boundary = self.quiet_end()
        if boundary is None:
            return None
        size = int(DROP_WINDOW_SECONDS * self.rate)
        search = int(BREATH_SEARCH_SECONDS * self.rate)
        powers = audio.window_powers(self.first[boundary - search:boundary + search], self.rate,
                                     DROP_WINDOW_SECONDS)
        spans = [(self.frame(e.start_step), self.frame(e.end_step)) for e in self.entries_of([QUIET_GROUP])]
        level = audio.decibels(np.mean(np.concatenate([self.first[a:b] for a, b in spans]) ** 2))
        runs = true_runs(audio.decibels(powers) < level + SILENCE_UNDER_DB)
        if not runs:
            return None
        first, last = max(runs, key=lambda r: r[1] - r[0])
        return boundary - search + first * size, boundary - search + last * size

    def dead_drops(self, report):
        """Falls of the mix far under the second around them that last long
        enough to hear as the music stopping, over the first pass and the
        seam into the second; the breath after the quiet carol, with the
        fade into it, is meant."""
        size = int(DROP_WINDOW_SECONDS * self.rate)
        signal = self.mix[:self.pass_frames + int(SEAM_SECONDS * self.rate)]
        powers = audio.window_powers(signal, self.rate, DROP_WINDOW_SECONDS)
        context = int(round(DROP_CONTEXT_SECONDS / DROP_WINDOW_SECONDS))
        around = np.convolve(powers, np.ones(context) / context, mode="same")
        falls = audio.decibels(powers) - audio.decibels(around)
        breath = self.breath_span()
        fade = int(FADE_BEFORE_SECONDS[0] * self.rate)
        dead = []
        for first, last in true_runs(falls < DROP_LIMIT_DB):
            seconds = (last - first) * DROP_WINDOW_SECONDS
            if seconds < DROP_LONGEST_SECONDS:
                continue
            if breath and first * size < breath[1] and last * size > breath[0] - fade:
                continue
            dead.append((first * DROP_WINDOW_SECONDS, seconds, float(falls[first:last].min())))
        longest = max(dead, key=lambda d: d[1]) if dead else None
        report.add("dead drops", "%d%s" % (len(dead), ", longest %.0f ms at %.1f s (%.0f dB)" % (
            1000 * longest[1], longest[0], longest[2]) if longest else ""),
                   "none of %.0f ms or more %.0f dB under the second around" % (
                       1000 * DROP_LONGEST_SECONDS, -DROP_LIMIT_DB), not dead)
        for start, seconds, fall in dead:
            report.detail("%.0f ms from %.2f s, %.0f dB" % (1000 * seconds, start, fall))

    def kick_band(self, report):
        strikes = [n for n in self.t.notes if n.attack and n.instrument == "kick"]
        if not strikes:
            return
        inside = total = 0.0
        for note in strikes:
            seconds = min(self.t.seconds(note.end_step - note.step), KICK_LONGEST_SECONDS)
            segment = audio.stretch(self.solos[note.channel], self.frame(note.step), int(seconds * self.rate))
            energy = float((segment ** 2).sum())
            inside += audio.band_share(segment, self.rate, *KICK_BAND_HZ) * energy
            total += energy
        share = inside / total if total > 0 else 0.0
        report.add("kick between %.0f Hz and %.0f kHz" % (KICK_BAND_HZ[0], KICK_BAND_HZ[1] / 1000),
                   "%.1f %% of its energy" % (100 * share), "%.0f %% or more" % (100 * KICK_BAND_SHARE),
                   share >= KICK_BAND_SHARE)

    def singer_over_harp(self, report):
        notes = [n for n in self.t.notes if n.instrument == SINGER]
        harp_channels = sorted({n.channel for n in self.t.notes if n.instrument == HARP})
        if not notes or not harp_channels:
            return
        harp = sum(self.solos[c] for c in harp_channels)
        ratios = []
        for note in notes:
            seconds = min(self.t.seconds(note.end_step - note.step), SINGER_LONGEST_SECONDS)
            start, length = self.frame(note.step), int(seconds * self.rate)
            singer = np.mean(audio.stretch(self.solos[note.channel], start, length) ** 2)
            under = np.mean(audio.stretch(harp, start, length) ** 2)
            ratios.append((audio.decibels(singer) - audio.decibels(under), note))
        below = [r for r in ratios if r[0] < SINGER_OVER_HARP_DB]
        worst = min(ratios, key=lambda r: r[0])
        report.add("singer over the harp",
                   "median %+.1f dB, lowest %+.1f dB (%.1f s), %d of %d notes below" % (
                       np.median([r[0] for r in ratios]), worst[0], self.t.seconds(worst[1].step),
                       len(below), len(ratios)),
                   "%+.0f dB or more at every note" % SINGER_OVER_HARP_DB, not below)
        for ratio, note in below:
            report.detail("%+.1f dB: pitch %d at %.2f s" % (ratio, note.pitch, self.t.seconds(note.step)))

    def fade_and_return(self, report):
        """Into the breath every voice fades, none sounds on until it is cut;
        out of it the band takes at least a bar to reach its level."""
        breath = self.breath_span()
        if breath is None:
            return
        start, end = breath

        def level(signal, seconds):
            a, b = (start - int(s * self.rate) for s in seconds)
            return audio.decibels(np.mean(signal[a:b] ** 2))

        falls = []
        for channel, solo in enumerate(self.solos):
            before = level(solo, FADE_BEFORE_SECONDS)
            if before > FADE_AUDIBLE_DBFS:
                falls.append((level(solo, FADE_END_SECONDS) - before, channel))
        held = [f for f in falls if f[0] > FADE_GOAL_DB]
        report.add("fade into the breath",
                   "channels fall " + ", ".join("%d by %.0f dB" % (c, -f) for f, c in falls),
                   "every voice by %.0f dB or more" % -FADE_GOAL_DB, not held)

        after = next(e for e in self.t.entries if self.frame(e.start_step) >= start)
        target = self.span_loudness([(after.start_step, after.end_step)]) - RETURN_WITHIN_LU
        size = int(audio.BLOCK_SECONDS * self.rate)
        hop = int(audio.BLOCK_HOP_SECONDS * self.rate)
        reached = end
        while reached + size < len(self.first):
            block = audio.block_powers(self.first[reached:reached + size], self.rate)
            if audio.loudness(block) >= target:
                break
            reached += hop
        rise = (reached + size - end) / self.rate
        bar = self.t.seconds(after.speeds[BAR_LINES][0] - after.speeds[0][0])
        report.add("return after the breath",
                   "%.2f s to within %.0f LU of %s" % (rise, RETURN_WITHIN_LU, after.pattern),
                   "a bar (%.2f s) or more" % bar, rise >= bar)
        fading = [e.fade_step for e in self.entries_of([QUIET_GROUP]) if e.fade_step is not None]
        if fading:
            fade = self.t.seconds(fading[-1])
            whole = (reached + size) / self.rate - fade
            report.aim("breath from the fade to the full band",
                       "%.2f s (%.2f s to %.2f s), %.2f s under %.0f dBFS" % (
                           whole, fade, fade + whole, self.silent_seconds(start, end), FADE_AUDIBLE_DBFS),
                       "%.1f s or less" % BREATH_LONGEST_SECONDS, whole <= BREATH_LONGEST_SECONDS)

    def silent_seconds(self, start, end):
        """How long the mix stays under an audible level around a breath."""
        margin = int(BREATH_SEARCH_SECONDS * self.rate)
        powers = audio.window_powers(self.first[start - margin:end + margin], self.rate, DROP_WINDOW_SECONDS)
        return float((audio.decibels(powers) < FADE_AUDIBLE_DBFS).sum() * DROP_WINDOW_SECONDS)

    def dc(self, report):
        """The mean of the mix over a second, at every offset."""
        size = int(DC_WINDOW_SECONDS * self.rate)
        sums = np.concatenate([[0.0], np.cumsum(self.first)])
        means = np.abs(sums[size:] - sums[:-size]) / size
        worst = int(np.argmax(means))
        worst_db = 20 * np.log10(max(means[worst], 1e-9))
        on_grid = 20 * np.log10(max(means[::size // 2].max(), 1e-9))
        report.add("DC offset", "%.1f dBFS over the pass, worst second %.1f dBFS from %.2f s" % (
            20 * np.log10(max(abs(self.first.mean()), 1e-9)), worst_db, worst / self.rate),
                   "%.0f dBFS or less in any second" % DC_LIMIT_DBFS, worst_db <= DC_LIMIT_DBFS,
                   held=on_grid <= DC_LIMIT_DBFS)

    def legato(self, report):
        """How often the quiet carol's lead falls silent before a note: the
        voice well under its own level somewhere in the stretch before it."""
        size = int(LEGATO_WINDOW_SECONDS * self.rate)
        before = int(LEGATO_BEFORE_SECONDS * self.rate)
        solo = self.solos[LEAD_CHANNEL]
        notes = [n for n in self.t.notes if n.channel == LEAD_CHANNEL and
                 group_of(self.t.entries[n.entry].pattern) == QUIET_GROUP]
        silent = 0
        for note in notes[1:]:
            onset = self.frame(note.step)
            level = audio.decibels(np.mean(audio.stretch(solo, onset, before) ** 2))
            lowest = min(audio.decibels(np.mean(audio.stretch(solo, f, size) ** 2))
                         for f in range(onset - before, onset, size))
            silent += lowest < level + LEGATO_SILENCE_DB
        report.add("%s lead notes after a silence" % QUIET_GROUP,
                   "%d of %d" % (silent, max(len(notes) - 1, 0)))

    def loudness(self, report):
        groups = {}
        for entry in self.t.entries:
            groups.setdefault(group_of(entry.pattern), []).append((entry.start_step, entry.end_step))
        for entry in self.t.entries:
            report.add("loudness %s" % entry.pattern,
                       "%.1f LUFS at %.1f s" % (self.span_loudness([(entry.start_step, entry.end_step)]),
                                                self.t.seconds(entry.start_step)))
        for group, spans in groups.items():
            report.add("loudness of all %s" % group, "%.1f LUFS" % self.span_loudness(spans))
        full = [s for g in FULL_GROUPS for s in groups.get(g, [])]
        if QUIET_GROUP in groups and full:
            gap = self.span_loudness(full) - self.span_loudness(groups[QUIET_GROUP])
            report.add("%s below the full carols" % QUIET_GROUP, "%.1f LU" % gap,
                       "%.0f..%.0f LU" % QUIET_BELOW_LU, QUIET_BELOW_LU[0] <= gap <= QUIET_BELOW_LU[1])
        if BALANCED_GROUP in groups and BALANCE_AGAINST in groups:
            gap = self.span_loudness(groups[BALANCE_AGAINST]) - self.span_loudness(groups[BALANCED_GROUP])
            report.aim("%s below the %s" % (BALANCED_GROUP, BALANCE_AGAINST), "%.1f LU" % gap,
                       "within %.0f LU" % BALANCE_WITHIN_LU, abs(gap) <= BALANCE_WITHIN_LU)
        if LIGHT_GROUP in groups and full:
            gap = self.span_loudness(full) - self.span_loudness(groups[LIGHT_GROUP][:1])
            report.add("first %s below the full carols" % LIGHT_GROUP, "%.1f LU" % gap,
                       "%.1f LU or more" % LIGHT_BELOW_LU, gap >= LIGHT_BELOW_LU)

    def peak_and_length(self, report):
        peak = 20 * np.log10(max(np.abs(self.mix).max(), 1e-9))
        report.add("peak", "%.2f dBFS" % peak, "%.0f..%.0f dBFS" % (PEAK_LOW_DBFS, PEAK_HIGH_DBFS),
                   PEAK_LOW_DBFS <= peak <= PEAK_HIGH_DBFS)
        seconds = self.t.seconds(self.t.pass_steps)
        report.add("length of a pass", "%.1f s" % seconds,
                   "%.0f..%.0f s" % (SHORTEST_PASS_S, LONGEST_PASS_S),
                   SHORTEST_PASS_S <= seconds <= LONGEST_PASS_S)

    def seam(self, report):
        span = int(SEAM_SECONDS * self.rate)
        seam = self.pass_frames
        before = audio.loudness(audio.block_powers(self.mix[seam - span:seam], self.rate))
        after = audio.loudness(audio.block_powers(self.mix[seam:seam + span], self.rate))
        report.add("loop seam", "%.1f LUFS before, %.1f after" % (before, after),
                   "within %.0f LU" % SEAM_STEP_LU, abs(before - after) <= SEAM_STEP_LU)
        # The same stretch after the seam and after the first arrival at the
        # loop entry: only the chip's free-running vibrato may tell them apart.
        loop = self.frame(self.t.entries[self.t.loop_entry].start_step)
        a = self.mix[loop + span:loop + 4 * span]
        b = self.mix[seam + span:seam + 4 * span]
        difference = audio.decibels(np.mean((a - b) ** 2)) - audio.decibels(np.mean(a ** 2))
        report.add("second pass against the first", "%.1f dB difference" % difference)
        half = CLICK_SECONDS / 2 * self.rate
        at_seam = self.high(self.mix, seam - half, CLICK_SECONDS)
        at_entry = self.high(self.mix, loop - half, CLICK_SECONDS)
        excess = audio.decibels(at_seam) - audio.decibels(at_entry)
        report.add("click at the loop seam", "%+.1f dB above the first arrival there" % excess,
                   "below %+.0f dB" % CLICK_LIMIT_DB, excess < CLICK_LIMIT_DB)

    def breath(self, report):
        boundary = self.quiet_end()
        if boundary is None:
            return
        search = int(BREATH_SEARCH_SECONDS * self.rate)
        size = int(BREATH_SECONDS * self.rate)
        hop = size // 5
        level = self.span_loudness([(e.start_step, e.end_step) for e in self.entries_of([QUIET_GROUP])])
        quietest = min(audio.loudness(audio.block_powers(
            np.concatenate([self.first[f:f + size]] * 2), self.rate))
            for f in range(boundary - search, boundary + search - size, hop))
        report.add("breath after %s" % QUIET_GROUP, "%.1f dB under its loudness" % (quietest - level),
                   "%.0f dB or more" % BREATH_GOAL_DB, quietest - level <= BREATH_GOAL_DB)

    def ease(self, report):
        first = next((e for e in self.t.entries if group_of(e.pattern) == EASED_GROUP), None)
        if first is None:
            return
        index = self.t.entries.index(first)
        lines = (self.t.entries[index - 1].speeds if index > 0 else [])[-EASE_LINES:] + first.speeds[:1]
        speeds = [s for _, s in lines]
        changes = sum(1 for a, b in zip(speeds, speeds[1:]) if a != b)
        report.add("speeds into %s" % first.pattern, " ".join(str(s) for s in speeds),
                   "%d or more changes" % EASE_CHANGES, changes >= EASE_CHANGES)

    def variation(self, report):
        fast = [i for i, e in enumerate(self.t.entries) if group_of(e.pattern) != QUIET_GROUP]
        grooves, basses, leads = {}, {}, {}
        for i in fast:
            entry = self.t.entries[i]
            notes = [n for n in self.t.notes if n.entry == i]
            lines = {step: line for line, (step, _) in enumerate(entry.speeds)}
            groove = tuple(sorted((lines[n.step], n.instrument) for n in notes
                                  if n.attack and n.instrument in DRUMS))
            bass = [n for n in notes if n.instrument == "bass"]
            shape = tuple((lines[n.step], n.pitch - bass[0].pitch) for n in bass) if bass else ()
            lead = tuple((lines[n.step], n.pitch) for n in notes if n.channel == LEAD_CHANNEL)
            for table, key in ((grooves, groove), (basses, shape), (leads, lead)):
                table.setdefault(key, []).append(entry.pattern)
        report.add("drum grooves in %d fast patterns" % len(fast), "%d different" % len(grooves))
        report.add("bass lines in %d fast patterns" % len(fast), "%d different" % len(basses))
        repeats = sum(len(names) - 1 for names in leads.values())
        report.add("fast patterns repeating another's lead", "%d" % repeats)


    def fast_spans(self, carol=None):
        groups = [g for c, gs in FAST_CAROLS.items() if carol in (None, c) for g in gs]
        return [(e.start_step, e.end_step) for e in self.entries_of(groups)]

    def density(self, report):
        spans = self.fast_spans()
        fast = {i for i, e in enumerate(self.t.entries) if (e.start_step, e.end_step) in spans}
        strikes = sum(1 for n in self.t.notes if n.attack and n.entry in fast)
        seconds = sum(self.t.seconds(b - a) for a, b in spans)
        rate = strikes / seconds if seconds else 0.0
        report.aim("key-ons in the fast carols", "%.1f a second (%d in %.1f s)" % (rate, strikes, seconds),
                   "%.0f a second or more" % DENSITY_GOAL, rate >= DENSITY_GOAL)

    def spectrum(self, report):
        signal = np.concatenate([self.first[self.frame(a):self.frame(b)] for a, b in self.fast_spans()])

        def share(low, high):
            return audio.band_share(signal, self.rate, low, high)

        low = share(0.0, LOW_BAND_HZ)
        high = share(HIGH_BAND_HZ, self.rate / 2)
        harsh = share(*HARSH_BAND_HZ)
        report.aim("fast carols under %.0f Hz" % LOW_BAND_HZ, "%.1f %% of the energy" % (100 * low),
                   "%.0f %% or more" % (100 * LOW_SHARE_GOAL), low >= LOW_SHARE_GOAL)
        report.aim("fast carols above %.0f kHz" % (HIGH_BAND_HZ / 1000), "%.2f %% of the energy" % (100 * high),
                   "%.1f..%.0f %%" % tuple(100 * g for g in HIGH_SHARE_GOALS),
                   HIGH_SHARE_GOALS[0] <= high <= HIGH_SHARE_GOALS[1])
        report.aim("fast carols between %.0f and %.0f kHz" % tuple(f / 1000 for f in HARSH_BAND_HZ),
                   "%.1f %% of the energy" % (100 * harsh), "%.0f %% or less" % (100 * HARSH_SHARE_LIMIT),
                   harsh <= HARSH_SHARE_LIMIT)

    def lead_gaps(self, report):
        """The silence before each struck lead note in the fast carols: the
        run of short windows just before the strike where the lead lies far
        under the loudest it was since its previous strike."""
        size = int(GAP_WINDOW_SECONDS * self.rate)
        search = int(GAP_SEARCH_SECONDS * self.rate) // size
        solo = self.solos[LEAD_CHANNEL]
        for carol in FAST_CAROLS:
            struck = [n for n in self.t.notes if n.channel == LEAD_CHANNEL and n.attack and
                      group_of(self.t.entries[n.entry].pattern) in FAST_CAROLS[carol]]
            gaps = []
            for previous, note in zip(struck, struck[1:]):
                onset = self.frame(note.step)
                start = max(self.frame(previous.step), onset - search * size)
                count = (onset - start) // size
                if count == 0:
                    continue
                powers = audio.window_powers(solo[onset - count * size:onset], self.rate, GAP_WINDOW_SECONDS)
                peak = audio.window_powers(solo[self.frame(previous.step):onset], self.rate,
                                           GAP_WINDOW_SECONDS).max()
                quiet = audio.decibels(powers) < audio.decibels(peak) + GAP_UNDER_PEAK_DB
                run = len(quiet) - int(np.flatnonzero(~quiet)[-1]) - 1 if (~quiet).any() else len(quiet)
                gaps.append(run * GAP_WINDOW_SECONDS)
            if not gaps:
                continue
            median = float(np.median(gaps))
            report.aim("silence before a struck lead note in %s" % carol,
                       "median %.0f ms, longest %.0f ms, over %d notes" % (1000 * median, 1000 * max(gaps),
                                                                        len(gaps)),
                       "%.0f ms or less" % (1000 * GAP_GOAL_SECONDS), median <= GAP_GOAL_SECONDS)

    def kick_knock(self, report):
        """The kick's knock through a small speaker's band: the step the mix
        takes at the strike, its first hundredths of a second against the
        line before, both band-passed. A knock that stands out of the bass
        and chords struck with it is what such a speaker makes of the kick;
        the kick against the rest of the mix in the same window is printed
        beside it."""
        strikes = [n for n in self.t.notes if n.attack and n.instrument == "kick"]
        if not strikes:
            return
        lines = sorted(step for entry in self.t.entries for step, _ in entry.speeds)
        lead_in = int(DRUM_CONTEXT_SECONDS * self.rate)
        length = int(KNOCK_SECONDS * self.rate)
        steps, shares = [], []
        for note in strikes:
            previous = lines[max(int(np.searchsorted(lines, note.step)) - 1, 0)]
            before = max(self.frame(note.step) - self.frame(previous), 1)
            start = self.frame(note.step) - before - lead_in
            context = before + length + 2 * lead_in
            band = [KNOCK_BAND_HZ]
            strike, earlier = (audio.span_band_powers(audio.stretch(self.first, start, context), self.rate,
                                                      band, at, span)[0]
                               for at, span in ((lead_in + before, length), (lead_in, before)))
            steps.append((audio.decibels(strike) - audio.decibels(earlier), note))
            own, rest = (audio.span_band_powers(audio.stretch(signal, start, context), self.rate, band,
                                                lead_in + before, length)[0]
                         for signal in (self.solos[note.channel], self.rest(note.channel)))
            shares.append(audio.decibels(own) - audio.decibels(rest))
        over = [r for r in steps if r[0] >= KNOCK_GOAL_DB]
        report.aim("kick's knock from %.0f Hz to %.0f kHz" % (KNOCK_BAND_HZ[0], KNOCK_BAND_HZ[1] / 1000),
                   "%d of %d strikes (%.0f %%) %+.0f dB over the line before, median %+.1f dB; "
                   "the kick %+.1f dB against the rest there" % (
                       len(over), len(steps), 100.0 * len(over) / len(steps), KNOCK_GOAL_DB,
                       np.median([r[0] for r in steps]), np.median(shares)),
                   "%.0f %% of the strikes or more" % (100 * KNOCK_SHARE_GOAL),
                   len(over) >= KNOCK_SHARE_GOAL * len(steps))
        for ratio, note in steps:
            if ratio < KNOCK_GOAL_DB:
                report.detail("%+.1f dB: kick at %.2f s in %s" % (
                    ratio, self.t.seconds(note.step), self.t.entries[note.entry].pattern))


    def colours(self, report, variants):
        """Every colour in COLOURS taken out of a copy of the score: audible
        when some third-octave band of its section changes by a decibel."""
        heard = []
        for (name, kind, group, _, _, _), variant in zip(COLOURS, variants):
            spans = [(self.frame(e.start_step), self.frame(e.end_step)) for e in self.entries_of([group])]
            if variant is None or not spans:
                report.add("colour: %s" % name, "not in the score")
                continue
            original = np.concatenate([self.first[a:b] for a, b in spans])
            changed = np.concatenate([audio.stretch(variant, a, b - a) for a, b in spans])
            change, centre = colours.largest_change(original, changed, self.rate)
            if change >= colours.AUDIBLE_DB:
                heard.append(kind)
            report.add("colour: %s" % name, "%.1f dB at %.0f Hz in %s" % (change, centre, group))
        missing = [k for k in COLOURS_NEEDED if k not in heard]
        report.aim("audible colours of the chip", "%d%s" % (
            len(heard), ", none of kind " + ", ".join(missing) if missing else ""),
                   "%d or more, among them %s" % (COLOURS_GOAL, ", ".join(COLOURS_NEEDED)),
                   len(heard) >= COLOURS_GOAL and not missing)


def drum_channels(timeline):
    """Channels that play nothing but percussion in the fast carols."""
    fast = {g for groups in FAST_CAROLS.values() for g in groups}
    played = {}
    for note in timeline.notes:
        if group_of(timeline.entries[note.entry].pattern) in fast:
            played.setdefault(note.channel, set()).add(note.instrument)
    return sorted(c for c, names in played.items() if names <= set(PERCUSSION))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tune")
    parser.add_argument("score")
    parser.add_argument("render")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--verbose", action="store_true", help="list every note that misses")
    parser.add_argument("--rate", type=int, default=44100)
    parser.add_argument("--keep", help="a folder to leave the rendered WAV files in")
    parser.add_argument("--compose", help="tune_compose, to check the colours with copies of the score")
    parser.add_argument("--all-goals", action="store_true",
                        help="fail the check on the new goals too, not only on those met before")
    args = parser.parse_args()

    with open(args.tune, "rb") as f:
        tune = f.read()
    with open(args.score, encoding="utf-8") as f:
        score_text = f.read()
    timeline = rad_timeline.read_timeline(tune, score_text)
    pass_seconds = timeline.seconds(timeline.pass_steps)
    channels = range(rad_timeline.CHANNELS)
    with tempfile.TemporaryDirectory() as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        with ThreadPoolExecutor(max_workers=RENDER_WORKERS) as pool:
            mix = pool.submit(render, args.render, args.tune, os.path.join(folder, "mix.wav"), args.rate,
                              seconds=2 * pass_seconds + 2 * SEAM_SECONDS)
            solos = [pool.submit(render, args.render, args.tune, os.path.join(folder, "solo%d.wav" % c),
                                 args.rate, mute=[o for o in channels if o != c]) for c in channels]
            rests = [pool.submit(render, args.render, args.tune, os.path.join(folder, "rest%d.wav" % c),
                                 args.rate, mute=[c]) for c in channels]
            pitched_rest = pool.submit(render, args.render, args.tune, os.path.join(folder, "pitched.wav"),
                                       args.rate, mute=[LEAD_CHANNEL] + drum_channels(timeline))
            variants = []
            for number, (_, _, _, instrument, operators, edits) in enumerate(COLOURS if args.compose else ()):
                text = colours.without(score_text, instrument, operators, edits)
                variants.append(text and pool.submit(
                    lambda text=text, number=number: render(
                        args.render, colours.compose_variant(args.compose, text, folder, "colour%d" % number),
                        os.path.join(folder, "colour%d.wav" % number), args.rate, seconds=pass_seconds)))
            variants = [v and v.result() for v in variants]
            mix = mix.result()
            pitched_rest = audio.stretch(pitched_rest.result(), 0, int(round(pass_seconds * args.rate)))
            length = int(round(pass_seconds * args.rate))
            solos = [audio.stretch(s.result(), 0, length) for s in solos]
            rests = [audio.stretch(r.result(), 0, length) for r in rests]
    measure = Measure(timeline, mix, solos, rests, pitched_rest, args.rate)

    report = Report(args.verbose, args.all_goals)
    measure.peak_and_length(report)
    measure.seam(report)
    measure.loudness(report)
    measure.breath(report)
    measure.ease(report)
    measure.clicks(report)
    measure.drums(report)
    measure.lead(report)
    measure.answer(report)
    measure.on_top(report)
    measure.singer_over_harp(report)
    measure.kick_band(report)
    measure.dead_drops(report)
    measure.fade_and_return(report)
    measure.dc(report)
    measure.legato(report)
    measure.lead_gaps(report)
    measure.kick_knock(report)
    measure.density(report)
    measure.spectrum(report)
    if args.compose:
        measure.colours(report, variants)
    measure.variation(report)
    report.print()
    if report.new_missed:
        print("new goals missed: " + ", ".join(report.new_missed))
    if args.check and report.failed:
        print("missed: " + ", ".join(report.failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
