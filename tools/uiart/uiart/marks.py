"""Marks and small icons: the rank seals S/A/B, the check mark, the "new" badge and the status icons."""

import math

from . import palette as P
from . import svgkit as K
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Marks"
D = "Sprites/UI/Marks/"

_RANKS = {
    # letter: (disc outer, disc inner, letter colour, ring)
    "s": (P.GOLD_LIGHT, P.GOLD, P.VERMILION_DARK, P.GOLD_DARK),
    "a": (P.VERMILION_LIGHT, P.VERMILION, P.WASHI, P.GOLD),
    "b": (P.INDIGO_LIGHT, P.INDIGO, P.GOLD_LIGHT, P.GOLD),
}


def rank(dst, letter):
    s = 256
    outer, inner, ink, ring = _RANKS[letter]
    defs = (K.radial("g", [(0, outer, 1), (0.75, inner, 1), (1, inner, 1)], cy=0.38, r=0.62)
            + K.shadow_filter("sh", 4, 6, 0.5))
    # a 16-point scalloped rim, like a crest seal
    pts = []
    for k in range(64):
        a = math.radians(k * 360 / 64)
        r = 112 + 5 * math.cos(a * 16)
        pts.append(f"{128 + math.cos(a) * r:.2f},{124 + math.sin(a) * r:.2f}")
    rim = "M" + " L".join(pts) + " Z"
    rays = ""
    if letter == "s":
        for k in range(16):
            a = math.radians(k * 22.5)
            rays += (f'<path d="M{128 + math.cos(a - 0.09) * 70:.1f},{124 + math.sin(a - 0.09) * 70:.1f} '
                     f'L{128 + math.cos(a) * 94:.1f},{124 + math.sin(a) * 94:.1f} '
                     f'L{128 + math.cos(a + 0.09) * 70:.1f},{124 + math.sin(a + 0.09) * 70:.1f} Z" '
                     f'fill="{P.GOLD_LIGHT}" fill-opacity="0.7"/>')
    body = (f'<g filter="url(#sh)"><path d="{rim}" fill="{ring}"/></g>'
            f'<circle cx="128" cy="124" r="102" fill="url(#g)"/>' + rays
            + f'<circle cx="128" cy="124" r="96" fill="none" stroke="{ring}" stroke-width="3"/>'
            + f'<circle cx="128" cy="124" r="88" fill="none" stroke="{ring}" stroke-width="1.5" stroke-opacity="0.7"/>'
            + K.text(128, 124 + 52, letter.upper(), 150, ink, 900,
                     extra=f'stroke="{ring}" stroke-width="3" paint-order="stroke"'))
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def check(dst):
    s = 160
    tick = "M30,86 Q44,94 62,118 Q92,62 134,30 Q100,70 66,134 Q50,104 30,86 Z"
    defs = K.shadow_filter("sh", 3, 4, 0.5) + K.linear("g", [(0, P.VERMILION_LIGHT, 1), (1, P.VERMILION_DARK, 1)])
    body = (f'<g filter="url(#sh)"><path d="{tick}" fill="url(#g)" stroke="{P.WASHI}" stroke-width="6" '
            f'stroke-linejoin="round" paint-order="stroke"/></g>')
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def badge_new(dst, label="NEW"):
    w, h = 128, 56
    defs = K.linear("g", [(0, P.VERMILION_LIGHT, 1), (1, P.VERMILION, 1)]) + K.shadow_filter("sh", 2, 2, 0.5)
    body = (f'<g filter="url(#sh)">{K.rrect(4, 4, w - 8, h - 10, (h - 10) / 2, chr(32) + "fill=" + chr(34) + "url(#g)" + chr(34))}</g>'
            + K.rrect(6.5, 6.5, w - 13, h - 15, (h - 15) / 2, f'fill="none" stroke="{P.GOLD_LIGHT}" stroke-width="2.5"')
            + (K.text(w / 2, 39, label, 29, P.WASHI, 900, extra='letter-spacing="2"') if label else ""))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def icon_life(dst):
    s = 96
    defs = K.radial("g", [(0, P.VERMILION_LIGHT, 1), (1, P.VERMILION_DARK, 1)], cy=0.35) + K.shadow_filter("sh", 2, 3, 0.5)
    body = (f'<g filter="url(#sh)"><circle cx="48" cy="46" r="38" fill="url(#g)"/></g>'
            f'<circle cx="48" cy="46" r="34" fill="none" stroke="{P.GOLD}" stroke-width="3"/>'
            + K.ume_crest(48, 46, 24, P.WASHI, P.VERMILION))
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def icon_score(dst):
    s = 96
    defs = K.radial("g", [(0, P.GOLD_LIGHT, 1), (0.8, P.GOLD, 1), (1, P.GOLD_DARK, 1)], cy=0.35) + K.shadow_filter("sh", 2, 3, 0.5)
    body = (f'<g filter="url(#sh)"><circle cx="48" cy="46" r="38" fill="url(#g)"/></g>'
            f'<circle cx="48" cy="46" r="33" fill="none" stroke="{P.GOLD_DARK}" stroke-width="2.5"/>'
            f'<rect x="37" y="35" width="22" height="22" fill="{P.GOLD_DARK}"/>'
            f'<rect x="40" y="38" width="16" height="16" fill="{P.INDIGO_DEEP}"/>')
    for k, (dx, dy) in enumerate(((0, -22), (22, 0), (0, 22), (-22, 0))):
        body += f'<circle cx="{48 + dx}" cy="{46 + dy}" r="3" fill="{P.GOLD_DARK}"/>'
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def icon_round(dst):
    s = 96
    # a folding fan (sensu) opened upwards
    defs = K.linear("g", [(0, P.GOLD_LIGHT, 1), (1, P.GOLD, 1)]) + K.shadow_filter("sh", 2, 3, 0.5)
    cx, cy = 48, 80
    ribs, paper = "", []
    for k in range(11):
        a = math.radians(200 + k * 14)
        paper.append(f"{cx + math.cos(a) * 62:.1f},{cy + math.sin(a) * 62:.1f}")
    inner = [f"{cx + math.cos(math.radians(200 + k * 14)) * 24:.1f},{cy + math.sin(math.radians(200 + k * 14)) * 24:.1f}"
             for k in range(10, -1, -1)]
    outline = "M" + " L".join(paper + inner) + " Z"
    for k in range(11):
        a = math.radians(200 + k * 14)
        ribs += (f'<line x1="{cx:.1f}" y1="{cy:.1f}" x2="{cx + math.cos(a) * 62:.1f}" y2="{cy + math.sin(a) * 62:.1f}" '
                 f'stroke="{P.VERMILION_DARK}" stroke-width="2"/>')
    body = (f'<g filter="url(#sh)"><path d="{outline}" fill="url(#g)" stroke="{P.GOLD_DARK}" stroke-width="2"/></g>'
            + ribs + f'<circle cx="{cx}" cy="{cy - 36}" r="9" fill="{P.VERMILION}"/>'
            + f'<circle cx="{cx}" cy="{cy}" r="5" fill="{P.VERMILION_DARK}"/>')
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def assets():
    out = [Asset(D + f"rank_{r}", 256, 256, f"rank mark {r.upper()} (game over, collection rank selector)",
                 lambda d, rr=r: rank(d, rr), None, "seal centre (128, 124) px") for r in ("s", "a", "b")]
    out += [
        Asset(D + "check", 160, 160, "check mark (game-over rank row, cleared achievements)", check),
        Asset(D + "badge_new", 128, 56, "\"new\" badge under a newly collected print's thumbnail", badge_new),
        Asset(D + "badge_blank", 128, 56, "the same badge without text, for a code-drawn label (e.g. the text "
              "\"collection_new\")", lambda d: badge_new(d, "")),
        Asset(D + "icon_life", 96, 96, "life icon of the status display", icon_life),
        Asset(D + "icon_score", 96, 96, "score icon (a mon coin) of the status display", icon_score),
        Asset(D + "icon_round", 96, 96, "round icon (a folding fan) of the round counter", icon_round),
    ]
    return out
