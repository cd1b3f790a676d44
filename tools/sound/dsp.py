"""Small signal toolbox for the sound generators: buffers are Python lists of floats in -1..1.

Everything is deterministic: noise comes from random.Random instances with fixed seeds.
"""

import array
import math
import random
import wave

RATE = 44100


def silence(seconds, rate=RATE):
    return [0.0] * int(round(seconds * rate))


def mix_into(dest, src, offset=0, gain=1.0):
    """Adds src * gain into dest starting at sample offset (dest grows if needed)."""
    if offset < 0:
        src = src[-offset:]
        offset = 0
    end = offset + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    if gain == 1.0:
        dest[offset:end] = [a + b for a, b in zip(dest[offset:end], src)]
    else:
        dest[offset:end] = [a + b * gain for a, b in zip(dest[offset:end], src)]


def scale(buf, gain):
    return [v * gain for v in buf]


def peak(buf):
    return max((abs(v) for v in buf), default=0.0)


def envelope_ad(n, attack, decay_tau, rate=RATE):
    """Linear attack over `attack` seconds, then exponential decay with time constant decay_tau."""
    a = max(1, int(attack * rate))
    k = math.exp(-1.0 / (decay_tau * rate))
    out = [0.0] * n
    for i in range(min(a, n)):
        out[i] = i / a
    level = 1.0
    for i in range(a, n):
        out[i] = level
        level *= k
    return out


def fade_edges(buf, fade_in=0.002, fade_out=0.01, rate=RATE):
    """Short raised-cosine fades so that no clip starts or ends with a click."""
    n = len(buf)
    fi = min(n, int(fade_in * rate))
    fo = min(n, int(fade_out * rate))
    for i in range(fi):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return buf


def noise(n, seed):
    rnd = random.Random(seed)
    u = rnd.uniform
    return [u(-1.0, 1.0) for _ in range(n)]


class Biquad:
    """RBJ cookbook biquad, direct form I."""

    def __init__(self, b0, b1, b2, a0, a1, a2):
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0

    @staticmethod
    def lowpass(freq, q=0.707, rate=RATE):
        w = 2 * math.pi * freq / rate
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha)

    @staticmethod
    def highpass(freq, q=0.707, rate=RATE):
        w = 2 * math.pi * freq / rate
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha)

    @staticmethod
    def bandpass(freq, q=1.0, rate=RATE):
        """Constant 0 dB peak gain band-pass."""
        w = 2 * math.pi * freq / rate
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        return Biquad(alpha, 0.0, -alpha, 1 + alpha, -2 * c, 1 - alpha)

    def run(self, buf):
        b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
        x1 = x2 = y1 = y2 = 0.0
        out = [0.0] * len(buf)
        for i, x in enumerate(buf):
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, x
            y2, y1 = y1, y
            out[i] = y
        return out


def sweep_filter(buf, f_start, f_end, q=2.0, kind="bandpass", rate=RATE, step=64):
    """A filter whose centre moves exponentially from f_start to f_end over the buffer."""
    n = len(buf)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for block in range(0, n, step):
        t = block / max(1, n - 1)
        f = f_start * (f_end / f_start) ** t
        if kind == "bandpass":
            bq = Biquad.bandpass(f, q, rate)
        elif kind == "lowpass":
            bq = Biquad.lowpass(f, q, rate)
        else:
            bq = Biquad.highpass(f, q, rate)
        b0, b1, b2, a1, a2 = bq.b0, bq.b1, bq.b2, bq.a1, bq.a2
        for i in range(block, min(n, block + step)):
            x = buf[i]
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, x
            y2, y1 = y1, y
            out[i] = y
    return out


def sine_partials(freq, seconds, partials, rate=RATE, phase_seed=None):
    """Sum of decaying partials: each (ratio, amplitude, decay_tau)."""
    n = int(seconds * rate)
    out = [0.0] * n
    rnd = random.Random(phase_seed) if phase_seed is not None else None
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= rate / 2:
            continue
        w = 2 * math.pi * f / rate
        k = math.exp(-1.0 / (tau * rate))
        ph = rnd.uniform(0, 2 * math.pi) if rnd else 0.0
        # Rotating phasor: cheaper than calling sin per sample.
        c, s = math.cos(w), math.sin(w)
        re, im = math.cos(ph), math.sin(ph)
        level = amp
        for i in range(n):
            out[i] += im * level
            re, im = re * c - im * s, re * s + im * c
            level *= k
    return out


def _allpass_for_delay(target, w):
    """Coefficient of a first-order all-pass whose phase delay at w is target (0..1.05 samples)."""

    def phase_delay(a):
        num = complex(a + math.cos(w), -math.sin(w))
        den = complex(1 + a * math.cos(w), -a * math.sin(w))
        ph = math.atan2(num.imag, num.real) - math.atan2(den.imag, den.real)
        while ph > 0:
            ph -= 2 * math.pi
        return -ph / w

    lo, hi = -0.999, 0.999  # delay falls as the coefficient rises
    for _ in range(60):
        mid = (lo + hi) / 2
        if phase_delay(mid) > target:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def karplus_strong(freq, seconds, seed, brightness=0.5, decay=0.996, pluck_pos=0.2, rate=RATE):
    """Plucked string: a noise-filled delay line with a damped averaging loop filter.

    The fractional part of the loop delay is made up by a first-order all-pass so that high notes
    stay in tune. brightness 0..1 sets the loop filter (1 = brightest), decay the loop gain.
    """
    n = int(seconds * rate)
    period = rate / freq
    mix = 0.5 + 0.5 * brightness  # weight of the newest sample in the loop average
    w = 2 * math.pi * freq / rate
    # Phase delay of the averaging filter at the fundamental; the all-pass makes up the rest.
    d_avg = -math.atan2(-(1 - mix) * math.sin(w), mix + (1 - mix) * math.cos(w)) / w
    needed = period - d_avg
    delay = int(math.floor(needed - 0.05))
    ap = _allpass_for_delay(needed - delay, w)
    rnd = random.Random(seed)
    excitation = [rnd.uniform(-1, 1) for _ in range(delay)]
    # Pluck position: a comb removes the harmonics that have a node there (a rounder or sharper pluck).
    p = max(1, int(pluck_pos * delay))
    excitation = [excitation[i] - (excitation[i - p] if i >= p else 0.0) for i in range(delay)]
    # Soften the excitation according to brightness.
    lp = 0.0
    soft = 1.0 - 0.85 * (1.0 - brightness)
    for i in range(delay):
        lp += soft * (excitation[i] - lp)
        excitation[i] = lp
    m = sum(excitation) / delay
    excitation = [v - m for v in excitation]
    pk = max(abs(v) for v in excitation) or 1.0
    line = [v / pk for v in excitation]
    out = [0.0] * n
    idx = 0
    prev = 0.0
    ap_x1 = ap_y1 = 0.0
    g = decay
    for i in range(n):
        cur = line[idx]
        out[i] = cur
        avg = g * (mix * cur + (1.0 - mix) * prev)
        prev = cur
        # all-pass fractional delay
        y = ap * avg + ap_x1 - ap * ap_y1
        ap_x1, ap_y1 = avg, y
        line[idx] = y
        idx += 1
        if idx == delay:
            idx = 0
    return out


def resonator_hit(freq, seconds, q, seed, rate=RATE):
    """A struck resonance: a short noise burst through a narrow band-pass."""
    n = int(seconds * rate)
    burst = noise(int(0.004 * rate), seed) + [0.0] * max(0, n - int(0.004 * rate))
    return Biquad.bandpass(freq, q, rate).run(burst)


# ---------------------------------------------------------------- files


def write_wav(path, channels, rate=RATE):
    """Writes one (mono) or two (stereo) float buffers as 16-bit PCM, rounding, clipped to range."""
    if isinstance(channels[0], float):
        channels = [channels]
    n = max(len(c) for c in channels)
    chans = [c + [0.0] * (n - len(c)) for c in channels]
    data = array.array("h", [0]) * (n * len(chans))
    k = 0
    for i in range(n):
        for c in chans:
            v = int(round(c[i] * 32767.0))
            data[k] = 32767 if v > 32767 else (-32768 if v < -32768 else v)
            k += 1
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(chans))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def read_wav(path):
    """Returns (rate, [channel buffers]) of a 16-bit PCM WAV file."""
    with wave.open(str(path), "rb") as w:
        nch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        if width != 2:
            raise ValueError(f"{path}: expected 16-bit samples")
        data = array.array("h")
        data.frombytes(w.readframes(n))
    chans = [[data[i] / 32768.0 for i in range(c, len(data), nch)] for c in range(nch)]
    return rate, chans


# ---------------------------------------------------------------- loudness (ITU-R BS.1770)


def _k_weighting(rate):
    """The two K-weighting stages (high shelf, then RLB high-pass) for any sample rate."""
    # Stage 1: high shelf, +4 dB above ~1.5 kHz.
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (g / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = Biquad((vh + vb * k / q + k * k), 2 * (k * k - vh), (vh - vb * k / q + k * k),
                   a0, 2 * (k * k - 1), 1 - k / q + k * k)
    # Stage 2: high-pass at ~38 Hz (numerator 1, -2, 1 unscaled).
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    hp = Biquad(1.0, -2.0, 1.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, hp


def loudness_lufs(channels, rate):
    """Integrated loudness (gated, 400 ms blocks with 75 % overlap); short clips are measured whole."""
    if isinstance(channels[0], float):
        channels = [channels]
    weighted = []
    for c in channels:
        shelf, hp = _k_weighting(rate)
        weighted.append(hp.run(shelf.run(c)))
    n = len(weighted[0])
    block = int(0.4 * rate)
    hop = block // 4
    if n < block:
        z = sum(sum(v * v for v in w) / max(1, n) for w in weighted)
        return -0.691 + 10 * math.log10(z) if z > 0 else -120.0
    energies = []
    # Running sums per hop for speed.
    hop_sums = []
    for start in range(0, n - hop + 1, hop):
        hop_sums.append(sum(sum(v * v for v in w[start:start + hop]) for w in weighted))
    for i in range(0, len(hop_sums) - 3):
        energies.append(sum(hop_sums[i:i + 4]) / block)
    loud = [(-0.691 + 10 * math.log10(z)) if z > 0 else -120.0 for z in energies]
    gated = [z for z, l in zip(energies, loud) if l > -70]
    if not gated:
        return -120.0
    rel = -0.691 + 10 * math.log10(sum(gated) / len(gated)) - 10
    gated = [z for z, l in zip(energies, loud) if l > -70 and l > rel]
    return -0.691 + 10 * math.log10(sum(gated) / len(gated))


def soft_limit(channels, drive):
    """tanh saturation normalised to keep full scale: tames the first milliseconds of a hit so that
    the body of a percussive clip can reach the common loudness without clipping."""
    k = math.tanh(drive)
    return [[math.tanh(drive * v) / k for v in c] for c in channels]


def normalise_limited(channels, rate, target_lufs, peak_ceiling_db=-1.0, tolerance_db=1.0, max_drive=4.0):
    """normalise(), saturating transients gently when the peak ceiling keeps a clip too quiet."""
    out, lufs, pk = normalise(channels, rate, target_lufs, peak_ceiling_db)
    drive = 1.0
    while lufs < target_lufs - tolerance_db and drive <= max_drive:
        # Bring the clip near full scale first, then let the saturation eat the peaks.
        out, lufs, pk = normalise(soft_limit(out, drive), rate, target_lufs, peak_ceiling_db)
        drive += 0.5
    return out, lufs, pk


def normalise(channels, rate, target_lufs, peak_ceiling_db=-1.0):
    """Scales to target loudness, but never above the peak ceiling. Returns (channels, lufs, peak_db)."""
    if isinstance(channels[0], float):
        channels = [channels]
    lufs = loudness_lufs(channels, rate)
    gain = 10 ** ((target_lufs - lufs) / 20)
    pk = max(peak(c) for c in channels)
    ceiling = 10 ** (peak_ceiling_db / 20)
    if pk * gain > ceiling:
        gain = ceiling / pk
    out = [scale(c, gain) for c in channels]
    return out, lufs + 20 * math.log10(gain), 20 * math.log10(pk * gain)
