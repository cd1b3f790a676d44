"""Slider parts, toggle switch parts, page dots and page arrows."""

from . import palette as P
from . import svgkit as K
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Widgets"
D = "Sprites/UI/Widgets/"


def slider_track(dst):
    w, h = 128, 40
    defs = K.linear("g", [(0, "#0b1020", 1), (1, P.INDIGO, 1)])
    body = (K.rrect(4, 6, w - 8, h - 12, (h - 12) / 2, 'fill="url(#g)"')
            + K.rrect(4.75, 6.75, w - 9.5, h - 13.5, (h - 13.5) / 2,
                      f'fill="none" stroke="{P.GOLD}" stroke-opacity="0.6" stroke-width="1.5"')
            + K.rrect(10, 9, w - 20, 5, 2.5, 'fill="#000000" fill-opacity="0.35"'))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def slider_fill(dst):
    w, h = 128, 40
    defs = (K.linear("g", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)])
            + K.linear("hl", [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    body = (K.rrect(6, 8, w - 12, h - 16, (h - 16) / 2, 'fill="url(#g)"')
            + K.rrect(12, 10, w - 24, 7, 3.5, 'fill="url(#hl)"'))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def slider_knob(dst):
    s = 96
    defs = (K.radial("g", [(0, "#fffaf0", 1), (0.7, P.WASHI, 1), (1, P.WASHI_DARK, 1)], cy=0.35, r=0.65)
            + K.shadow_filter("sh", 3, 4, 0.5))
    body = (f'<g filter="url(#sh)"><circle cx="48" cy="46" r="36" fill="url(#g)"/></g>'
            f'<circle cx="48" cy="46" r="33" fill="none" stroke="{P.GOLD}" stroke-width="4"/>'
            f'<circle cx="48" cy="46" r="11" fill="{P.VERMILION}"/>'
            f'<circle cx="45" cy="43" r="3.5" fill="#ffffff" fill-opacity="0.45"/>')
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def _toggle_bg(dst, on):
    w, h = 400, 192
    if on:
        defs = K.linear("g", [(0, P.VERMILION_LIGHT, 1), (0.55, P.VERMILION, 1), (1, P.VERMILION_DARK, 1)])
        ring = P.GOLD
        mark = (f'<circle cx="116" cy="94" r="26" fill="none" stroke="{P.WASHI}" stroke-width="8" stroke-opacity="0.9"/>')
    else:
        defs = K.linear("g", [(0, "#4a4f5c", 1), (0.55, "#363a45", 1), (1, "#22252d", 1)])
        ring = P.STONE
        mark = (f'<path d="M262,70 L310,118 M310,70 L262,118" stroke="{P.STONE_LIGHT}" stroke-width="8" '
                f'stroke-linecap="round" stroke-opacity="0.8"/>')
    defs += K.shadow_filter("sh", 2, 4, 0.45) + K.linear("in", [(0, "#000000", 0.35), (0.3, "#000000", 0)])
    r = 84
    body = (f'<g filter="url(#sh)">{K.rrect(12, 10, w - 24, 2 * r, r, "fill=" + chr(34) + "url(#g)" + chr(34))}</g>'
            + K.rrect(12, 10, w - 24, 2 * r, r, 'fill="url(#in)"')
            + K.rrect(15, 13, w - 30, 2 * r - 6, r - 3, f'fill="none" stroke="{ring}" stroke-width="5"')
            + mark)
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def toggle_knob(dst):
    s = 168
    defs = (K.radial("g", [(0, "#fffdf6", 1), (0.75, P.WASHI, 1), (1, P.WASHI_DARK, 1)], cy=0.32, r=0.7)
            + K.shadow_filter("sh", 4, 5, 0.5))
    body = (f'<g filter="url(#sh)"><circle cx="84" cy="80" r="68" fill="url(#g)"/></g>'
            f'<circle cx="84" cy="80" r="64" fill="none" stroke="{P.GOLD}" stroke-width="5"/>'
            + K.ume_crest(84, 80, 30, P.GOLD, P.WASHI))
    svg_to_png(K.doc(s, s, body, defs), dst, s, s)


def dot(dst, look):
    s = 40
    if look == "white":
        body = '<circle cx="20" cy="20" r="11" fill="#ffffff"/>'
    elif look == "on":
        body = (f'<circle cx="20" cy="20" r="15" fill="{P.GOLD}" fill-opacity="0.35"/>'
                f'<circle cx="20" cy="20" r="11" fill="{P.GOLD_LIGHT}"/>'
                f'<circle cx="20" cy="20" r="11" fill="none" stroke="{P.GOLD_DARK}" stroke-width="2"/>')
    else:
        body = (f'<circle cx="20" cy="20" r="10" fill="{P.INDIGO_DEEP}" fill-opacity="0.55"/>'
                f'<circle cx="20" cy="20" r="10" fill="none" stroke="{P.STONE_LIGHT}" stroke-width="2.5"/>')
    svg_to_png(K.doc(s, s, body), dst, s, s)


def page_arrow(dst, right):
    w, h = 96, 160
    d = "M30,24 L70,80 L30,136" if right else "M66,24 L26,80 L66,136"
    defs = K.shadow_filter("sh", 3, 4, 0.6) + K.linear("g", [(0, P.GOLD_LIGHT, 1), (1, P.GOLD_DARK, 1)])
    body = (f'<g filter="url(#sh)"><path d="{d}" fill="none" stroke="{P.INDIGO_DEEP}" stroke-width="26" '
            f'stroke-linecap="round" stroke-linejoin="round"/></g>'
            f'<path d="{d}" fill="none" stroke="url(#g)" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def assets():
    return [
        Asset(D + "slider_track", 128, 40, "slider background groove", slider_track, (20, 18, 20, 18),
              preview=(560, 40)),
        Asset(D + "slider_fill", 128, 40, "slider fill (gold), drawn over the track up to the knob", slider_fill,
              (20, 18, 20, 18), preview=(360, 40)),
        Asset(D + "slider_knob", 96, 96, "slider knob (48 units)", slider_knob, None, "centre (48, 46) px"),
        Asset(D + "toggle_bg_on", 400, 192, "toggle switch background, on (200x96 units)",
              lambda d: _toggle_bg(d, True), None, "knob centre on = (+50, 0) units from the centre"),
        Asset(D + "toggle_bg_off", 400, 192, "toggle switch background, off: drawn over the on background and "
              "faded (the switch's inactive background)", lambda d: _toggle_bg(d, False), None,
              "knob centre off = (-50, 0) units from the centre"),
        Asset(D + "toggle_knob", 168, 168, "toggle switch knob (84 units)", toggle_knob, None,
              "disc centre (84, 80) px; the shadow falls below"),
        Asset(D + "page_dot", 40, 40, "page dot in white, for code tinting (white 0.7 current, grey 0.7 others)",
              lambda d: dot(d, "white"), None, "dots are 30 units apart"),
        Asset(D + "page_dot_on", 40, 40, "page dot of the current page (untinted look)", lambda d: dot(d, "on")),
        Asset(D + "page_dot_off", 40, 40, "page dot of another page (untinted look)", lambda d: dot(d, "off")),
        Asset(D + "page_arrow_left", 96, 160, "large page arrow at the left screen edge (help, records, "
              "collection)", lambda d: page_arrow(d, False)),
        Asset(D + "page_arrow_right", 96, 160, "large page arrow at the right screen edge",
              lambda d: page_arrow(d, True)),
    ]
