"""Title screen art: the tatami mat under the fanned cards, the backdrop and the logo."""

import math

from . import palette as P
from . import svgkit as K
from . import textures as T
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Title"
D = "Sprites/Title/"


def tatami(dst):
    svg_to_png(T.tatami(1600, 1600, 17), dst, 1600, 1600, colours=256)


def kirikane(width, height, seed, count, colour, max_size=9):
    """Scattered gold-leaf flakes."""
    parts = []
    for k in range(count):
        x = T.unit(seed, k, 1) * width
        y = T.unit(seed, k, 2) * height
        s = 2 + T.unit(seed, k, 3) * max_size
        a = T.unit(seed, k, 4) * 90
        o = 0.25 + 0.6 * T.unit(seed, k, 5)
        parts.append(f'<rect x="{-s / 2:.1f}" y="{-s / 2:.1f}" width="{s:.1f}" height="{s * 0.8:.1f}" fill="{colour}" '
                     f'fill-opacity="{o:.2f}" transform="translate({x:.1f},{y:.1f}) rotate({a:.0f})"/>')
    return "".join(parts)


def backdrop(dst):
    w, h = 2560, 1440
    defs = (K.radial("bg", [(0, P.INDIGO_LIGHT, 1), (0.6, P.INDIGO, 1), (1, "#0b1020", 1)], r=0.8)
            + K.radial("vig", [(0, "#000000", 0), (0.7, "#000000", 0.15), (1, "#000000", 0.6)], r=0.75))
    body = (f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
            + K.seigaiha(w, h, 80, "#5a6d9c", "none", rings=4, stroke_width=3, opacity=0.22)
            + kirikane(w, h, 5, 420, P.GOLD)
            + f'<rect width="{w}" height="{h}" fill="url(#vig)"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h, colours=256)


def logo(dst):
    w, h = 1400, 560
    defs = (K.linear("face", [(0, "#fffaf0", 1), (0.55, P.WASHI, 1), (1, P.GOLD_LIGHT, 1)])
            + K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)])
            + K.shadow_filter("sh", 8, 10, 0.55)
            + '<filter id="ink" x="-5%" y="-5%" width="110%" height="110%">'
              '<feTurbulence type="fractalNoise" baseFrequency="0.04" numOctaves="2" seed="12" result="t"/>'
              '<feDisplacementMap in="SourceGraphic" in2="t" scale="5" xChannelSelector="R" yChannelSelector="G"/></filter>')
    kana = "こいこい"
    tx, ty, size = 790, 330, 260
    seal_x, seal_y, seal = 90, 120, 250
    body = f'<g filter="url(#sh)">'
    # the seal: a vermilion block with 花札 reading top to bottom
    body += (f'<g transform="rotate(-4 {seal_x + seal / 2} {seal_y + seal / 2})" filter="url(#ink)">'
             + K.rrect(seal_x, seal_y, seal, seal, 18, K.fill(P.VERMILION))
             + K.rrect(seal_x + 12, seal_y + 12, seal - 24, seal - 24, 10,
                       f'fill="none" stroke="{P.WASHI}" stroke-width="6"')
             + K.text(seal_x + seal / 2, seal_y + 118, "花", 104, P.WASHI, 900)
             + K.text(seal_x + seal / 2, seal_y + 222, "札", 104, P.WASHI, 900) + "</g>")
    # the name: gold rim, indigo outline, washi face
    body += (K.text(tx, ty, kana, size, "url(#gold)", 900, extra='stroke="url(#gold)" stroke-width="34" '
                    'stroke-linejoin="round" letter-spacing="-6"')
             + K.text(tx, ty, kana, size, P.INDIGO_DEEP, 900, extra=f'stroke="{P.INDIGO_DEEP}" stroke-width="18" '
                      'stroke-linejoin="round" letter-spacing="-6"')
             + K.text(tx, ty, kana, size, "url(#face)", 900, extra='letter-spacing="-6"'))
    body += "</g>"
    # the romanised name between two gold rules
    body += (K.text(tx, 470, "KOI-KOI", 76, "url(#gold)", 800,
                    extra=f'letter-spacing="22" stroke="{P.INDIGO_DEEP}" stroke-width="8" paint-order="stroke"')
             + f'<rect x="{tx - 520}" y="444" width="240" height="5" fill="url(#gold)"/>'
             + f'<rect x="{tx + 290}" y="444" width="240" height="5" fill="url(#gold)"/>'
             + f'<circle cx="{tx - 268}" cy="446.5" r="8" fill="{P.VERMILION}" stroke="{P.GOLD}" stroke-width="2"/>'
             + f'<circle cx="{tx + 278}" cy="446.5" r="8" fill="{P.VERMILION}" stroke="{P.GOLD}" stroke-width="2"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def assets():
    return [
        Asset(D + "tatami", 1600, 1600, "the square tatami mat of the title, on which the code fans card quads; "
              "woven rush with indigo cloth borders left and right", tatami, None,
              "opaque; turns slowly about its centre"),
        Asset(D + "title_backdrop", 2560, 1440, "title background around the mat: indigo with faint waves and gold "
              "flakes", backdrop),
        Asset(D + "title_logo", 1400, 560, "title logo: 花札 seal, こいこい and KOI-KOI, drawn as art (M PLUS 1) "
              "for both languages", logo, None, "700x280 units; reads on dark and on tatami"),
    ]
