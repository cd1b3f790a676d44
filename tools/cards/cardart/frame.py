"""The card body (light edge, black body rim, cream face), the kind marks and the card back."""
import math

from .palette import (BACK_RED, BACK_RED_DARK, BLUE, GOLD, GOLD_DEEP, GOLD_LIGHT, INDIGO, INK, PAPER,
                      PAPER_EDGE, VERMILION, WHITE)
from .svg import circle, el, g, num, path, poly_d, rect, star_points, tr

W, H = 400, 656           # card size in SVG units (1 unit = 1 px of the large render)
EDGE = 3                  # light paper edge
RIM = 9                   # edge plus the black body that shows around the face
R_OUT = 26                # corner radius of the card
FACE = (RIM, RIM, W - 2 * RIM, H - 2 * RIM)
R_FACE = R_OUT - RIM + 2


def face_clip_def():
    x, y, w, h = FACE
    return el("clipPath", rect(x, y, w, h, rx=float(R_FACE)), id="face")


def body():
    """Everything under the art: the edge, the black body, the cream face."""
    return (rect(0, 0, W, H, rx=float(R_OUT), fill=PAPER_EDGE)
            + rect(EDGE, EDGE, W - 2 * EDGE, H - 2 * EDGE, rx=float(R_OUT - EDGE), fill=INK)
            + rect(*FACE, rx=float(R_FACE), fill=PAPER))


def face_overlay():
    """A fine inner line along the face edge, so that art running to the edge sits in the body."""
    x, y, w, h = FACE
    return rect(x + 0.8, y + 0.8, w - 1.6, h - 1.6, rx=float(R_FACE - 1), fill="none", stroke=INK,
                stroke_width=1.6, stroke_opacity="0.55")


def light_rim():
    """The gold inner rim that marks the five bright cards."""
    x, y, w, h = FACE
    return (rect(x + 4, y + 4, w - 8, h - 8, rx=float(R_FACE - 3), fill="none", stroke=GOLD, stroke_width=4)
            + rect(x + 9, y + 9, w - 18, h - 18, rx=float(R_FACE - 6), fill="none", stroke=GOLD_LIGHT,
                   stroke_width=1.4, stroke_opacity="0.8"))


# ---------------------------------------------------------------------------------------------
# Kind marks: a small badge in the top-left corner of the face

MARK_C = (RIM + 30, RIM + 30)


def _badge(inner, ring=GOLD):
    cx, cy = MARK_C
    return g(circle(cx, cy, 23, fill=INK, fill_opacity="0.88"),
             circle(cx, cy, 20.5, fill="none", stroke=ring, stroke_width=2.2), inner)


def mark_light():
    cx, cy = MARK_C
    rays = path(poly_d(star_points(cx, cy, 17, 7.5, 8, rot=-90)), fill=GOLD_LIGHT, stroke=GOLD_DEEP,
                stroke_width=1)
    return _badge(rays + circle(cx, cy, 6.5, fill=WHITE, stroke=GOLD_DEEP, stroke_width=1))


def mark_rain():
    cx, cy = MARK_C
    rays = path(poly_d(star_points(cx, cy, 17, 7.5, 8, rot=-90)), fill=GOLD_LIGHT, stroke=GOLD_DEEP,
                stroke_width=1)
    drops = "".join(path(f"M{num(cx - 9 + 7 * k)} {num(cy - 3)}l-4 11", stroke=INDIGO, stroke_width=2.6,
                         stroke_linecap="round") for k in range(3))
    return _badge(rays + circle(cx, cy, 7.5, fill=INDIGO) + drops)


def mark_animal():
    cx, cy = MARK_C
    # a stylised paw print: one pad and three toes
    toes = "".join(circle(cx + dx, cy + dy, 3.6, fill=VERMILION) for dx, dy in ((-7.5, -4), (0, -8.5), (7.5, -4)))
    return _badge(toes + el("ellipse", cx=float(cx), cy=float(cy + 5), rx=8.0, ry=6.5, fill=VERMILION),
                  ring=VERMILION)


def mark_ribbon(colour, writing):
    cx, cy = MARK_C
    strip = path(f"M{num(cx - 5)} {num(cy - 15)}h10v26l-5 -4l-5 4Z", fill=colour, stroke=GOLD_LIGHT,
                 stroke_width=1.4, stroke_linejoin="round")
    ticks = ""
    if writing:
        ticks = "".join(path(f"M{num(cx - 2)} {num(cy - 10 + 6 * k)}h4", stroke=INK, stroke_width=2,
                             stroke_linecap="round") for k in range(3))
    return _badge(strip + ticks, ring=colour if colour != INK else GOLD)


def kind_mark(kind, ribbon_colour=None, writing=False):
    if kind == "light":
        return mark_light()
    if kind == "rain":
        return mark_rain()
    if kind == "animal":
        return mark_animal()
    if kind == "ribbon":
        return mark_ribbon(ribbon_colour or VERMILION, writing)
    return ""


# ---------------------------------------------------------------------------------------------
# The back: a deep red-brown body with a wave pattern, a gold frame and a round crest

def _waves(x0, y0, w, h):
    """Overlapping wave scales (seigaiha) covering a rectangle; rows drawn top to bottom so that
    each row covers the lower halves of the row above."""
    r = 20.0
    scale = g(circle(0, 0, r, fill=BACK_RED, stroke="#a8482e", stroke_width=1.6),
              circle(0, 0, r - 5.5, fill="none", stroke="#97391f", stroke_width=1.4),
              circle(0, 0, r - 11, fill="none", stroke="#97391f", stroke_width=1.3),
              circle(0, 0, r - 16, fill="#8a2f1c"), id="scale")
    uses = []
    row = 0
    y = y0 - r
    while y < y0 + h + r:
        off = 0.0 if row % 2 == 0 else r
        x = x0 - r + off
        while x < x0 + w + r:
            uses.append(el("use", href="#scale", x=float(x), y=float(y)))
            x += 2 * r
        y += r / 2
        row += 1
    return el("defs", scale) + g(*uses, clip_path="url(#face)")


def _crest(cx, cy, r):
    """A gold round crest: a ring with a stylised paulownia-like three-spray flower inside."""
    parts = [circle(cx, cy, r, fill=BACK_RED_DARK, stroke=GOLD, stroke_width=4),
             circle(cx, cy, r - 8, fill="none", stroke=GOLD, stroke_width=1.5)]
    # three-lobed leaf ring
    for k in range(3):
        a = -90 + 120 * k
        x = cx + math.cos(math.radians(a)) * r * 0.36
        y = cy + math.sin(math.radians(a)) * r * 0.36
        parts.append(g(path(f"M0 0C{num(-r * .32)} {num(-r * .1)} {num(-r * .30)} {num(-r * .55)} 0 {num(-r * .52)}"
                            f"C{num(r * .30)} {num(-r * .55)} {num(r * .32)} {num(-r * .1)} 0 0Z",
                            fill=GOLD, stroke=GOLD_DEEP, stroke_width=1.2),
                       path(f"M0 -4V{num(-r * .44)}", stroke=GOLD_DEEP, stroke_width=1.5),
                       transform=tr(x, y, a + 90)))
    parts.append(circle(cx, cy, r * 0.14, fill=GOLD_LIGHT, stroke=GOLD_DEEP, stroke_width=1.2))
    # small petals between the lobes
    for k in range(3):
        a = -30 + 120 * k
        x = cx + math.cos(math.radians(a)) * r * 0.55
        y = cy + math.sin(math.radians(a)) * r * 0.55
        parts.append(circle(x, y, r * 0.075, fill=GOLD_LIGHT, stroke=GOLD_DEEP, stroke_width=1))
    return g(*parts)


def back():
    defs = face_clip_def() + el(
        "radialGradient",
        el("stop", offset="0", stop_color="#000", stop_opacity="0"),
        el("stop", offset="0.7", stop_color="#000", stop_opacity="0.05"),
        el("stop", offset="1", stop_color="#000", stop_opacity="0.35"),
        id="backShade", cx="0.5", cy="0.5", r="0.75")
    x, y, w, h = FACE
    inner = 14
    body_ = (rect(0, 0, W, H, rx=float(R_OUT), fill=PAPER_EDGE)
             + rect(EDGE, EDGE, W - 2 * EDGE, H - 2 * EDGE, rx=float(R_OUT - EDGE), fill=BACK_RED_DARK)
             + _waves(x, y, w, h)
             + rect(x, y, w, h, rx=float(R_FACE), fill="url(#backShade)")
             + rect(x + inner, y + inner, w - 2 * inner, h - 2 * inner, rx=10.0, fill="none", stroke=GOLD,
                    stroke_width=3)
             + rect(x + inner + 7, y + inner + 7, w - 2 * inner - 14, h - 2 * inner - 14, rx=6.0, fill="none",
                    stroke=GOLD, stroke_width=1.2, stroke_opacity="0.8"))
    corners = ""
    for cx, cy, rot in ((x + inner, y + inner, 0), (x + w - inner, y + inner, 90), (x + w - inner, y + h - inner, 180),
                        (x + inner, y + h - inner, 270)):
        corners += g(path("M6 6h30M6 6v30", stroke=GOLD_LIGHT, stroke_width=2.2, fill="none"),
                     path("M13 13l10 0l-10 10Z", fill=GOLD), transform=tr(cx, cy, rot))
    crest = (circle(W / 2, H / 2, 104, fill="none", stroke=GOLD, stroke_width=1.4, stroke_dasharray="2 6")
             + _crest(W / 2, H / 2, 90))
    return defs, body_ + corners + crest


__all__ = ["W", "H", "FACE", "body", "face_overlay", "face_clip_def", "kind_mark", "back", "INDIGO", "BLUE"]
