"""The spoken yaku calls: Open JTalk (HMM synthesis, the Nitech ATR503 m001 voice) reads the Japanese
kana, Festival (the CMU ARCTIC "slt" HTS voice) calls the English names. Both synthesisers run with
fixed parameters, a little quicker and livelier than their reading voice; sox then trims the silence,
tightens the dynamics, adds presence and a small room. The caller normalises the loudness."""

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

JA_VOICE = "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice"
JA_DICTIONARY = "/var/lib/mecab/dic/open-jtalk/naist-jdic"
# Speed 1.08, one and a half semitones up, a wider pitch contour (the F0 global-variance weight):
# a keen announcer rather than a reader.
JA_OPTIONS = ["-r", "1.08", "-fm", "1.5", "-jf", "1.3"]
# Festival's HTS engine takes the same kind of options, appended to the voice's own.
EN_OPTIONS = "'((\"-r\" 1.06) (\"-fm\" 1.0))"

# Tone per voice: the Japanese one comes out dull above 5 kHz and gets presence and air; the English
# one is bright already, and more treble would make its final s hiss.
TONE = {
    "ja": ["equalizer", "250", "1q", "-2", "equalizer", "3200", "1.2q", "+3", "treble", "+4", "7000"],
    "en": ["equalizer", "250", "1q", "-2", "equalizer", "3200", "1.2q", "+2", "treble", "+2", "7000"],
}


def cleanup(language):
    return [
        # Trim leading and trailing silence, keep a short breath of room before and after.
        "silence", "1", "0.01", "0.2%", "reverse", "silence", "1", "0.01", "0.2%", "reverse",
        "highpass", "90", "lowpass", "11000",
        # Gentle compression: the syllables at one level, so the call carries over the music.
        "compand", "0.004,0.15", "6:-60,-60,-30,-20,-12,-10,0,-8", "-3",
        *TONE[language],
        "rate", "-v", "44100",
        # Room for the small reverb's tail, which the caller fades out.
        "pad", "0.01", "0.18", "reverb", "18", "60", "25", "100", "6", "-9",
    ]


def dependencies():
    """The files and programs the voices need (scripts/setup --tools installs them)."""
    return ["open_jtalk", "text2wave", JA_VOICE, JA_DICTIONARY]


def synthesise(text, language, raw):
    if language == "ja":
        subprocess.run(["open_jtalk", "-m", JA_VOICE, "-x", JA_DICTIONARY, *JA_OPTIONS, "-ow", str(raw)],
                       input=text.encode(), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)",
                        "-eval", f"(set! hts_engine_params (append hts_engine_params {EN_OPTIONS}))",
                        "-o", str(raw)],
                       input=text.encode(), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def speak(text, language, out_path):
    raw = out_path.with_suffix(".raw.wav")
    synthesise(text, language, raw)
    subprocess.run(["sox", "-R", "-D", str(raw), "-b", "16", str(out_path), *cleanup(language)], check=True)


def speak_all(tmp):
    """Yields (clip name, path of the cleaned WAV) for the 17 Japanese and the 17 English calls."""
    tmp = pathlib.Path(tmp)
    for name, ja, en in CALLS:
        for language, text, clip in (("ja", ja, name), ("en", en, name + "_en")):
            path = tmp / (clip.replace(" ", "_") + ".wav")
            speak(text, language, path)
            yield clip, path
