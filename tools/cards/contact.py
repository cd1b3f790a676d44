#!/usr/bin/env python3
"""Contact sheets of the card art on the felt table, for looking at the set as a player would.

    tools/cards/contact.py [OUT_DIR]     # default /tmp/koikoi-cards-contact

Writes cards.png (all 48 faces in month rows, plus the back, from the large PNGs), small.png (the
sprite sheet as the result dialog shows it), effects.png and yaku.png.
"""
import base64
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
FELT = "#1e4d3a"


def image(file, x, y, w, h, fit="none"):
    """An embedded PNG (data URI, so that rsvg-convert loads it from anywhere)."""
    with open(os.path.join(ASSETS, file), "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    return (f'<image href="data:image/png;base64,{data}" x="{x}" y="{y}" width="{w}" height="{h}" '
            f'preserveAspectRatio="{"xMinYMid meet" if fit != "none" else "none"}"/>')


def sheet(out_svg, out_png, w, h, body):
    with open(out_svg, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
                f'<rect width="{w}" height="{h}" fill="{FELT}"/>{body}</svg>')
    subprocess.run(["rsvg-convert", "-o", out_png, out_svg], check=True)


def main(argv):
    out = argv[0] if argv else "/tmp/koikoi-cards-contact"
    os.makedirs(out, exist_ok=True)
    months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
    tmp = out
    # all cards: four months (16 cards) per row at 160 x 262, and the back
    cw, ch, gap = 160, 262, 10
    body = ""
    for i in range(48):
        m, n = divmod(i, 4)
        x = gap + ((m % 4) * 4 + n) * (cw + gap) + (m % 4) * 14
        y = gap + (m // 4) * (ch + gap)
        body += image(f"Cards/{months[m]}{n + 1}.png", x, y, cw, ch)
    width = gap + 16 * (cw + gap) + 3 * 14
    body += image("Cards/Back.png", gap, gap + 3 * (ch + gap), cw, ch)
    sheet(os.path.join(tmp, "cards.svg"), os.path.join(out, "cards.png"), width, gap + 4 * (ch + gap), body)

    # the sprite sheet at its own size
    sheet(os.path.join(tmp, "small.svg"), os.path.join(out, "small.png"), 1040, 850,
          image("Sprites/fuda.png", 10, 10, 1020, 840))

    # effects on the felt: a card with the guide frame parts beside it, then the small effects
    fx = sorted(os.listdir(os.path.join(ASSETS, "Sprites", "Effects")))
    body, x = image("Cards/Jan1.png", 30, 30, 200, 328), 10
    for name in fx:
        if name.startswith("guide"):
            body += image(f"Sprites/Effects/{name}", x, 10, 240, 368)
            x += 250
    x2 = 10
    for name in fx:
        if not name.startswith("guide"):
            h = 640 if "streak" in name else 128
            body += image(f"Sprites/Effects/{name}", x2, 400, 128, h)
            x2 += 150
    sheet(os.path.join(tmp, "effects.svg"), os.path.join(out, "effects.png"), max(x, x2) + 10, 1060, body)

    # yaku pictures, two columns
    pics = sorted(os.listdir(os.path.join(ASSETS, "Sprites", "Yaku")))
    body = "".join(image(f"Sprites/Yaku/{name}", 10 + (k % 2) * 580, 10 + (k // 2) * 210, 560, 200, fit="meet")
                   for k, name in enumerate(pics))
    sheet(os.path.join(tmp, "yaku.svg"), os.path.join(out, "yaku.png"), 1160, 10 + ((len(pics) + 1) // 2) * 210,
          body)
    print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
