"""People, animals and boats, drawn small as in landscape prints."""

import math

import palette as P
from svg import mix, smooth_d

CLOTHES = [P.INDIGO, "#34507c", P.BROWN, "#5a6b7a", "#7a5a3a", P.GREY_DARK, "#3d5a4a"]
WOMEN = [P.VERMILION, "#b0476a", "#6b4f8a", "#d4824a", P.PRUSSIAN]


def person(sc, x, y, h, kind="traveller", colour=None, facing=1):
    """A standing figure with its feet at (x, y)."""
    rng, svg, st = sc.rng, sc.svg, sc.st
    lw = max(0.6, st.lw * 0.35)
    if kind == "pilgrim":
        colour = P.SNOW
    colour = colour or rng.choice(WOMEN if kind == "woman" else CLOTHES)
    dark = mix(colour, P.SUMI, 0.3)
    belt = rng.choice((P.GOLD, P.VERMILION, P.SNOW, P.OCHRE)) if colour not in (P.GOLD, P.VERMILION) else P.INDIGO
    head = h * 0.12
    if kind == "woman":
        svg.poly([(x - h * 0.17, y), (x - h * 0.12, y - h * 0.74), (x + h * 0.12, y - h * 0.74), (x + h * 0.19, y),
                  (x + h * 0.02, y - h * 0.04)], fill=colour, stroke=st.key, sw=lw)
        for sx in (-1, 1):
            svg.poly([(x + sx * h * 0.1, y - h * 0.72), (x + sx * h * 0.2, y - h * 0.62), (x + sx * h * 0.18, y - h * 0.4),
                      (x + sx * h * 0.08, y - h * 0.45)], fill=dark, stroke=st.key, sw=lw)
        svg.rect(x - h * 0.12, y - h * 0.56, h * 0.24, h * 0.09, fill=belt, stroke=st.key, sw=lw * 0.6)
        svg.circle(x, y - h * 0.83, head, fill=P.SKIN, stroke=st.key, sw=lw)
        svg.ellipse(x, y - h * 0.92, head * 1.25, head * 0.75, fill=P.SUMI)
        svg.ellipse(x, y - h * 1.0, head * 0.7, head * 0.45, fill=P.SUMI)
        svg.line(x - head * 1.1, y - h * 0.97, x + head * 1.3, y - h * 1.02, P.GOLD, sw=max(0.8, h * 0.015))
        return
    # legs
    svg.line(x - h * 0.06, y, x - h * 0.03, y - h * 0.35, P.SKIN, sw=max(1.2, h * 0.05))
    svg.line(x + h * 0.07 * facing, y, x + h * 0.02, y - h * 0.35, P.SKIN, sw=max(1.2, h * 0.05))
    # robe, tucked up for the road, with its sleeves and sash
    svg.poly([(x - h * 0.17, y - h * 0.3), (x - h * 0.13, y - h * 0.73), (x + h * 0.13, y - h * 0.73),
              (x + h * 0.18, y - h * 0.3)], fill=colour, stroke=st.key, sw=lw)
    svg.poly([(x + facing * h * 0.12, y - h * 0.72), (x + facing * h * 0.24, y - h * 0.58),
              (x + facing * h * 0.2, y - h * 0.44), (x + facing * h * 0.1, y - h * 0.5)], fill=dark, stroke=st.key, sw=lw)
    svg.rect(x - h * 0.15, y - h * 0.54, h * 0.31, h * 0.06, fill=belt)
    svg.circle(x, y - h * 0.81, head, fill=P.SKIN, stroke=st.key, sw=lw)
    if kind in ("traveller", "porter", "pilgrim", "fisherman"):
        # wide straw hat
        svg.path(f"M{x - h * 0.28:.1f},{y - h * 0.82:.1f} Q{x:.1f},{y - h * 1.08:.1f} {x + h * 0.28:.1f},{y - h * 0.82:.1f}Z",
                 fill=P.STRAW, stroke=st.key, sw=lw)
    elif kind != "samurai":
        svg.path(f"M{x - head:.1f},{y - h * 0.8:.1f} A{head:.1f},{head:.1f} 0 0 1 {x + head:.1f},{y - h * 0.8:.1f}Z",
                 fill=P.SUMI)
        svg.rect(x - head * 0.2, y - h * 0.8 - head * 1.35, head * 0.4, head * 0.5, fill=P.SUMI)
    if kind == "traveller" and rng.random() < 0.5:
        svg.line(x + h * 0.2 * facing, y, x + h * 0.16 * facing, y - h * 0.85, P.BROWN_DARK, sw=max(1, h * 0.025))
    if kind == "porter":
        # a pole over the shoulder with a load at each end
        svg.line(x - h * 0.45, y - h * 0.68, x + h * 0.45, y - h * 0.74, P.BROWN_DARK, sw=max(1.2, h * 0.03))
        for sx in (-0.42, 0.42):
            svg.rect(x + h * sx - h * 0.09, y - h * 0.62, h * 0.18, h * 0.2, fill=P.OCHRE_PALE, stroke=st.key, sw=lw)
    if kind == "samurai":
        svg.line(x - h * 0.1, y - h * 0.5, x - h * 0.38 * facing, y - h * 0.42, P.SUMI, sw=max(1.2, h * 0.03))
        svg.path(f"M{x - h * 0.16:.1f},{y - h * 0.87:.1f} L{x + h * 0.16:.1f},{y - h * 0.87:.1f} L{x:.1f},{y - h * 0.96:.1f}Z",
                 fill=P.SUMI)


def crowd(sc, x0, x1, y, h, count, kinds=("traveller",)):
    rng = sc.rng
    for i in range(count):
        x = x0 + (x1 - x0) * (i + rng.uniform(0.1, 0.9)) / count
        person(sc, x, y + rng.uniform(-h * 0.1, h * 0.1), h * rng.uniform(0.9, 1.05), rng.choice(kinds),
               facing=rng.choice((-1, 1)))


def procession(sc, points, h, count):
    """A daimyo's train along a path: spear bearers, box carriers and a palanquin."""
    rng = sc.rng
    for i in range(count):
        t = (i + 0.5) / count
        x, y, s = along(points, t)
        hh = h * s
        if i % 5 == 2:
            palanquin(sc, x, y, hh)
        else:
            person(sc, x, y, hh, "samurai" if i % 2 else "porter", colour=rng.choice((P.INDIGO, "#34507c")))
            if i % 3 == 0:
                sc.svg.line(x + hh * 0.1, y - hh * 0.7, x + hh * 0.16, y - hh * 1.5, P.BROWN_DARK, sw=max(1, hh * 0.03))
                sc.svg.path(f"M{x + hh * 0.16:.1f},{y - hh * 1.5:.1f} l{-hh * 0.05:.1f},{hh * 0.18:.1f} l{hh * 0.1:.1f},0Z",
                            fill=P.SUMI)


def along(points, t):
    """Point at fraction t along a polyline of (x, y, scale)."""
    if len(points) == 1:
        return points[0]
    lengths = [math.dist(points[i][:2], points[i + 1][:2]) for i in range(len(points) - 1)]
    target = sum(lengths) * t
    for i, seg in enumerate(lengths):
        if target <= seg or i == len(lengths) - 1:
            f = 0 if seg == 0 else min(1.0, target / seg)
            a, b = points[i], points[i + 1]
            return tuple(a[k] + (b[k] - a[k]) * f for k in range(3))
        target -= seg
    return points[-1]


def palanquin(sc, x, y, h):
    svg, st = sc.svg, sc.st
    svg.line(x - h * 0.7, y - h * 0.75, x + h * 0.7, y - h * 0.75, P.BROWN_DARK, sw=max(1.5, h * 0.04))
    svg.rect(x - h * 0.3, y - h * 0.95, h * 0.6, h * 0.5, fill=P.OCHRE, stroke=st.key, sw=st.lw * 0.4)
    svg.path(f"M{x - h * 0.38:.1f},{y - h * 0.95:.1f} Q{x:.1f},{y - h * 1.2:.1f} {x + h * 0.38:.1f},{y - h * 0.95:.1f}Z",
             fill=P.SUMI)
    for sx in (-0.55, 0.55):
        person(sc, x + h * sx, y, h * 0.9, "plain", colour=P.INDIGO)


def horse(sc, x, y, h, colour=None, rider=False, facing=1):
    """A horse standing with its hooves at y; h is its height at the withers."""
    rng, svg, st = sc.rng, sc.svg, sc.st
    colour = colour or rng.choice((P.BROWN, "#8a6a4a", P.BROWN_DARK, "#d8cfbf"))
    f = facing
    lw = max(0.6, st.lw * 0.4)
    bx = x
    by = y - h * 0.62
    for lx in (-0.32, -0.2, 0.22, 0.34):
        svg.line(bx + lx * h * f, by + h * 0.1, bx + (lx + 0.02) * h * f, y, mix(colour, P.SUMI, 0.3), sw=max(1.2, h * 0.06))
    body = [(bx - h * 0.45 * f, by), (bx - h * 0.3 * f, by - h * 0.18), (bx + h * 0.3 * f, by - h * 0.16),
            (bx + h * 0.42 * f, by - h * 0.02), (bx + h * 0.3 * f, by + h * 0.16), (bx - h * 0.35 * f, by + h * 0.15)]
    svg.smooth(body, fill=colour, stroke=st.key, sw=lw)
    neck = [(bx + h * 0.3 * f, by - h * 0.12), (bx + h * 0.52 * f, by - h * 0.5), (bx + h * 0.68 * f, by - h * 0.42),
            (bx + h * 0.62 * f, by - h * 0.32), (bx + h * 0.42 * f, by + h * 0.02)]
    svg.poly(neck, fill=colour, stroke=st.key, sw=lw)
    svg.path(f"M{bx - h * 0.44 * f:.1f},{by - h * 0.02:.1f} q{-h * 0.12 * f:.1f},{h * 0.15:.1f} {-h * 0.06 * f:.1f},{h * 0.4:.1f}",
             stroke=P.SUMI, sw=max(1.5, h * 0.05))
    if rider:
        person(sc, bx, by - h * 0.05, h * 0.8, "traveller")
    else:
        # a pack saddle with a red cloth
        svg.rect(bx - h * 0.22, by - h * 0.32, h * 0.44, h * 0.18, fill=P.VERMILION, stroke=st.key, sw=lw)


def bird(sc, x, y, s, colour=P.SUMI):
    sc.svg.path(f"M{x - s:.1f},{y:.1f} q{s * 0.5:.1f},{-s * 0.5:.1f} {s:.1f},0 q{s * 0.5:.1f},{-s * 0.5:.1f} {s:.1f},0",
                stroke=colour, sw=max(1.2, s * 0.18))


def crane(sc, x, y, s, flying=False):
    """A red-crowned crane; (x, y) is its feet (standing) or body (flying)."""
    svg, st = sc.svg, sc.st
    lw = max(0.6, st.lw * 0.4)
    if flying:
        svg.path(f"M{x - s:.1f},{y - s * 0.1:.1f} Q{x - s * 0.4:.1f},{y - s * 0.7:.1f} {x:.1f},{y:.1f} "
                 f"Q{x + s * 0.4:.1f},{y - s * 0.7:.1f} {x + s:.1f},{y - s * 0.1:.1f} Q{x + s * 0.4:.1f},{y - s * 0.2:.1f} {x:.1f},{y + s * 0.15:.1f}Z",
                 fill=P.SNOW, stroke=st.key, sw=lw)
        svg.line(x, y, x + s * 0.55, y + s * 0.05, P.SNOW, sw=max(1.5, s * 0.08))
        svg.line(x, y + s * 0.05, x - s * 0.5, y + s * 0.12, P.SUMI, sw=max(1.2, s * 0.04))
        svg.circle(x + s * 0.56, y + s * 0.04, s * 0.05, fill=P.VERMILION)
        return
    svg.line(x, y, x + s * 0.05, y - s * 0.5, P.SUMI, sw=max(1, s * 0.03))
    svg.line(x + s * 0.1, y, x + s * 0.08, y - s * 0.5, P.SUMI, sw=max(1, s * 0.03))
    svg.ellipse(x + s * 0.05, y - s * 0.62, s * 0.28, s * 0.14, fill=P.SNOW, stroke=st.key, sw=lw)
    svg.path(f"M{x - s * 0.2:.1f},{y - s * 0.6:.1f} l{-s * 0.15:.1f},{s * 0.08:.1f} l{s * 0.12:.1f},{-s * 0.12:.1f}Z", fill=P.SUMI)
    svg.path(f"M{x + s * 0.28:.1f},{y - s * 0.66:.1f} Q{x + s * 0.38:.1f},{y - s * 0.95:.1f} {x + s * 0.3:.1f},{y - s * 1.1:.1f}",
             stroke=P.SUMI, sw=max(1.5, s * 0.05))
    svg.circle(x + s * 0.3, y - s * 1.12, s * 0.05, fill=P.VERMILION)
    svg.line(x + s * 0.3, y - s * 1.1, x + s * 0.42, y - s * 1.08, P.GOLD, sw=max(1, s * 0.025))


def goose(sc, x, y, s):
    svg = sc.svg
    svg.path(f"M{x - s:.1f},{y - s * 0.45:.1f} L{x:.1f},{y:.1f} L{x + s:.1f},{y - s * 0.5:.1f} L{x + s * 0.2:.1f},{y + s * 0.12:.1f} "
             f"L{x + s * 0.55:.1f},{y + s * 0.3:.1f} L{x - s * 0.1:.1f},{y + s * 0.15:.1f}Z", fill="#3a3530")


# ---------------------------------------------------------------- boats

def hull(sc, x, y, length, depth, colour=P.BROWN):
    svg, st = sc.svg, sc.st
    d = (f"M{x - length / 2:.1f},{y - depth:.1f} L{x + length / 2:.1f},{y - depth * 1.3:.1f} "
         f"Q{x + length * 0.42:.1f},{y:.1f} {x + length * 0.2:.1f},{y:.1f} L{x - length * 0.38:.1f},{y:.1f}Z")
    svg.path(d, fill=colour, stroke=st.key, sw=st.lw * 0.5)


def sail_boat(sc, x, y, s):
    """A cargo junk under a tall square sail; (x, y) is the waterline, s the mast height."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    hull(sc, x, y, s * 0.75, s * 0.12)
    svg.line(x, y - s * 0.1, x, y - s, P.BROWN_DARK, sw=max(1.2, s * 0.025))
    w = s * rng.uniform(0.42, 0.55)
    top = y - s * 0.95
    bottom = y - s * 0.22
    bulge = rng.choice((-1, 1)) * s * 0.05
    d = (f"M{x - w / 2:.1f},{top:.1f} L{x + w / 2:.1f},{top:.1f} Q{x + w / 2 + bulge:.1f},{(top + bottom) / 2:.1f} "
         f"{x + w / 2:.1f},{bottom:.1f} L{x - w / 2:.1f},{bottom:.1f} Q{x - w / 2 + bulge:.1f},{(top + bottom) / 2:.1f} "
         f"{x - w / 2:.1f},{top:.1f}Z")
    svg.path(d, fill=svg.linear([(0, P.SNOW), (1, "#ddd2b8")]), stroke=st.key, sw=st.lw * 0.5)
    for i in range(1, 5):
        sx = x - w / 2 + w * i / 5
        svg.line(sx, top, sx + bulge * 0.6, bottom, "#b7a888", sw=1.0)


def skiff(sc, x, y, s, people=1, cargo=False):
    """A small flat boat with a boatman poling; s is the boat's length."""
    hull(sc, x, y, s, s * 0.09, P.WOOD)
    if cargo:
        sc.svg.rect(x - s * 0.25, y - s * 0.22, s * 0.4, s * 0.13, fill=P.OCHRE_PALE, stroke=sc.st.key, sw=0.8)
    for i in range(people):
        px = x + s * (0.25 - 0.18 * i)
        person(sc, px, y - s * 0.08, s * 0.32, "fisherman" if i == 0 else "plain")
    sc.svg.line(x + s * 0.3, y - s * 0.4, x + s * 0.52, y + s * 0.05, P.BROWN_DARK, sw=max(1, s * 0.012))


def long_boat(sc, x, y, s, angle=0.0):
    """A long, slender fast boat riding the swell, its crew crouched low over the oars."""
    svg, st = sc.svg, sc.st
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)

    def p(u, v):
        return (x + u * ca - v * sa, y + u * sa + v * ca)

    d = s * 0.035
    gunwale = [p(-s * 0.5, -d * 1.2), p(-s * 0.2, -d * 0.2), p(s * 0.2, -d * 0.3), p(s * 0.5, -d * 2.2)]
    keel = [p(s * 0.46, d * 0.2), p(s * 0.2, d * 1.3), p(-s * 0.2, d * 1.4), p(-s * 0.47, d * 0.4)]
    svg.path(smooth_d(gunwale) + " " + smooth_d(keel).replace("M", "L", 1) + "Z", fill="#e6cf98", stroke=st.key,
             sw=st.lw * 0.6)
    svg.path(smooth_d([p(-s * 0.45, d * 0.5), p(0, d * 0.9), p(s * 0.44, -d * 0.2)]), stroke="#b9955a", sw=1.2)
    for i in range(9):
        u = -s * 0.36 + s * 0.7 * i / 8
        hx, hy = p(u, -d * 0.5)
        r = s * 0.024
        svg.path(f"M{hx - r:.1f},{hy:.1f} A{r:.1f},{r * 1.1:.1f} 0 0 1 {hx + r:.1f},{hy:.1f}Z", fill=P.INDIGO,
                 stroke=st.key, sw=0.6)
        svg.circle(hx + r * 0.3, hy - r * 0.2, r * 0.35, fill=P.SKIN)


def pleasure_boat(sc, x, y, s):
    """A roofed pleasure boat with lanterns."""
    svg, st = sc.svg, sc.st
    hull(sc, x, y, s, s * 0.1, P.BROWN_DARK)
    svg.rect(x - s * 0.3, y - s * 0.32, s * 0.55, s * 0.22, fill=P.CREAM, stroke=st.key, sw=st.lw * 0.5)
    svg.poly([(x - s * 0.36, y - s * 0.32), (x - s * 0.3, y - s * 0.4), (x + s * 0.3, y - s * 0.4), (x + s * 0.32, y - s * 0.32)],
             fill=P.SUMI)
    for i in range(4):
        svg.circle(x - s * 0.24 + i * s * 0.16, y - s * 0.27, s * 0.03, fill=P.VERMILION)


def ferry(sc, x, y, s, covered=False):
    """A broad ferry loaded with seated passengers."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    hull(sc, x, y, s, s * 0.1, P.WOOD)
    if covered:
        svg.path(f"M{x - s * 0.32:.1f},{y - s * 0.1:.1f} Q{x:.1f},{y - s * 0.42:.1f} {x + s * 0.3:.1f},{y - s * 0.1:.1f}Z",
                 fill=P.OCHRE_PALE, stroke=st.key, sw=st.lw * 0.5)
        for i in range(6):
            svg.line(x - s * 0.3 + i * s * 0.12, y - s * 0.12, x - s * 0.26 + i * s * 0.1, y - s * 0.3, P.OCHRE, sw=1.2)
    else:
        for i in range(5):
            px = x - s * 0.3 + i * s * 0.13
            svg.ellipse(px, y - s * 0.12, s * 0.05, s * 0.05, fill=rng.choice(CLOTHES))
            svg.circle(px, y - s * 0.19, s * 0.025, fill=P.SKIN)
            if rng.random() < 0.6:
                svg.path(f"M{px - s * 0.06:.1f},{y - s * 0.19:.1f} Q{px:.1f},{y - s * 0.28:.1f} {px + s * 0.06:.1f},{y - s * 0.19:.1f}Z",
                         fill=P.STRAW)
    person(sc, x + s * 0.42, y - s * 0.12, s * 0.3, "plain")
    svg.line(x + s * 0.45, y - s * 0.4, x + s * 0.7, y + s * 0.05, P.BROWN_DARK, sw=max(1, s * 0.012))


def raft(sc, x, y, s):
    svg, st = sc.svg, sc.st
    for i in range(5):
        svg.line(x - s / 2, y - i * s * 0.02, x + s / 2, y - i * s * 0.02 - s * 0.03, P.WOOD, sw=s * 0.022)
    person(sc, x + s * 0.2, y - s * 0.09, s * 0.3, "plain")
    svg.line(x + s * 0.25, y - s * 0.4, x + s * 0.45, y + s * 0.04, P.BROWN_DARK, sw=max(1, s * 0.012))
