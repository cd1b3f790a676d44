"""The motifs a scene's tags call for, each placed on the scene's ground plan."""

import math

import buildings as B
import figures as F
import flora as T
import palette as P
import scenery as S
from svg import lerp, mix, poly_d, smooth_d

# ---------------------------------------------------------------- far layer


def fuji(sc, vals):
    size = next((v for v in vals if v in ("tiny", "small", "mid", "big", "huge")), "mid")
    kind = next((v for v in vals if v in ("red", "storm", "white", "silhouette", "outline")), None)
    if kind is None:
        kind = "white" if sc.snow else ("dawn" if sc.sky in ("dawn", "dusk") else "blue")
    x = sc.num(vals, "x", 0.5)
    width = {"tiny": 0.1, "small": 0.17, "mid": 0.3, "big": 0.46, "huge": 1.0}[size] * sc.L
    height = width * 0.42
    base = sc.hz + sc.H * 0.01
    if sc.plan == "none":
        base = sc.H * 0.97
    if "break" in vals:
        width = sc.L * 0.5
        height = sc.hz * 1.25
    if size == "huge" and sc.plan == "none":
        height = min(height, sc.H * 0.7)
    S.fuji(sc, sc.W * x, base, width, height, kind)
    sc.fuji_at = (sc.W * x, base, width, height)


def bay(sc, vals):
    """A glimpse of the bay beyond the land, a band of blue along the horizon."""
    S.water(sc, sc.hz - sc.H * 0.035, sc.hz + 2, "sea")


def waterfall(sc, vals):
    """A thin fall of water down the face of the cliff."""
    import plans
    x = sc.W * sc.rng.uniform(0.2, 0.35)
    top, bottom = sc.H * 0.3, sc.H * 0.75
    plans.falling_water(sc, x - 14, x + 14, x - 22, x + 22, top, bottom, bend=8)
    S.kasumi(sc, x - 120, x + 120, bottom - 10, sc.H * 0.025, P.SNOW, 0.9)


def mountains(sc, vals):
    S.mountain_range(sc, vals[0] if vals[0] is not True else "blue")


def hills(sc, vals):
    kind = vals[0] if vals[0] is not True else "near"
    H = sc.H
    if kind == "far":
        S.hills(sc, sc.hz + 2, H * 0.05, "#6f88a8", bottom=sc.hz + H * 0.03, bumps=4, fade_to="#c9d0cf")
    else:
        colour = "#dcdcd4" if sc.snow else "#4e7a58"
        S.hills(sc, sc.hz + 4, H * 0.12, colour, bottom=sc.hz + H * 0.05, bumps=3)


def hill(sc, vals):
    """One round green hill standing out of the plain (Hiratsuka)."""
    cx = sc.W * sc.rng.uniform(0.55, 0.75)
    r = sc.W * 0.18
    d = f"M{cx - r * 1.3:.1f},{sc.hz + 30:.1f} Q{cx - r * 0.7:.1f},{sc.hz - r * 1.4:.1f} {cx:.1f},{sc.hz - r * 1.2:.1f} " \
        f"Q{cx + r * 0.9:.1f},{sc.hz - r * 1.1:.1f} {cx + r * 1.3:.1f},{sc.hz + 30:.1f}Z"
    fill = sc.svg.linear([(0, P.PINE), (0.6, P.GREEN), (1, P.GREEN_PALE)], 0, sc.hz - r, 0, sc.hz, user=True)
    sc.svg.path(d, fill=fill, stroke=sc.st.key, sw=sc.st.lw)


def mist(sc, vals):
    H, hz = sc.H, sc.hz
    kind = vals[0]
    colour = P.CREAM if sc.sky not in ("dawn", "dusk", "red") else P.PINK_PALE
    if kind == "fog":
        return  # drawn over the middle ground by fog()
    count = 4 if kind == "heavy" else 2
    S.mist_bands(sc, count, hz - H * 0.12, hz + H * 0.06, colour, 0.88)


def fog(sc, vals):
    """Morning fog: a pale veil over the middle distance, thinning towards the foreground."""
    H, hz = sc.H, sc.hz
    veil = sc.svg.linear([(0, "#e9e6da", 0.0), (0.3, "#e9e6da", 0.8), (0.75, "#e9e6da", 0.45), (1, "#e9e6da", 0.1)],
                         0, hz - H * 0.35, 0, H, user=True)
    sc.svg.rect(0, hz - H * 0.35, sc.W, H, fill=veil)


def clouds(sc, vals):
    S.mist_bands(sc, 3, sc.H * 0.12, sc.hz - sc.H * 0.15, P.SNOW, 0.9)


# ---------------------------------------------------------------- sky layer

def moon(sc, vals):
    x = sc.W * (0.72 if sc.rng.random() < 0.5 else 0.3)
    S.moon(sc, x, sc.H * 0.2, sc.L * 0.035)


def stars(sc, vals):
    S.stars(sc, 70)


def fireworks(sc, vals):
    rng, svg = sc.rng, sc.svg
    for _ in range(3):
        cx, cy = sc.W * rng.uniform(0.25, 0.75), sc.H * rng.uniform(0.12, 0.32)
        r = sc.L * rng.uniform(0.05, 0.09)
        for k in range(28):
            a = 2 * math.pi * k / 28 + rng.uniform(-0.05, 0.05)
            rr = r * rng.uniform(0.7, 1.0)
            svg.line(cx + math.cos(a) * rr * 0.2, cy + math.sin(a) * rr * 0.2, cx + math.cos(a) * rr,
                     cy + math.sin(a) * rr, "#f3d98a", sw=1.6, opacity=0.9)
            svg.circle(cx + math.cos(a) * rr, cy + math.sin(a) * rr, 3, fill=P.SNOW)
        svg.path(f"M{cx:.1f},{cy:.1f} Q{cx + 10:.1f},{(cy + sc.hz) / 2:.1f} {cx - 5:.1f},{sc.hz:.1f}", stroke="#d9c48a",
                 sw=1.2, opacity=0.6)


def rainbow(sc, vals):
    cx, cy, r = sc.W * 0.4, sc.hz + sc.H * 0.05, sc.W * 0.45
    for i, col in enumerate((P.VERMILION, "#e0a040", "#e8d070", "#6f9a58", "#4f78a8", "#6b4f8a")):
        rr = r - i * 9
        sc.svg.path(f"M{cx - rr:.1f},{cy:.1f} A{rr:.1f},{rr:.1f} 0 0 1 {cx + rr:.1f},{cy:.1f}", stroke=col, sw=9,
                    opacity=0.45)


def lightning(sc, vals):
    if not hasattr(sc, "fuji_at"):
        return
    cx, base, width, height = sc.fuji_at
    x, y = cx + width * 0.12, base - height * 0.35
    pts = [(x, y)]
    for _ in range(6):
        x += sc.rng.uniform(-30, 40)
        y += height * 0.08
        pts.append((x, y))
    sc.svg.path(poly_d(pts, closed=False), stroke="#e04a2a", sw=7)
    sc.svg.path(poly_d(pts, closed=False), stroke="#f6d36a", sw=2.5)


def kite(sc, vals):
    rng, svg = sc.rng, sc.svg
    x, y = sc.W * rng.uniform(0.2, 0.8), sc.H * rng.uniform(0.1, 0.25)
    s = sc.L * 0.03
    svg.poly([(x - s * 0.4, y - s * 0.5), (x + s * 0.4, y - s * 0.5), (x + s * 0.4, y + s * 0.5), (x - s * 0.4, y + s * 0.5)],
             fill=P.CREAM, stroke=sc.st.key, sw=1.5)
    svg.circle(x, y, s * 0.25, fill=P.VERMILION)
    svg.path(f"M{x:.1f},{y + s * 0.5:.1f} q{s:.1f},{s * 4:.1f} {-s * 2:.1f},{sc.hz - y:.1f}", stroke=P.INK, sw=1, opacity=0.7)


def birds(sc, vals):
    rng = sc.rng
    for _ in range(7):
        F.bird(sc, sc.W * rng.uniform(0.1, 0.9), sc.H * rng.uniform(0.12, 0.35), sc.L * rng.uniform(0.006, 0.011))


def geese(sc, vals):
    rng = sc.rng
    x0, y0 = sc.W * 0.3, sc.H * 0.15
    for i in range(11):
        F.goose(sc, x0 + i * sc.W * 0.04 + rng.uniform(-8, 8), y0 + i * sc.H * 0.035 + rng.uniform(-10, 10),
                sc.L * 0.012)


def cranes(sc, vals):
    rng = sc.rng
    for i in range(9 if sc.plan == "lake" else 5):
        F.crane(sc, sc.W * rng.uniform(0.2, 0.8), sc.H * rng.uniform(0.15, 0.4), sc.L * rng.uniform(0.025, 0.04),
                flying=True)
    if sc.ground or sc.water:
        for i in range(4):
            x, y, s = sc.ground_point() if sc.ground else sc.water_point(near=True)
            F.crane(sc, x, y, sc.L * 0.07 * s)


def eagle(sc, vals):
    """A great eagle swooping over the plain, wings spread across the top of the picture."""
    svg, st, W, H = sc.svg, sc.st, sc.W, sc.H
    cx, cy = W * 0.45, H * 0.2
    s = W * 0.55
    wing = [(cx, cy), (cx - s * 0.25, cy - s * 0.12), (cx - s * 0.55, cy - s * 0.05), (cx - s * 0.75, cy + s * 0.05),
            (cx - s * 0.45, cy + s * 0.05), (cx - s * 0.2, cy + s * 0.1)]
    svg.poly(wing, fill=P.BROWN_DARK, stroke=st.key, sw=st.lw)
    wing2 = [(cx + s * 0.1, cy), (cx + s * 0.35, cy - s * 0.2), (cx + s * 0.6, cy - s * 0.3), (cx + s * 0.45, cy - s * 0.1),
             (cx + s * 0.3, cy + s * 0.05)]
    svg.poly(wing2, fill=P.BROWN, stroke=st.key, sw=st.lw)
    for i in range(7):
        t = i / 6
        x = lerp(cx - s * 0.72, cx - s * 0.2, t)
        svg.line(x, cy + s * 0.05, x + s * 0.04, cy + s * 0.12, P.SUMI, sw=3)
    svg.ellipse(cx + s * 0.05, cy + s * 0.05, s * 0.13, s * 0.06, fill=P.BROWN_DARK, stroke=st.key, sw=st.lw)
    svg.poly([(cx - s * 0.06, cy + s * 0.06), (cx - s * 0.2, cy + s * 0.16), (cx - s * 0.08, cy + s * 0.14)], fill=P.CREAM)
    svg.circle(cx + s * 0.17, cy + s * 0.02, s * 0.04, fill=P.BROWN_DARK)
    svg.poly([(cx + s * 0.2, cy + s * 0.01), (cx + s * 0.25, cy + s * 0.04), (cx + s * 0.2, cy + s * 0.05)], fill=P.GOLD)
    svg.path(f"M{cx + s * 0.08:.1f},{cy + s * 0.1:.1f} l{s * 0.03:.1f},{s * 0.06:.1f} l{s * 0.03:.1f},{-s * 0.02:.1f}",
             stroke=P.GOLD, sw=3)


def heron(sc, vals):
    x, y, s = sc.ground_point() if sc.ground else (sc.W * 0.7, sc.H * 0.85, 1)
    F.crane(sc, x, y, sc.L * 0.05)


def smoke(sc, vals):
    x, y = sc.W * sc.rng.uniform(0.55, 0.75), sc.H * 0.72
    pts = [(x, y), (x + 30, y - 120), (x - 20, y - 240), (x + 60, y - 380), (x + 180, y - 470)]
    sc.svg.path(smooth_d(pts), stroke="#c9c6bb", sw=26, opacity=0.7)
    sc.svg.path(smooth_d(pts), stroke="#e8e4d8", sw=12, opacity=0.7)


# ---------------------------------------------------------------- land features

def fields(sc, vals):
    """Fields across the plain: bands narrowing towards the horizon, with the dikes between them."""
    rng, svg = sc.rng, sc.svg
    kind = vals[0]
    if sc.water and sc.ground:
        top = sc.ground[0] - sc.H * 0.02  # only the near bank is farmed
    else:
        top = sc.ground[0] - (sc.ground[0] - sc.hz) * 0.9 if sc.ground else sc.hz
    palette = {"tea": ("#557f3c", "#6a9247"), "wet": ("#a9bfc4", "#b9c7b2", "#9fb6bd")}.get(
        kind, ("#b3b26c", "#a3b064", "#bcb679", "#97a95e"))
    if sc.snow:
        palette = ("#f4f2ea", "#eceae2")
    y = top + 2
    i = 0
    while y < sc.H:
        h = 4 + (y - sc.hz) * rng.uniform(0.08, 0.16)
        svg.rect(-10, y, sc.W + 20, h, fill=palette[i % len(palette)])
        svg.line(-10, y, sc.W + 10, y, "#7d8a4e" if not sc.snow else "#cfd3d2", sw=0.8 + h * 0.02, opacity=0.8)
        if kind == "tea":
            step = int(30 + h * 1.2)
            for x in range(-20, sc.W + 20, step):
                svg.ellipse(x + rng.uniform(0, step * 0.3), y + h * 0.45, step * 0.42, h * 0.42, fill="#3f6a30",
                            stroke=sc.st.key, sw=0.7)
        y += h
        i += 1
    # a few dikes running into the distance
    vx = sc.W * rng.uniform(0.3, 0.7)
    for k in range(5):
        bx = sc.W * (k - 1) / 2.5
        svg.line(lerp(vx, bx, 0.15), lerp(top, sc.H, 0.15), bx, sc.H, "#7d8a4e" if not sc.snow else "#cfd3d2",
                 sw=1.2, opacity=0.6)


def road(sc, vals):
    """A road winding from the foreground to the horizon; figures walk along it."""
    rng, svg, W, H = sc.rng, sc.svg, sc.W, sc.H
    kind = vals[0]
    if kind == "embankment":
        y = sc.hz + (H - sc.hz) * 0.55
        svg.poly([(-20, y + 40), (-20, y), (W + 20, y - 60), (W + 20, y - 20)], fill="#c9a86a", stroke=sc.st.key,
                 sw=sc.st.lw * 0.7)
        sc.road = [(W * 0.05, y + 2, 0.9), (W * 0.95, y - 54, 0.75)]
        return
    if sc.water and sc.ground:
        # by the water the road keeps to the near shore, climbing gently across the picture
        g0, g1 = sc.ground
        x0, x1 = sc.ground_x or (-20, W + 20)
        if kind == "slope":
            pts = [(x0, g1), (lerp(x0, x1, 0.5), lerp(g1, g0, 0.6)), (x1, g0 - H * 0.04)]
        else:
            ym = lerp(g0, g1, 0.55)
            pts = [(x0, ym + H * 0.02), (lerp(x0, x1, 0.5), ym - H * 0.015), (x1, ym + H * 0.01)]
        width = [H * 0.045 * sc.depth_scale(y) + 3 for _, y in pts]
        top = [(x, y - w) for (x, y), w in zip(pts, width)]
        bot = [(x, y + w) for (x, y), w in reversed(list(zip(pts, width)))]
        d = smooth_d(top) + " " + smooth_d(bot).replace("M", "L", 1) + "Z"
        svg.path(d, fill="#f0ede4" if sc.snow else "#dcc48e", stroke=sc.st.key, sw=sc.st.lw * 0.5)
        sc.road = [(x, y, sc.depth_scale(y)) for x, y in pts]
        return
    x0 = W * rng.uniform(0.3, 0.6)
    pts = [(x0, H + 10)]
    zig = 4 if kind == "zigzag" else 3
    for i in range(1, zig + 1):
        t = i / zig
        pts.append((W * (0.5 + (0.32 if i % 2 else -0.28) * (1 - t) + rng.uniform(-0.05, 0.05)), lerp(H, sc.hz + 6, t ** 0.8)))
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        s = max(0.1, (y - sc.hz) / (H - sc.hz))
        w = W * 0.09 * s + 2
        left.append((x - w, y))
        right.append((x + w, y))
    d = smooth_d(left) + " " + smooth_d(list(reversed(right))).replace("M", "L", 1) + "Z"
    svg.path(d, fill="#f0ede4" if sc.snow else "#dcc48e", stroke=sc.st.key, sw=sc.st.lw * 0.6)
    sc.road = [(x, y, max(0.12, (y - sc.hz) / (H - sc.hz))) for x, y in pts]


def slope(sc, vals):
    if sc.plan != "land":
        return
    side = vals[0]
    W, H = sc.W, sc.H
    if side == "right":
        pts = [(W * 0.3, H + 10), (W * 0.6, H * 0.7), (W * 0.85, H * 0.55), (W + 20, H * 0.5)]
        tail = [(W + 20, H + 10)]
    else:
        pts = [(-20, H * 0.5), (W * 0.2, H * 0.55), (W * 0.45, H * 0.75), (W * 0.7, H + 10)]
        tail = [(-20, H + 10)]
    fill = sc.svg.linear([(0, P.GREEN), (1, "#a7b46c")], 0, H * 0.5, 0, H, user=True)
    sc.svg.path(smooth_d(pts) + "".join(f" L{x:.1f},{y:.1f}" for x, y in tail) + "Z", fill=fill)
    sc.svg.path(smooth_d(pts), stroke=sc.st.key, sw=sc.st.lw)


def island(sc, vals):
    rng, svg = sc.rng, sc.svg
    kind = vals[0]
    cx = sc.W * rng.uniform(0.3, 0.7)
    y = sc.hz + (sc.water[1] - sc.hz) * 0.25 if sc.water else sc.hz + 20
    w = sc.W * (0.22 if kind == "enoshima" else 0.3)
    h = sc.H * (0.09 if kind == "enoshima" else 0.03)
    svg.path(f"M{cx - w / 2:.1f},{y:.1f} Q{cx - w * 0.3:.1f},{y - h * 1.6:.1f} {cx:.1f},{y - h * 1.4:.1f} "
             f"Q{cx + w * 0.3:.1f},{y - h * 1.2:.1f} {cx + w / 2:.1f},{y:.1f}Z", fill="#6f8e5a", stroke=sc.st.key,
             sw=sc.st.lw * 0.7)
    if kind == "enoshima":
        T.tree_line(sc, cx - w * 0.3, cx + w * 0.3, y - h * 0.9, h * 0.5, P.PINE)
        svg.path(f"M{cx + w * 0.45:.1f},{y:.1f} Q{cx + w:.1f},{y + h * 0.5:.1f} {sc.W * 0.95:.1f},{y + h * 1.5:.1f}",
                 stroke="#e2d3a6", sw=h * 0.3)
    else:
        B.house_row(sc, cx - w * 0.4, cx + w * 0.4, y - 2, h * 1.2, "town", sc.snow)


def rock(sc, vals):
    """A rocky spur pushing out into the water, a fisherman at its tip."""
    svg, st, W, H = sc.svg, sc.st, sc.W, sc.H
    kind = vals[0]
    if kind == "stone":
        cx, y = W * 0.5, H * 0.8
        svg.path(f"M{cx - 60:.1f},{y:.1f} Q{cx - 70:.1f},{y - 90:.1f} {cx:.1f},{y - 100:.1f} Q{cx + 70:.1f},{y - 80:.1f} {cx + 60:.1f},{y:.1f}Z",
                 fill=P.GREY, stroke=st.key, sw=st.lw)
        return
    pts = [(-20, H * 0.62), (W * 0.2, H * 0.55), (W * 0.38, H * 0.6), (W * 0.5, H * 0.68), (W * 0.42, H * 0.78),
           (W * 0.2, H * 0.9), (-20, H)]
    fill = svg.linear([(0, "#5b5a4e"), (1, "#2f2e28")], 0, H * 0.55, 0, H, user=True)
    svg.smooth(pts, fill=fill, stroke=st.key, sw=st.lw)
    F.person(sc, W * 0.4, H * 0.62, H * 0.12, "fisherman")
    svg.path(f"M{W * 0.43:.1f},{H * 0.53:.1f} Q{W * 0.58:.1f},{H * 0.4:.1f} {W * 0.72:.1f},{H * 0.8:.1f}", stroke=P.INK, sw=1.2)
    svg.path(f"M{W * 0.44:.1f},{H * 0.54:.1f} Q{W * 0.6:.1f},{H * 0.46:.1f} {W * 0.66:.1f},{H * 0.85:.1f}", stroke=P.INK, sw=1.2)


def cliff(sc, vals):
    svg, st, W, H = sc.svg, sc.st, sc.W, sc.H
    side = sc.rng.choice((-1, 1))
    x_edge = W * (0.35 if side < 0 else 0.65)
    outer = -20 if side < 0 else W + 20
    pts = [(outer, H * 0.25), (x_edge - side * W * 0.05, H * 0.3), (x_edge, H * 0.55), (x_edge + side * W * 0.08, H * 0.8),
           (x_edge + side * W * 0.02, H + 10), (outer, H + 10)]
    fill = svg.linear([(0, "#7a6a4a"), (0.5, "#5b6a4e"), (1, "#3f4a36")], 0, H * 0.25, 0, H, user=True)
    svg.poly(pts, fill=fill, stroke=st.key, sw=st.lw)
    for i in range(8):
        y = H * (0.32 + i * 0.08)
        svg.line(outer, y, lerp(outer, x_edge, 0.95), y + sc.rng.uniform(-20, 20), "#2e3326", sw=2, opacity=0.6)
    T.pine(sc, lerp(outer, x_edge, 0.7), H * 0.3, H * 0.22)


def sandbank(sc, vals):
    rng = sc.rng
    if not sc.water:
        return
    for _ in range(3):
        y = lerp(sc.water[0], sc.water[1], rng.uniform(0.2, 0.8))
        x = sc.W * rng.uniform(0.1, 0.7)
        w = sc.W * rng.uniform(0.15, 0.3) * (0.4 + (y - sc.hz) / (sc.H - sc.hz))
        sc.svg.ellipse(x, y, w / 2, w * 0.05, fill="#e0cf9c", stroke=sc.st.key, sw=sc.st.lw * 0.5)


def stream(sc, vals):
    svg, W, H = sc.svg, sc.W, sc.H
    pts = [(W * 0.55, sc.hz + 20), (W * 0.45, H * 0.7), (W * 0.6, H * 0.85), (W * 0.5, H + 10)]
    svg.path(smooth_d(pts), stroke=P.BLUE_MID, sw=W * 0.06)
    svg.path(smooth_d(pts), stroke=P.BLUE_LIGHT, sw=W * 0.03)


def reflection(sc, vals):
    if hasattr(sc, "fuji_at"):
        cx, base, width, height = sc.fuji_at
        S.fuji_reflection(sc, cx + width * 0.05, base + 6, width, height * 0.8)


def forest(sc, vals):
    colour = P.PINE_DARK if vals[0] == "dark" else "#2f5a32"
    base = sc.fuji_at[1] if hasattr(sc, "fuji_at") else sc.H * 0.95
    for row in range(3):
        T.tree_line(sc, -20, sc.W + 20, base - row * 14 + 10, 26 - row * 4, mix(colour, P.SUMI, row * 0.1), density=1.3)


def shore(sc, vals):
    """Salt-makers' huts and brine trays on the beach."""
    if not sc.ground:
        return
    for i in range(3):
        x, y, s = sc.ground_point()
        B.hut(sc, x, y, sc.L * 0.06 * s, sc.snow)


# ---------------------------------------------------------------- trees

def pine(sc, vals):
    kind = vals[0]
    H, W, rng = sc.H, sc.W, sc.rng
    if kind == "cushion":
        T.cushion_pine(sc, W * 0.4, H * 0.88, W * 0.55)
    elif kind == "loop":
        T.loop_pine(sc, W * 0.5, H * 0.42, W * 0.25)
    elif kind == "giant":
        T.pine(sc, W * rng.uniform(0.3, 0.6), H * 0.95, H * 0.85, "bent")
    elif kind == "row":
        if sc.road:
            for i in range(6):
                x, y, s = F.along(sc.road, 0.04 + i * 0.15)
                x += W * 0.07 * s * (1 if i % 2 else -1)
                T.pine(sc, x, y, H * 0.5 * max(0.2, s))
        else:
            # a line of pines running from a near corner towards the horizon
            side = rng.choice((-1, 1))
            near_x = W * (0.08 if side < 0 else 0.92)
            far_x = W * (0.45 if side < 0 else 0.55)
            y_near = sc.ground[1] if sc.ground else H * 0.95
            y_far = sc.ground[0] if sc.ground else sc.hz + (H - sc.hz) * 0.3
            for i in range(5, -1, -1):
                t = i / 5
                y = lerp(y_near, y_far, t)
                T.pine(sc, lerp(near_x, far_x, t), y, H * 0.55 * sc.depth_scale(y))
    elif kind == "tall":
        T.pine(sc, W * 0.1, H * 0.95, H * 0.9)
    else:  # pair
        T.pine(sc, W * 0.12, H * 0.95, H * 0.55)
        T.pine(sc, W * 0.22, H * 0.95, H * 0.42)


def tree(sc, vals):
    kind = vals[0]
    W, H, rng = sc.W, sc.H, sc.rng
    if kind == "giant":
        x = W * 0.5
        T._trunk(sc, x, H * 0.98, H * 0.95, 0.0, W * 0.06, P.BROWN)
        for y in (0.25, 0.45, 0.6):
            T.foliage_pad(sc, x + rng.uniform(-60, 60), H * y, W * 0.18, H * 0.06)
    elif kind == "bent":
        for i in range(4):
            T.pine(sc, W * (0.15 + 0.1 * i), H * 0.9, H * 0.35, "bent")
    elif kind == "bare":
        T.bare_tree(sc, W * 0.5, H * 0.85, H * 0.6)
    elif kind == "enoki":
        x, y = W * 0.62, sc.hz + (H - sc.hz) * 0.25
        T._trunk(sc, x, y, H * 0.32, 0.05, W * 0.05, "#3a2e26")
        for ang in (-150, -120, -60, -30):
            T.branch(sc, x, y - H * 0.3, ang, H * 0.14, W * 0.014, 2, colour="#3a2e26")
        for _ in range(9):
            sc.svg.circle(x + rng.uniform(-W * 0.2, W * 0.2), y - H * rng.uniform(0.32, 0.45), W * rng.uniform(0.07, 0.11),
                          fill="#1f2f2a", stroke=sc.st.key, sw=1)
    else:
        T.round_tree(sc, W * rng.uniform(0.15, 0.8), H * 0.9, H * 0.45, P.PINE)


def trees(sc, vals):
    kind = vals[0]
    y = sc.far_bank or sc.hz + 10
    if kind == "silhouette":
        # tall trees standing in the mist, paler the further they are
        for depth in range(3):
            tone = mix("#b8bbb4", "#6f746f", depth / 2)
            y = lerp(sc.hz + 20, sc.H * 0.9, depth / 2)
            for i in range(4 + depth):
                x = sc.W * (i + sc.rng.uniform(0.1, 0.9)) / (4 + depth)
                T.silhouette_tree(sc, x, y, sc.H * (0.35 + 0.15 * depth) * sc.rng.uniform(0.8, 1.1), tone)
        return
    T.tree_line(sc, -20, sc.W + 20, y, sc.H * 0.05, P.PINE)
    for i in range(3):
        T.round_tree(sc, sc.W * sc.rng.uniform(0.05, 0.95), sc.H * 0.92, sc.H * 0.35, P.PINE)


def plum(sc, vals):
    kind = vals[0]
    if kind == "grove":
        for i in range(6):
            x, y, s = sc.ground_point()
            T.plum_tree(sc, x, y, sc.H * 0.4 * s, rng_colour(sc))
    else:
        T.plum_tree(sc, sc.W * 0.2, sc.H * 0.88, sc.H * 0.45)


def rng_colour(sc):
    return sc.rng.choice((P.SNOW, P.SNOW, "#f0b8c0"))


def cherry(sc, vals):
    for i in range(4):
        x, y, s = sc.ground_point()
        T.cherry(sc, x, y, sc.H * 0.45 * s)


def maple(sc, vals):
    for i in range(2):
        T.maple_tree(sc, sc.W * (0.2 + 0.6 * i), sc.H * 0.9, sc.H * 0.3)


def maple_canopy(sc):
    """Maple branches across the top of the picture, thick with red and orange leaves."""
    rng = sc.rng
    for i in range(3):
        sx = sc.W * (1.02 if i % 2 else -0.02)
        T.branch(sc, sx, sc.H * (0.04 + 0.1 * i), 15 + 150 * (i % 2) + rng.uniform(-8, 8), sc.W * 0.5, sc.W * 0.02, 3,
                 colour=P.BROWN_DARK)
    for _ in range(260):
        x = rng.uniform(-20, sc.W + 20)
        y = sc.H * 0.42 * rng.random() ** 1.6
        T.maple_leaf(sc, x, y, rng.uniform(9, 16), rng.choice((P.VERMILION, "#d9603a", "#e88a3a", P.RED_DEEP)))


def willow(sc, vals):
    T.willow(sc, sc.W * 0.8, sc.H * 0.9, sc.H * 0.6)


def bamboo(sc, vals):
    if vals[0] == "stacks":
        for i in range(5):
            x = sc.W * (0.05 + 0.08 * i)
            for k in range(10):
                sc.svg.line(x + k * 4, sc.H * 0.9, x + k * 3 + 10, sc.H * (0.2 + 0.02 * k), P.OCHRE_PALE, sw=4)
        return
    for i in range(9):
        T.bamboo(sc, sc.W * (0.55 + 0.05 * i), sc.H * 0.95, sc.H * sc.rng.uniform(0.5, 0.8), sc.rng.uniform(-0.35, -0.1))


def reeds(sc, vals):
    y = sc.ground[0] if sc.ground else sc.H * 0.9
    T.reeds(sc, 0, sc.W, y + 10, sc.H * 0.15, 60)


def wind(sc, vals):
    """Grass and branches bent hard over by the wind."""
    rng = sc.rng
    for _ in range(50):
        x = rng.uniform(0, sc.W)
        y = rng.uniform(sc.H * 0.82, sc.H)
        sc.svg.path(f"M{x:.1f},{y:.1f} q10,-20 40,-26", stroke=P.SAGE, sw=2)


def papers(sc, vals):
    rng = sc.rng
    for _ in range(14):
        x, y = sc.W * rng.uniform(0.3, 0.9), sc.H * rng.uniform(0.2, 0.55)
        a = rng.uniform(0, 90)
        s = sc.L * 0.012
        sc.svg.rect(x, y, s, s * 1.3, fill=P.SNOW, stroke=sc.st.key, sw=0.8,
                    extra=f' transform="rotate({a:.0f} {x:.1f} {y:.1f})"')


# ---------------------------------------------------------------- buildings

def town(sc, vals):
    kind = vals[0]
    H, W = sc.H, sc.W
    if kind == "far":
        y = sc.far_bank or sc.hz + 4
        B.house_row(sc, -10, W + 10, y, H * 0.03, "town", sc.snow)
    elif kind == "kura":
        y = sc.far_bank or sc.hz + 4
        B.house_row(sc, -10, W + 10, y, H * 0.05, "kura", sc.snow)
    elif kind == "roofs":
        y = sc.hz + (H - sc.hz) * 0.4
        for r in range(4):
            B.house_row(sc, -10 - r * 30, W + 10, y + r * H * 0.06, H * (0.05 + r * 0.015), "town", sc.snow)
    else:
        x0, x1 = (sc.ground_x if sc.ground_x else (W * 0.55, W))
        y = sc.ground[0] if sc.ground else H * 0.8
        B.house_row(sc, x0, x1, y, H * 0.14, "town", sc.snow)


def roofs(sc, vals):
    if vals[0] == "sea":
        town(sc, ["roofs"])
        return
    # two great shop roofs close up, with workmen on top
    W, H = sc.W, sc.H
    for side in (-1, 1):
        x = W * (0.0 if side < 0 else 0.62)
        B.roof(sc, x, H * 0.98, W * 0.38, H * 0.3, "#3e4758", sc.snow, curve=0.1)
        B.roof(sc, x + W * 0.05, H * 0.68, W * 0.28, H * 0.08, "#3e4758", sc.snow)


def village(sc, vals):
    if sc.plan == "mountain":
        # houses crowding the valley road at the foot of the slopes
        spots = sorted((sc.ground_point() for _ in range(5)), key=lambda p: p[1])
        for x, y, s in spots:
            B.hut(sc, x, y, sc.L * 0.16 * s, sc.snow)
        return
    for i in range(4):
        x, y, s = sc.ground_point(far=True)
        B.hut(sc, x, y, sc.L * 0.08 * s, sc.snow)


def castle(sc, vals):
    x = sc.W * sc.rng.uniform(0.6, 0.85)
    y = sc.far_bank or sc.hz + 6
    if vals[0] == "scaffold":
        B.scaffold(sc, x, y, sc.H * 0.22)
    else:
        B.castle(sc, x, y, sc.H * 0.18, sc.snow)


def temple(sc, vals):
    kind = vals[0]
    W, H = sc.W, sc.H
    if kind == "roof":
        B.great_roof(sc, -W * 0.02, W * 0.62, H * 0.88, H * 0.42, sc.snow)
        for i in range(3):
            F.person(sc, W * (0.22 + 0.06 * i), H * 0.47 + i * 4, sc.fig * 0.45, "plain")
    elif kind == "hill":
        x = W * sc.rng.uniform(0.6, 0.8)
        y = sc.hz + 2
        sc.svg.path(f"M{x - W * 0.2:.1f},{y + 10:.1f} Q{x:.1f},{y - H * 0.18:.1f} {x + W * 0.2:.1f},{y + 10:.1f}Z",
                    fill="#4e7a58", stroke=sc.st.key, sw=sc.st.lw * 0.6)
        T.tree_line(sc, x - W * 0.15, x + W * 0.15, y - H * 0.06, H * 0.04, P.PINE)
        B.temple(sc, x, y - H * 0.08, W * 0.08, snow=sc.snow)
    elif kind == "floating":
        x, y = W * 0.3, sc.hz + (sc.water[1] - sc.hz) * 0.35 if sc.water else sc.hz + 30
        for i in range(6):
            sc.svg.line(x - 40 + i * 16, y, x - 40 + i * 16, y + 40, P.BROWN_DARK, sw=3)
        B.temple(sc, x, y, W * 0.1, snow=sc.snow)
    else:  # hall on a terrace of stilts
        x, y = W * 0.28, sc.hz + 10
        for i in range(8):
            sc.svg.line(x - 70 + i * 20, y, x - 70 + i * 20, y + H * 0.12, P.BROWN_DARK, sw=3)
        B.temple(sc, x, y, W * 0.22, snow=sc.snow)


def pagoda(sc, vals):
    B.pagoda(sc, sc.W * sc.rng.uniform(0.65, 0.85), (sc.far_bank or sc.hz) + 6, sc.H * 0.32, sc.snow)


def torii(sc, vals):
    x, y, s = sc.ground_point()
    B.torii(sc, x, y, sc.H * 0.35 * max(0.5, s))


def gate(sc, vals):
    if vals[0] == "kido":
        # the wooden town gates standing open at the bridge's foot
        for side in (-1, 1):
            x = sc.W * (0.5 + side * 0.36)
            y = sc.H * 0.98
            h = sc.H * 0.62
            for dx in (-0.06, 0.06):
                sc.svg.rect(x + dx * sc.W - 10, y - h, 20, h, fill=P.WOOD, stroke=sc.st.key, sw=sc.st.lw * 0.6)
            sc.svg.rect(x - sc.W * 0.08, y - h, sc.W * 0.16, h * 0.07, fill=P.BROWN, stroke=sc.st.key, sw=sc.st.lw * 0.6)
            B.roof(sc, x - sc.W * 0.09, y - h, sc.W * 0.18, h * 0.1, "#4a5262", sc.snow, curve=0.3)
            door = [(x + side * sc.W * 0.06, y), (x + side * sc.W * 0.13, y - h * 0.05), (x + side * sc.W * 0.13, y - h * 0.9),
                    (x + side * sc.W * 0.06, y - h * 0.93)]
            sc.svg.poly(door, fill="#8a6a44", stroke=sc.st.key, sw=sc.st.lw * 0.6)
        return
    B.lantern_gate(sc, sc.W * 0.5, sc.H * 0.9, sc.H * 0.55, sc.snow)


def shrine(sc, vals):
    x, y, s = sc.ground_point(far=True)
    B.shrine(sc, x, y, sc.L * 0.07 * max(0.5, s), sc.snow)


def teahouse(sc, vals):
    """A roadside tea house in the foreground, a maid serving and travellers resting on its bench."""
    outdoor = vals[0] == "outdoor"
    x0, x1 = sc.ground_x if sc.ground_x else (0, sc.W)
    w = sc.W * 0.32
    left = sc.rng.random() < 0.5
    x = x0 + sc.W * 0.03 if left else x1 - w - sc.W * 0.03
    y = sc.ground[1] - (sc.ground[1] - sc.ground[0]) * 0.2 if sc.ground else sc.H * 0.9
    s = sc.depth_scale(y)
    B.teahouse(sc, x, y, w * s, sc.snow, outdoor)
    F.person(sc, x + w * s * 0.75, y + 4, sc.fig * s, "woman")
    F.person(sc, x + w * s * 0.3, y + 2, sc.fig * s * 0.85, "plain")
    F.person(sc, x + w * s * 1.15, y + 6, sc.fig * s, "traveller", facing=-1)


def inn(sc, vals):
    """Round paper lanterns hung along the inns' eaves, and a maid calling in guests."""
    if sc.plan != "street":
        B.house(sc, sc.W * 0.02, sc.H * 0.96, sc.W * 0.4, sc.H * 0.5, "inn", sc.snow)
        return
    side = getattr(sc, "street_side", -1)
    vx, hz = sc.vp
    near_x = -sc.W * 0.05 if side < 0 else sc.W * 1.05
    for i in range(6):
        k = 1.0 / (1 + i * 0.55 + 0.25)
        x = lerp(vx, near_x, k) - side * sc.W * 0.03 * k
        y = lerp(hz, sc.H * 1.02, k) - (sc.H - hz) * 1.25 * k * 0.6
        r = sc.H * 0.05 * k
        sc.svg.ellipse(x, y, r * 0.8, r, fill="#e8d8a8", stroke=sc.st.key, sw=1)
        sc.svg.rect(x - r * 0.5, y - r * 1.05, r, r * 0.18, fill=P.SUMI)
        sc.svg.rect(x - r * 0.5, y + r * 0.87, r, r * 0.18, fill=P.SUMI)
    F.person(sc, sc.W * 0.5, sc.H * 0.95, sc.fig, "woman")


def shops(sc, vals):
    for i in range(3):
        sc.svg.rect(sc.W * (0.08 + i * 0.08), sc.H * 0.55, sc.W * 0.05, sc.H * 0.22,
                    fill=(P.INDIGO, P.SNOW, "#34507c")[i], stroke=sc.st.key, sw=1)


def well(sc, vals):
    x, y = sc.W * 0.3, sc.H * 0.9
    sc.svg.rect(x - 50, y - 50, 100, 50, fill=P.GREY_LIGHT, stroke=sc.st.key, sw=sc.st.lw)
    sc.svg.ellipse(x, y - 50, 50, 12, fill=P.BLUE_LIGHT, stroke=sc.st.key, sw=sc.st.lw)


def oxcart(sc, vals):
    x, y = sc.W * 0.65, sc.H * 0.92
    F.horse(sc, x, y, sc.H * 0.12, P.BROWN_DARK)
    sc.svg.circle(x - sc.H * 0.17, y - sc.H * 0.07, sc.H * 0.07, stroke=P.BROWN_DARK, sw=6)
    sc.svg.rect(x - sc.H * 0.3, y - sc.H * 0.18, sc.H * 0.22, sc.H * 0.07, fill=P.OCHRE_PALE, stroke=sc.st.key, sw=1)


def hut(sc, vals):
    x, y, s = sc.ground_point()
    B.hut(sc, x, y, sc.L * 0.1 * s, sc.snow)


def post(sc, vals):
    x, y = sc.W * 0.15, sc.H * 0.95
    sc.svg.rect(x, y - sc.H * 0.45, sc.W * 0.03, sc.H * 0.45, fill=P.WOOD, stroke=sc.st.key, sw=sc.st.lw)


def fence(sc, vals):
    y = sc.H * 0.9
    for i in range(40):
        x = sc.W * i / 40
        sc.svg.line(x, y, x, y - sc.H * 0.06, P.BROWN, sw=3)
    sc.svg.line(0, y - sc.H * 0.04, sc.W, y - sc.H * 0.04, P.BROWN_DARK, sw=3)


def signboard(sc, vals):
    x, y = sc.W * 0.2, sc.H * 0.92
    sc.svg.rect(x, y - sc.H * 0.45, sc.W * 0.12, sc.H * 0.3, fill=P.CREAM, stroke=sc.st.key, sw=sc.st.lw)
    sc.svg.line(x + sc.W * 0.06, y - sc.H * 0.15, x + sc.W * 0.06, y, P.BROWN_DARK, sw=5)


def wall(sc, vals):
    B.wall(sc, sc.W * 0.4, sc.W + 10, sc.hz + (sc.H - sc.hz) * 0.3, sc.H * 0.08, sc.snow)


def sluice(sc, vals):
    x, y = sc.W * 0.2, sc.H * 0.75
    sc.svg.rect(x, y - sc.H * 0.2, sc.W * 0.15, sc.H * 0.22, fill=P.WOOD, stroke=sc.st.key, sw=sc.st.lw)
    for i in range(4):
        sc.svg.line(x + i * sc.W * 0.05, y - sc.H * 0.2, x + i * sc.W * 0.05, y, P.BROWN_DARK, sw=3)


def lumber(sc, vals):
    W, H, svg = sc.W, sc.H, sc.svg
    if vals[0] == "saw":
        svg.poly([(W * 0.2, H * 0.9), (W * 0.65, H * 0.18), (W * 0.7, H * 0.2), (W * 0.27, H * 0.92)], fill=P.WOOD,
                 stroke=sc.st.key, sw=sc.st.lw)
        for sx in (0.25, 0.62):
            svg.line(W * sx, H * 0.95, W * (sx + 0.1), H * 0.35, P.BROWN_DARK, sw=6)
            svg.line(W * (sx + 0.15), H * 0.95, W * (sx + 0.05), H * 0.35, P.BROWN_DARK, sw=6)
        F.person(sc, W * 0.55, H * 0.36, H * 0.1, "plain")
        F.person(sc, W * 0.35, H * 0.9, H * 0.12, "plain")
        return
    for i in range(14):
        x = W * (0.05 + i * 0.03)
        svg.line(x, H * 0.85, x + 20, H * (0.3 + 0.01 * i), P.WOOD, sw=7)
    for i in range(6):
        svg.rect(W * 0.55, H * (0.72 + i * 0.03), W * 0.4, H * 0.025, fill=P.OCHRE_PALE, stroke=sc.st.key, sw=1)


def barrel(sc, vals):
    """A cooper's great tub, its ring framing the distant mountain."""
    W, H, svg, st = sc.W, sc.H, sc.svg, sc.st
    cx, cy, rx, ry = W * 0.5, H * 0.7, W * 0.22, H * 0.3
    d = (f"M{cx - rx:.1f},{cy:.1f} A{rx:.1f},{ry:.1f} 0 1 0 {cx + rx:.1f},{cy:.1f} A{rx:.1f},{ry:.1f} 0 1 0 {cx - rx:.1f},{cy:.1f}Z "
         f"M{cx - rx * 0.9:.1f},{cy:.1f} A{rx * 0.9:.1f},{ry * 0.88:.1f} 0 1 1 {cx + rx * 0.9:.1f},{cy:.1f} "
         f"A{rx * 0.9:.1f},{ry * 0.88:.1f} 0 1 1 {cx - rx * 0.9:.1f},{cy:.1f}Z")
    svg.path(d, fill=P.OCHRE, stroke=st.key, sw=st.lw, extra=' fill-rule="evenodd"')
    for k in range(24):
        a = 2 * math.pi * k / 24
        svg.line(cx + math.cos(a) * rx * 0.9, cy + math.sin(a) * ry * 0.88, cx + math.cos(a) * rx, cy + math.sin(a) * ry,
                 P.BROWN, sw=1.5)
    svg.rect(cx - rx, cy + ry * 0.6, rx * 2, ry * 0.5, fill=sc.svg.linear([(0, "#b9b56a"), (1, "#8fa45e")]))
    F.person(sc, cx + rx * 0.3, cy + ry * 0.75, H * 0.16, "plain")


def gourds(sc, vals):
    for i in range(5):
        x = sc.W * (0.1 + i * 0.15)
        sc.svg.line(x, sc.H * 0.6, x + sc.W * 0.12, sc.H * 0.6, P.BROWN_DARK, sw=3)
        for k in range(8):
            sc.svg.line(x + k * sc.W * 0.015, sc.H * 0.6, x + k * sc.W * 0.015, sc.H * 0.75, P.SNOW, sw=4)


def banner(sc, vals):
    """The festival's tall banner of the shrine's god, lettered down its length."""
    import decor
    x = sc.W * 0.3
    w = sc.W * 0.12
    sc.svg.line(x, sc.H * 0.95, x, sc.H * 0.04, P.BROWN_DARK, sw=8)
    sc.svg.rect(x + 6, sc.H * 0.08, w, sc.H * 0.75, fill=P.SNOW, stroke=sc.st.key, sw=sc.st.lw)
    sc.svg.rect(x + 6, sc.H * 0.08, w, sc.H * 0.035, fill=P.VERMILION)
    decor.vertical_text(sc, x + 6 + w / 2, sc.H * 0.16, "住吉大明神", w * 0.62, P.SUMI)


def tanabata(sc, vals):
    """Bamboo poles above the roofs, bending under paper strips and the festival's cut-out charms."""
    rng, svg, st = sc.rng, sc.svg, sc.st
    colours = (P.VERMILION, P.GOLD, P.SNOW, "#4f78a8", "#6f9a58", "#b0476a")
    for i in range(4):
        x = sc.W * (0.12 + i * 0.26) + rng.uniform(-30, 30)
        h = sc.H * rng.uniform(0.7, 0.9)
        lean = rng.uniform(-0.12, 0.12)
        T.bamboo(sc, x, sc.H * 0.92, h, lean)
        for k in range(14):
            t = rng.uniform(0.35, 0.95)
            px = x + lean * h * t + rng.uniform(-70, 70) * t
            py = sc.H * 0.92 - h * t
            kind = rng.random()
            if kind < 0.6:
                svg.rect(px - 5, py, 10, rng.uniform(28, 60), fill=rng.choice(colours), stroke=st.key, sw=0.6)
            elif kind < 0.8:
                svg.ellipse(px, py + 20, 14, 20, fill=P.GOLD, stroke=st.key, sw=0.8)  # a gourd
                svg.circle(px, py + 4, 8, fill=P.GOLD, stroke=st.key, sw=0.8)
            else:
                svg.poly([(px - 20, py + 10), (px + 14, py + 2), (px + 24, py + 12), (px + 14, py + 22)],
                         fill=P.VERMILION, stroke=st.key, sw=0.8)  # a paper fish
            svg.line(px, py, px, py - 8, P.INK, sw=0.8)


def lanterns(sc, vals):
    for i in range(6):
        x = sc.W * (0.12 + i * 0.15)
        sc.svg.ellipse(x, sc.hz + 40, 12, 16, fill=P.VERMILION, stroke=sc.st.key, sw=1)
        sc.svg.circle(x, sc.hz + 40, 30, fill=sc.svg.radial([(0, "#f6d36a", 0.5), (1, "#f6d36a", 0)]))


def foxfires(sc, vals):
    """Foxes gathering under the tree on New Year's Eve, each with a ghostly flame before it."""
    rng, svg = sc.rng, sc.svg
    spots = sorted((sc.ground_point() for _ in range(16)), key=lambda p: p[1])
    for x, y, s in spots:
        r = 26 * s + 6
        svg.circle(x, y - r * 1.4, r * 2.6, fill=svg.radial([(0, "#f6eeb0", 0.7), (0.5, "#f6eeb0", 0.25), (1, "#f6eeb0", 0)]))
        svg.path(f"M{x:.1f},{y - r * 0.4:.1f} q{-r:.1f},{-r * 0.9:.1f} {r * 0.1:.1f},{-r * 2.6:.1f} "
                 f"q{r * 0.9:.1f},{r * 1.4:.1f} {-r * 0.1:.1f},{r * 2.6:.1f}Z", fill="#f4f0d0", opacity=0.95)
        fx = x - r * 1.6
        body = [(fx - r, y), (fx - r * 0.9, y - r * 0.7), (fx - r * 0.2, y - r * 0.8), (fx + r * 0.3, y - r * 1.3),
                (fx + r * 0.55, y - r * 0.9), (fx + r * 0.4, y - r * 0.2), (fx - r * 1.6, y - r * 0.3)]
        svg.smooth(body, fill="#efe6c4", stroke="#b9ad86", sw=0.8)


def fire(sc, vals):
    x, y = sc.W * 0.5, sc.H * 0.9
    for i in range(5):
        sc.svg.path(f"M{x - 40 + i * 20:.1f},{y:.1f} q-15,-40 5,-{80 + i * 10} q10,40 15,{80 + i * 10}Z",
                    fill=(P.VERMILION, "#e08a3a", "#f3c04a")[i % 3])
    F.crowd(sc, x - 150, x + 150, y + 20, sc.H * 0.11, 4)
    smoke(sc, vals)


def sun(sc, vals):
    S.sun(sc, sc.W * 0.75, sc.hz - sc.H * 0.06, sc.L * 0.04)


# ---------------------------------------------------------------- bridges

def bridge(sc, vals):
    kind = vals[0]
    W, H = sc.W, sc.H
    water_y = sc.water[1] if sc.water else H * 0.9
    if kind == "arch":
        base = H * 0.78
        B.arch_bridge(sc, W * 0.5, base, W * 1.15, H * 0.62, sc.snow)
    elif kind == "drum":
        B.arch_bridge(sc, W * 0.5, H * 0.75, W * 0.55, H * 0.22, sc.snow, drum=True)
    elif kind == "plank":
        x = W * sc.rng.uniform(0.3, 0.6)
        if sc.plan == "river" and sc.far_bank:
            # a plank bridge running from the near bank across to the far one
            near_y = sc.water[1] + H * 0.03
            B.crossing_bridge(sc, x, near_y, sc.far_bank + H * 0.005, W * 0.16, sc.snow)
            for i in range(3):
                t = sc.rng.uniform(0.1, 0.7)
                y = lerp(near_y, sc.far_bank, t)
                F.person(sc, x + sc.rng.uniform(-20, 20) * (1 - t), y, sc.fig * sc.depth_scale(y) * 0.9,
                         sc.rng.choice(("traveller", "porter", "woman")))
            return
        y = sc.water[1] - H * 0.02 if sc.water else H * 0.8
        B.plank_bridge(sc, x - W * 0.18, x + W * 0.18, y, sc.snow)
    elif kind == "front":
        _front_bridge(sc)
    elif kind == "diagonal":
        # the bridge runs away from the viewer across the picture, its near end large
        near_y = H * 0.68
        far_y = sc.hz + (H - sc.hz) * 0.08
        B.long_bridge(sc, W * 1.1, -W * 0.05, near_y, near_y + H * 0.14, H * 0.015, 9, sc.snow, x_far_scale=0.25,
                      deck_y1=far_y, thick=H * 0.03)
        return
    else:  # long
        if "far" in vals:
            y = (sc.water[0] + (sc.water[1] - sc.water[0]) * 0.15) if sc.water else sc.hz + 20
            B.long_bridge(sc, -W * 0.05, W * 1.05, y, y + H * 0.05, H * 0.02, 10, sc.snow)
        else:
            y = sc.water[0] + (sc.water[1] - sc.water[0]) * (0.45 if "low" not in vals else 0.65) if sc.water else H * 0.6
            B.long_bridge(sc, -W * 0.05, W * 1.05, y, water_y, H * 0.06, 9, sc.snow)


def _front_bridge(sc):
    """The head of a great bridge seen end-on: a humped deck between rows of posts, and gates."""
    W, H, svg, st = sc.W, sc.H, sc.svg, sc.st
    deck = [(W * 0.05, H + 10), (W * 0.35, H * 0.62), (W * 0.65, H * 0.62), (W * 0.95, H + 10)]
    svg.poly(deck, fill=P.WOOD, stroke=st.key, sw=st.lw)
    for side in (-1, 1):
        for i in range(7):
            t = i / 6
            x = lerp(W * 0.5 + side * W * 0.45, W * 0.5 + side * W * 0.15, t)
            y = lerp(H + 10, H * 0.62, t)
            svg.rect(x - 8 * (1 - t * 0.6), y - H * 0.2 * (1 - t * 0.6), 16 * (1 - t * 0.6), H * 0.2 * (1 - t * 0.6),
                     fill=P.BROWN, stroke=st.key, sw=1)
        B.house(sc, W * (0.0 if side < 0 else 0.88), H * 0.75, W * 0.12, H * 0.25, "town")
    sc.road = [(W * 0.5, H * 0.98, 1.0), (W * 0.5, H * 0.64, 0.4)]


# ---------------------------------------------------------------- figures and boats

def _people(sc, count, kinds, scale=1.0):
    for _ in range(count):
        x, y, s = sc.walk_point()
        F.person(sc, x, y, sc.fig * s * scale, sc.rng.choice(kinds), facing=sc.rng.choice((-1, 1)))


def travellers(sc, vals):
    _people(sc, 5, ("traveller", "traveller", "porter"))


def people(sc, vals):
    _people(sc, 6, ("woman", "plain", "traveller", "woman"))


def workers(sc, vals):
    _people(sc, 5, ("plain",))


def pilgrims(sc, vals):
    _people(sc, 4, ("pilgrim",))


def pickers(sc, vals):
    _people(sc, 6, ("woman", "traveller"))


def picnic(sc, vals):
    _people(sc, 4, ("plain", "traveller"))


def bathers(sc, vals):
    if hasattr(sc, "fall"):
        cx, fw, top, pool = sc.fall
        for i in range(5):
            F.person(sc, cx - fw * 0.4 + i * fw * 0.2, pool + sc.H * 0.02, sc.H * 0.06, "plain")


def fishermen(sc, vals):
    _people(sc, 3, ("fisherman",))


def fisherman(sc, vals):
    _people(sc, 1, ("fisherman",), 1.3)


def crowd(sc, vals):
    if sc.plan == "canal":
        # people crossing on the bridge in the foreground
        W, H = sc.W, sc.H
        sc.svg.rect(-10, H * 0.86, W + 20, H * 0.15, fill=P.WOOD, stroke=sc.st.key, sw=sc.st.lw)
        sc.svg.line(-10, H * 0.86, W + 10, H * 0.86, P.BROWN_DARK, sw=6)
        F.crowd(sc, 0, W, H * 1.04, H * 0.16, 12, ("porter", "traveller", "plain"))
        return
    _people(sc, 10, ("traveller", "porter", "woman", "plain"))


def procession(sc, vals):
    path = sc.road or [(sc.W * 0.05, sc.ground[0] if sc.ground else sc.H * 0.85, 0.9),
                       (sc.W * 0.95, (sc.ground[0] if sc.ground else sc.H * 0.85) - 10, 0.8)]
    F.procession(sc, list(reversed(path)), sc.fig, 14)


def porters(sc, vals):
    _people(sc, 4, ("porter",))


def riders(sc, vals):
    for _ in range(3):
        x, y, s = sc.walk_point()
        F.horse(sc, x, y, sc.H * 0.09 * s, rider=True)


def horse(sc, vals):
    count = 6 if vals[0] in ("herd", "race") else 1
    for _ in range(count):
        x, y, s = sc.walk_point()
        F.horse(sc, x, y, sc.fig * 0.95 * s, rider=vals[0] == "race", facing=sc.rng.choice((-1, 1)))


def ford(sc, vals):
    """Porters wading across the river carrying travellers on their shoulders and on litters."""
    if not sc.water:
        return
    rng = sc.rng
    spots = sorted(((sc.W * rng.uniform(0.05, 0.95), lerp(sc.water[0], sc.water[1], rng.uniform(0.25, 1.0) ** 0.7))
                    for _ in range(16)), key=lambda p: p[1])
    for x, y in spots:
        s = max(0.25, (y - sc.hz) / (sc.H - sc.hz))
        h = sc.fig * s * 1.1
        if rng.random() < 0.35:
            F.palanquin(sc, x, y, h)
        else:
            F.person(sc, x, y, h, "plain", colour=P.SKIN)
            F.person(sc, x, y - h * 0.55, h * 0.75, "traveller")
        # the river closes over the waders' legs
        sc.svg.ellipse(x, y - h * 0.12, h * 0.45, h * 0.14, fill="#8fb0cf", stroke="#dbe6ea", sw=1.2, opacity=0.95)


def ferry(sc, vals):
    x, y, s = sc.water_point(near=True)
    F.ferry(sc, x, y, sc.L * 0.2 * s, covered=vals[0] == "covered")


def raft(sc, vals):
    for _ in range(2):
        x, y, s = sc.water_point()
        F.raft(sc, x, y, sc.L * 0.15 * s)


def boats(sc, vals):
    kind = vals[0]
    rng = sc.rng
    if kind == "oshiokuri":
        F.long_boat(sc, sc.W * 0.22, sc.H * 0.84, sc.W * 0.3, -28)
        F.long_boat(sc, sc.W * 0.5, sc.H * 0.64, sc.W * 0.24, -42)
        F.long_boat(sc, sc.W * 0.8, sc.H * 0.9, sc.W * 0.28, 6)
        return
    count = {"fleet": 7, "sail": 4, "fishing": 4, "skiff": 2, "cargo": 3, "pleasure": 4, "moored": 2}.get(kind, 3)
    spots = sorted((sc.water_point() for _ in range(count)), key=lambda p: p[1])
    for x, y, s in spots:
        if kind in ("sail", "fleet"):
            F.sail_boat(sc, x, y, sc.L * 0.2 * s)
        elif kind == "pleasure":
            F.pleasure_boat(sc, x, y, sc.L * 0.14 * s)
        elif kind == "cargo":
            F.skiff(sc, x, y, sc.L * 0.16 * s, cargo=True)
        elif kind == "moored":
            F.skiff(sc, x, y, sc.L * 0.2 * s, people=0)
            sc.svg.line(x, y - sc.L * 0.2 * s * 0.1, x, y - sc.L * 0.2 * s * 0.8, P.BROWN_DARK, sw=2)
        else:
            F.skiff(sc, x, y, sc.L * 0.14 * s, people=rng.choice((1, 2)))


# ---------------------------------------------------------------- weather

def rain(sc, vals):
    """Slanting lines of rain over everything, in two tones of grey."""
    rng, svg = sc.rng, sc.svg
    kind = vals[0]
    count = {"heavy": 420, "driving": 360, "steady": 260}.get(kind, 260)
    slant = {"driving": 0.45, "heavy": 0.12}.get(kind, 0.08)
    for _ in range(count):
        x = rng.uniform(-sc.W * 0.2, sc.W * 1.1)
        y = rng.uniform(-sc.H * 0.1, sc.H)
        length = rng.uniform(0.15, 0.45) * sc.H
        svg.line(x, y, x + slant * length, y + length, rng.choice(("#2d3138", "#4a5058", "#6b7078")), sw=1.2,
                 opacity=0.7)
    if kind in ("heavy", "driving"):
        fill = svg.linear([(0, "#2a2e34", 0.45), (0.35, "#2a2e34", 0.1), (1, "#2a2e34", 0)], 0, 0, 0, sc.H, user=True)
        svg.rect(0, 0, sc.W, sc.H, fill=fill)


def snowfall(sc):
    rng = sc.rng
    for _ in range(260 if sc.sky in ("snow", "snownight") else 0):
        sc.svg.circle(rng.uniform(0, sc.W), rng.uniform(0, sc.H), rng.uniform(2, 4.5), fill=P.SNOW, opacity=0.9)


# ---------------------------------------------------------------- foregrounds (close-up framing motifs)

def fg(sc, vals):
    kind = vals[0]
    W, H, svg, st = sc.W, sc.H, sc.svg, sc.st
    if kind == "plum":
        trunk = [(W * 0.1, H + 20), (W * 0.25, H * 0.7), (W * 0.15, H * 0.45), (W * 0.45, H * 0.25), (W * 0.95, H * 0.08)]
        svg.path(smooth_d(trunk), stroke=st.key, sw=W * 0.085)
        svg.path(smooth_d(trunk), stroke="#3a2a22", sw=W * 0.075)
        for i in range(1, len(trunk)):
            x, y = trunk[i]
            T.branch(sc, x, y, -sc.rng.uniform(20, 160), W * 0.25, W * 0.02, 3, blossom=P.SNOW, colour="#3a2a22")
    elif kind == "wisteria":
        T.wisteria(sc, H * 0.3)
    elif kind == "maple":
        maple_canopy(sc)
    elif kind == "iris":
        for i in range(5):
            T.iris_clump(sc, W * (0.05 + 0.22 * i), H * 1.0, H * sc.rng.uniform(0.35, 0.55))
    elif kind == "window":
        m = W * 0.12
        d = f"M0,0 H{W} V{H} H0Z M{m},{m} V{H * 0.78} H{W - m} V{m}Z"
        svg.path(d, fill="#6e5a44", stroke=st.key, sw=st.lw, extra=' fill-rule="evenodd"')
        for i in range(1, 12):
            x = m + (W - 2 * m) * i / 12
            svg.line(x, H * 0.6, x, H * 0.78, P.BROWN_DARK, sw=5)
        svg.rect(m, H * 0.76, W - 2 * m, H * 0.04, fill=P.WOOD, stroke=st.key, sw=st.lw)
        cat = [(W * 0.22, H * 0.76), (W * 0.2, H * 0.7), (W * 0.22, H * 0.66), (W * 0.215, H * 0.63), (W * 0.23, H * 0.645),
               (W * 0.245, H * 0.63), (W * 0.245, H * 0.66), (W * 0.27, H * 0.7), (W * 0.3, H * 0.76)]
        svg.smooth(cat, fill=P.SNOW, stroke=st.key, sw=st.lw)
    elif kind == "turtle":
        svg.rect(0, 0, W, H * 0.06, fill=P.WOOD, stroke=st.key, sw=st.lw)
        for x in (W * 0.03, W * 0.93):
            svg.rect(x, 0, W * 0.04, H, fill=P.WOOD, stroke=st.key, sw=st.lw)
        svg.line(W * 0.5, H * 0.06, W * 0.5, H * 0.2, P.INK, sw=2)
        svg.ellipse(W * 0.5, H * 0.26, W * 0.07, W * 0.055, fill="#5b6a3e", stroke=st.key, sw=st.lw)
        svg.circle(W * 0.5, H * 0.21, W * 0.015, fill="#5b6a3e", stroke=st.key, sw=1.5)
    elif kind == "carp":
        body = [(W * 0.05, H * 0.3), (W * 0.3, H * 0.12), (W * 0.7, H * 0.1), (W * 1.05, H * 0.22), (W * 1.05, H * 0.38),
                (W * 0.7, H * 0.4), (W * 0.3, H * 0.42)]
        svg.smooth(body, fill=svg.linear([(0, "#2a3658"), (1, "#4f5f88")]), stroke=st.key, sw=st.lw)
        for i in range(30):
            x = W * (0.25 + 0.025 * i)
            svg.path(f"M{x:.1f},{H * 0.2:.1f} q12,10 0,20", stroke="#9aa8c8", sw=1.5, opacity=0.6)
        svg.circle(W * 0.17, H * 0.26, W * 0.05, fill=P.SNOW, stroke=st.key, sw=st.lw)
        svg.circle(W * 0.17, H * 0.26, W * 0.025, fill=P.SUMI)
    elif kind == "boatroof":
        svg.poly([(-10, -10), (W * 0.75, -10), (W * 0.55, H * 0.1), (-10, H * 0.14)], fill="#3a3530", stroke=st.key,
                 sw=st.lw)
        svg.rect(-10, H * 0.1, W * 0.08, H * 0.9, fill=P.BROWN_DARK)
        F.person(sc, W * 0.2, H * 0.98, H * 0.3, "woman")
    elif kind == "wheel":
        cx, cy, r = W * 0.25, H * 0.8, W * 0.3
        svg.circle(cx, cy, r, stroke=P.BROWN_DARK, sw=r * 0.09)
        for k in range(12):
            a = 2 * math.pi * k / 12
            svg.line(cx, cy, cx + math.cos(a) * r, cy + math.sin(a) * r, P.BROWN, sw=r * 0.035)
        svg.circle(cx, cy, r * 0.12, fill=P.BROWN_DARK)
