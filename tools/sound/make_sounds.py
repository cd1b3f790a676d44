#!/usr/bin/env python3
"""Generates every sound of the game into assets/: the music loops, the effects, the yaku voices and
the placeholder clip. Needs sox, oggenc, Open JTalk and Festival with their voices (scripts/setup
--tools). Running it twice gives byte-identical files.

    tools/sound/make_sounds.py [--only music|effects|voices|dummy] [--out ASSETS_DIR]
"""

import argparse
import math
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import compose  # noqa: E402
import dsp  # noqa: E402
import effects  # noqa: E402
import voices  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The mix: calls and effects at one loudness, the music 8 dB under them, so that it sits behind the
# play at any volume the player sets.
TARGET_LUFS = -16.0
MUSIC_LUFS = TARGET_LUFS - 8.0
PEAK_CEILING_DB = -1.0
OGG_SERIAL = 7272


def run(*cmd):
    subprocess.run([str(c) for c in cmd], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def encode_ogg(wav, ogg, quality, loop_samples=None):
    """Vorbis with a fixed stream serial (reproducible) and, for music, the loop points SDL_mixer reads."""
    cmd = ["oggenc", "-Q", "-q", str(quality), "-s", str(OGG_SERIAL), "--discard-comments"]
    if loop_samples is not None:
        cmd += ["-c", "LOOPSTART=0", "-c", f"LOOPLENGTH={loop_samples}"]
    run(*cmd, "-o", ogg, wav)


def report(name, channels, rate):
    lufs = dsp.loudness_lufs(channels, rate)
    pk = max(dsp.peak(c) for c in channels)
    seconds = len(channels[0]) / rate
    print(f"  {name:34s} {seconds:7.2f} s  {lufs:6.1f} LUFS  peak {20 * math.log10(max(pk, 1e-9)):6.1f} dBFS")


def make_music(out_dir, tmp):
    for name, (build, reverb) in compose.TRACKS.items():
        track = build()
        loop = track.length_samples
        dry = track.render(tail_seconds=5.0)
        dry_wav, wet_wav = tmp / f"{name}_dry.wav", tmp / f"{name}_wet.wav"
        # Headroom before the reverb so that nothing clips on the way.
        pk = max(dsp.peak(c) for c in dry)
        dsp.write_wav(dry_wav, [dsp.scale(c, 0.5 / pk) for c in dry])
        run("sox", "-R", "-D", dry_wav, "-b", "16", wet_wav, "highpass", "35", *reverb.split())
        rate, wet = dsp.read_wav(wet_wav)
        looped = compose.wrap_tail(wet, loop, compose.LEAD_IN)
        final, _, _ = dsp.normalise(looped, rate, MUSIC_LUFS, PEAK_CEILING_DB)
        wav = tmp / f"{name}.wav"
        dsp.write_wav(wav, final, rate)
        encode_ogg(wav, out_dir / "Sounds" / f"{name}.ogg", 5, loop)
        report(name, final, rate)


def make_effects(out_dir):
    for name, build in effects.EFFECTS.items():
        buf = build()
        target = TARGET_LUFS + effects.LEVEL_DB.get(name, 0.0)
        final, _, _ = dsp.normalise_limited([buf], dsp.RATE, target, PEAK_CEILING_DB)
        dsp.write_wav(out_dir / "Sounds" / f"{name}.wav", final)
        report(name, final, dsp.RATE)


def make_dummy(out_dir):
    buf = effects.dummy_sound()
    final, _, _ = dsp.normalise_limited([buf], dsp.RATE, TARGET_LUFS, PEAK_CEILING_DB)
    dsp.write_wav(out_dir / "AssetBundle" / "DummySound.wav", final)
    report("AssetBundle/DummySound", final, dsp.RATE)


def make_voices(out_dir, tmp):
    for name, wav_path in voices.speak_all(tmp):
        rate, chans = dsp.read_wav(wav_path)
        chans = [dsp.fade_edges(c, 0.002, 0.08, rate) for c in chans]
        final, _, _ = dsp.normalise_limited(chans, rate, TARGET_LUFS, PEAK_CEILING_DB)
        wav = tmp / f"{name}.final.wav"
        dsp.write_wav(wav, final, rate)
        # Vorbis: a tenth of the size of the samples, and a call is still clear at q4.
        encode_ogg(wav, out_dir / "Sounds" / f"{name}.ogg", 4)
        (out_dir / "Sounds" / f"{name}.wav").unlink(missing_ok=True)  # the older format, if any
        report(name, final, rate)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", choices=["music", "effects", "voices", "dummy"])
    parser.add_argument("--out", default=str(ROOT / "assets"))
    args = parser.parse_args()
    for tool in ("sox", "oggenc", *voices.dependencies()):
        if not shutil.which(tool) and not pathlib.Path(tool).exists():
            sys.exit(f"make_sounds: {tool} is missing (run scripts/setup --tools)")
    out_dir = pathlib.Path(args.out)
    (out_dir / "Sounds").mkdir(parents=True, exist_ok=True)
    (out_dir / "AssetBundle").mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp_name:
        tmp = pathlib.Path(tmp_name)
        if args.only in (None, "dummy"):
            make_dummy(out_dir)
        if args.only in (None, "effects"):
            make_effects(out_dir)
        if args.only in (None, "voices"):
            make_voices(out_dir, tmp)
        if args.only in (None, "music"):
            make_music(out_dir, tmp)


if __name__ == "__main__":
    main()
