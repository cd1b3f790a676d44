"""What makes the drawn scene read as a woodblock print rather than a vector drawing.

- The period's pigments: every colour the scene asks for is pulled towards the nearest of the
  pigments a printer of the 1830s had (Prussian blue and indigo, vermilion and red lead, safflower
  pink, ochre and yellow, their greens and purples, sumi and its greys, the paper itself).
- The key block: outlines cut in the wood are never even; a second, wider pass over each key line
  in irregular dashes swells it here and there, as a knife and a well-inked block do.
- Bokashi: the sky darkens into a band of blue at the top of the picture (ichimonji bokashi).
- Registration: the colour blocks sit a pixel or two off the key block's border line (decor.border).
- The printing: a filter over the whole picture roughens every edge by a pixel or so (hand-cut wood),
  leaves the ink uneven where the baren pressed (mottling), and lets the washi's fibres show through.

All of it is deterministic: the pigment map is pure, and the random parts come from the scene's seed.
"""

import palette as P

# (name, colour) of the pigments and their usual dilutions.
PIGMENTS = (
    ("paper", "#efe4cc"), ("paper_white", "#f6efdf"),
    ("sumi", "#211e1b"), ("sumi_grey", "#5b5853"), ("sumi_pale", "#9c978d"), ("sumi_wash", "#c9c3b5"),
    ("indigo", "#27344f"), ("indigo_pale", "#6f7f96"),
    ("prussian_deep", "#132c55"), ("prussian", "#1f4a80"), ("prussian_mid", "#4f79a6"),
    ("prussian_pale", "#9bb5cb"), ("prussian_wash", "#c9d6da"),
    ("vermilion", "#c73f2c"), ("red_lead", "#d9703f"), ("bengara", "#8a3f2a"), ("brown", "#5e3b26"),
    ("beni", "#d6858a"), ("beni_pale", "#ecc3b6"),
    ("ochre", "#c79a45"), ("yellow", "#dfbf62"), ("yellow_pale", "#eadaa2"),
    ("green_deep", "#2e4f35"), ("green", "#55784a"), ("green_pale", "#9aae72"),
    ("purple", "#5f4e74"), ("purple_pale", "#9a8aae"),
)
# How far a colour moves towards its pigment: far enough that the palette reads as one, not so far
# that the drawing's own shading is lost.
PULL = 0.55


def _rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


_PIGMENT_RGB = tuple(_rgb(c) for _, c in PIGMENTS)
_cache = {}


def _distance(a, b):
    # weighted RGB ("redmean"), close enough to a perceptual distance for choosing a pigment
    rm = (a[0] + b[0]) / 2
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return (2 + rm / 256) * dr * dr + 4 * dg * dg + (2 + (255 - rm) / 256) * db * db


def period_colour(colour):
    """The colour as the period's pigments print it; anything but #rrggbb passes through."""
    if not (isinstance(colour, str) and len(colour) == 7 and colour.startswith("#")):
        return colour
    hit = _cache.get(colour)
    if hit:
        return hit
    c = _rgb(colour.lower())
    nearest = min(_PIGMENT_RGB, key=lambda p: _distance(c, p))
    out = "#" + "".join(f"{round(x + (p - x) * PULL):02x}" for x, p in zip(c, nearest))
    _cache[colour] = out
    return out


def sky_band(sc):
    """The band of Prussian blue printed along the top of the sky, fading downwards."""
    if sc.plan == "none" and sc.sky in ("snow", "rain", "storm", "pale"):
        return
    dark = P.PRUSSIAN_DEEP if sc.sky not in ("red", "rose", "dusk") else P.INDIGO
    depth = sc.hz * (0.2 if sc.night else 0.3)
    fill = sc.svg.linear([(0, dark, 0.92), (0.35, dark, 0.55), (1, dark, 0)], 0, 0, 0, depth, user=True)
    sc.svg.rect(0, 0, sc.W, depth, fill=fill)


def print_filter(seed, scale):
    """The printing filter over the whole picture; `scale` is canvas units per output pixel."""
    s = seed % 100000
    u = scale  # keeps the effects a pixel or two wide whatever the canvas size
    return f"""<filter id="printing" x="0" y="0" width="1" height="1"
 color-interpolation-filters="sRGB">
<feTurbulence type="fractalNoise" baseFrequency="{0.045 / u:.4f}" numOctaves="2" seed="{s}" result="cutNoise"/>
<feDisplacementMap in="SourceGraphic" in2="cutNoise" scale="{2.2 * u:.2f}" xChannelSelector="R" yChannelSelector="G" result="cut"/>
<feTurbulence type="fractalNoise" baseFrequency="{0.004 / u:.4f} {0.007 / u:.4f}" numOctaves="3" seed="{s + 1}" result="mottle"/>
<feColorMatrix in="mottle" type="matrix" values="0.2 0 0 0 0.86  0.2 0 0 0 0.86  0.2 0 0 0 0.86  0 0 0 0 1" result="mottleMap"/>
<feTurbulence type="fractalNoise" baseFrequency="{0.05 / u:.4f} {0.5 / u:.4f}" numOctaves="2" seed="{s + 2}" result="fibre"/>
<feColorMatrix in="fibre" type="matrix" values="0.08 0 0 0 0.94  0.08 0 0 0 0.94  0.08 0 0 0 0.94  0 0 0 0 1" result="fibreMap"/>
<feBlend in="cut" in2="mottleMap" mode="multiply" result="mottled"/>
<feBlend in="mottled" in2="fibreMap" mode="multiply"/>
</filter>"""
