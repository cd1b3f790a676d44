"""Skies, mist bands, Mount Fuji, mountain ranges, water and waves."""

import math

import palette as P
from svg import lerp, mix, poly_d, sample_cubic, smooth_closed_to, smooth_d

SKIES = {
    # (offset as a fraction of the sky's height, colour)
    "day": [(0, "#2d5288"), (0.16, "#5f86b4"), (0.42, "#c9d6dc"), (0.75, "#efe6cf"), (1, "#f3e7cd")],
    "clear": [(0, "#173766"), (0.2, "#3f6aa2"), (0.5, "#9db9d3"), (1, "#efe9da")],
    "deep": [(0, "#0f2750"), (0.3, "#284f86"), (0.62, "#9bb7cf"), (1, "#ece4cf")],
    "mackerel": [(0, "#1a3a6e"), (0.35, "#3d67a0"), (0.8, "#8fb0cf"), (1, "#c7d7df")],
    "gold": [(0, "#2a4a7c"), (0.15, "#6f8fb5"), (0.42, "#e6d3a0"), (1, "#f1dca6")],
    "rose": [(0, "#24325e"), (0.2, "#6d6f96"), (0.5, "#dba6a0"), (1, "#f2dcc8")],
    "pale": [(0, "#8f8a78"), (0.12, "#bdb69e"), (0.45, "#dcd3b8"), (1, "#efe6cf")],
    "dawn": [(0, "#2f4f82"), (0.22, "#8d9fba"), (0.5, "#e9c2ad"), (0.78, "#f0a984"), (1, "#f6d9bd")],
    "dusk": [(0, "#2a3160"), (0.3, "#8c5a6a"), (0.58, "#d9785a"), (0.85, "#efae78"), (1, "#f3d2a6")],
    "red": [(0, "#a8302a"), (0.2, "#cf5a3e"), (0.5, "#eaa783"), (1, "#f3e3cc")],
    "night": [(0, "#0c1530"), (0.55, "#22355e"), (1, "#4a5f88")],
    "snow": [(0, "#343a45"), (0.35, "#6d727a"), (0.8, "#b3b2ab"), (1, "#cfccc2")],
    "snownight": [(0, "#0e1320"), (0.6, "#2b3343"), (1, "#4d5566")],
    "rain": [(0, "#4c5156"), (0.5, "#8b8c86"), (1, "#c4c0b2")],
    "storm": [(0, "#1f242b"), (0.4, "#3e454c"), (0.8, "#868a84"), (1, "#b1ae9f")],
}

NIGHT_SKIES = ("night", "snownight")
DARK_SKIES = NIGHT_SKIES + ("storm",)


def sky(sc, kind):
    stops = SKIES.get(kind, SKIES["day"])
    fill = sc.svg.linear(stops, 0, 0, 0, sc.hz + sc.H * 0.02, user=True)
    sc.svg.rect(0, 0, sc.W, sc.H, fill=fill)
    if kind == "mackerel":
        mackerel_clouds(sc)


def mackerel_clouds(sc):
    """Rows of small white cloud flecks, as in a fine autumn sky."""
    rng = sc.rng
    for row in range(7):
        y = sc.H * (0.06 + row * 0.055) + rng.uniform(-6, 6)
        x = rng.uniform(-40, 20)
        while x < sc.W:
            w = rng.uniform(22, 60)
            h = rng.uniform(6, 12)
            if rng.random() < 0.72:
                sc.svg.ellipse(x + w / 2, y + rng.uniform(-5, 5), w / 2, h / 2, fill=P.SNOW, opacity=0.82)
            x += w + rng.uniform(10, 34)


def sun(sc, x, y, r, colour=P.VERMILION):
    sc.svg.circle(x, y, r, fill=colour)


def moon(sc, x, y, r):
    glow = sc.svg.radial([(0, "#fff6d8", 0.55), (1, "#fff6d8", 0)])
    sc.svg.circle(x, y, r * 2.6, fill=glow)
    sc.svg.circle(x, y, r, fill="#f7efcf", stroke=sc.st.key, sw=sc.st.lw * 0.6)


def stars(sc, count):
    rng = sc.rng
    for _ in range(count):
        sc.svg.circle(rng.uniform(0, sc.W), rng.uniform(0, sc.hz * 0.8), rng.uniform(1.2, 2.6), fill="#e8e2c8",
                      opacity=rng.uniform(0.5, 0.95))


def kasumi(sc, x0, x1, y, h, colour=P.CREAM, opacity=0.9, fade=True):
    """A band of mist: a long soft-edged cloud with a gently waving top."""
    rng = sc.rng
    steps = max(4, int((x1 - x0) / 90))
    top = [(lerp(x0, x1, i / steps), y - rng.uniform(0, h * 0.35)) for i in range(steps + 1)]
    bot = [(lerp(x1, x0, i / steps), y + h + rng.uniform(-h * 0.15, h * 0.1)) for i in range(steps + 1)]
    d = smooth_d(top) + " " + smooth_d(bot).replace("M", "L", 1) + "Z"
    if fade:
        fill = sc.svg.linear([(0, colour, 0), (0.12, colour, opacity), (0.88, colour, opacity), (1, colour, 0)],
                             x0, 0, x1, 0, user=True)
        sc.svg.path(d, fill=fill)
    else:
        sc.svg.path(d, fill=colour, opacity=opacity, stroke=sc.st.key, sw=sc.st.lw * 0.7)


def mist_bands(sc, count, y_min, y_max, colour=P.CREAM, opacity=0.85):
    rng = sc.rng
    for i in range(count):
        y = lerp(y_min, y_max, (i + rng.uniform(0.1, 0.9)) / count)
        w = sc.W * rng.uniform(0.45, 0.9)
        x0 = rng.uniform(-sc.W * 0.2, sc.W - w * 0.6)
        kasumi(sc, x0, x0 + w, y, sc.H * rng.uniform(0.025, 0.05), colour, opacity)


# ---------------------------------------------------------------- Mount Fuji

FUJI_SIZES = {"tiny": (0.13, 0.07), "small": (0.22, 0.12), "mid": (0.38, 0.2), "big": (0.6, 0.33),
              "huge": (1.05, 0.62)}


def fuji_outline(cx, base, width, height):
    """Points of the mountain's silhouette from the left foot over the summit to the right foot."""
    s = width * 0.06
    top = base - height
    left = sample_cubic((cx - width / 2, base), (cx - width * 0.27, base - height * 0.1),
                        (cx - s * 1.7, top + height * 0.3), (cx - s, top), 36)
    right = sample_cubic((cx + width / 2, base), (cx + width * 0.27, base - height * 0.1),
                         (cx + s * 1.7, top + height * 0.3), (cx + s, top), 36)
    crown = [(cx - s * 0.55, top - height * 0.014), (cx - s * 0.1, top + height * 0.006),
             (cx + s * 0.5, top - height * 0.016)]
    return left, crown, right


def fuji(sc, cx, base, width, height, kind="blue", snow=0.34):
    svg, st, rng = sc.svg, sc.st, sc.rng
    left, crown, right = fuji_outline(cx, base, width, height)
    outline = left + crown + list(reversed(right))
    top = base - height
    bodies = {
        "blue": [(0, "#5b7ea9"), (0.55, "#7f9fc2"), (1, "#bfd0da")],
        "red": [(0, "#7a271d"), (0.35, "#a53a28"), (0.75, "#c8583a"), (1, "#d98257")],
        "storm": [(0, "#7b3a26"), (0.3, "#5a2c20"), (0.7, "#2a211c"), (1, "#141210")],
        "white": [(0, "#f4f1e8"), (0.7, "#dfe4e6"), (1, "#b7c3cc")],
        "silhouette": [(0, "#27304f"), (1, "#3a4164")],
        "outline": [(0, P.CREAM), (1, P.CREAM)],
        "dawn": [(0, "#6a6f9a"), (0.6, "#b28e9c"), (1, "#e8bda4")],
    }
    fill = svg.linear(bodies.get(kind, bodies["blue"]), 0, top, 0, base, user=True)
    d = poly_d(outline)
    svg.path(d, fill=fill)
    if kind not in ("silhouette", "outline"):
        cap = {"red": 0.2, "storm": 0.16, "white": 0.78}.get(kind, snow)
        _fuji_snow(sc, left, crown, right, top, height, cap, kind)
    if kind == "red":
        # streaks of the slopes
        for i in range(9):
            t = (i + 0.5) / 9
            x0 = lerp(cx - width * 0.05, cx + width * 0.05, t)
            x1 = lerp(cx - width * 0.38, cx + width * 0.38, t)
            svg.line(x0, top + height * 0.25, x1, base - height * 0.05, "#6a2118", sw=st.lw * 0.6, opacity=0.35)
    lw = st.lw * (0.6 if kind == "outline" else 1.0)
    svg.path(poly_d(left + crown + list(reversed(right)), closed=False), stroke=st.key, sw=lw)


def _fuji_snow(sc, left, crown, right, top, height, cap, kind):
    svg, rng = sc.svg, sc.rng
    ys = top + height * cap
    lpart = [p for p in left if p[1] <= ys]
    rpart = [p for p in right if p[1] <= ys]
    if not lpart or not rpart:
        return
    xl, xr = lpart[0][0], rpart[0][0]
    fingers = max(5, int((xr - xl) / 14))
    jag = []
    for i in range(fingers + 1):
        t = i / fingers
        x = lerp(xr, xl, t)
        edge = 1 - abs(t - 0.5) * 2  # fingers are longest mid-slope
        if i % 2 == 0:
            y = ys + height * rng.uniform(0.04, 0.13) * (0.4 + edge)
        else:
            y = ys - height * rng.uniform(0.0, 0.05)
        jag.append((x, y))
    shape = list(reversed(lpart)) + crown + rpart + jag
    shade = "#d7e0e8" if kind != "white" else "#dde3e4"
    fill = sc.svg.linear([(0, P.SNOW), (0.55, P.SNOW), (1, shade)], xl, 0, xr, 0, user=True)
    svg.path(poly_d(shape), fill=fill, stroke=sc.st.key, sw=sc.st.lw * 0.5)
    # a few ridge lines in the snow
    cx = (crown[0][0] + crown[-1][0]) / 2
    for i in range(4):
        x = lerp(xl, xr, 0.2 + 0.2 * i)
        svg.line(lerp(cx, x, 0.15), top + height * 0.03, x, ys + height * 0.03, "#a9bccc", sw=1.4, opacity=0.7)


def fuji_reflection(sc, cx, surface, width, height):
    left, crown, right = fuji_outline(cx, surface, width, height)
    pts_ = [(x, 2 * surface - y) for x, y in left + crown + list(reversed(right))]
    fill = sc.svg.linear([(0, "#6f90b7", 0.55), (1, "#6f90b7", 0.05)], 0, surface, 0, surface + height, user=True)
    sc.svg.path(poly_d(pts_), fill=fill)


# ---------------------------------------------------------------- mountains and hills

def ridge_points(rng, x0, x1, y, amp, bumps, jag=0.0):
    pts_ = []
    count = bumps * 2
    for i in range(count + 1):
        t = i / count
        up = amp * (rng.uniform(0.55, 1.0) if i % 2 == 1 else rng.uniform(0.0, 0.35))
        x = lerp(x0, x1, t) + rng.uniform(-1, 1) * (x1 - x0) / count * 0.25
        pts_.append((x, y - up + rng.uniform(-jag, jag)))
    return pts_


def hills(sc, y, amp, colour, bottom=None, bumps=4, x0=None, x1=None, fade_to=None, outline=True, jag=0.0):
    """A range of rounded hills; the colour is printed dark along the ridge and fades downwards."""
    rng, svg = sc.rng, sc.svg
    x0 = -sc.W * 0.05 if x0 is None else x0
    x1 = sc.W * 1.05 if x1 is None else x1
    bottom = sc.H if bottom is None else bottom
    ridge = ridge_points(rng, x0, x1, y, amp, bumps, jag)
    fade_to = fade_to or mix(colour, P.CREAM, 0.65)
    fill = svg.linear([(0, colour), (0.45, mix(colour, fade_to, 0.5)), (1, fade_to)], 0, y - amp, 0, bottom, user=True)
    d = smooth_closed_to(ridge, [(x1, bottom), (x0, bottom)])
    svg.path(d, fill=fill)
    if outline:
        svg.path(smooth_d(ridge), stroke=sc.st.key, sw=sc.st.lw * 0.8)
    return ridge


def mountain_range(sc, kind):
    rng = sc.rng
    hz = sc.hz
    if kind == "snow":
        ridge = hills(sc, hz - sc.H * 0.06, sc.H * 0.22, "#7e8fa6", bottom=hz + 4, bumps=3, fade_to="#c9ccc8")
        # snow on the upper slopes
        for i in range(1, len(ridge) - 1, 2):
            x, y = ridge[i]
            w = sc.W * rng.uniform(0.07, 0.12)
            sc.svg.poly([(x - w, y + sc.H * 0.09), (x, y + 2), (x + w, y + sc.H * 0.1),
                         (x + w * 0.3, y + sc.H * 0.06), (x - w * 0.4, y + sc.H * 0.08)], fill=P.SNOW, opacity=0.95)
    elif kind == "jagged":
        jagged_peak(sc, sc.W * rng.uniform(0.45, 0.6), hz + sc.H * 0.1, sc.W * 0.55, sc.H * 0.62)
    elif kind == "kyoto":
        hills(sc, hz - sc.H * 0.02, sc.H * 0.16, "#3f6a55", bottom=hz + 6, bumps=5, fade_to="#b7c6a4")
        hills(sc, hz + sc.H * 0.02, sc.H * 0.08, "#2f5d3a", bottom=hz + 10, bumps=4, fade_to="#9fb58a")
    else:  # blue
        hills(sc, hz - sc.H * 0.04, sc.H * 0.18, "#4d6f9c", bottom=hz + 4, bumps=3, fade_to="#c8d2d3")
        hills(sc, hz + sc.H * 0.0, sc.H * 0.1, "#3c5f88", bottom=hz + 8, bumps=4, fade_to="#b9c5c8")


def jagged_peak(sc, cx, base, width, height):
    """A steep, many-coloured crag (the Hakone mountains)."""
    rng, svg, st = sc.rng, sc.svg, sc.st
    top = base - height
    outline = [(cx - width / 2, base)]
    steps = 9
    for i in range(1, steps):
        t = i / steps
        peak = 1 - abs(t - 0.45) * 1.9
        outline.append((cx - width / 2 + width * t + rng.uniform(-14, 14), top + height * (1 - max(0.08, peak)) +
                        rng.uniform(-height * 0.06, height * 0.06)))
    outline.append((cx + width / 2, base))
    clip = svg.clip(poly_d(outline))
    colours = ["#3f6a55", "#6e8f5a", "#8a6a4a", "#b98e55", "#4e6d8c", "#7b5a78", "#a7a07a", "#2f5d3a"]
    svg.begin(clip=clip)
    svg.poly(outline, fill="#556f5a")
    for _ in range(22):
        x = rng.uniform(cx - width / 2, cx + width / 2)
        y = rng.uniform(top, base)
        w = rng.uniform(width * 0.08, width * 0.25)
        h = rng.uniform(height * 0.1, height * 0.3)
        svg.poly([(x, y), (x + w * 0.6, y + h * 0.3), (x + w * 0.3, y + h), (x - w * 0.4, y + h * 0.6)],
                 fill=rng.choice(colours), stroke=st.key, sw=st.lw * 0.5)
    svg.end()
    svg.poly(outline, stroke=st.key, sw=st.lw)


# ---------------------------------------------------------------- water

def water(sc, y0, y1, kind="sea", x0=0, x1=None, clip_d=None):
    """Water from y0 down to y1: a dark band at the far edge, lighter in the middle, deeper near."""
    svg = sc.svg
    x1 = sc.W if x1 is None else x1
    if kind == "night":
        stops = [(0, "#1b2b4e"), (0.5, "#2c4370"), (1, "#1a2a4a")]
    elif kind == "grey":
        stops = [(0, "#5d6b74"), (0.4, "#9aa5a8"), (1, "#6f7d86")]
    elif kind == "lake":
        stops = [(0, "#2f5a8a"), (0.18, "#7ea3c4"), (0.6, "#a9c3d3"), (1, "#5f88b3")]
    else:
        stops = [(0, P.PRUSSIAN), (0.12, "#4d7aa8"), (0.45, "#9ebcd2"), (1, "#3f6d9f")]
    fill = svg.linear(stops, 0, y0, 0, y1, user=True)
    d = clip_d or poly_d([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    svg.path(d, fill=fill)
    cid = svg.clip(d)
    svg.begin(clip=cid)
    ripples(sc, x0, x1, y0, y1, "#dbe6ea" if kind != "night" else "#7f93b5")
    svg.end()


def ripples(sc, x0, x1, y0, y1, colour):
    """Rows of short wave strokes, denser towards the far edge."""
    rng, svg = sc.rng, sc.svg
    rows = 14
    for r in range(rows):
        t = (r + 0.5) / rows
        y = y0 + (y1 - y0) * t ** 1.5
        scale = 0.25 + 0.9 * t
        x = x0 - rng.uniform(0, 60)
        while x < x1:
            w = rng.uniform(18, 40) * scale
            if rng.random() < 0.6:
                svg.path(f"M{x:.1f},{y:.1f} q{w / 2:.1f},{-5 * scale:.1f} {w:.1f},0", stroke=colour,
                         sw=1.2 + 1.2 * t, opacity=0.7)
            x += w + rng.uniform(14, 50) * scale


def rough_waves(sc, y0, y1, count=None):
    """Breaking waves with claw-like foam, row behind row."""
    rng = sc.rng
    rows = count or 3
    for r in range(rows):
        t = (r + 1) / rows
        y = lerp(y0, y1, t)
        scale = 0.4 + 0.6 * t
        x = -rng.uniform(0, 120)
        while x < sc.W:
            w = rng.uniform(150, 260) * scale
            wave_crest(sc, x, y, w, w * rng.uniform(0.28, 0.4))
            x += w * rng.uniform(0.7, 1.0)


def wave_crest(sc, x, y, w, h):
    svg, st, rng = sc.svg, sc.st, sc.rng
    body = [(x, y), (x + w * 0.25, y - h * 0.55), (x + w * 0.55, y - h), (x + w * 0.8, y - h * 0.75),
            (x + w * 0.75, y - h * 0.45)]
    d = smooth_d(body) + f" L{x + w:.1f},{y + h * 0.3:.1f} L{x:.1f},{y + h * 0.3:.1f}Z"
    svg.path(d, fill=svg.linear([(0, "#2f5f95"), (1, P.PRUSSIAN_DEEP)], 0, y - h, 0, y, user=True),
             stroke=st.key, sw=st.lw * 0.8)
    # foam along the crest
    for i in range(5):
        t = 0.35 + i * 0.12
        fx = x + w * t
        fy = y - h * (1 - abs(t - 0.55) * 1.6)
        claw(sc, fx, fy, h * 0.22, rng.uniform(-20, 40))
    for i in range(3):
        yy = y - h * (0.15 + i * 0.18)
        svg.path(f"M{x + w * (0.12 + i * 0.1):.1f},{yy:.1f} q{w * 0.2:.1f},{-h * 0.25:.1f} {w * 0.42:.1f},{-h * 0.1:.1f}",
                 stroke="#a9c4d9", sw=1.6, opacity=0.8)


def claw(sc, x, y, s, angle):
    """One finger of foam: it reaches out along the angle and curls back at its tip."""
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)

    def p(u, v):
        return (x + (u * ca - v * sa) * s, y + (u * sa + v * ca) * s)

    shape = [p(0, -0.28), p(0.55, -0.4), p(0.95, -0.22), p(1.12, 0.18), p(0.98, 0.52), p(0.74, 0.58), p(0.8, 0.36),
             p(0.78, 0.12), p(0.55, 0.02), p(0.25, 0.12), p(0, 0.28)]
    sc.svg.smooth(shape, fill=P.SNOW, stroke=sc.st.key, sw=sc.st.lw * 0.5, closed=True)


def great_wave(sc):
    """The towering wave, curling over with claws of foam, and a smaller wave in the foreground."""
    svg, st, rng, W, H = sc.svg, sc.st, sc.rng, sc.W, sc.H
    back = [(-W * 0.05, H * 0.8), (W * 0.03, H * 0.5), (W * 0.14, H * 0.3), (W * 0.28, H * 0.18), (W * 0.42, H * 0.14),
            (W * 0.54, H * 0.18), (W * 0.62, H * 0.27), (W * 0.64, H * 0.36)]
    under = [(W * 0.64, H * 0.36), (W * 0.58, H * 0.33), (W * 0.53, H * 0.35), (W * 0.5, H * 0.43),
             (W * 0.52, H * 0.58), (W * 0.6, H * 0.76), (W * 0.74, H * 0.9), (W * 0.9, H * 1.05)]
    d = smooth_d(back) + " " + smooth_d(under).replace("M", "L", 1) + f" L{-W * 0.05:.1f},{H * 1.05:.1f}Z"
    body = svg.linear([(0, "#4f82b3"), (0.3, "#2b5a92"), (0.65, P.PRUSSIAN), (1, P.PRUSSIAN_DEEP)],
                      W * 0.35, H * 0.15, W * 0.15, H, user=True)
    svg.path(d, fill=body, stroke=st.key, sw=st.lw)
    cid = svg.clip(d)
    svg.begin(clip=cid)
    # lighter streams running down the wall of water, and the pale hollow under the lip
    for i in range(1, 9):
        k = i * 0.04
        inner = [(x + (W * 0.32 - x) * k, y + (H * 0.8 - y) * k) for x, y in back[1:]]
        svg.path(smooth_d(inner), stroke="#a9c7de", sw=3.2 - i * 0.28, opacity=0.8)
    svg.path(smooth_d([(W * 0.56, H * 0.36), (W * 0.52, H * 0.45), (W * 0.55, H * 0.6), (W * 0.64, H * 0.78)]),
             stroke="#7aa6cb", sw=W * 0.03, opacity=0.55)
    svg.end()
    # the lace of foam along the crest, then the claws reaching out from it
    svg.path(smooth_d(back[2:]), stroke=P.SNOW, sw=H * 0.035)
    svg.path(smooth_d(back[2:]), stroke="#c9dbe8", sw=H * 0.012, opacity=0.8)
    claws = 24
    for i in range(claws):
        t = i / (claws - 1)
        idx = 2 + t * (len(back) - 3)
        j = min(int(idx), len(back) - 2)
        f = idx - j
        x = lerp(back[j][0], back[j + 1][0], f)
        y = lerp(back[j][1], back[j + 1][1], f)
        size = H * (0.03 + 0.035 * t) * rng.uniform(0.8, 1.2)
        claw(sc, x, y - size * 0.2, size, -30 + 130 * t ** 1.3 + rng.uniform(-12, 12))
    # fingers hanging from the lip towards the boats
    for i in range(7):
        claw(sc, W * (0.6 + rng.uniform(-0.02, 0.03)), H * (0.3 + i * 0.02), H * rng.uniform(0.03, 0.05),
             80 + rng.uniform(-20, 30))
    for _ in range(90):
        sx = rng.uniform(W * 0.4, W * 0.75)
        sy = rng.uniform(H * 0.08, H * 0.45)
        svg.circle(sx, sy, rng.uniform(2, 6), fill=P.SNOW, stroke=st.key, sw=0.5)
    # the small wave that echoes the mountain
    small = [(W * 0.62, H * 1.02), (W * 0.71, H * 0.81), (W * 0.78, H * 0.73), (W * 0.86, H * 0.76), (W * 0.85, H * 0.82)]
    d2 = smooth_d(small) + f" L{W * 1.05:.1f},{H * 0.95:.1f} L{W * 1.05:.1f},{H * 1.05:.1f}Z"
    svg.path(d2, fill=svg.linear([(0, "#4c7fae"), (1, P.PRUSSIAN_DEEP)], 0, H * 0.7, 0, H, user=True),
             stroke=st.key, sw=st.lw)
    for i in range(9):
        t = i / 8
        claw(sc, lerp(W * 0.72, W * 0.86, t), lerp(H * 0.77, H * 0.75, t) - 4, H * 0.025, -20 + 100 * t)
