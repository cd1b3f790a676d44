"""Icon glyphs of the round buttons, drawn in a 100 x 100 box around (50, 50) in one colour."""

import math


def _stroke(d, colour, width=9):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def menu(c):
    return _stroke("M26,31 H74 M26,50 H74 M26,69 H74", c)


def back(c):
    return (_stroke("M40,28 L24,44 L40,60", c)
            + _stroke("M26,44 H60 Q77,44 77,60 Q77,76 60,76 H46", c))


def close(c):
    return _stroke("M31,31 L69,69 M69,31 L31,69", c, 10)


def settings(c):
    teeth, r_out, r_in = 8, 35, 27
    pts = []
    for k in range(teeth * 4):
        a = math.radians(k * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = r_out if (k % 4) in (1, 2) else r_in
        pts.append(f"{50 + math.cos(a) * r:.2f},{50 + math.sin(a) * r:.2f}")
    gear = "M" + " L".join(pts) + " Z"
    hole = "M50,38 A12,12 0 1,0 50.01,38 Z"
    return f'<path d="{gear} {hole}" fill="{c}" fill-rule="evenodd"/>'


def help(c):
    return (_stroke("M35,37 Q35,22 50,22 Q65,22 65,36 Q65,46 55,51 Q50,54 50,61", c, 10)
            + f'<circle cx="50" cy="77" r="6.5" fill="{c}"/>')


def records(c):
    return (f'<rect x="24" y="50" width="13" height="26" rx="2" fill="{c}"/>'
            f'<rect x="43.5" y="30" width="13" height="46" rx="2" fill="{c}"/>'
            f'<rect x="63" y="41" width="13" height="35" rx="2" fill="{c}"/>'
            + _stroke("M20,82 H80", c, 5))


def achievements(c):
    cup = "M31,22 H69 V40 Q69,61 50,63 Q31,61 31,40 Z"
    return (f'<path d="{cup}" fill="{c}"/>'
            + _stroke("M31,28 H22 Q20,44 34,50 M69,28 H78 Q80,44 66,50", c, 5)
            + f'<rect x="45" y="62" width="10" height="10" fill="{c}"/>'
            + f'<rect x="33" y="72" width="34" height="8" rx="2" fill="{c}"/>')


def collection(c):
    return (f'<rect x="19" y="24" width="62" height="52" rx="3" fill="none" stroke="{c}" stroke-width="6"/>'
            f'<path d="M26,70 L43,44 L49,52 L57,40 L74,70 Z" fill="{c}"/>'
            f'<circle cx="66" cy="36" r="5" fill="{c}"/>')


def ranking(c):
    return (f'<path d="M21,68 L25,32 L39,48 L50,25 L61,48 L75,32 L79,68 Z" fill="{c}" stroke="{c}" '
            f'stroke-width="3" stroke-linejoin="round"/>'
            f'<rect x="21" y="72" width="58" height="8" rx="2" fill="{c}"/>')


def arrow_left(c):
    return _stroke("M58,26 L34,50 L58,74", c, 11)


def arrow_right(c):
    return _stroke("M42,26 L66,50 L42,74", c, 11)


ALL = {
    "menu": menu, "back": back, "close": close, "settings": settings, "help": help, "records": records,
    "achievements": achievements, "collection": collection, "ranking": ranking,
    "arrow_left": arrow_left, "arrow_right": arrow_right,
}
