"""Trees and plants: pines, blossoming plum and cherry, willows, maples, bare trees, bamboo, reeds, iris."""

import math

import palette as P
from svg import lerp, mix, smooth_d


def _trunk(sc, x, y, h, lean, width, colour=P.BROWN_DARK):
    """A tapering, slightly bending trunk from (x, y) upwards; returns the top point."""
    top = (x + lean * h, y - h)
    mid = (x + lean * h * 0.35 + sc.rng.uniform(-0.08, 0.08) * h, y - h * 0.5)
    left = [(x - width / 2, y), (mid[0] - width * 0.35, mid[1]), (top[0] - width * 0.15, top[1])]
    right = [(top[0] + width * 0.15, top[1]), (mid[0] + width * 0.35, mid[1]), (x + width / 2, y)]
    d = smooth_d(left) + " " + smooth_d(right).replace("M", "L", 1) + "Z"
    sc.svg.path(d, fill=colour, stroke=sc.st.key, sw=sc.st.lw * 0.6)
    return top


def foliage_pad(sc, cx, cy, w, h, colour=P.PINE, light=None):
    """A clump of pine needles: a row of fan-shaped tufts along a low dome, light above, dark below."""
    rng, svg, st = sc.rng, sc.svg, sc.st
    tufts = max(2, round(w / max(18.0, min(46.0, h * 0.8))))
    tw = w / tufts
    base = cy + h * 0.3
    d = f"M{cx - w / 2:.1f},{base:.1f}"
    tops = []
    for i in range(tufts):
        x0 = cx - w / 2 + tw * i
        t = (i + 0.5) / tufts
        dome = h * 0.55 * math.sin(math.pi * t) ** 0.6
        rise = min(h * rng.uniform(0.55, 0.8), tw * 0.8) + dome
        y0 = base - dome * 0.9
        d += f" L{x0:.1f},{y0:.1f} Q{x0 + tw * 0.5:.1f},{y0 - rise * 1.25:.1f} {x0 + tw:.1f},{base - h * 0.55 * math.sin(math.pi * (i + 1) / tufts) ** 0.6 * 0.9:.1f}"
        tops.append((x0, y0, tw, rise))
    d += f" L{cx + w / 2:.1f},{base:.1f} Q{cx:.1f},{base + h * 0.35:.1f} {cx - w / 2:.1f},{base:.1f}Z"
    fill = svg.linear([(0, light or mix(colour, P.GREEN_PALE, 0.5)), (0.55, colour), (1, mix(colour, P.SUMI, 0.45))],
                      0, cy - h, 0, base + h * 0.3, user=True)
    svg.path(d, fill=fill, stroke=st.key, sw=st.lw * 0.5)
    # needles fanning out of each tuft
    needle = mix(colour, P.SUMI, 0.55)
    for x0, y0, tw_, rise in tops:
        fx, fy = x0 + tw_ * 0.5, y0 + h * 0.15
        for k in range(7):
            a = math.pi * (0.15 + 0.7 * k / 6)
            r = rise * 0.85
            sc.svg.line(fx, fy, fx - math.cos(a) * tw_ * 0.48, fy - math.sin(a) * r * 0.9, needle, sw=max(0.8, h * 0.025),
                        opacity=0.75)


def pine(sc, x, y, h, kind="plain"):
    """A Japanese pine: a leaning, bending trunk with flat clumps of needles on level branches."""
    rng, svg = sc.rng, sc.svg
    lean = rng.uniform(-0.22, 0.22) if kind != "bent" else rng.choice((-0.5, 0.5))
    top = _trunk(sc, x, y, h, lean, max(3.0, h * 0.045), P.BROWN)
    for k in range(int(h / 40)):
        t = rng.uniform(0.1, 0.8)
        bx, by = lerp(x, top[0], t), lerp(y, top[1], t)
        svg.line(bx - h * 0.01, by, bx + h * 0.012, by - h * 0.02, P.BROWN_DARK, sw=1.0, opacity=0.7)
    pads = rng.randint(3, 4)
    side = rng.choice((-1, 1))
    for i in range(pads):
        t = 0.42 + 0.5 * i / max(1, pads - 1)
        bx, by = lerp(x, top[0], t), lerp(y, top[1], t)
        reach = h * rng.uniform(0.16, 0.3) * (1.2 - t * 0.5)
        px, py = bx + side * reach, by - h * rng.uniform(0.0, 0.05)
        svg.path(f"M{bx:.1f},{by:.1f} Q{(bx + px) / 2:.1f},{by - h * 0.05:.1f} {px:.1f},{py:.1f}", stroke=P.BROWN_DARK,
                 sw=max(1.5, h * 0.016))
        foliage_pad(sc, px, py, reach * 1.25 + h * 0.08, h * 0.075)
        side = -side
    foliage_pad(sc, top[0], top[1], h * 0.34, h * 0.09)


def cushion_pine(sc, cx, y, w):
    """The low spreading pine of Aoyama: a broad mound of needle clumps on a short trunk."""
    h = w * 0.4
    _trunk(sc, cx, y, h * 0.4, 0.05, w * 0.05, P.BROWN)
    for layer in range(4):
        lw = w * (1 - layer * 0.2)
        ly = y - h * 0.35 - layer * h * 0.17
        n = 3 - layer // 2
        for k in range(n):
            pw = lw / n * 1.1
            foliage_pad(sc, cx - lw / 2 + pw * 0.5 + k * lw / n * 0.95, ly + sc.rng.uniform(-6, 6), pw, h * 0.16)


def loop_pine(sc, cx, cy, r):
    """A pine whose branch bends round into a ring, framing the view beyond."""
    svg, st = sc.svg, sc.st
    d = (f"M{cx - r * 1.6:.1f},{cy + r * 2.2:.1f} C{cx - r * 1.2:.1f},{cy + r:.1f} {cx - r * 1.4:.1f},{cy - r * 0.2:.1f} "
         f"{cx - r * 0.6:.1f},{cy - r * 0.9:.1f} C{cx + r * 0.4:.1f},{cy - r * 1.4:.1f} {cx + r * 1.3:.1f},{cy - r * 0.5:.1f} "
         f"{cx + r * 0.9:.1f},{cy + r * 0.5:.1f} C{cx + r * 0.5:.1f},{cy + r * 1.2:.1f} {cx - r * 0.6:.1f},{cy + r * 1.0:.1f} "
         f"{cx - r * 0.9:.1f},{cy + r * 0.2:.1f}")
    svg.path(d, stroke=st.key, sw=r * 0.16 + 3)
    svg.path(d, stroke=P.BROWN, sw=r * 0.16)
    for ang in (200, 250, 300, 350, 30):
        a = math.radians(ang)
        foliage_pad(sc, cx + math.cos(a) * r * 1.1, cy + math.sin(a) * r * 1.05, r * 0.75, r * 0.28)


def round_tree(sc, x, y, h, colour=P.PINE, blossom=None, puffs=6):
    """A broad-leaved tree: a trunk under a cluster of rounded clumps."""
    rng, svg, st = sc.rng, sc.svg, sc.st
    top = _trunk(sc, x, y, h * 0.55, rng.uniform(-0.15, 0.15), h * 0.07)
    for i in range(puffs):
        a = math.pi * (i / max(1, puffs - 1))
        px = top[0] + math.cos(a) * h * 0.28 * rng.uniform(0.7, 1.1)
        py = top[1] - math.sin(a) * h * 0.22 + h * 0.05
        r = h * rng.uniform(0.14, 0.2)
        fill = svg.radial([(0, mix(colour, P.CREAM, 0.25)), (1, colour)], 0.4, 0.35, 0.7)
        svg.circle(px, py, r, fill=fill, stroke=st.key, sw=st.lw * 0.5)
        if blossom:
            for _ in range(6):
                svg.circle(px + rng.uniform(-r, r) * 0.7, py + rng.uniform(-r, r) * 0.7, r * 0.12, fill=blossom)


def silhouette_tree(sc, x, y, h, tone):
    """A tree seen through mist: a flat shape of one tone, trunk and crown together, no outline."""
    rng, svg = sc.rng, sc.svg
    svg.line(x, y, x + rng.uniform(-4, 4), y - h * 0.6, tone, sw=max(3, h * 0.05))
    for _ in range(5):
        svg.ellipse(x + rng.uniform(-h * 0.12, h * 0.12), y - h * rng.uniform(0.6, 0.9), h * rng.uniform(0.1, 0.17),
                    h * rng.uniform(0.12, 0.2), fill=tone)


def cherry(sc, x, y, h):
    """A cherry in full bloom: dark limbs carrying billows of small pink and white flowers."""
    rng, svg = sc.rng, sc.svg
    top = _trunk(sc, x, y, h * 0.5, rng.uniform(-0.15, 0.15), h * 0.06, "#4a3428")
    for ang in (-160, -125, -90, -55, -20):
        branch(sc, top[0], top[1], ang + rng.uniform(-10, 10), h * 0.3, h * 0.022, 2, colour="#4a3428")
    for _ in range(int(14 + h / 8)):
        a = rng.uniform(math.pi * 1.0, math.pi * 2.0)
        r = h * rng.uniform(0.0, 0.42)
        cx, cy = top[0] + math.cos(a) * r, top[1] + math.sin(a) * r * 0.6 + h * 0.02
        cr = h * rng.uniform(0.05, 0.09)
        svg.circle(cx, cy, cr, fill=rng.choice(("#f2c9cf", "#eab3bb", "#f7e1e2")), stroke=sc.st.key, sw=0.5, opacity=0.95)
        for _ in range(3):
            svg.circle(cx + rng.uniform(-cr, cr) * 0.6, cy + rng.uniform(-cr, cr) * 0.6, cr * 0.18, fill=P.SNOW)


def maple_tree(sc, x, y, h):
    round_tree(sc, x, y, h, colour="#c4452f", blossom="#e88a3a", puffs=6)


def branch(sc, x, y, angle, length, width, depth, blossom=None, colour=P.BROWN_DARK):
    """A gnarled branch that forks; blossoms sit along the outer twigs."""
    rng, svg = sc.rng, sc.svg
    a = math.radians(angle)
    ex = x + math.cos(a) * length
    ey = y + math.sin(a) * length
    mx = (x + ex) / 2 + rng.uniform(-0.12, 0.12) * length
    my = (y + ey) / 2 + rng.uniform(-0.12, 0.12) * length
    svg.path(f"M{x:.1f},{y:.1f} Q{mx:.1f},{my:.1f} {ex:.1f},{ey:.1f}", stroke=colour, sw=width)
    if blossom and depth <= 2:
        for _ in range(3 if depth == 2 else 5):
            t = rng.uniform(0.3, 1.0)
            bx = lerp(x, ex, t) + rng.uniform(-6, 6)
            by = lerp(y, ey, t) + rng.uniform(-6, 6)
            flower(sc, bx, by, max(4.0, width * 1.3), blossom)
    if depth > 0:
        for turn in (-1, 1):
            if rng.random() < 0.85:
                branch(sc, ex, ey, angle + turn * rng.uniform(18, 42), length * rng.uniform(0.55, 0.78),
                       max(1.2, width * 0.62), depth - 1, blossom, colour)


def flower(sc, x, y, r, colour):
    """Five round petals about a dark centre (plum) or a pale one (cherry)."""
    for k in range(5):
        a = math.radians(k * 72 - 90)
        sc.svg.circle(x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.5, fill=colour,
                      stroke=sc.st.key, sw=0.6)
    sc.svg.circle(x, y, r * 0.22, fill=P.VERMILION if colour == P.SNOW else P.GOLD)


def maple_leaf(sc, x, y, r, colour):
    """A five-pointed maple leaf."""
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    sc.svg.poly(pts, fill=colour, stroke=sc.st.key, sw=0.5)


def bare_tree(sc, x, y, h):
    _trunk(sc, x, y, h * 0.4, 0.0, h * 0.06)
    for ang in (-120, -95, -70, -55):
        branch(sc, x, y - h * 0.38, ang + sc.rng.uniform(-8, 8), h * 0.3, h * 0.03, 3)


def plum_tree(sc, x, y, h, colour=P.SNOW):
    _trunk(sc, x, y, h * 0.35, sc.rng.uniform(-0.3, 0.3), h * 0.07, P.BROWN_DARK)
    for ang in (-150, -115, -75, -35):
        branch(sc, x, y - h * 0.33, ang + sc.rng.uniform(-10, 10), h * 0.32, h * 0.028, 3, blossom=colour)


def willow(sc, x, y, h):
    rng, svg = sc.rng, sc.svg
    top = _trunk(sc, x, y, h * 0.7, rng.uniform(-0.1, 0.1), h * 0.06)
    for i in range(26):
        sx = top[0] + rng.uniform(-h * 0.3, h * 0.3)
        sy = top[1] + rng.uniform(-h * 0.08, h * 0.12)
        length = h * rng.uniform(0.35, 0.7)
        sway = rng.uniform(-h * 0.12, h * 0.12)
        svg.path(f"M{sx:.1f},{sy:.1f} q{sway * 0.3:.1f},{length * 0.5:.1f} {sway:.1f},{length:.1f}",
                 stroke=rng.choice((P.GREEN, P.GREEN_PALE, P.PINE)), sw=2.2)


def cedar(sc, x, y, h, colour=P.PINE_DARK):
    """A tall, narrow conifer made of stacked tiers."""
    svg = sc.svg
    svg.line(x, y, x, y - h, P.BROWN_DARK, sw=max(2, h * 0.04))
    tiers = 5
    for i in range(tiers):
        ty = y - h * 0.2 - h * 0.8 * i / tiers
        w = h * 0.22 * (1 - i / (tiers + 1))
        svg.poly([(x - w, ty), (x, ty - h * 0.3), (x + w, ty)], fill=colour, stroke=sc.st.key, sw=sc.st.lw * 0.4)


def tree_line(sc, x0, x1, y, h, colour=P.PINE, density=1.0):
    """A distant row of trees: a band of small rounded crowns."""
    rng, svg = sc.rng, sc.svg
    x = x0
    while x < x1:
        r = h * rng.uniform(0.35, 0.6)
        svg.circle(x, y - r * 0.6, r, fill=colour, opacity=0.95)
        x += r * rng.uniform(1.0, 1.6) / density
    svg.rect(x0, y - h * 0.25, x1 - x0, h * 0.3, fill=colour)


def bamboo(sc, x, y, h, lean=0.0):
    rng, svg = sc.rng, sc.svg
    svg.line(x, y, x + lean * h, y - h, P.GREEN, sw=max(3, h * 0.03))
    for i in range(1, 7):
        t = i / 7
        nx, ny = x + lean * h * t, y - h * t
        svg.line(nx - 3, ny, nx + 3, ny, P.PINE_DARK, sw=1.5)
        if i > 3:
            for s in (-1, 1):
                svg.path(f"M{nx:.1f},{ny:.1f} q{s * 14:.1f},{-4:.1f} {s * 30:.1f},{rng.uniform(2, 10):.1f}",
                         stroke=P.PINE, sw=4)


def reeds(sc, x0, x1, y, h, count=30):
    rng, svg = sc.rng, sc.svg
    for _ in range(count):
        x = rng.uniform(x0, x1)
        hh = h * rng.uniform(0.5, 1.0)
        bend = rng.uniform(-0.3, 0.5) * hh
        svg.path(f"M{x:.1f},{y:.1f} q{bend * 0.2:.1f},{-hh * 0.6:.1f} {bend:.1f},{-hh:.1f}",
                 stroke=rng.choice((P.SAGE, P.GREEN_PALE, P.OCHRE_PALE)), sw=2.0)


def iris_clump(sc, x, y, h):
    """Sword leaves with purple and white iris flowers."""
    rng, svg, st = sc.rng, sc.svg, sc.st
    for _ in range(7):
        lean = rng.uniform(-0.2, 0.2) * h
        w = h * 0.045
        svg.poly([(x - w, y), (x + lean, y - h * rng.uniform(0.6, 1.0)), (x + w, y)], fill=P.GREEN,
                 stroke=st.key, sw=st.lw * 0.4)
    for _ in range(3):
        fx = x + rng.uniform(-h * 0.15, h * 0.15)
        fy = y - h * rng.uniform(0.55, 0.95)
        colour = rng.choice((P.PURPLE, "#4b4fa0", P.SNOW, P.WISTERIA))
        for ang in (0, 120, 240):
            a = math.radians(ang + 90)
            svg.ellipse(fx + math.cos(a) * h * 0.05, fy + math.sin(a) * h * 0.05, h * 0.06, h * 0.03, fill=colour,
                        stroke=st.key, sw=0.8,
                        extra=f' transform="rotate({ang + 90} {fx + math.cos(a) * h * 0.05:.1f} {fy + math.sin(a) * h * 0.05:.1f})"')
        svg.circle(fx, fy, h * 0.015, fill=P.GOLD)


def wisteria(sc, y, count=11):
    """A trellis of wisteria along the top edge, its long flower clusters hanging down."""
    rng, svg, st = sc.rng, sc.svg, sc.st
    svg.path(smooth_d([(-20, y * 0.25), (sc.W * 0.3, y * 0.35), (sc.W * 0.6, y * 0.2), (sc.W + 20, y * 0.3)]),
             stroke=P.BROWN_DARK, sw=8)
    for i in range(count):
        x = sc.W * (i + rng.uniform(0.15, 0.85)) / count
        top = y * rng.uniform(0.22, 0.4)
        length = y * rng.uniform(0.8, 1.5)
        width = sc.W * 0.035
        for k in range(22):
            t = k / 21
            r = width * 0.32 * (1 - t * 0.75)
            for j in (-1, 0, 1):
                svg.circle(x + j * width * 0.28 * (1 - t) + rng.uniform(-2, 2), top + length * t + j * 3, r,
                           fill=mix("#d8cdee", P.PURPLE, min(1.0, 0.2 + t * 0.9 + rng.uniform(-0.1, 0.1))),
                           stroke=st.key, sw=0.4)
        for k in range(4):
            lx = x + rng.uniform(-40, 40)
            svg.ellipse(lx, top + rng.uniform(-4, 16), 18, 6, fill=P.GREEN, stroke=st.key, sw=0.5,
                        extra=f' transform="rotate({rng.uniform(-40, 40):.0f} {lx:.1f} {top:.1f})"')
