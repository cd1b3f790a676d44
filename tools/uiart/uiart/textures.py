"""Large surfaces shared by several screens: felt, woven tatami rush with its cloth border,
gold leaf, and a small deterministic hash for per-element variation."""

from . import palette as P
from . import svgkit as K


def unit(*keys):
    """A repeatable pseudo-random value in 0..1 for the given integer keys."""
    h = 2166136261
    for k in keys:
        h = ((h ^ (k & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    h ^= h >> 15
    h = (h * 2246822519) & 0xFFFFFFFF
    h ^= h >> 13
    return (h & 0xFFFFFF) / float(0xFFFFFF)


def _mix(a, b, t):
    ra, rb = P.rgb(a), P.rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ra, rb))


def felt(width, height, seed, vignette=True):
    """Felt cloth: a fine two-way grain, slow mottling and (optionally) a soft vignette."""
    st = "stitch"
    defs = (f'<filter id="grain" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.55" numOctaves="2" seed="{seed}" stitchTiles="{st}" result="n"/>'
            f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.75 0 0 0 0 0.95 0 0 0 0 0.82 0 0 0 0.55 -0.2" result="light"/>'
            f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 0 0 0 0 0 0.02 0 0 0 0 0.01 0 0 0 -0.55 0.33" result="dark"/>'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.006" numOctaves="3" seed="{seed + 1}" stitchTiles="{st}" result="m"/>'
            f'<feColorMatrix in="m" type="matrix" values="0 0 0 0 0.05 0 0 0 0 0.16 0 0 0 0 0.11 0 0 0 0.5 -0.18" result="mot"/>'
            f'<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="mot"/><feMergeNode in="dark"/>'
            f'<feMergeNode in="light"/></feMerge></filter>'
            + K.radial("vig", [(0, "#000000", 0), (0.55, "#000000", 0.08), (1, "#000000", 0.55)], r=0.75))
    body = f'<rect width="{width}" height="{height}" fill="{P.FELT}" filter="url(#grain)"/>'
    if vignette:
        defs += K.radial("glow", [(0, "#3c8a66", 0.30), (1, "#3c8a66", 0)], r=0.55)
        body += (f'<rect width="{width}" height="{height}" fill="url(#glow)"/>'
                 f'<rect width="{width}" height="{height}" fill="url(#vig)"/>')
    return K.doc(width, height, body, defs)


def heri(x, y, w, h, vertical=True, seed=0):
    """The cloth border of a tatami mat: indigo with a small gold diamond pattern and dark seams."""
    parts = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{P.INDIGO}"/>']
    step = 36
    if vertical:
        cx = x + w / 2
        n = int(h / step) + 1
        for i in range(n):
            cy = y + i * step + step / 2
            parts.append(f'<path d="M{cx:.1f},{cy - 11:.1f} L{cx + 9:.1f},{cy:.1f} L{cx:.1f},{cy + 11:.1f} '
                         f'L{cx - 9:.1f},{cy:.1f} Z" fill="none" stroke="{P.GOLD}" stroke-width="2.2" stroke-opacity="0.8"/>')
            parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="2.4" fill="{P.GOLD}" fill-opacity="0.85"/>')
            parts.append(f'<circle cx="{cx - w * 0.32:.1f}" cy="{cy + step / 2:.1f}" r="1.8" fill="{P.GOLD}" fill-opacity="0.5"/>')
            parts.append(f'<circle cx="{cx + w * 0.32:.1f}" cy="{cy + step / 2:.1f}" r="1.8" fill="{P.GOLD}" fill-opacity="0.5"/>')
        parts.append(f'<rect x="{x}" y="{y}" width="4" height="{h}" fill="#0b0f1a" fill-opacity="0.7"/>')
        parts.append(f'<rect x="{x + w - 4}" y="{y}" width="4" height="{h}" fill="#0b0f1a" fill-opacity="0.7"/>')
        parts.append(f'<rect x="{x + 7}" y="{y}" width="1.5" height="{h}" fill="{P.GOLD}" fill-opacity="0.35"/>')
        parts.append(f'<rect x="{x + w - 8.5}" y="{y}" width="1.5" height="{h}" fill="{P.GOLD}" fill-opacity="0.35"/>')
    return "".join(parts)


def rush(x0, y0, w, h, seed, row_h=9, seg_w=44, fresh=0.5):
    """Woven igusa rush: thin horizontal rows whose tone wanders along their length, crossed by the
    warp threads at a fixed pitch, with a pillow of light between two threads."""
    light = _mix(P.RUSH, "#d9cf98", fresh)
    dark = _mix(P.RUSH_DARK, "#8f8a4a", fresh * 0.6)
    parts = [f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" fill="{dark}"/>']
    rows = int(h / row_h) + 1
    for j in range(rows):
        y = y0 + j * row_h
        x, k = x0 - 50 * unit(seed, j), 0
        while x < x0 + w:
            length = 160 + 520 * unit(seed, j, k, 7)
            c = _mix(dark, light, 0.55 + 0.35 * unit(seed, j, k))
            parts.append(f'<rect x="{x:.1f}" y="{y + 0.5:.1f}" width="{length + 1:.1f}" height="{row_h - 1:.1f}" fill="{c}"/>')
            x += length
            k += 1
    # warp threads and the pillow of light between them
    parts.append(f'<pattern id="warp{seed}" x="{x0}" y="{y0}" width="{seg_w}" height="{row_h * 2}" patternUnits="userSpaceOnUse">'
                 f'<rect width="{seg_w}" height="{row_h * 2}" fill="url(#pillow)"/>'
                 f'<rect x="0" y="0" width="1.6" height="{row_h * 2}" fill="#5e5428" fill-opacity="0.3"/></pattern>'
                 f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" fill="url(#warp{seed})"/>')
    return "".join(parts)


def rush_defs(seed):
    """Filter and gradient that give the woven rush its fibre streaks and rounded strands."""
    return (f'<filter id="fibre" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.004 0.35" numOctaves="2" seed="{seed}" result="n"/>'
            f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.25 0 0 0 0 0.22 0 0 0 0 0.08 0 0 0 -1.3 0.62" result="d"/>'
            f'<feColorMatrix in="n" type="matrix" values="0 0 0 0 1 0 0 0 0 0.97 0 0 0 0 0.8 0 0 0 1.2 -0.62" result="l"/>'
            f'<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="d"/><feMergeNode in="l"/></feMerge></filter>'
            + K.linear("strand", [(0, "#ffffff", 0.16), (0.45, "#ffffff", 0.0), (1, "#000000", 0.24)])
            + K.linear("pillow", [(0, "#000000", 0.16), (0.2, "#000000", 0.0), (0.5, "#ffffff", 0.07),
                                  (0.8, "#000000", 0.0), (1, "#000000", 0.16)], 0, 0, 1, 0))


def strand_shading(x0, y0, w, h, row_h=9):
    """A repeating vertical gradient per row that rounds the strands."""
    return (f'<pattern id="rows" x="{x0}" y="{y0}" width="{w}" height="{row_h}" patternUnits="userSpaceOnUse">'
            f'<rect width="{w}" height="{row_h}" fill="url(#strand)"/></pattern>'
            f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" fill="url(#rows)"/>')


def tatami(width, height, seed, heri_w=84, vertical_heri=(True, True)):
    """A tatami mat: woven rush with its cloth borders on the left and right."""
    defs = rush_defs(seed) + K.radial("vig", [(0, "#000000", 0), (0.7, "#000000", 0.05), (1, "#000000", 0.3)], r=0.72)
    body = (f'<g filter="url(#fibre)">{rush(0, 0, width, height, seed)}</g>'
            + strand_shading(0, 0, width, height)
            + f'<rect width="{width}" height="{height}" fill="url(#vig)"/>')
    if vertical_heri[0]:
        body += heri(0, 0, heri_w, height, True, seed)
    if vertical_heri[1]:
        body += heri(width - heri_w, 0, heri_w, height, True, seed)
    return K.doc(width, height, body, defs)


def gold_leaf(x0, y0, w, h, seed, square=96):
    """Gold leaf laid in squares whose tones differ slightly, with faint seams."""
    parts = []
    for j in range(int(h / square) + 1):
        for i in range(int(w / square) + 1):
            t = unit(seed, i, j)
            c = _mix("#a8822c", "#dcb95c", 0.5 + 0.18 * t)
            parts.append(f'<rect x="{x0 + i * square}" y="{y0 + j * square}" width="{square}" height="{square}" fill="{c}"/>')
            parts.append(f'<rect x="{x0 + i * square}" y="{y0 + j * square}" width="{square}" height="{square}" '
                         f'fill="none" stroke="#8f6a24" stroke-opacity="0.22" stroke-width="1.5"/>')
    return "".join(parts)
