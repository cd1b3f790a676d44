"""The print draw: a gold folding-screen backdrop, the tatami stage, the lacquered chest (body and
lid apart, so the code can shake and open it), the light from inside, rays, and the print's frame and back."""

import math

from . import palette as P
from . import svgkit as K
from . import textures as T
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Gacha"
D = "Sprites/Gacha/"


def _cloud_shapes(x, y, length, hgt, seed):
    """One gold cloud: a long flat band with rounded ends and soft puffs along its top."""
    out = [K.rrect(x, y, length, hgt, hgt / 2, "")]
    n = 3 + int(T.unit(seed, 1) * 3)
    for i in range(n):
        cx = x + length * (0.18 + 0.64 * (i + 0.5 * T.unit(seed, i, 2)) / n)
        r = hgt * (0.5 + 0.3 * T.unit(seed, i, 3))
        out.append(f'<ellipse cx="{cx:.1f}" cy="{y + hgt * 0.55:.1f}" rx="{r * 2.4:.1f}" ry="{r * 1.05:.1f}"/>')
    return out


def _clouds(width, y_rows, seed, fill, edge):
    """Gold clouds in long bands across the screen, each band a few overlapping clouds."""
    shapes = []
    for k, y in enumerate(y_rows):
        x = -400 + T.unit(seed, k) * 500
        while x < width:
            length = 900 + T.unit(seed, k, int(x)) * 700
            hgt = 60 + T.unit(seed, k, int(x), 2) * 24
            shapes += _cloud_shapes(x, y, length, hgt, seed * 131 + k * 17 + int(x))
            x += length + 500 + T.unit(seed, k, int(x), 3) * 600
    group = "".join(shapes)
    return (f'<g filter="url(#soft)" fill="{edge}" opacity="0.45" transform="translate(0 9)">{group}</g>'
            f'<g fill="{fill}" stroke="#a98334" stroke-width="3">{group}</g>'
            f'<g fill="{fill}">{group}</g>')


def backdrop(dst):
    w, h = 2560, 1440
    panels = 6
    pw = w / panels
    defs = (K.linear("fold_l", [(0, "#ffffff", 0.10), (1, "#000000", 0.10)], 0, 0, 1, 0)
            + K.linear("fold_r", [(0, "#000000", 0.16), (1, "#ffffff", 0.04)], 0, 0, 1, 0)
            + K.linear("floor", [(0, "#000000", 0), (0.55, "#000000", 0), (1, "#000000", 0.7)])
            + K.radial("vig", [(0, "#000000", 0), (0.55, "#000000", 0.28), (1, "#000000", 0.8)], r=0.72)
            + K.grain_filter("gr", 71, 0.6, 0.05)
            + K.linear("cloud", [(0, "#f8e3a0", 1), (1, "#dcb65c", 1)])
            + '<filter id="soft" x="-5%" y="-50%" width="110%" height="200%"><feGaussianBlur stdDeviation="2.5"/></filter>')
    body = f'<g filter="url(#gr)">{T.gold_leaf(0, 0, w, h, 9, 120)}</g>'
    body += _clouds(w, (200, 560, 940), 4, "#efd27e", "#5e410f")
    for i in range(panels):
        body += f'<rect x="{i * pw:.1f}" y="0" width="{pw:.1f}" height="{h}" fill="url(#{"fold_l" if i % 2 else "fold_r"})"/>'
        body += f'<rect x="{i * pw - 3:.1f}" y="0" width="6" height="{h}" fill="#5a3d12" fill-opacity="0.55"/>'
    body += (f'<rect width="{w}" height="44" fill="{P.SUMI}"/><rect y="{h - 44}" width="{w}" height="44" fill="{P.SUMI}"/>'
             f'<rect y="40" width="{w}" height="4" fill="{P.GOLD_DARK}"/><rect y="{h - 44}" width="{w}" height="4" fill="{P.GOLD_DARK}"/>'
             f'<rect width="{w}" height="{h}" fill="url(#floor)"/><rect width="{w}" height="{h}" fill="url(#vig)"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h, colours=256)


def stage(dst):
    w, h = 2048, 1024
    defs = T.rush_defs(23) + K.radial("vig", [(0, "#000000", 0), (0.7, "#000000", 0.1), (1, "#000000", 0.55)], r=0.72)
    half = w / 2
    body = (f'<g filter="url(#fibre)">{T.rush(0, 0, half, h, 23, fresh=0.65)}{T.rush(half, 0, half, h, 29, fresh=0.65)}</g>'
            + T.strand_shading(0, 0, w, h)
            + T.heri(0, 0, 72, h, True) + T.heri(half - 36, 0, 72, h, True) + T.heri(w - 72, 0, 72, h, True)
            + f'<rect width="{w}" height="{h}" fill="url(#vig)"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h, colours=256)


def _fitting(x, y, sx, sy, size):
    """A gold corner fitting with rivets."""
    s = size
    d = f"M{x},{y} h{sx * s} v{sy * s * 0.32} h{-sx * s * 0.68} v{sy * s * 0.68} h{-sx * s * 0.32} Z"
    rivets = "".join(f'<circle cx="{x + sx * a:.1f}" cy="{y + sy * b:.1f}" r="4.5" fill="{P.GOLD_DARK}"/>'
                     for a, b in ((s * 0.16, s * 0.16), (s * 0.8, s * 0.16), (s * 0.16, s * 0.8)))
    return f'<path d="{d}" fill="url(#gold)" stroke="{P.GOLD_DARK}" stroke-width="2"/>' + rivets


def _chest_defs():
    return (K.linear("lac", [(0, "#3b1410", 1), (0.5, "#23100e", 1), (1, "#0e0707", 1)])
            + K.linear("red", [(0, P.VERMILION_LIGHT, 1), (0.6, P.VERMILION, 1), (1, P.VERMILION_DARK, 1)])
            + K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)])
            + K.linear("shine", [(0, "#ffffff", 0.22), (0.4, "#ffffff", 0), (1, "#ffffff", 0)])
            + K.shadow_filter("sh", 8, 10, 0.55))


def chest_body(dst):
    w, h = 640, 500
    x0, x1, y0, y1 = 40, 600, 84, 452
    # the open top, seen from a little above: the dark inside with its back wall and a gold rim
    mouth = (f'<path d="M76,24 H564 L{x1},{y0 + 4} H{x0} Z" fill="#1a0a08" stroke="url(#gold)" stroke-width="6" '
             f'stroke-linejoin="round"/>'
             f'<path d="M86,30 H554 L560,52 H80 Z" fill="#3b1410"/>'
             f'<path d="M80,52 H560 L{x1 - 10},{y0} H{x0 + 10} Z" fill="url(#inside)"/>')
    body = (f'<ellipse cx="320" cy="{y1 + 20}" rx="300" ry="22" fill="#000000" fill-opacity="0.45"/>' + mouth
            + f'<g filter="url(#sh)"><rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="10" fill="url(#lac)"/></g>'
            f'<rect x="{x0 + 36}" y="{y0 + 44}" width="{x1 - x0 - 72}" height="{y1 - y0 - 88}" rx="8" fill="url(#red)"/>'
            f'<rect x="{x0 + 46}" y="{y0 + 54}" width="{x1 - x0 - 92}" height="{y1 - y0 - 108}" rx="5" fill="none" '
            f'stroke="{P.GOLD}" stroke-width="3"/>'
            + K.seigaiha(x1 - x0 - 100, y1 - y0 - 116, 34, P.GOLD, "none", 3, 2, 0.35, x0 + 50, y0 + 58).replace(
                "<g ", f'<g clip-path="url(#inner)" ')
            + f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="16" fill="url(#gold)"/>'
            + f'<rect x="{x0}" y="{y1 - 18}" width="{x1 - x0}" height="18" fill="url(#gold)"/>'
            + _fitting(x0, y0, 1, 1, 70) + _fitting(x1, y0, -1, 1, 70)
            + _fitting(x0, y1, 1, -1, 70) + _fitting(x1, y1, -1, -1, 70)
            # lock plate with a plum crest and a tasselled cord
            + f'<path d="M270,{y0 + 10} h100 v64 q0,36 -50,52 q-50,-16 -50,-52 Z" fill="url(#gold)" '
              f'stroke="{P.GOLD_DARK}" stroke-width="3"/>'
            + K.ume_crest(320, y0 + 66, 28, P.VERMILION, P.GOLD_LIGHT)
            + f'<path d="M300,{y0 + 128} q20,26 40,0" fill="none" stroke="{P.VERMILION_DARK}" stroke-width="7"/>'
            + f'<path d="M320,{y0 + 140} v40" stroke="{P.VERMILION_DARK}" stroke-width="9"/>'
            + f'<path d="M310,{y0 + 176} h20 l6,46 h-32 Z" fill="{P.VERMILION}" stroke="{P.GOLD}" stroke-width="2"/>'
            # feet
            + f'<rect x="{x0 + 20}" y="{y1}" width="70" height="26" rx="4" fill="url(#lac)"/>'
            + f'<rect x="{x1 - 90}" y="{y1}" width="70" height="26" rx="4" fill="url(#lac)"/>'
            + f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="10" fill="url(#shine)"/>')
    clip = K.radial("inside", [(0, "#fff3c4", 0.9), (0.5, P.GOLD, 0.45), (1, "#1a0a08", 0)], cy=0.8, r=0.6)
    clip += f'<clipPath id="inner"><rect x="{x0 + 49}" y="{y0 + 57}" width="{x1 - x0 - 98}" height="{y1 - y0 - 114}"/></clipPath>'
    svg_to_png(K.doc(w, h, body, _chest_defs() + clip), dst, w, h)


def chest_lid(dst):
    w, h = 680, 260
    # the lid seen from the front and a little from above: a domed top and a front band
    top = "M60,150 Q60,40 340,28 Q620,40 620,150 Z"
    band = "M44,146 H636 V232 Q636,240 628,240 H52 Q44,240 44,232 Z"
    body = (f'<g filter="url(#sh)"><path d="{top}" fill="url(#lac)"/><path d="{band}" fill="url(#lac)"/></g>'
            f'<path d="M110,142 Q116,70 340,60 Q564,70 570,142 Z" fill="url(#red)"/>'
            f'<path d="M110,142 Q116,70 340,60 Q564,70 570,142" fill="none" stroke="{P.GOLD}" stroke-width="4"/>'
            + K.ume_crest(340, 104, 30, "url(#gold)", P.VERMILION_DARK)
            + f'<path d="{band}" fill="none" stroke="url(#gold)" stroke-width="6"/>'
            + f'<rect x="44" y="146" width="592" height="14" fill="url(#gold)"/>'
            + f'<rect x="44" y="226" width="592" height="14" rx="6" fill="url(#gold)"/>'
            + _fitting(44, 240, 1, -1, 70) + _fitting(636, 240, -1, -1, 70)
            + f'<path d="M270,160 h100 v80 h-100 Z" fill="url(#gold)" stroke="{P.GOLD_DARK}" stroke-width="3"/>'
            + f'<circle cx="320" cy="200" r="14" fill="{P.GOLD_DARK}"/><rect x="315" y="200" width="10" height="26" fill="{P.GOLD_DARK}"/>'
            + f'<path d="{top}" fill="url(#shine)"/>')
    svg_to_png(K.doc(w, h, body, _chest_defs()), dst, w, h)


def chest_glow(dst):
    w, h = 800, 500
    defs = K.radial("g", [(0, "#fffbe8", 1), (0.25, P.GOLD_LIGHT, 0.85), (0.6, P.GOLD, 0.35), (1, P.GOLD, 0)])
    svg_to_png(K.doc(w, h, f'<ellipse cx="400" cy="250" rx="400" ry="250" fill="url(#g)"/>', defs), dst, w, h)


def light_rays(dst):
    s = 1024
    c = s / 2
    defs = (K.radial("fade", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.8), (1, "#ffffff", 0)])
            + f'<mask id="m"><circle cx="{c}" cy="{c}" r="{c}" fill="url(#fade)"/></mask>'
            + K.radial("core", [(0, "#fffdf0", 0.9), (0.3, P.GOLD_LIGHT, 0.4), (1, P.GOLD_LIGHT, 0)]))
    rays = []
    n = 24
    for k in range(n):
        a0 = math.radians(k * 360 / n)
        spread = math.radians(4.5 if k % 2 else 7.5)
        r = c * (1.0 if k % 2 == 0 else 0.8)
        rays.append(f'<path d="M{c},{c} L{c + math.cos(a0 - spread) * r:.1f},{c + math.sin(a0 - spread) * r:.1f} '
                    f'L{c + math.cos(a0 + spread) * r:.1f},{c + math.sin(a0 + spread) * r:.1f} Z" '
                    f'fill="{P.GOLD_LIGHT}" fill-opacity="{0.55 if k % 2 == 0 else 0.35}"/>')
    body = f'<g mask="url(#m)">{"".join(rays)}</g><circle cx="{c}" cy="{c}" r="{c * 0.6}" fill="url(#core)"/>'
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def print_frame(dst):
    s = 324
    defs = (K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)], 0, 0, 1, 1)
            + K.grain_filter("gr", 81, 0.5, 0.06))
    body = (f'<rect width="{s}" height="{s}" fill="url(#gold)" filter="url(#gr)"/>'
            f'<rect x="4" y="4" width="{s - 8}" height="{s - 8}" fill="none" stroke="{P.GOLD_DARK}" stroke-width="3"/>'
            f'<rect x="10" y="10" width="{s - 20}" height="{s - 20}" fill="{P.SUMI}"/>')
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def print_back(dst):
    s = 512
    defs = K.washi_filter("wa", 91, 0.10)
    body = (f'<rect width="{s}" height="{s}" fill="{P.WASHI}" filter="url(#wa)"/>'
            f'<rect width="{s}" height="{s}" fill="none" stroke="{P.WASHI_DARK}" stroke-width="6"/>')
    svg_to_png(K.doc(s, s, body, defs), dst, s, s, opaque=True)


def assets():
    return [
        Asset(D + "stage_backdrop", 2560, 1440, "backdrop of the draw: a six-panel gold folding screen with clouds, "
              "darkening towards the floor", backdrop),
        Asset(D + "stage_tatami", 2048, 1024, "the tatami stage floor under the chest (two mats side by side)", stage,
              None, "opaque; lay it as the floor quad"),
        Asset(D + "chest_body", 640, 500, "chest body (black lacquer, vermilion panel, gold fittings, lock and "
              "tassel) with its open top, which the closed lid hides", chest_body, None,
              "pivot for shaking: bottom centre (320, 478); the front face starts at y = 84"),
        Asset(D + "chest_lid", 680, 260, "chest lid, apart from the body so it can lift and swing open", chest_lid,
              None, "closed: the lid's top-left corner at (-20, -142) px from the body's top-left (its bottom edge "
              "then covers the body's gold top band and the open top); to open, swing it about its back edge "
              "(lid point (340, 28)) or lift and tilt it back"),
        Asset(D + "chest_glow", 800, 500, "warm light from inside the opened chest (additive or alpha blend)",
              chest_glow, None, "centre it on the chest's mouth"),
        Asset(D + "light_rays", 1024, 1024, "radiating light behind the rising print; rotate it slowly",
              light_rays, None, "centre (512, 512)"),
        Asset(D + "print_frame", 324, 324, "gold frame behind the print on the stage, scaled to "
              "((w + 20) / 324, (h + 20) / 324)", print_frame),
        Asset(D + "print_back", 512, 512, "back of a print (washi), shown while the picture turns", print_back,
              None, "stretch to the print's size"),
    ]
