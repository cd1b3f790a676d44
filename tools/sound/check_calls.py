#!/usr/bin/env python3
"""Checks the yaku calls can be understood, since nobody here listens to them:
- Japanese: the phonemes Open JTalk speaks for each call (its label trace), to compare with the kana;
- English: a speech recogniser (Debian's pocketsphinx and pocketsphinx-en-us, install them to run
  this part) picks each committed English call out of the 17 calls (a grammar of them), and also
  transcribes it with its full English vocabulary.

    tools/sound/check_calls.py [ASSETS_DIR]
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import voices  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
MODEL = pathlib.Path("/usr/share/pocketsphinx/model/en-us")


def japanese_phonemes(text, tmp):
    trace = tmp / "trace.txt"
    subprocess.run(["open_jtalk", "-m", voices.JA_VOICE, "-x", voices.JA_DICTIONARY, *voices.JA_OPTIONS,
                    "-ow", "/dev/null", "-ot", str(trace)], input=text.encode(), check=True)
    # Full-context labels "p1^p2-p3+p4=p5/A:...": p3 is the phoneme spoken.
    labels = trace.read_text().split("[Output label]")[1].split("[")[0]
    return " ".join(t.split("-", 1)[1].split("+", 1)[0] for t in labels.split() if "^" in t)


def words(call):
    return " ".join(re.sub(r"[^a-z ]", " ", call.lower().replace("-", " ")).split())


def recognise(clip, tmp, grammar):
    wav = tmp / "call16k.wav"
    subprocess.run(["sox", str(clip), "-r", "16000", "-c", "1", "-b", "16", str(wav), "pad", "0.3", "0.3"], check=True)
    args = ["pocketsphinx_continuous", "-hmm", str(MODEL / "en-us"), "-dict", str(tmp / "calls.dict"),
            "-infile", str(wav), "-logfn", "/dev/null"]
    args += ["-jsgf", str(tmp / "calls.gram")] if grammar else ["-lm", str(MODEL / "en-us.lm.bin")]
    return " ".join(subprocess.run(args, capture_output=True, text=True, check=True).stdout.split())


def main():
    sounds = (pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets") / "Sounds"
    with tempfile.TemporaryDirectory() as tmp_name:
        tmp = pathlib.Path(tmp_name)
        for name, ja, _ in voices.CALLS:
            print(f"{name:28s} {ja:12s} {japanese_phonemes(ja, tmp)}")
        if not shutil.which("pocketsphinx_continuous") or not MODEL.exists():
            print("(pocketsphinx with its en-us model is not installed: no check of the English calls)")
            return
        calls = [words(en) for _, _, en in voices.CALLS]
        (tmp / "calls.gram").write_text("#JSGF V1.0;\ngrammar calls;\npublic <call> = " + " | ".join(calls) + " ;\n")
        (tmp / "calls.dict").write_text((MODEL / "cmudict-en-us.dict").read_text() + "koi K OY\n")
        picked = heard = 0
        for (name, _, en), want in zip(voices.CALLS, calls):
            clip = next(sounds.glob(f"{name}_en.*"))
            g, o = recognise(clip, tmp, True), recognise(clip, tmp, False)
            picked += g == want
            heard += o == want
            print(f"{want:22s} picked: {g:22s} heard: {o}")
        print(f"English calls picked out of the 17: {picked}/17; heard word for word: {heard}/17")


if __name__ == "__main__":
    main()
