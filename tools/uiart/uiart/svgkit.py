"""Building blocks for the SVG documents: the document frame, paper and cloth textures, shadows,
patterns and ornaments shared by every family, so that all screens speak one visual language."""

import math

from . import palette as P
from .render import FONT_FAMILY

_FONT_CSS = "'" + FONT_FAMILY + "'"  # quoted: the family name has a space and a digit


def doc(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
            f'<defs>{defs}</defs>{body}</svg>')


def rrect(x, y, w, h, r, extra=""):
    return f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{r:.2f}" ry="{r:.2f}" {extra}/>'


def text(x, y, content, size, fill, weight=800, anchor="middle", extra=""):
    return (f'<text x="{x:.2f}" y="{y:.2f}" font-family="{_FONT_CSS}" font-size="{size:.2f}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}" {extra}>{content}</text>')


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">{s}</radialGradient>'


def shadow_filter(fid, dy=6, blur=6, opacity=0.45):
    """A soft drop shadow under the shape, drawn inside the filter region."""
    return (f'<filter id="{fid}" x="-20%" y="-20%" width="140%" height="150%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dy="{dy}" result="b"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{opacity}"/></feComponentTransfer>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def grain_filter(fid, seed, freq=0.9, amount=0.10, octaves=2, light=True, stretch=1.0):
    """Paints fine grain over the shape: a fractal noise kept inside the source alpha."""
    colour = "1 1 1" if light else "0 0 0"
    fx, fy = freq, freq * stretch
    return (f'<filter id="{fid}" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">'
            f'<feTurbulence type="fractalNoise" baseFrequency="{fx} {fy}" numOctaves="{octaves}" '
            f'seed="{seed}" stitchTiles="stitch" result="n"/>'
            f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 {colour.split()[0]} 0 0 0 0 '
            f'{colour.split()[1]} 0 0 0 0 {colour.split()[2]} 0 0 0 {amount * 4:.3f} {-amount * 1.6:.3f}" '
            f'result="g"/>'
            f'<feComposite in="g" in2="SourceAlpha" operator="in" result="gi"/>'
            f'<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="gi"/></feMerge></filter>')


def washi_filter(fid, seed, amount=0.10, fibres=True):
    """Washi paper: soft mottling plus short pale and dark fibres in all directions, inside the source alpha.
    Without `fibres` only the mottling remains, which survives the stretching of a 9-slice centre."""
    return (f'<filter id="{fid}" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.010" numOctaves="3" seed="{seed}" result="m"/>'
            f'<feColorMatrix in="m" type="matrix" values="0 0 0 0 0.55  0 0 0 0 0.45  0 0 0 0 0.30  '
            f'0 0 0 {amount * 1.6:.3f} {-amount * 0.6:.3f}" result="mot"/>'
            f'<feTurbulence type="turbulence" baseFrequency="0.07" numOctaves="2" seed="{seed + 1}" result="f"/>'
            f'<feColorMatrix in="f" type="matrix" values="0 0 0 0 0.50  0 0 0 0 0.42  0 0 0 0 0.28  '
            f'0 0 0 {-amount * 100:.3f} {amount * 5.6:.3f}" result="fib"/>'
            f'<feTurbulence type="turbulence" baseFrequency="0.1" numOctaves="2" seed="{seed + 2}" result="f2"/>'
            f'<feColorMatrix in="f2" type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 0.96  '
            f'0 0 0 {-amount * 100:.3f} {amount * 6.6:.3f}" result="fib2"/>'
            + (f'<feMerge result="tex"><feMergeNode in="mot"/><feMergeNode in="fib"/><feMergeNode in="fib2"/></feMerge>'
               if fibres else '<feMerge result="tex"><feMergeNode in="mot"/></feMerge>') +
            f'<feComposite in="tex" in2="SourceAlpha" operator="in" result="ti"/>'
            f'<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="ti"/></feMerge></filter>')


def seigaiha(width, height, r, stroke, fill, rings=4, stroke_width=2.0, opacity=1.0, x0=0, y0=0):
    """The wave pattern of overlapping concentric arcs, drawn row by row so lower rows overlap."""
    parts = [f'<g opacity="{opacity}">']
    rows = int(height / (r * 0.5)) + 3
    cols = int(width / (2 * r)) + 3
    for j in range(-1, rows):
        cy = y0 + j * r * 0.5
        shift = r if j % 2 else 0
        for i in range(-1, cols):
            cx = x0 + i * 2 * r + shift
            for k in range(rings):
                rr = r * (1 - k / rings)
                f = fill if k == 0 else "none"
                parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{rr - stroke_width * 0.5:.1f}" '
                             f'fill="{f}" stroke="{stroke}" stroke-width="{stroke_width}"/>')
    parts.append("</g>")
    return "".join(parts)


def ume_crest(cx, cy, r, fill, centre, stroke=None, stroke_width=0):
    """A five-petal plum blossom crest of round petals around a small centre."""
    parts = []
    st = f'stroke="{stroke}" stroke-width="{stroke_width}"' if stroke else ""
    pr = r * 0.42
    for k in range(5):
        a = math.radians(-90 + k * 72)
        parts.append(f'<circle cx="{cx + math.cos(a) * r * 0.56:.2f}" cy="{cy + math.sin(a) * r * 0.56:.2f}" '
                     f'r="{pr:.2f}" fill="{fill}" {st}/>')
    parts.append(f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r * 0.30:.2f}" fill="{fill}"/>')
    parts.append(f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r * 0.16:.2f}" fill="{centre}"/>')
    for k in range(5):
        a = math.radians(-54 + k * 72)
        parts.append(f'<circle cx="{cx + math.cos(a) * r * 0.26:.2f}" cy="{cy + math.sin(a) * r * 0.26:.2f}" '
                     f'r="{r * 0.035:.2f}" fill="{centre}"/>')
    return "".join(parts)


def corner_bracket(x, y, sx, sy, size, colour, width, diamond=True):
    """A gold L-bracket ornament for a frame corner at (x, y); sx, sy = +1/-1 point it inwards."""
    s = size
    path = (f'M{x:.1f},{y + sy * s:.1f} L{x:.1f},{y:.1f} L{x + sx * s:.1f},{y:.1f} '
            f'M{x + sx * width * 2.2:.1f},{y + sy * s * 0.62:.1f} L{x + sx * width * 2.2:.1f},'
            f'{y + sy * width * 2.2:.1f} L{x + sx * s * 0.62:.1f},{y + sy * width * 2.2:.1f}')
    out = (f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" '
           f'stroke-linecap="square" stroke-linejoin="miter"/>')
    if diamond:
        d = width * 2.0
        cx, cy = x + sx * s * 0.28, y + sy * s * 0.28
        out += (f'<path d="M{cx:.1f},{cy - d:.1f} L{cx + d:.1f},{cy:.1f} L{cx:.1f},{cy + d:.1f} '
                f'L{cx - d:.1f},{cy:.1f} Z" fill="{colour}"/>')
    return out


def four_corners(x0, y0, x1, y1, size, colour, width, diamond=True):
    return "".join((corner_bracket(x0, y0, 1, 1, size, colour, width, diamond),
                    corner_bracket(x1, y0, -1, 1, size, colour, width, diamond),
                    corner_bracket(x0, y1, 1, -1, size, colour, width, diamond),
                    corner_bracket(x1, y1, -1, -1, size, colour, width, diamond)))


def fill(colour, opacity=None):
    """The fill attribute text for a shape."""
    return f'fill="{colour}"' + (f' fill-opacity="{opacity}"' if opacity is not None else "")
