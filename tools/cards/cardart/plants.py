"""The twelve month plants, drawn as flat colour shapes with sumi outlines.

Each function returns SVG text for one element (a branch, a flower, a cluster) placed at the
given position; the card compositions in faces.py arrange them.
"""
import math

from .palette import (BARK, BROWN, GOLD, GOLD_DEEP, GOLD_LIGHT, GREEN, GREEN_LIGHT, INK, LILAC, LILAC_LIGHT,
                      OLIVE, PINE, PINK, PINK_DEEP, PURPLE, RED_DEEP, VERMILION, WHITE)
from .svg import (blade, brush, circle, cubic, ellipse, g, leaf_d, num, path, petal_d, poly_d, smooth, smooth_d,
                  taper, tr)

OUT = dict(stroke=INK, stroke_width=1.8, stroke_linejoin="round")


def branch(points, width, colour=BARK, rough=None):
    """A tapering branch along the points; `rough` (a seeded Random) adds bark nicks."""
    out = brush(points, taper(width, 0.9, 0.3), fill=colour, **OUT)
    if rough is not None:
        dense = smooth(points, 6)
        for i in range(3, len(dense) - 3, 5):
            if rough.random() < 0.55:
                x, y = dense[i]
                a, b = dense[i - 1], dense[i + 1]
                ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
                ln = width * (0.2 + 0.25 * rough.random())
                out += path(f"M{num(-ln)} 0h{num(ln * 2)}", stroke="#6b5240", stroke_width=1.5,
                            transform=tr(x, y, ang + 75 + rough.uniform(-15, 15)), stroke_linecap="round")
    return out


# ---------------------------------------------------------------------------------------------
# January: pine

def pine_tuft(x, y, r, rot=0.0, rng=None):
    """A fan of pine needles growing up from (x, y), r long, turned by rot degrees."""
    n = 15
    span = 150.0
    tips = []
    for i in range(n + 1):
        a = math.radians(-90 - span / 2 + span * i / n)
        rr = r * (0.86 + 0.14 * (1 if i % 2 == 0 else 0.72))
        tips.append((math.cos(a) * rr, math.sin(a) * rr))
    fan = [(0.0, 0.0)] + tips
    body = path(poly_d(fan), fill=PINE, **OUT)
    needles = "".join(path(f"M0 0L{num(tx * 0.96)} {num(ty * 0.96)}", stroke=GREEN_LIGHT, stroke_width=1.6,
                           stroke_linecap="round") for tx, ty in tips[1:-1])
    inner = [(0.0, 0.0)] + [(tx * 0.42, ty * 0.42) for tx, ty in tips]
    core = path(poly_d(inner), fill=GREEN, stroke="none")
    return g(body, core, needles, circle(0, 0, r * 0.07, fill=BARK), transform=tr(x, y, rot))


def pine_bough(points, width, tufts, rng):
    """A pine branch with needle fans: tufts is a list of (t along the branch, radius, angle)."""
    dense = smooth(points, 8)
    out = branch(points, width, BARK, rng)
    for t, r, a in tufts:
        x, y = dense[min(len(dense) - 1, int(t * (len(dense) - 1)))]
        out += pine_tuft(x, y, r, a, rng)
    return out


# ---------------------------------------------------------------------------------------------
# February: plum

def plum_blossom(x, y, r, colour=VERMILION, rot=0.0):
    petals = "".join(circle(math.cos(math.radians(a)) * r * 0.55, math.sin(math.radians(a)) * r * 0.55, r * 0.5,
                            fill=colour, **OUT) for a in range(-90, 270, 72))
    centre = circle(0, 0, r * 0.32, fill=GOLD_LIGHT, stroke=INK, stroke_width=1.2)
    stamens = "".join(circle(math.cos(math.radians(a)) * r * 0.26, math.sin(math.radians(a)) * r * 0.26, 1.6,
                             fill=RED_DEEP) for a in range(-54, 306, 72))
    return g(petals, centre, stamens, transform=tr(x, y, rot))


def plum_bud(x, y, r, colour=VERMILION):
    return circle(x, y, r, fill=colour, **OUT)


# ---------------------------------------------------------------------------------------------
# March: cherry

def cherry_blossom(x, y, r, rot=0.0, tone=PINK):
    petals = "".join(g(path(petal_d(r, r * 0.62, notch=r * 0.22), fill=tone, **OUT), transform=tr(0, 0, a))
                     for a in range(0, 360, 72))
    centre = circle(0, 0, r * 0.26, fill=PINK_DEEP, stroke=INK, stroke_width=1.2)
    dots = "".join(circle(math.cos(math.radians(a)) * r * 0.42, math.sin(math.radians(a)) * r * 0.42, 1.5, fill=RED_DEEP)
                   for a in range(-54, 306, 72))
    return g(petals, centre, dots, transform=tr(x, y, rot))


def cherry_cluster(x, y, size, rng, count=7):
    """A rounded cloud of blossoms."""
    out = []
    for i in range(count):
        a = rng.uniform(0, 2 * math.pi)
        d = size * math.sqrt(rng.random()) * 0.8
        tone = PINK if rng.random() < 0.7 else WHITE
        out.append((y + math.sin(a) * d, cherry_blossom(x + math.cos(a) * d, y + math.sin(a) * d * 0.8,
                                                         size * rng.uniform(0.42, 0.55), rng.uniform(0, 72), tone)))
    out.sort(key=lambda p: p[0])
    return "".join(s for _, s in out)


# ---------------------------------------------------------------------------------------------
# April: wisteria

def wisteria_raceme(x, y, length, width, rng, lean=0.0):
    """A hanging flower cluster from (x, y) downwards, petals shrinking towards the tip."""
    out = [path(f"M{num(x)} {num(y)}q{num(lean * 0.3)} {num(length * 0.5)} {num(lean)} {num(length)}",
                stroke=BARK, stroke_width=2, fill="none")]
    rows = int(length / 13)
    for i in range(rows):
        t = i / max(1, rows - 1)
        cy = y + 8 + t * (length - 10)
        cx = x + lean * t * t
        w = width * (1 - 0.75 * t)
        for side in (-1, 1):
            px = cx + side * w * 0.32 + rng.uniform(-2, 2)
            colour = LILAC if (i + (side > 0)) % 2 == 0 else PURPLE
            if t > 0.8:
                colour = LILAC_LIGHT
            out.append(ellipse(px, cy, w * 0.34, 7.5 * (1 - 0.4 * t), fill=colour, transform=None,
                               stroke=INK, stroke_width=1.3))
        if i % 2 == 0:
            out.append(ellipse(cx, cy + 5, w * 0.22, 6 * (1 - 0.4 * t), fill=LILAC_LIGHT, stroke=INK,
                               stroke_width=1.2))
    return "".join(out)


def wisteria_leaf_spray(x, y, rot, scale=1.0):
    leaves = ""
    for k in range(5):
        lx = 16 * k
        for side in (-1, 1):
            if k == 4 and side > 0:
                continue
            ang = -35 * side if k < 4 else 0
            leaves += g(path(leaf_d(30, 10), fill=GREEN, **OUT),
                        path("M2 0H26", stroke=GREEN_LIGHT, stroke_width=1.2),
                        transform=tr(lx, 0, ang))
    stem = path("M0 0H66", stroke=INK, stroke_width=2)
    return g(stem, leaves, transform=tr(x, y, rot, scale))


# ---------------------------------------------------------------------------------------------
# May: iris

def iris_leaf(x, y, height, lean, width=18):
    pts = [(x, y), (x + lean * 0.2, y - height * 0.4), (x + lean * 0.65, y - height * 0.8), (x + lean, y - height)]
    return brush(pts, blade(width), fill=GREEN, **OUT)


def iris_flower(x, y, s=1.0, rot=0.0):
    """Three drooping falls in deep violet, three upright standards, yellow signals."""
    falls = ""
    for a in (-120, 0, 120):
        falls += g(path("M0 0C-16 10 -20 34 -6 46C0 50 6 50 10 44C22 30 14 8 0 0Z", fill=PURPLE, **OUT),
                   path("M0 6C-3 16 -3 26 1 36", stroke=GOLD_LIGHT, stroke_width=3.2, stroke_linecap="round"),
                   transform=tr(0, 0, a + 180 if a == 0 else a + 180))
    standards = ""
    for a in (-28, 28, 0):
        standards += g(path("M0 0C-10 -8 -11 -30 0 -40C11 -30 10 -8 0 0Z", fill=LILAC, **OUT),
                       transform=tr(0, -2, a))
    return g(falls, standards, circle(0, 0, 4, fill=GOLD, stroke=INK, stroke_width=1), transform=tr(x, y, rot, s))


# ---------------------------------------------------------------------------------------------
# June: peony

def peony(x, y, r, rot=0.0):
    parts = []
    for ring, (rr, n, colour) in enumerate(((r, 9, VERMILION), (r * 0.72, 7, "#d9483b"), (r * 0.46, 5, PINK_DEEP))):
        for k in range(n):
            a = 360.0 * k / n + ring * 17
            parts.append(g(path(petal_d(rr, rr * 0.62, notch=rr * 0.08), fill=colour, **OUT),
                           transform=tr(0, 0, a)))
    parts.append(circle(0, 0, r * 0.18, fill=GOLD_LIGHT, stroke=INK, stroke_width=1.2))
    for k in range(7):
        a = math.radians(k * 51)
        parts.append(circle(math.cos(a) * r * 0.1, math.sin(a) * r * 0.1, 2.2, fill=GOLD_DEEP))
    return g(*parts, transform=tr(x, y, rot))


def peony_leaf(x, y, rot, s=1.0):
    """A three-lobed leaf on a short stalk, growing along +x."""
    lobes = (g(path(leaf_d(46, 22), fill=GREEN, **OUT), path("M3 0H40", stroke=GREEN_LIGHT, stroke_width=1.4),
               transform=tr(30, 0, 0))
             + g(path(leaf_d(38, 19), fill=PINE, **OUT), path("M3 0H32", stroke=GREEN_LIGHT, stroke_width=1.4),
                 transform=tr(22, 0, -52))
             + g(path(leaf_d(38, 19), fill=PINE, **OUT), path("M3 0H32", stroke=GREEN_LIGHT, stroke_width=1.4),
                 transform=tr(22, 0, 52)))
    return g(path("M0 0H30", stroke=INK, stroke_width=2.4), lobes, transform=tr(x, y, rot, s))


# ---------------------------------------------------------------------------------------------
# July: bush clover

def clover_spray(points, rng, leaf=13.0, flowers=True):
    """An arching stem of bush clover: three-leaf sprigs in reds and near-black, small magenta flowers."""
    out = [brush(points, taper(7, 1, 0.4), fill=INK, stroke="none")]
    dense = smooth(points, 10)
    for i in range(3, len(dense) - 1, 2):
        x, y = dense[i]
        a, b = dense[i - 1], dense[min(len(dense) - 1, i + 1)]
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        side = 1 if (i // 2) % 2 == 0 else -1
        r = rng.random()
        colour = VERMILION if r < 0.55 else (RED_DEEP if r < 0.85 else INK)
        ln = leaf * rng.uniform(0.8, 1.15) * (1.0 - 0.35 * i / len(dense))
        base = ang + side * rng.uniform(35, 60)
        sprig = "".join(g(path(leaf_d(ln, ln * 0.62), fill=colour, stroke=INK, stroke_width=1.1),
                          transform=tr(0, 0, d)) for d in (-38, 0, 38))
        out.append(g(path(f"M0 0H{num(ln * 0.3)}", stroke=INK, stroke_width=1.2), g(sprig, transform=tr(ln * 0.3, 0)),
                     transform=tr(x, y, base)))
        if flowers and rng.random() < 0.3:
            fx, fy = x + rng.uniform(-8, 8), y + rng.uniform(-8, 8)
            out.append(g(path("M0 0C-5 -4 -5 -10 0 -12C5 -10 5 -4 0 0Z", fill="#c2459a", stroke=INK,
                              stroke_width=1), path("M0 0C-4 -3 -8 -3 -9 1C-5 3 -2 2 0 0Z", fill="#e27ab8", stroke=INK,
                                                    stroke_width=1), transform=tr(fx, fy, rng.uniform(0, 360))))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# August: pampas grass

def pampas_hill(top, rng, colour=INK, blades=True, left=9, right=391, bottom=647, peak_x=None):
    """The dark rounded hill with pale grass blades and plumes along its crest."""
    px = 200 if peak_x is None else peak_x
    hill = (f"M{left - 5} {bottom + 5}L{left - 5} {num(top + 120)}C{num(left + 40)} {num(top + 40)} {num(px - 90)} {num(top)} "
            f"{num(px)} {num(top)}C{num(px + 90)} {num(top)} {num(right - 40)} {num(top + 40)} {right + 5} {num(top + 120)}"
            f"L{right + 5} {bottom + 5}Z")
    out = [path(hill, fill=colour, stroke=INK, stroke_width=2)]
    if blades:
        pts = smooth([(left, top + 120), (left + 40, top + 52), (px - 90, top + 8), (px, top),
                      (px + 90, top + 8), (right - 40, top + 52), (right, top + 120)], 10)
        for i in range(0, len(pts), 2):
            x, y = pts[i]
            lean = rng.uniform(-55, 55) + (x - px) * 0.25
            h = rng.uniform(40, 95)
            out.append(brush([(x, y + 30), (x + lean * 0.3, y - h * 0.5), (x + lean, y - h)], blade(6),
                             fill="#e9e0c9", stroke="none"))
        for i in range(3, len(pts) - 3, 9):
            x, y = pts[i]
            lean = rng.uniform(-30, 30)
            h = rng.uniform(80, 130)
            stalk = [(x, y + 20), (x + lean * 0.4, y - h * 0.6), (x + lean, y - h)]
            out.append(brush(stalk, taper(3.2, 1, 0.5), fill="#e9e0c9", stroke="none"))
            # plume: a few soft drooping strokes from the tip
            tx, ty = x + lean, y - h
            for k in range(5):
                ang = -150 + k * 28 + rng.uniform(-6, 6)
                ex = tx + math.cos(math.radians(ang)) * 30
                ey = ty + math.sin(math.radians(ang)) * 14 + 22
                out.append(brush([(tx, ty), ((tx + ex) / 2, ty + 2), (ex, ey)], blade(5.5), fill=GOLD_LIGHT,
                                 stroke="none"))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# September: chrysanthemum

def chrysanthemum(x, y, r, colour=GOLD_LIGHT, centre=VERMILION, rot=0.0):
    parts = []
    for ring, (rr, n, c) in enumerate(((r, 20, colour), (r * 0.72, 16, colour), (r * 0.46, 12, colour))):
        for k in range(n):
            a = 360.0 * k / n + ring * 9
            parts.append(g(path(petal_d(rr, rr * 0.24), fill=c, stroke=INK, stroke_width=1.2),
                           transform=tr(0, 0, a)))
    parts.append(circle(0, 0, r * 0.22, fill=centre, stroke=INK, stroke_width=1.3))
    return g(*parts, transform=tr(x, y, rot))


def chrysanthemum_leaf(x, y, rot, s=1.0):
    d = ("M0 0C6 -12 14 -18 24 -16C22 -24 30 -30 38 -26C40 -32 52 -32 56 -24C62 -22 66 -14 62 -6C70 -2 70 8 62 10"
         "C66 16 60 24 52 22C50 30 40 32 34 26C28 32 16 30 16 22C8 22 2 14 0 0Z")
    return g(path(d, fill=PINE, **OUT), path("M2 0C20 0 40 2 60 2", stroke=GREEN_LIGHT, stroke_width=1.6, fill="none"),
             transform=tr(x, y, rot, s))


# ---------------------------------------------------------------------------------------------
# October: maple

def maple_leaf(x, y, r, rot=0.0, colour=VERMILION):
    """A seven-lobed Japanese maple leaf pointing up: slender pointed lobes fanned from the stalk,
    joined at the centre; the stalk hangs from (x, y) downwards."""
    lobes = [(-90, 1.0), (-46, 0.9), (-4, 0.72), (36, 0.48), (144, 0.48), (184, 0.72), (226, 0.9)]
    vein = RED_DEEP if colour == VERMILION else GOLD_DEEP
    parts = [path(f"M0 0L0 {num(r * 0.6)}", stroke=INK, stroke_width=2.2)]
    for a, ln in sorted(lobes, key=lambda p: p[1]):
        L = r * ln
        W = L * 0.24
        # a lobe with small teeth along both edges
        pts = [(0.0, 0.0)]
        for side in (-1, 1):
            edge = []
            for k in range(1, 7):
                t = k / 7
                half = W * math.sin(math.pi * min(1.0, t * 1.15)) * (1 - 0.15 * t)
                tooth = 1.12 if k % 2 else 1.0
                edge.append((L * t, side * half * tooth))
            pts += edge if side < 0 else edge[::-1]
            if side < 0:
                pts.append((L, 0.0))
        parts.append(g(path(poly_d(pts), fill=colour, stroke=INK, stroke_width=1.5, stroke_linejoin="round"),
                       path(f"M2 0H{num(L * 0.85)}", stroke=vein, stroke_width=1.4),
                       transform=tr(0, 0, a)))
    parts.append(circle(0, 0, r * 0.12, fill=colour))
    return g(*parts, transform=tr(x, y, rot))


# ---------------------------------------------------------------------------------------------
# November: willow

def willow_strand(x, y, length, sway, rng, width=3.0, leaves=True):
    """A drooping willow twig from (x, y) with slim leaves along it."""
    pts = [(x, y), (x + sway * 0.25, y + length * 0.35), (x + sway * 0.7, y + length * 0.7), (x + sway, y + length)]
    out = [brush(pts, taper(width, 1, 0.5), fill=PINE, stroke="none")]
    if leaves:
        dense = smooth(pts, 8)
        for i in range(3, len(dense), 3):
            px, py = dense[i]
            a, b = dense[i - 1], dense[min(len(dense) - 1, i + 1)]
            ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
            side = 1 if i % 2 else -1
            ln = rng.uniform(22, 30)
            out.append(g(path(leaf_d(ln, 6.5), fill=GREEN if rng.random() < 0.6 else GREEN_LIGHT, stroke=INK,
                              stroke_width=1.1), transform=tr(px, py, ang + side * 28)))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# December: paulownia

def paulownia_leaf(x, y, r, rot=0.0, colour=GREEN):
    """A broad heart-shaped leaf with three shallow lobes; the stalk at (x, y), the blade along -y."""
    d = (f"M0 {num(-r * 0.22)}C{num(-r * 0.25)} {num(-r * 0.02)} {num(-r * 0.95)} {num(-r * 0.05)} {num(-r * 1.0)} {num(-r * 0.62)}"
         f"C{num(-r * 1.02)} {num(-r * 0.9)} {num(-r * 0.86)} {num(-r * 1.1)} {num(-r * 0.62)} {num(-r * 1.12)}"
         f"C{num(-r * 0.58)} {num(-r * 1.42)} {num(-r * 0.3)} {num(-r * 1.62)} 0 {num(-r * 1.78)}"
         f"C{num(r * 0.3)} {num(-r * 1.62)} {num(r * 0.58)} {num(-r * 1.42)} {num(r * 0.62)} {num(-r * 1.12)}"
         f"C{num(r * 0.86)} {num(-r * 1.1)} {num(r * 1.02)} {num(-r * 0.9)} {num(r * 1.0)} {num(-r * 0.62)}"
         f"C{num(r * 0.95)} {num(-r * 0.05)} {num(r * 0.25)} {num(-r * 0.02)} 0 {num(-r * 0.22)}Z")
    veins = path(f"M0 {num(-r * 0.22)}V{num(-r * 1.6)}"
                 f"M0 {num(-r * 0.3)}L{num(-r * 0.7)} {num(-r * 0.6)}M0 {num(-r * 0.3)}L{num(r * 0.7)} {num(-r * 0.6)}"
                 f"M0 {num(-r * 0.62)}L{num(-r * 0.55)} {num(-r * 1.05)}M0 {num(-r * 0.62)}L{num(r * 0.55)} {num(-r * 1.05)}"
                 f"M0 {num(-r * 1.0)}L{num(-r * 0.3)} {num(-r * 1.4)}M0 {num(-r * 1.0)}L{num(r * 0.3)} {num(-r * 1.4)}",
                 stroke=GREEN_LIGHT, stroke_width=2.2, fill="none", stroke_linecap="round")
    stalk = path(f"M0 {num(-r * 0.22)}L0 {num(r * 0.3)}", stroke=OLIVE, stroke_width=5, stroke_linecap="round")
    return g(stalk, path(d, fill=colour, **OUT), veins, transform=tr(x, y, rot))


def paulownia_spike(x, y, height, rng, rot=0.0):
    """An upright panicle of paulownia flowers: plump bells, lilac with purple mouths, packed in a
    broad-based cone that narrows to olive buds at the top."""
    out = [path(f"M0 0V{num(-height)}", stroke=OLIVE, stroke_width=6, stroke_linecap="round")]
    bells = []
    tiers = max(4, int(height / 26))
    for i in range(tiers):
        t = i / max(1, tiers - 1)
        cy = -26 - t * (height - 46)
        spread = 34 * (1 - 0.72 * t) + 4
        n = 3 if t < 0.75 else 2
        for k in range(n):
            u = (k / (n - 1) - 0.5) * 2
            bx = u * spread
            tilt = u * 55 + rng.uniform(-6, 6)
            colour = LILAC if (i + k) % 2 else "#b49bd8"
            s = 1.25 * (1 - 0.35 * t)
            bells.append((cy, g(path("M-9 0C-13 -10 -15 -20 -14 -28C-8 -33 8 -33 14 -28C15 -20 13 -10 9 0C4 4 -4 4 -9 0Z",
                                     fill=colour, stroke=INK, stroke_width=1.4, stroke_linejoin="round"),
                                ellipse(0, -28, 13, 5.5, fill=PURPLE, stroke=INK, stroke_width=1.2),
                                path("M-3 -26L0 -18L3 -26", stroke=GOLD_LIGHT, stroke_width=1.6, fill="none"),
                                transform=tr(bx, cy, tilt, s))))
        # a centre bell facing the viewer on the lower tiers
        if t < 0.6:
            bells.append((cy - 1, g(circle(0, 0, 15, fill=LILAC_LIGHT, stroke=INK, stroke_width=1.4),
                                    circle(0, 0, 8, fill=PURPLE, stroke=INK, stroke_width=1.2),
                                    circle(0, 0, 3, fill=GOLD_LIGHT), transform=tr(0, cy - 8, 0, 1 - 0.3 * t))))
    bells.sort(key=lambda b: -b[0])
    out += [b for _, b in bells]
    for k in range(3):
        out.append(ellipse(rng.uniform(-3, 3), -height - 4 - 10 * k, 7 - 1.5 * k, 9 - 2 * k, fill="#9c8a3a", stroke=INK,
                           stroke_width=1.1))
    return g(*out, transform=tr(x, y, rot))


__all__ = [n for n in dir() if not n.startswith("_")]
# a few helpers that faces.py uses directly
_ = (cubic, smooth_d, GOLD)
