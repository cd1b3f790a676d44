"""Synthesised Japanese instruments: koto and shamisen plucks, a breathy shakuhachi, taiko and a bell.

Each function returns a mono buffer (list of floats) at dsp.RATE, peak around 1 for velocity 1.
"""

import math
import random

import dsp
from dsp import RATE


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def _decay_for_t60(freq, t60):
    """Loop gain per period of a plucked string that dies by 60 dB in t60 seconds."""
    return 10 ** (-3.0 / (freq * t60))


def koto(note, seconds, velocity=1.0, seed=0):
    """Silk-string pluck: Karplus-Strong with a rounded tone, a nail click and a gentle body."""
    f = midi_hz(note)
    ring = seconds + 1.2
    t60 = 3.2 * (220.0 / f) ** 0.35
    brightness = 0.35 + 0.35 * velocity
    s = dsp.karplus_strong(f, ring, seed, brightness=brightness, decay=_decay_for_t60(f, t60), pluck_pos=0.18)
    # Nail (tsume) click: a few milliseconds of bright noise.
    click = dsp.Biquad.highpass(2500).run(dsp.noise(int(0.006 * RATE), seed + 7))
    for i, v in enumerate(click):
        s[i] += 0.25 * v * (1 - i / len(click))
    s = dsp.Biquad.lowpass(min(9000, 3000 + 6 * f)).run(s)
    # Damp the string a little after the written length, so phrases do not smear.
    start = int(seconds * RATE)
    tail = len(s) - start
    for i in range(tail):
        s[start + i] *= math.exp(-4.0 * i / tail)
    return dsp.fade_edges(dsp.scale(s, velocity), 0.0005, 0.05)


def shamisen(note, seconds, velocity=1.0, seed=0):
    """Bright, short pluck with the buzzing 'sawari' and the thwack of the plectrum on the skin."""
    f = midi_hz(note)
    ring = min(seconds + 0.6, 1.6)
    s = dsp.karplus_strong(f, ring, seed, brightness=0.85, decay=_decay_for_t60(f, 1.1), pluck_pos=0.1)
    # Sawari: a touch of asymmetric saturation adds the buzz.
    s = [math.tanh(1.8 * v + 0.25 * v * v) for v in s]
    skin = dsp.Biquad.bandpass(320, 2.5).run(dsp.noise(int(0.03 * RATE), seed + 11))
    thwack = dsp.Biquad.bandpass(2200, 1.5).run(dsp.noise(int(0.012 * RATE), seed + 13))
    for i, v in enumerate(skin):
        s[i] += 0.9 * v * math.exp(-i / (0.008 * RATE))
    for i, v in enumerate(thwack):
        s[i] += 0.5 * v * (1 - i / len(thwack))
    s = dsp.Biquad.highpass(90).run(s)
    # The saturation's upper harmonics are harsh; keep the buzz, lose the fizz.
    s = dsp.Biquad.lowpass(6500).run(dsp.Biquad.lowpass(6500).run(s))
    return dsp.fade_edges(dsp.scale(s, 0.8 * velocity), 0.0005, 0.08)


def shakuhachi(note, seconds, velocity=1.0, seed=0, slide=True):
    """Bamboo flute: soft attack with a rising bend, growing vibrato and breath noise."""
    f0 = midi_hz(note)
    n = int((seconds + 0.15) * RATE)
    rnd = random.Random(seed)
    attack, release = 0.12, 0.2
    vib_rate = 4.8 + rnd.uniform(-0.3, 0.3)
    out = [0.0] * n
    phase = 0.0
    two_pi = 2 * math.pi
    sin = math.sin
    for i in range(n):
        t = i / RATE
        cents = 0.0
        if slide and t < 0.09:
            cents = -70.0 * (1 - t / 0.09) ** 2
        depth = 14.0 * min(1.0, max(0.0, (t - 0.35) / 0.6))
        cents += depth * sin(two_pi * vib_rate * t)
        f = f0 * 2 ** (cents / 1200)
        phase += two_pi * f / RATE
        if t < attack:
            a = (t / attack) ** 1.5
        elif t > seconds:
            a = max(0.0, 1 - (t - seconds) / release)
        else:
            a = 1.0 - 0.12 * (t - attack) / max(0.01, seconds)
        a *= 1 + 0.06 * sin(two_pi * 0.7 * t)
        out[i] = a * (sin(phase) + 0.28 * sin(2 * phase) + 0.1 * sin(3 * phase) + 0.04 * sin(4 * phase))
    # Breath: noise around the second harmonic plus a chiff at the start.
    breath = dsp.Biquad.bandpass(2 * f0, 2.0).run(dsp.noise(n, seed + 3))
    chiff = dsp.Biquad.bandpass(3500, 1.0).run(dsp.noise(int(0.08 * RATE), seed + 5))
    env = [0.0] * n
    for i in range(n):
        t = i / RATE
        env[i] = min(1.0, t / 0.05) * (1.0 if t <= seconds else max(0.0, 1 - (t - seconds) / release))
    for i in range(n):
        out[i] += 0.35 * breath[i] * env[i]
    for i, v in enumerate(chiff):
        out[i] += 0.25 * v * (1 - i / len(chiff))
    out = dsp.Biquad.lowpass(5500).run(out)
    return dsp.fade_edges(dsp.scale(out, 0.7 * velocity), 0.002, 0.03)


def taiko(kind="don", velocity=1.0, seed=0, size=1.0):
    """Drum: 'don' is the head (a falling low tone plus skin noise), 'ka' the wooden rim."""
    if kind == "ka":
        n = int(0.12 * RATE)
        s = dsp.resonator_hit(950 / size, 0.12, 9, seed)
        s2 = dsp.resonator_hit(2300 / size, 0.12, 6, seed + 1)
        out = [0.0] * n
        for i in range(n):
            out[i] = (1.6 * s[i] + 0.9 * s2[i]) * math.exp(-i / (0.018 * RATE))
        pk = dsp.peak(out) or 1.0
        return dsp.fade_edges(dsp.scale(out, 0.8 * velocity / pk), 0.0003, 0.01)
    length = 1.1 * size
    n = int(length * RATE)
    f_hi, f_lo = 115.0 / size, 58.0 / size
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f_lo + (f_hi - f_lo) * math.exp(-t / 0.06)
        phase += 2 * math.pi * f / RATE
        a = math.exp(-t / (0.32 * size))
        out[i] = a * (math.sin(phase) + 0.3 * math.sin(2.02 * phase) * math.exp(-t / 0.05))
    skin = dsp.Biquad.lowpass(900).run(dsp.noise(int(0.08 * RATE), seed + 2))
    for i, v in enumerate(skin):
        out[i] += 1.2 * v * math.exp(-i / (0.012 * RATE))
    pk = dsp.peak(out) or 1.0
    return dsp.fade_edges(dsp.scale(out, velocity / pk), 0.0005, 0.05)


def bell(note, seconds=3.0, velocity=1.0, seed=0):
    """Small temple bell (rin): inharmonic partials with long, differing decays."""
    f = midi_hz(note)
    partials = [
        (1.0, 1.0, 1.8 * seconds / 3),
        (2.76, 0.5, 1.0 * seconds / 3),
        (5.40, 0.28, 0.55 * seconds / 3),
        (8.93, 0.14, 0.3 * seconds / 3),
        (13.34, 0.06, 0.18 * seconds / 3),
        (1.006, 0.5, 2.0 * seconds / 3),  # a close pair gives the slow beating of a real bell
    ]
    # Very high partials of a high bell ring thin and piercing: roll them off above 6 kHz.
    partials = [(r, a * min(1.0, (6000.0 / (f * r)) ** 2), tau) for r, a, tau in partials]
    s = dsp.sine_partials(f, seconds, partials, phase_seed=seed)
    strike = dsp.Biquad.bandpass(4 * f, 1.5).run(dsp.noise(int(0.01 * RATE), seed + 1))
    for i, v in enumerate(strike):
        s[i] += 0.3 * v
    pk = dsp.peak(s) or 1.0
    return dsp.fade_edges(dsp.scale(s, velocity / pk), 0.0003, 0.3)
