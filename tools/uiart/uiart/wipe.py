"""Transition wipe: greyscale threshold masks (brighter = covered first) and the cover image.

Each mask is computed per pixel here and normalised so its values span 0..255, so the whole progress
range of the transition is used. A little value noise roughens the edges like torn washi."""

import math

from . import noise
from . import palette as P
from . import pngio
from . import svgkit as K
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Wipe"
D = "Sprites/Wipe/"
W, H = 1280, 720


def _write_mask(dst, field, wobble_seed, wobble=0.035, cell=40):
    rough = noise.FractalNoise(wobble_seed, cell, 3)
    values = []
    for y in range(H):
        for x in range(W):
            values.append(field(x, y) + (rough.at(x, y) - 0.5) * 2 * wobble)
    lo, hi = min(values), max(values)
    scale = 255.0 / (hi - lo)
    pixels = bytes(int((v - lo) * scale + 0.5) for v in values)
    pngio.write(dst, W, H, pixels, 1)


def circle(dst):
    cx, cy = W / 2, H / 2
    rmax = math.hypot(cx, cy)
    _write_mask(dst, lambda x, y: math.hypot(x + 0.5 - cx, y + 0.5 - cy) / rmax, 3)


def fan(dst):
    """A folding fan unfolding from the left around the bottom centre; its leading edge has pleats."""
    cx, cy = W / 2, H + 40
    pleats = 14

    def field(x, y):
        a = math.atan2(cy - (y + 0.5), (x + 0.5) - cx)  # 0 at the right, pi at the left
        t = a / math.pi
        p = (t * pleats) % 1.0
        zig = abs(p - 0.5) * 2  # 0 at a pleat's middle, 1 at its ribs
        r = math.hypot(x + 0.5 - cx, cy - (y + 0.5)) / math.hypot(cx, cy)
        return t + 0.018 * zig * r
    _write_mask(dst, field, 5, wobble=0.012)


def diagonal(dst):
    def field(x, y):
        return 1.0 - ((x / W) * 0.64 + (y / H) * 0.36)
    _write_mask(dst, field, 7, wobble=0.05, cell=60)


def kasumi(dst):
    """Drifting mist bands: long horizontal clouds roll in from both sides towards the middle."""
    band = noise.FractalNoise(11, 90, 3)

    def field(x, y):
        side = abs((x + 0.5) / W - 0.5) * 2          # 0 centre, 1 edges
        clouds = band.at(x * 0.25, y * 1.6)           # horizontally stretched
        return side * 0.7 + clouds * 0.45
    _write_mask(dst, field, 13, wobble=0.02)


def cover(dst):
    w, h = 2560, 1440
    defs = (K.radial("bg", [(0, P.INDIGO_LIGHT, 1), (0.55, P.INDIGO, 1), (1, P.INDIGO_DEEP, 1)], r=0.8)
            + K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)]))
    cx, cy = w / 2, h / 2
    body = (f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
            + K.seigaiha(w, h, 96, P.GOLD, P.INDIGO, rings=4, stroke_width=3, opacity=0.32)
            + f'<circle cx="{cx}" cy="{cy}" r="150" fill="{P.INDIGO_DEEP}" stroke="url(#gold)" stroke-width="10"/>'
            + f'<circle cx="{cx}" cy="{cy}" r="128" fill="none" stroke="{P.GOLD}" stroke-width="3"/>'
            + K.ume_crest(cx, cy, 104, "url(#gold)", P.VERMILION))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h, colours=256)


def assets():
    note = "greyscale threshold map (see the wipe formula above), 1x: stretch to the screen"
    return [
        Asset(D + "mask_fan", W, H, "wipe mask: a folding fan unfolding from the left around the bottom centre "
              "(default screen change)", fan, None, note),
        Asset(D + "mask_circle", W, H, "wipe mask: an iris closing from the edges to the centre", circle, None, note),
        Asset(D + "mask_diagonal", W, H, "wipe mask: a diagonal sweep from the top left with a ragged edge",
              diagonal, None, note),
        Asset(D + "mask_kasumi", W, H, "wipe mask: mist bands rolling in from both sides", kasumi, None, note),
        Asset(D + "wipe_cover", 2560, 1440, "the transition image drawn where the mask covers: indigo waves in gold "
              "with a plum crest in the middle", cover, None, "opaque; scale to cover the screen, keep centred"),
    ]
