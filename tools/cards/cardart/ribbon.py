"""Poem ribbons (tanzaku): red or blue strips tied to the plant, the red poem ribbons written in a
brush hand. The kana are drawn stroke by stroke as brush paths (no font is used)."""
from .palette import BLUE, GOLD_LIGHT, INK, RED_DEEP, VERMILION
from .svg import brush, g, num, path, tr

# Kana strokes in a 100 x 100 box (y down), each a list of points of one brush stroke.
KANA = {
    "a": [[(20, 32), (48, 30), (76, 26)],
          [(44, 10), (46, 40), (50, 66), (56, 92)],
          [(66, 42), (54, 64), (36, 82), (22, 78), (26, 62), (52, 54), (78, 60), (84, 78), (64, 94)]],
    "ka": [[(16, 42), (46, 38), (70, 36), (70, 56), (62, 78), (50, 86)],
           [(44, 12), (38, 46), (26, 90)],
           [(80, 30), (86, 40), (92, 54)]],
    "yo": [[(46, 40), (60, 40), (74, 38)],
           [(44, 10), (46, 40), (46, 70), (40, 86), (24, 86), (24, 74), (48, 70), (70, 78), (84, 90)]],
    "ro": [[(24, 22), (48, 20), (70, 18), (44, 44), (26, 62), (50, 50), (76, 54), (82, 72), (66, 88), (44, 92)]],
    "shi": [[(36, 10), (34, 40), (36, 72), (48, 90), (68, 84), (82, 66)]],
    "mi": [[(24, 20), (44, 18), (60, 16), (44, 42), (28, 66), (20, 82), (30, 88), (44, 76), (50, 62), (52, 76),
            (66, 72), (90, 64)],
           [(74, 38), (72, 62), (64, 94)]],
    "no": [[(54, 30), (48, 56), (36, 82), (22, 80), (20, 56), (40, 32), (66, 30), (84, 48), (80, 76), (58, 94)]],
}

POEMS = {
    "akayoroshi": ["a", "ka", "yo", "ro", "shi"],
    "miyoshino": ["mi", "yo", "shi", "no"],
}


def _ink_width(w):
    def f(t):
        # heavy at the start (the brush pressed down), light at the lift
        return w * (0.55 + 0.75 * min(1.0, t * 5.0)) * (1.0 - 0.55 * t)
    return f


def writing(poem, top, bottom, width):
    """The poem's kana written down the ribbon centre line between top and bottom (local y)."""
    glyphs = POEMS[poem]
    n = len(glyphs)
    step = (bottom - top) / n
    size = min(step * 0.95, width * 0.95)
    out = []
    for i, name in enumerate(glyphs):
        cy = top + step * (i + 0.5)
        s = size / 100.0
        for stroke in KANA[name]:
            pts = [((x - 50) * s, cy + (y - 50) * s) for x, y in stroke]
            out.append(brush(pts, _ink_width(size * 0.11), samples=6, fill=INK, stroke="none"))
    return "".join(out)


def ribbon(x, y, rot, colour="red", poem=None, length=300, width=62):
    """A ribbon hanging from (x, y), turned by rot degrees; colour "red" or "blue"."""
    fill = VERMILION if colour == "red" else BLUE
    edge = RED_DEEP if colour == "red" else "#1b336e"
    w2 = width / 2
    strip = path(f"M{num(-w2)} 0H{num(w2)}V{num(length)}L{num(w2 - 8)} {num(length - 6)}L0 {num(length)}"
                 f"L{num(-w2 + 8)} {num(length - 6)}L{num(-w2)} {num(length)}Z",
                 fill=fill, stroke=INK, stroke_width=2.2, stroke_linejoin="round")
    border = path(f"M{num(-w2 + 6)} 8V{num(length - 14)}M{num(w2 - 6)} 8V{num(length - 14)}",
                  stroke=edge, stroke_width=2.4, fill="none")
    shine = path(f"M{num(-w2 + 13)} 18V{num(length * 0.4)}", stroke="#ffffff", stroke_opacity="0.22",
                 stroke_width=5, stroke_linecap="round")
    cord = path(f"M-8 0C-10 -16 -4 -26 0 -30C4 -26 10 -16 8 0", stroke=GOLD_LIGHT, stroke_width=3, fill="none")
    text = writing(poem, 28, length - 34, width * 0.82) if poem else ""
    return g(cord, strip, border, shine, text, transform=tr(x, y, rot))
