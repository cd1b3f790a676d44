#!/usr/bin/env python3
"""Renders four seconds of the game's mix as a player hears it at full volumes: the game music, and
at 1 s the new-yaku jingle with a call over it, the music ducked as the game ducks it (10 dB down in
80 ms while the call plays, back in 400 ms). Prints the call's loudness and that of the music under
it, and writes the mix as WAV (view it with `sox MIX.wav -n spectrogram -o MIX.png`).

    tools/sound/mix_preview.py [--no-duck] [--assets DIR] [--out MIX.wav]
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import dsp  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
DUCK_DB, ATTACK, RELEASE = -10.0, 0.08, 0.4  # as MusicDuck in src/frame


def load(sounds, stem, tmp):
    wav = tmp / "clip.wav"
    src = next(sounds.glob(stem + ".*"))
    subprocess.run(["sox", str(src), "-r", str(dsp.RATE), "-c", "1", "-b", "16", str(wav)], check=True)
    return dsp.read_wav(wav)[1][0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--no-duck", action="store_true")
    parser.add_argument("--assets", default=str(ROOT / "assets"))
    parser.add_argument("--out", default="/tmp/koikoi_mix.wav")
    args = parser.parse_args()
    sounds = pathlib.Path(args.assets) / "Sounds"
    with tempfile.TemporaryDirectory() as tmp_name:
        tmp = pathlib.Path(tmp_name)
        music = load(sounds, "n72", tmp)[10 * dsp.RATE:14 * dsp.RATE]
        call = load(sounds, "FHS1_011_Hanami de ippai", tmp)
        jingle = load(sounds, "decision5", tmp)
    start, step = dsp.RATE, 1.0 / dsp.RATE
    db, mix, under = 0.0, [], []
    for i, v in enumerate(music):
        calling = start <= i < start + len(call)
        if not args.no_duck:
            db = max(DUCK_DB, db + DUCK_DB * step / ATTACK) if calling else min(0.0, db - DUCK_DB * step / RELEASE)
        mix.append(v * 10 ** (db / 20))
        if calling:
            under.append(mix[-1])
    print(f"call {dsp.loudness_lufs([call], dsp.RATE):.1f} LUFS, "
          f"music under it {dsp.loudness_lufs([under], dsp.RATE):.1f} LUFS")
    dsp.mix_into(mix, jingle, start)
    dsp.mix_into(mix, call, start)
    dsp.write_wav(args.out, [dsp.scale(mix[:len(music)], 0.7)])


if __name__ == "__main__":
    main()
