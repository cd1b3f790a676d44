"""Buttons in normal, pressed and disabled looks: wide 9-slice buttons (vermilion primary, indigo
secondary) for labelled actions, and round icon buttons complete with their glyph."""

from . import glyphs
from . import palette as P
from . import svgkit as K
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Buttons"
D = "Sprites/UI/Buttons/"
STATES = ("normal", "pressed", "disabled")

# colours per style and state: (top, middle, bottom, lip, ring, glyph)
_LOOK = {
    ("primary", "normal"): (P.VERMILION_LIGHT, P.VERMILION, "#b02e25", P.VERMILION_DARK, P.GOLD, P.WASHI),
    ("primary", "pressed"): (P.VERMILION, "#b02e25", P.VERMILION_DARK, P.VERMILION_DARK, P.GOLD_DARK, P.GOLD_LIGHT),
    ("secondary", "normal"): (P.INDIGO_LIGHT, P.INDIGO, P.INDIGO_DEEP, "#0a0f1c", P.GOLD, P.WASHI),
    ("secondary", "pressed"): (P.INDIGO, P.INDIGO_DEEP, "#0e1424", "#0a0f1c", P.GOLD_DARK, P.GOLD_LIGHT),
    ("any", "disabled"): ("#9e9a91", "#8b877e", "#78746c", "#5a5750", "#aaa59b", "#c9c4ba"),
}


def _look(style, state):
    return _LOOK.get((style, state)) or _LOOK[("any", "disabled")]


def _body(x, y, w, h, r, state, style, lip):
    top, mid, bot, lip_c, ring, _ = _look(style, state)
    defs = (K.linear("g", [(0, top, 1), (0.5, mid, 1), (1, bot, 1)])
            + K.shadow_filter("sh", 3, 4, 0.45 if state != "disabled" else 0.25)
            + K.linear("hl", [(0, "#ffffff", 0.28), (1, "#ffffff", 0.0)]))
    body = (f'<g filter="url(#sh)">'
            + (K.rrect(x, y + lip, w, h, r, K.fill(lip_c)) if lip else "")
            + K.rrect(x, y, w, h, r, 'fill="url(#g)"') + "</g>"
            + K.rrect(x + 4, y + 4, w - 8, h - 8, r - 4, f'fill="none" stroke="{ring}" stroke-width="3"'))
    if state == "normal":
        body += K.rrect(x + 12, y + 9, w - 24, h * 0.36, min(r - 8, h * 0.18), 'fill="url(#hl)"')
    return defs, body


def wide(dst, style, state):
    w, h = 320, 176
    pressed = state == "pressed"
    y = 18 if pressed else 10
    defs, body = _body(10, y, 300, 144, 40, state, style, 0 if pressed else 12)
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def round_button(dst, icon, state):
    s = 176
    pressed = state == "pressed"
    cy = 90 if pressed else 82
    top, mid, bot, lip_c, ring, glyph_c = _look("secondary", state)
    defs = (K.radial("g", [(0, top, 1), (0.6, mid, 1), (1, bot, 1)], cx=0.5, cy=0.35, r=0.7)
            + K.shadow_filter("sh", 3, 4, 0.45 if state != "disabled" else 0.25)
            + K.linear("hl", [(0, "#ffffff", 0.25), (1, "#ffffff", 0.0)]))
    body = f'<g filter="url(#sh)">'
    if not pressed:
        body += f'<circle cx="88" cy="{cy + 8}" r="74" fill="{lip_c}"/>'
    body += (f'<circle cx="88" cy="{cy}" r="74" fill="url(#g)"/></g>'
             f'<circle cx="88" cy="{cy}" r="69" fill="none" stroke="{ring}" stroke-width="4"/>'
             f'<circle cx="88" cy="{cy}" r="62" fill="none" stroke="{ring}" stroke-width="1" stroke-opacity="0.5"/>')
    if state == "normal":
        body += f'<ellipse cx="88" cy="{cy - 38}" rx="44" ry="22" fill="url(#hl)"/>'
    scale = 0.84
    body += (f'<g transform="translate({88 - 50 * scale},{cy - 50 * scale}) scale({scale})">'
             + glyphs.ALL[icon](glyph_c) + "</g>")
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def assets():
    out = []
    for style, what in (("primary", "main action (start, koi-koi, OK): vermilion"),
                        ("secondary", "second action (stop, cancel, back): indigo")):
        for state in STATES:
            out.append(Asset(D + f"button_{style}_{state}", 320, 176, f"wide labelled button, {what}, {state}",
                             lambda d, st=style, sa=state: wide(d, st, sa), (56, 56, 56, 64),
                             "centre the label on the body: its middle is at y = 82 px (normal, disabled) and "
                             "90 px (pressed) of 176", preview=(640, 176)))
    for icon in glyphs.ALL:
        for state in STATES:
            out.append(Asset(D + f"round_{icon}_{state}", 176, 176, f"round icon button '{icon}', {state}",
                             lambda d, ic=icon, sa=state: round_button(d, ic, sa), None,
                             "disc centre (88, 82) px, (88, 90) when pressed; disc radius 74 px"))
    return out
