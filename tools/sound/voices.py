"""The spoken yaku calls: espeak-ng reads each in Japanese (kana) and in English, then sox trims the
silence around it, adds a little presence and a small room. The caller normalises the loudness."""

import pathlib
import subprocess

# Clip name (without "_en"), Japanese reading, English call.
CALLS = [
    ("FHS1_007_Gokou", "ごこう！", "Five Lights!"),
    ("FHS1_008_Shikou", "しこう！", "Four Lights!"),
    ("FHS1_009_Ameshikou", "あめしこう！", "Rainy Four Lights!"),
    ("FHS1_010_Sankou", "さんこう！", "Three Lights!"),
    ("FHS1_011_Hanami de ippai", "はなみでいっぱい！", "Flower Viewing!"),
    ("FHS1_012_Tsukimi de ippai", "つきみでいっぱい！", "Moon Viewing!"),
    ("FHS1_016_Akatan", "あかたん！", "Poetry Ribbons!"),
    ("FHS1_017_Aotan", "あおたん！", "Blue Ribbons!"),
    ("FHS1_018_Inoshikacho", "いのしかちょう！", "Boar, Deer, Butterfly!"),
    ("FHS1_019_Tane", "たね！", "Animals!"),
    ("FHS1_020_Tan", "たん！", "Ribbons!"),
    ("FHS1_021_Kasu", "かす！", "Plains!"),
    ("FHS1_024_Teshi", "てし！", "Four of a Kind!"),
    ("FHS1_025_Kuttuki", "くっつき！", "Four Pairs!"),
    ("FHS1_026_Koikoi", "こいこい！", "Koi-Koi!"),
    ("FHS1_027_Agari", "あがり！", "Stop!"),
    ("FHS1_029_AkaAotan", "あかたん、あおたん！", "Red and Blue Ribbons!"),
]

# A bright male voice, quick and high with a wide pitch range: a lively announcer.
VOICES = {
    "ja": ["-v", "ja+m3", "-s", "165", "-p", "62", "-a", "100"],
    "en": ["-v", "en-us+m3", "-s", "160", "-p", "60", "-a", "100"],
}

CLEANUP = [
    "gain", "-6",
    # Trim leading and trailing silence, keep a short breath of room before and after.
    "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
    "highpass", "90", "equalizer", "3000", "1.2q", "+3",
    # Room for the small reverb's tail, which the caller fades out.
    "pad", "0.01", "0.15", "reverb", "12", "50", "30", "100", "0", "-8",
]


def speak(text, language, out_path):
    raw = out_path.with_suffix(".raw.wav")
    subprocess.run(["espeak-ng", *VOICES[language], "-w", str(raw), text], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["sox", "-R", "-D", str(raw), "-b", "16", str(out_path), *CLEANUP], check=True)


def speak_all(tmp):
    """Yields (clip name, path of the cleaned WAV) for the 17 Japanese and the 17 English calls."""
    tmp = pathlib.Path(tmp)
    for name, ja, en in CALLS:
        for language, text, clip in (("ja", ja, name), ("en", en, name + "_en")):
            path = tmp / (clip.replace(" ", "_") + ".wav")
            speak(text, language, path)
            yield clip, path
