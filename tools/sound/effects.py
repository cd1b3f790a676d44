"""Recipes of the sound effects, by clip name. Each returns a mono buffer at dsp.RATE."""

import math
import random

import dsp
import instruments
from dsp import RATE


def _at(dest, src, seconds, gain=1.0):
    dsp.mix_into(dest, src, int(seconds * RATE), gain)
    return dest


def _env_noise(seconds, seed, attack, decay_tau):
    n = int(seconds * RATE)
    env = dsp.envelope_ad(n, attack, decay_tau)
    return [a * b for a, b in zip(dsp.noise(n, seed), env)]


def wood(freqs, seconds, seed, decay_tau=0.03):
    """A struck piece of wood: a few narrow resonances excited by a click."""
    out = dsp.silence(seconds)
    for k, (f, q, gain) in enumerate(freqs):
        hit = dsp.resonator_hit(f, seconds, q, seed + k)
        dsp.mix_into(out, hit, 0, gain)
    n = len(out)
    return [v * math.exp(-i / (decay_tau * RATE)) for i, v in enumerate(out[:n])]


def swish(seconds, f_start, f_end, seed, peak_at=0.55, q=1.6):
    """Air moved by a card: band-passed noise sweeping up, swelling and fading."""
    n = int(seconds * RATE)
    src = dsp.noise(n, seed)
    swept = dsp.sweep_filter(src, f_start, f_end, q=q)
    out = [0.0] * n
    p = max(1, int(peak_at * n))
    for i in range(n):
        if i < p:
            a = (i / p) ** 2
        else:
            a = ((n - i) / (n - p)) ** 1.5
        out[i] = swept[i] * a
    return out


def thump(freq, seconds, tau):
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + 0.6 * math.exp(-t / 0.01))
        phase += 2 * math.pi * f / RATE
        out[i] = math.sin(phase) * math.exp(-t / tau)
    return out


def shimmer(seconds, seed, count=28, lo=2500.0, hi=9000.0, spread=0.7):
    """Sparkle: many short, high, glassy pings scattered over the first part of the clip."""
    rnd = random.Random(seed)
    out = dsp.silence(seconds)
    for k in range(count):
        f = lo * (hi / lo) ** rnd.random()
        start = spread * seconds * (k / count) ** 1.3 + rnd.uniform(0, 0.02)
        life = min(seconds - start, rnd.uniform(0.15, 0.5))
        if life <= 0.02:
            continue
        ping = dsp.sine_partials(f, life, [(1.0, 1.0, life / 4), (2.01, 0.25, life / 8)])
        _at(out, dsp.fade_edges(ping, 0.001, 0.01), start, rnd.uniform(0.25, 0.6))
    return out


# ---------------------------------------------------------------- the clips


def decision3():
    """OK button: a crisp wooden tock with a soft high blip."""
    out = wood([(1350, 14, 1.0), (2750, 10, 0.6), (4100, 8, 0.25)], 0.12, 31, decay_tau=0.025)
    blip = dsp.sine_partials(1760, 0.09, [(1.0, 0.35, 0.025), (2.0, 0.08, 0.012)])
    return dsp.fade_edges(_at(out, blip, 0.0), 0.0003, 0.01)


def decision5():
    """New yaku: a quick rising koto run (yo scale) into a bright bell."""
    # Short and high, so that the yaku call spoken over it stays clear.
    out = dsp.silence(1.0)
    for k, note in enumerate([74, 76, 79, 81, 83, 86]):
        _at(out, instruments.koto(note, 0.15, 0.8, seed=500 + k), 0.028 * k, 0.5)
    _at(out, instruments.bell(93, 0.8, 0.7, seed=51), 0.17, 0.45)
    return dsp.fade_edges(out, 0.0005, 0.1)


def pi():
    """Life count tick: a short, soft, round beep (plays up to 30 times a second)."""
    out = dsp.sine_partials(2093, 0.05, [(1.0, 1.0, 0.014), (2.0, 0.12, 0.008)])
    return dsp.fade_edges(out, 0.002, 0.008)


def deal():
    """A card flicked onto the table."""
    out = swish(0.09, 2500, 6500, 61, peak_at=0.3, q=1.2)
    _at(out, wood([(900, 6, 0.5), (2100, 5, 0.3)], 0.05, 62, 0.012), 0.06)
    return dsp.fade_edges(out, 0.001, 0.01)


def shu3():
    """Top card of the pile turned over: a short swish."""
    return dsp.fade_edges(swish(0.22, 1400, 5200, 33, peak_at=0.45), 0.001, 0.02)


def shu6():
    """A card slides across the table: a longer, softer swish."""
    return dsp.fade_edges(swish(0.36, 900, 4200, 36, peak_at=0.6, q=1.3), 0.001, 0.03)


def slam(seed, body_hz, heavy):
    out = dsp.silence(0.3 if heavy else 0.22)
    crack = _env_noise(0.03, seed, 0.0005, 0.006)
    crack = dsp.Biquad.highpass(1200).run(crack)
    _at(out, crack, 0.0, 0.9)
    _at(out, thump(body_hz, 0.2, 0.05 if heavy else 0.035), 0.0, 0.9 if heavy else 0.6)
    _at(out, wood([(620, 7, 0.6), (1500, 6, 0.3)], 0.12, seed + 1, 0.03), 0.0)
    return out


def slam1():
    """A capture lands: a sharp card slap."""
    return dsp.fade_edges(slam(41, 150, False), 0.0003, 0.02)


def slam2():
    """A heavier slap."""
    return dsp.fade_edges(slam(42, 120, True), 0.0003, 0.02)


def slam3():
    """A capture that completes a yaku: a heavy slap with a bright ring."""
    out = slam(43, 115, True)
    out.extend([0.0] * int(0.9 * RATE))
    _at(out, instruments.bell(88, 1.0, 0.5, seed=44), 0.015, 0.35)
    _at(out, shimmer(0.8, 45, count=10, lo=3000, hi=8000, spread=0.4), 0.02, 0.3)
    return dsp.fade_edges(out, 0.0003, 0.1)


def info():
    """Choose a card: two gentle koto notes, rising a fourth."""
    out = dsp.silence(0.9)
    _at(out, instruments.koto(81, 0.3, 0.7, seed=71), 0.0)
    _at(out, instruments.koto(86, 0.4, 0.75, seed=72), 0.12)
    return dsp.fade_edges(out, 0.0005, 0.15)


def tan(seed, f1, f2):
    out = wood([(f1, 7, 1.0), (f2, 6, 0.45)], 0.1, seed, 0.022)
    _at(out, thump(f1 / 3.2, 0.08, 0.015), 0.0, 0.35)
    return dsp.fade_edges(out, 0.0003, 0.01)


def tan1():
    """A card laid on an empty field slot: a soft tap."""
    return tan(81, 520, 1250)


def tan2():
    """A lighter tap."""
    return tan(82, 720, 1650)


def tan3():
    """Cards settling into place: a low, muted tap."""
    return tan(83, 400, 950)


def bell():
    """A small temple bell."""
    return instruments.bell(81, 2.5, 1.0, seed=16)


def don1():
    """Result line: one taiko stroke."""
    return instruments.taiko("don", 1.0, seed=17)


def don2():
    """A bigger, deeper taiko stroke."""
    return instruments.taiko("don", 1.0, seed=18, size=1.3)


def don3():
    """Two quick taiko strokes, 'don-don'."""
    out = dsp.silence(1.3)
    _at(out, instruments.taiko("don", 0.75, seed=19), 0.0)
    _at(out, instruments.taiko("don", 1.0, seed=20), 0.16)
    return out


def gacha():
    """The locked chest is shaken: three bursts of wooden rattling."""
    rnd = random.Random(21)
    out = dsp.silence(1.1)
    for shake in range(3):
        base = 0.05 + 0.32 * shake
        for k in range(9):
            f = rnd.uniform(650, 1600)
            knock = wood([(f, 9, 1.0), (f * 2.3, 7, 0.4)], 0.06, 2100 + 10 * shake + k, 0.012)
            _at(out, knock, base + 0.022 * k + rnd.uniform(0, 0.01), rnd.uniform(0.35, 0.8))
        _at(out, thump(95, 0.12, 0.03), base + 0.2, 0.5)
    return dsp.fade_edges(out, 0.0005, 0.05)


def open1():
    """The chest lid swings open: a short wooden creak, a release of air and a clunk."""
    n = int(0.5 * RATE)
    rnd = random.Random(22)
    creak = [0.0] * n
    phase = 0.0
    for i in range(int(0.32 * RATE)):
        t = i / RATE
        f = 70 + 40 * t + 8 * math.sin(2 * math.pi * 23 * t) + rnd.uniform(-6, 6)
        phase += 2 * math.pi * f / RATE
        # Pulse train (stick-slip of the hinge) through a wooden resonance.
        creak[i] = (1.0 if math.sin(phase) > 0.92 else 0.0) * (0.6 + 0.4 * math.sin(math.pi * t / 0.32))
    creak = dsp.Biquad.bandpass(900, 3).run(creak)
    out = dsp.scale(creak, 2.5)
    _at(out, swish(0.35, 600, 3000, 23, peak_at=0.7), 0.12, 0.6)
    _at(out, wood([(300, 5, 0.8), (760, 6, 0.4)], 0.15, 24, 0.04), 0.38, 0.9)
    return dsp.fade_edges(out, 0.001, 0.03)


def open2():
    """A lighter lid: a quick swish up and a clack."""
    out = swish(0.25, 800, 4500, 25, peak_at=0.8)
    out.extend([0.0] * int(0.15 * RATE))
    _at(out, wood([(480, 7, 0.8), (1150, 6, 0.5)], 0.12, 26, 0.03), 0.22)
    return dsp.fade_edges(out, 0.001, 0.03)


def shakin1():
    """The print appears: a rising sparkle."""
    out = shimmer(1.3, 27, count=30, lo=2500, hi=9500, spread=0.8)
    _at(out, swish(0.6, 2000, 9000, 28, peak_at=0.7, q=2.5), 0.0, 0.25)
    return dsp.fade_edges(out, 0.001, 0.1)


def shakin2():
    """A short glint."""
    out = shimmer(0.6, 29, count=12, lo=3500, hi=9000, spread=0.4)
    return dsp.fade_edges(out, 0.001, 0.05)


def shakin3():
    """The chest bursts open with light: a bell chord over a broad shimmer."""
    out = dsp.silence(2.0)
    _at(out, instruments.bell(86, 1.8, 0.8, seed=30), 0.0, 0.45)
    _at(out, instruments.bell(93, 1.6, 0.7, seed=31), 0.04, 0.35)
    _at(out, shimmer(1.6, 32, count=36, lo=2200, hi=9500, spread=0.9), 0.0, 0.6)
    return dsp.fade_edges(out, 0.001, 0.15)


def dummy_sound():
    """Placeholder for a missing track: a quiet open fifth on the koto that loops calmly."""
    out = dsp.silence(4.0)
    for k, note in enumerate((50, 57, 62)):
        _at(out, instruments.koto(note, 2.5, 0.5, seed=90 + k), 0.06 * k)
    return dsp.fade_edges(out, 0.002, 0.5)


EFFECTS = {
    "decision3": decision3,
    "decision5": decision5,
    "pi": pi,
    "deal": deal,
    "slam1": slam1,
    "slam2": slam2,
    "slam3": slam3,
    "info": info,
    "shu3": shu3,
    "shu6": shu6,
    "tan1": tan1,
    "tan2": tan2,
    "tan3": tan3,
    "bell": bell,
    "don1": don1,
    "don2": don2,
    "don3": don3,
    "gacha": gacha,
    "open1": open1,
    "open2": open2,
    "shakin1": shakin1,
    "shakin2": shakin2,
    "shakin3": shakin3,
}

# Loudness of a clip against the common one, in dB. Integrated loudness weighs the bass lightly, and the
# taiko's weight is all bass: at the common figure its strokes stood about 5 dB above the other effects.
LEVEL_DB = {"don1": -5.0, "don2": -4.0, "don3": -5.0}
