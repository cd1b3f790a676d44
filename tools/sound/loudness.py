#!/usr/bin/env python3
"""Loudness of every clip and of each group of the mix: music, calls, effects, taiko. Per clip: the
integrated loudness (ITU-R BS.1770, gated; short clips measured whole), the loudest momentary
(400 ms) loudness and the RMS level of its loud part (the mean power of the 50 ms windows within
30 dB of the loudest, unweighted, as the asset test measures it). Per group: the median of each.

    tools/sound/loudness.py [ASSETS_DIR]      (default: this checkout's assets/)
"""

import math
import pathlib
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import dsp  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
TAIKO = {"don1", "don2", "don3"}


def group(stem):
    if stem in ("n72", "SolvaneMaterial_Sakuya3_loop"):
        return "music"
    if stem.startswith("FHS1_"):
        return "calls"
    return "taiko" if stem in TAIKO else "effects"


def max_momentary(channels, rate):
    block, hop = int(0.4 * rate), int(0.1 * rate)
    n = len(channels[0])
    if n <= block:
        return dsp.loudness_lufs(channels, rate)
    weighted = []
    for c in channels:
        shelf, hp = dsp._k_weighting(rate)
        weighted.append(hp.run(shelf.run(c)))
    best = 1e-12
    for start in range(0, n - block + 1, hop):
        best = max(best, sum(sum(v * v for v in w[start:start + block]) for w in weighted) / block)
    return -0.691 + 10 * math.log10(best)


def active_rms_db(channels, rate):
    window = rate // 20
    powers = []
    for start in range(0, len(channels[0]), window):
        seg = [v for c in channels for v in c[start:start + window]]
        powers.append(sum(v * v for v in seg) / max(1, len(seg)))
    top = max(powers)
    loud = [p for p in powers if p > top * 1e-3]
    return 10 * math.log10(sum(loud) / len(loud))


def measure(path, tmp):
    wav = tmp / "clip.wav"
    subprocess.run(["sox", str(path), "-b", "16", str(wav)], check=True)
    rate, channels = dsp.read_wav(wav)
    return dsp.loudness_lufs(channels, rate), max_momentary(channels, rate), active_rms_db(channels, rate)


def main():
    assets = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets"
    groups = {}
    print(f"{'clip':34s} {'group':8s} {'LUFS':>7s} {'max M':>7s} {'RMS dB':>7s}")
    with tempfile.TemporaryDirectory() as tmp_name:
        tmp = pathlib.Path(tmp_name)
        for path in sorted((assets / "Sounds").iterdir()):
            if path.suffix not in (".ogg", ".wav"):
                continue
            g = group(path.stem)
            lufs, mom, rms = measure(path, tmp)
            groups.setdefault(g, []).append((lufs, mom, rms))
            print(f"{path.stem:34s} {g:8s} {lufs:7.1f} {mom:7.1f} {rms:7.1f}")
    print(f"\n{'group (median)':34s} {'clips':>8s} {'LUFS':>7s} {'max M':>7s} {'RMS dB':>7s}")
    for g in ("music", "calls", "effects", "taiko"):
        rows = groups.get(g, [])
        if rows:
            med = [statistics.median(r[i] for r in rows) for i in range(3)]
            print(f"{g:34s} {len(rows):8d} {med[0]:7.1f} {med[1]:7.1f} {med[2]:7.1f}")


if __name__ == "__main__":
    main()
