#!/usr/bin/env python3
"""Generates the card art: SVG sources under tools/cards/svg/ and the PNGs the game loads.

    tools/cards/generate.py            # everything
    tools/cards/generate.py --svg-only # only rewrite the SVG sources

Outputs (paths below assets/):
    Cards/Jan1.png ... Cards/Dec4.png, Cards/Back.png   400 x 656 card faces and back
    Sprites/fuda.png + Sprites/fuda.json                 the 49 small cards (100 x 164) in one sheet
    Sprites/Effects/*.png                                guide frame parts, capture streak, sparkle, taps
    Sprites/Yaku/<Kind>.png                              the cards of each yaku, fanned

Needs python3 (standard library) and rsvg-convert; running it twice gives identical files.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from cardart import effects, faces, frame, yaku  # noqa: E402
from cardart.compose import nested  # noqa: E402
from cardart.svg import document  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
SVG_DIR = os.path.join(HERE, "svg")

SMALL_W, SMALL_H = 100, 164
ATLAS_COLS = 10
ATLAS_PAD = 2          # transparent gutter around every sprite, so filtering never bleeds


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def render(svg_path, png_path, width=None, height=None):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    cmd = ["rsvg-convert", "--format", "png"]
    if width:
        cmd += ["--width", str(width)]
    if height:
        cmd += ["--height", str(height)]
    cmd += ["--output", png_path, svg_path]
    subprocess.run(cmd, check=True)


def card_sources():
    """Card name -> SVG text, the 48 faces in id order and the back last."""
    cards = {faces.card_name(i): faces.face_svg(i) for i in range(48)}
    defs, body = frame.back()
    cards["Back"] = document(frame.W, frame.H, body, defs)
    return cards


def atlas(cards):
    """The sheet SVG and its atlas in the engine's sprite-sheet form, {"frames": {name: {"frame":
    {x, y, w, h}}}}: fuda_0 ... fuda_47, then fuda_back."""
    names = [faces.card_name(i) for i in range(48)] + ["Back"]
    cell_w, cell_h = SMALL_W + 2 * ATLAS_PAD, SMALL_H + 2 * ATLAS_PAD
    rows = (len(names) + ATLAS_COLS - 1) // ATLAS_COLS
    sheet_w, sheet_h = ATLAS_COLS * cell_w, rows * cell_h
    body, frames = "", {}
    for k, name in enumerate(names):
        x = (k % ATLAS_COLS) * cell_w + ATLAS_PAD
        y = (k // ATLAS_COLS) * cell_h + ATLAS_PAD
        body += nested(cards[name], f"s{k}_", x, y, SMALL_W, SMALL_H)
        sprite = "fuda_back" if name == "Back" else f"fuda_{k}"
        frames[sprite] = {"frame": {"x": x, "y": y, "w": SMALL_W, "h": SMALL_H}}
    return document(sheet_w, sheet_h, body), {"frames": frames}


def main(argv):
    svg_only = "--svg-only" in argv
    cards = card_sources()
    for name, text in cards.items():
        write(os.path.join(SVG_DIR, f"{name}.svg"), text)
    fx = effects.all_effects()
    for name, text in fx.items():
        write(os.path.join(SVG_DIR, "effects", f"{name}.svg"), text)
    if svg_only:
        return 0

    for name in cards:
        render(os.path.join(SVG_DIR, f"{name}.svg"), os.path.join(ASSETS, "Cards", f"{name}.png"), frame.W, frame.H)
    for name in fx:
        render(os.path.join(SVG_DIR, "effects", f"{name}.svg"),
               os.path.join(ASSETS, "Sprites", "Effects", f"{name}.png"))

    with tempfile.TemporaryDirectory() as tmp:
        sheet, entries = atlas(cards)
        sheet_svg = os.path.join(tmp, "fuda.svg")
        write(sheet_svg, sheet)
        render(sheet_svg, os.path.join(ASSETS, "Sprites", "fuda.png"))
        write(os.path.join(ASSETS, "Sprites", "fuda.json"), json.dumps(entries, indent=1) + "\n")

        by_id = [cards[faces.card_name(i)] for i in range(48)]
        for name, ids in yaku.YAKU_CARDS.items():
            pic = os.path.join(tmp, f"{name}.svg")
            write(pic, yaku.picture(ids, by_id, yaku.GROUP_SIZE.get(name, 0)))
            render(pic, os.path.join(ASSETS, "Sprites", "Yaku", f"{name}.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
