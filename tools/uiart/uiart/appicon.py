"""The application icon: two fanned cards on an indigo tile (SVG source and PNG renders)."""

import os

from . import palette as P
from . import svgkit as K
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Icon"
D = "Icon/"


def _card_face(x, y, w, h):
    """A card face of our own: a vermilion sun over pine tiers and a gold mist band."""
    r = w * 0.07
    # a pine of our own: a leaning trunk carrying flat, cloud-like needle clusters
    trunk = (f'<path d="M{x + w * 0.42:.1f},{y + h:.1f} Q{x + w * 0.40:.1f},{y + h * 0.78:.1f} {x + w * 0.55:.1f},'
             f'{y + h * 0.66:.1f} Q{x + w * 0.66:.1f},{y + h * 0.58:.1f} {x + w * 0.60:.1f},{y + h * 0.50:.1f}" '
             f'fill="none" stroke="#4a2c1a" stroke-width="{w * 0.075:.1f}" stroke-linecap="round"/>')
    pine = trunk
    for cx, cy, cw, shade in ((0.30, 0.70, 0.46, P.PINE), (0.66, 0.60, 0.50, "#244a2e"),
                              (0.50, 0.50, 0.40, P.PINE), (0.78, 0.76, 0.36, "#244a2e")):
        px, py, pw = x + w * cx, y + h * cy, w * cw
        ph = pw * 0.34
        pine += (f'<path d="M{px - pw / 2:.1f},{py:.1f} Q{px - pw / 2:.1f},{py - ph:.1f} {px - pw * 0.18:.1f},{py - ph:.1f} '
                 f'Q{px:.1f},{py - ph * 1.35:.1f} {px + pw * 0.2:.1f},{py - ph:.1f} Q{px + pw / 2:.1f},{py - ph:.1f} '
                 f'{px + pw / 2:.1f},{py:.1f} Z" fill="{shade}"/>'
                 f'<path d="M{px - pw * 0.36:.1f},{py - ph * 0.35:.1f} H{px + pw * 0.36:.1f}" stroke="{P.GOLD}" '
                 f'stroke-opacity="0.55" stroke-width="{w * 0.012:.1f}"/>')
    return (K.rrect(x, y, w, h, r, K.fill(P.SUMI))
            + K.rrect(x + w * 0.05, y + w * 0.05, w * 0.9, h - w * 0.1, r * 0.6, K.fill(P.WASHI))
            + f'<clipPath id="face"><rect x="{x + w * 0.05:.1f}" y="{y + w * 0.05:.1f}" width="{w * 0.9:.1f}" '
              f'height="{h - w * 0.1:.1f}" rx="{r * 0.6:.1f}"/></clipPath>'
            + f'<g clip-path="url(#face)">'
            + f'<rect x="{x}" y="{y}" width="{w}" height="{h * 0.55:.1f}" fill="url(#sky)"/>'
            + f'<circle cx="{x + w * 0.5:.1f}" cy="{y + h * 0.3:.1f}" r="{w * 0.3:.1f}" fill="{P.VERMILION}"/>'
            + f'<path d="M{x:.1f},{y + h * 0.47:.1f} Q{x + w * 0.35:.1f},{y + h * 0.42:.1f} {x + w * 0.6:.1f},{y + h * 0.47:.1f} '
              f'T{x + w:.1f},{y + h * 0.45:.1f} V{y + h * 0.53:.1f} H{x:.1f} Z" fill="url(#gold)" fill-opacity="0.9"/>'
            + pine + "</g>")


def _card_back(x, y, w, h):
    r = w * 0.07
    return (K.rrect(x, y, w, h, r, K.fill(P.SUMI))
            + K.rrect(x + w * 0.05, y + w * 0.05, w * 0.9, h - w * 0.1, r * 0.6, K.fill(P.VERMILION_DARK))
            + K.rrect(x + w * 0.12, y + w * 0.12, w * 0.76, h - w * 0.24, r * 0.4,
                      f'fill="none" stroke="{P.GOLD}" stroke-width="{w * 0.025:.1f}"'))


def svg():
    s = 512
    defs = (K.radial("bg", [(0, P.INDIGO_LIGHT, 1), (0.7, P.INDIGO, 1), (1, P.INDIGO_DEEP, 1)], cy=0.4, r=0.75)
            + K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)])
            + K.linear("sky", [(0, "#f7efdc", 1), (1, "#efe0bf", 1)])
            + K.shadow_filter("sh", 8, 10, 0.5))
    cw, ch = 188, 306
    body = (K.rrect(8, 8, 496, 496, 104, 'fill="url(#bg)"')
            + K.rrect(26, 26, 460, 460, 88, 'fill="none" stroke="url(#gold)" stroke-width="8"')
            + K.seigaiha(496, 150, 46, "#5a6d9c", "none", 3, 3, 0.35, 8, 390)
            .replace("<g ", '<g clip-path="url(#tile)" ')
            + f'<clipPath id="tile"><rect x="30" y="30" width="452" height="452" rx="84"/></clipPath>'
            + f'<g filter="url(#sh)"><g transform="rotate(-14 256 280)">{_card_back(256 - cw / 2 - 52, 280 - ch / 2, cw, ch)}</g>'
            + f'<g transform="rotate(10 256 280)">{_card_face(256 - cw / 2 + 44, 280 - ch / 2 - 8, cw, ch)}</g></g>')
    return K.doc(s, s, body, defs)


def write_svg(dst):
    with open(dst, "w", encoding="utf-8") as f:
        f.write(svg() + "\n")


def assets():
    return [
        Asset(D + "koikoi", 256, 256, "application icon (window icon, desktop entry)", lambda d: svg_to_png(svg(), d, 256, 256)),
        Asset(D + "koikoi_512", 512, 512, "application icon, large (store, high-density launchers)",
              lambda d: svg_to_png(svg(), d, 512, 512)),
        Asset(D + "koikoi", 512, 512, "application icon, vector source", write_svg, ext=".svg"),
    ]
