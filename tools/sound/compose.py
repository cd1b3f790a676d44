"""The two music loops, written as note events in Japanese pentatonic scales and rendered to stereo.

"Sakuya3" (title): the in scale on D (hirajoshi tuning: D Eb G A Bb), 84 bpm, 32 bars; a koto
arpeggio under a shakuhachi melody, the koto taking the tune in the third section, soft taiko and a
bell marking the sections.
"n72" (game): the yo scale on D (D E G A B), 98 bpm, 32 bars; a shamisen ostinato, koto and shakuhachi
tunes that leave room to think, and a light taiko pattern.

Both are exact loops: the score's last bar leads back into its first, and the renderer wraps the
ringing tail of the last notes onto the head, so the seam is inaudible.
"""

import math
import random

import dsp
import instruments
from dsp import RATE

LEAD_IN = int(0.05 * RATE)  # room before the first beat for notes played early
IN_SCALE = [0, 1, 5, 7, 8]  # D Eb G A Bb
YO_SCALE = [0, 2, 5, 7, 9]  # D E G A B
D4 = 62


def step_to_midi(step, scale, base=D4):
    octave, degree = divmod(step, len(scale))
    return base + 12 * octave + scale[degree]


def parse_phrase(text):
    """'5:2 4:1 | r:1' -> [(5, 2.0), (4, 1.0), (None, 1.0)]: scale steps and lengths in beats."""
    out = []
    for token in text.split():
        if token == "|":
            continue
        step, beats = token.split(":")
        out.append((None if step == "r" else int(step), float(beats)))
    return out


class Track:
    def __init__(self, name, bpm, bars, seed, levels, beats_per_bar=4):
        self.name = name
        self.levels = levels  # mix gain per instrument
        self.beat = 60.0 / bpm
        self.beats_per_bar = beats_per_bar
        self.bars = bars
        self.rnd = random.Random(seed)
        self.events = []  # (beat, instrument, pitch or kind, beats, velocity, pan)

    @property
    def length_samples(self):
        return int(round(self.bars * self.beats_per_bar * self.beat * RATE))

    def bar_beat(self, bar):
        """First beat of a 1-based bar."""
        return (bar - 1) * self.beats_per_bar

    def add(self, beat, instrument, pitch, beats, velocity, pan):
        self.events.append((beat, instrument, pitch, beats, velocity, pan))

    def phrase(self, bar, text, instrument, scale, velocity, pan, base=D4):
        beat = self.bar_beat(bar)
        for step, beats in parse_phrase(text):
            if step is not None:
                self.add(beat, instrument, step_to_midi(step, scale, base), beats, velocity, pan)
            beat += beats

    def render(self, tail_seconds=4.0):
        """Dry stereo buffers of the loop plus its ringing tail, after a lead-in of LEAD_IN samples:
        a note played a little early on the first beat starts in the lead-in, whole, instead of
        being cut at the loop's first sample (which clicks)."""
        n = LEAD_IN + self.length_samples + int(tail_seconds * RATE)
        left, right = [0.0] * n, [0.0] * n
        cache = {}
        for index, (beat, instrument, pitch, beats, velocity, pan) in enumerate(sorted(self.events)):
            # Played by hand: a few milliseconds early or late, a little softer or louder.
            jitter = self.rnd.uniform(-0.006, 0.006) if instrument != "taiko" else self.rnd.uniform(-0.002, 0.002)
            vel = velocity * self.rnd.uniform(0.9, 1.05)
            seconds = beats * self.beat
            key = (instrument, pitch, round(vel, 1), round(seconds, 2), index % 3)
            if key not in cache:
                cache[key] = synth(instrument, pitch, seconds, round(vel, 1), seed=hash_seed(key))
            sound = cache[key]
            gain = self.levels.get(instrument, 1.0)
            start = LEAD_IN + int(round((beat * self.beat + jitter) * RATE))
            angle = (pan + 1) * math.pi / 4  # constant-power pan
            dsp.mix_into(left, sound, start, gain * math.cos(angle))
            dsp.mix_into(right, sound, start, gain * math.sin(angle))
        return [left[:n], right[:n]]


def hash_seed(key):
    """A stable seed from a tuple (Python's hash of strings changes between runs)."""
    text = repr(key)
    h = 2166136261
    for ch in text.encode():
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


def synth(instrument, pitch, seconds, velocity, seed):
    if instrument == "koto":
        return instruments.koto(pitch, seconds, velocity, seed)
    if instrument == "shamisen":
        return instruments.shamisen(pitch, seconds, velocity, seed)
    if instrument == "shakuhachi":
        return instruments.shakuhachi(pitch, seconds, velocity, seed)
    if instrument == "taiko":
        kind, size = pitch
        return instruments.taiko(kind, velocity, seed, size)
    if instrument == "bell":
        return instruments.bell(pitch, 3.5, velocity, seed)
    raise ValueError(instrument)


def wrap_tail(channels, loop_samples, lead_in=0):
    """Folds a render onto one loop: sample lead_in is the loop's first, the lead-in goes onto the
    loop's end and everything past the loop's end back onto its start, so every note rings across
    the seam as it would in the middle and the loop repeats seamlessly."""
    out = []
    for c in channels:
        loop = [0.0] * loop_samples
        for i, v in enumerate(c):
            loop[(i - lead_in) % loop_samples] += v
        out.append(loop)
    return out


# ---------------------------------------------------------------- title: Sakuya3


def sakuya3():
    # Levels balance the parts: the flute just above the koto, the drum and the bell underneath.
    t = Track("Sakuya3", bpm=84, bars=32, seed=3,
              levels={"koto": 1.46, "shakuhachi": 0.57, "taiko": 1.05, "bell": 0.95})
    scale = IN_SCALE
    # Root of the koto arpeggio, bar by bar (scale steps from D4).
    roots = [0, 0, 2, 2, 4, 3, 0, 0,  # A
             2, 2, 4, 4, 1, 0, 3, 3,  # B
             0, 0, 2, 2, 4, 3, 0, 0,  # A'
             4, 3, 2, 1, 1, 2, 3, 3]  # C, ending on A to lead back to D
    pattern = [0, 2, 5, 6, 7, 6, 5, 2]  # eighths, in scale steps above the root
    for bar, root in enumerate(roots, 1):
        base = root - 5  # the arpeggio sits an octave below the melody
        sparse = bar <= 2
        for k, offset in enumerate(pattern):
            if sparse and k % 2:
                continue
            accent = 1.0 if k in (0, 4) else 0.7
            if bar >= 17 and bar <= 24:
                accent *= 0.8  # the koto tune is on top here
            t.add(t.bar_beat(bar) + 0.5 * k, "koto", step_to_midi(base + offset, scale), 0.9, 0.55 * accent, -0.35)
        # A low root on the downbeat, as a drone.
        t.add(t.bar_beat(bar), "koto", step_to_midi(root - 10, scale), 3.5, 0.6, -0.1)

    flute = 0.75
    melody_a = [(3, "5:2 4:1 3:1 | 2:3 r:1"),
                (5, "3:1 4:1 5:1 6:1 | 4:2.5 3:0.5 2:1"),
                (7, "3:2 2:1 1:1 | 0:4")]
    melody_b = [(9, "7:1.5 6:0.5 5:1 4:1 | 5:4"),
                (11, "4:1 5:1 6:1 7:1 | 8:3 7:1"),
                (13, "6:1.5 5:0.5 4:1 3:1 | 4:2 2:2"),
                (15, "3:1 2:1 1:1 0:1 | -2:4")]
    melody_c = [(25, "4:2 5:2 | 3:4"),
                (27, "2:1 3:1 4:1 2:1 | 1:3 r:1"),
                (29, "1:2 0:1 1:1 | 2:4"),
                (31, "3:2 4:1 3:1 | 3:4")]
    for bar, text in melody_a + melody_b + melody_c:
        t.phrase(bar, text, "shakuhachi", scale, flute, 0.1)
    # Third section: the koto sings the first tune an octave up, the flute holds long notes under it.
    for bar, text in melody_a:
        t.phrase(bar + 14, text, "koto", scale, 0.9, 0.15, base=D4 + 12)
    t.phrase(17, "0:1 2:1 3:1 5:1 | 4:2 3:2", "koto", scale, 0.85, 0.15, base=D4 + 12)
    t.phrase(17, "2:4 | 3:4 | 4:4 | 3:4 | 2:4 | 1:4 | 0:4 | 0:4", "shakuhachi", scale, 0.5, 0.05, base=D4)

    # Soft taiko through the second and last sections, and a bell opening each section.
    for bar in list(range(9, 17)) + list(range(25, 33)):
        t.add(t.bar_beat(bar), "taiko", ("don", 1.15), 1.0, 0.55, 0.0)
        if bar % 2 == 0:
            t.add(t.bar_beat(bar) + 2.5, "taiko", ("don", 1.15), 1.0, 0.35, 0.0)
    t.add(t.bar_beat(32) + 3.0, "taiko", ("don", 1.15), 1.0, 0.45, 0.0)
    t.add(t.bar_beat(32) + 3.5, "taiko", ("don", 1.15), 1.0, 0.5, 0.0)
    for bar in (1, 9, 17, 25):
        t.add(t.bar_beat(bar), "bell", D4 + 12 + 7, 4.0, 0.35, 0.3)
    return t


# ---------------------------------------------------------------- game: n72


def n72():
    t = Track("n72", bpm=98, bars=32, seed=72,
              levels={"shamisen": 1.88, "koto": 1.27, "shakuhachi": 0.54, "taiko": 1.15, "bell": 0.9})
    scale = YO_SCALE
    roots = [0, 0, 2, 3, 0, 0, 2, 3,  # A
             2, 2, 0, 0, 1, 1, 3, 3,  # B
             0, 0, 2, 3, 0, 0, 4, 3,  # A'
             2, 3, 0, 0, 2, 3, 3, 3]  # C, ending on A to lead back to D
    ostinato = [0, 5, 2, 5, 0, 5, 3, 2]
    for bar, root in enumerate(roots, 1):
        base = root - 5
        breakdown = 25 <= bar <= 28
        flute_over = 9 <= bar <= 16  # leave the shakuhachi room: fewer shamisen notes
        for k, offset in enumerate(ostinato):
            if breakdown and k % 2:
                continue
            if flute_over and k in (1, 5, 7):
                continue
            accent = 1.0 if k in (0, 3, 6) else 0.65
            t.add(t.bar_beat(bar) + 0.5 * k, "shamisen", step_to_midi(base + offset, scale), 0.45, 0.45 * accent, 0.35)
        # Koto chord tones on the off-beats of beats 2 and 4.
        for beat in (1.5, 3.5):
            for offset in (2, 5):
                t.add(t.bar_beat(bar) + beat, "koto", step_to_midi(root + offset - 5, scale), 0.5, 0.35, -0.4)
        t.add(t.bar_beat(bar), "koto", step_to_midi(root - 10, scale), 1.8, 0.5, -0.15)

    koto_a = [(5, "5:0.5 6:0.5 7:1 8:1 7:0.5 6:0.5 | 5:1.5 r:0.5 4:1 5:1"),
              (7, "7:0.5 8:0.5 9:1 8:1 7:1 | 8:3 r:1")]
    koto_a2 = [(17, "5:0.5 6:0.5 7:1 8:1 7:0.5 6:0.5 | 5:1.5 r:0.5 4:1 5:1"),
               (19, "7:0.5 8:0.5 9:1 8:1 7:1 | 8:3 r:1"),
               (21, "5:1 7:1 6:0.5 5:0.5 4:1 | 5:2 r:2"),
               (23, "4:1 3:1 4:1 6:1 | 8:4")]
    for bar, text in koto_a + koto_a2:
        t.phrase(bar, text, "koto", scale, 0.8, -0.1)
    flute_b = [(9, "5:1.5 6:0.5 7:2 | 6:1 5:1 3:2"),
               (11, "4:1 5:1 6:1 7:1 | 8:4"),
               (13, "9:1.5 8:0.5 7:1 6:1 | 7:2 5:2"),
               (15, "6:1 5:1 4:1 3:1 | 3:4")]
    flute_c = [(25, "7:2 8:2 | 5:4"),
               (27, "6:1 5:1 3:2 | 5:4"),
               (29, "7:1.5 8:0.5 9:2 | 8:4"),
               (31, "8:1 7:1 6:1 5:1 | 3:3 r:1")]
    for bar, text in flute_b + flute_c:
        t.phrase(bar, text, "shakuhachi", scale, 0.65, 0.1)

    grooves = {"A": "D...k.D.", "B": "D.k.D.k.", "A2": "D..kD.k.", "C": "D.....k.", "fill": "D.DkD.DD"}
    for bar in range(1, 33):
        section = "A" if bar <= 8 else "B" if bar <= 16 else "A2" if bar <= 24 else "C"
        groove = grooves["fill"] if bar in (16, 32) else grooves[section]
        for k, hit in enumerate(groove):
            if hit == "D":
                t.add(t.bar_beat(bar) + 0.5 * k, "taiko", ("don", 1.0), 0.5, 0.6 if k == 0 else 0.45, 0.0)
            elif hit == "k":
                t.add(t.bar_beat(bar) + 0.5 * k, "taiko", ("ka", 1.0), 0.5, 0.35, 0.15)
    for bar in (1, 17):
        t.add(t.bar_beat(bar), "bell", D4 + 12 + 9, 4.0, 0.3, 0.3)
    return t


TRACKS = {"SolvaneMaterial_Sakuya3_loop": (sakuya3, "reverb 45 55 80 100 15 -2"),
          "n72": (n72, "reverb 30 60 60 100 8 -4")}
