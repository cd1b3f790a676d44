"""Placing whole card drawings inside a larger SVG (the sprite sheet, the yaku pictures).

Each card is a complete SVG document with its own ids ("face", gradients, ...). To put several in
one document they are nested as <svg> elements, and their ids are prefixed so that they never
collide.
"""
import re

from .frame import H, W

_ID = re.compile(r'id="([^"]+)"')


def inner(svg_text, prefix):
    """The children of a card document's root element with every id prefixed."""
    body = svg_text[svg_text.index(">", svg_text.index("<svg")) + 1:svg_text.rindex("</svg>")]
    ids = set(_ID.findall(body))
    for name in sorted(ids, key=len, reverse=True):
        body = body.replace(f'id="{name}"', f'id="{prefix}{name}"')
        body = body.replace(f"url(#{name})", f"url(#{prefix}{name})")
        body = body.replace(f'href="#{name}"', f'href="#{prefix}{name}"')
    return body


def nested(svg_text, prefix, x, y, w, h, transform=None):
    """A card document drawn into the rectangle (x, y, w, h) of the enclosing document."""
    t = f' transform="{transform}"' if transform else ""
    return (f'<g{t}><svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {W} {H}">'
            f"{inner(svg_text, prefix)}</svg></g>")
