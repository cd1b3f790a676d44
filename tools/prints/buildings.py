"""Houses, storehouses, castles, temples, gates, tea houses and bridges."""

import math

import palette as P
from svg import lerp, mix, poly_d, smooth_d


def roof(sc, x, y, w, h, colour, snow=False, curve=0.0):
    """A roof seen from the front: a trapezoid, optionally with curving eaves; (x, y) is the eave's left end."""
    svg, st = sc.svg, sc.st
    over = w * 0.06
    d = (f"M{x - over:.1f},{y:.1f} Q{x + w * 0.1:.1f},{y - h * curve:.1f} {x + w * 0.15:.1f},{y - h:.1f} "
         f"L{x + w * 0.85:.1f},{y - h:.1f} Q{x + w * 0.9:.1f},{y - h * curve:.1f} {x + w + over:.1f},{y:.1f}Z")
    svg.path(d, fill=P.SNOW if snow else colour, stroke=st.key, sw=st.lw * 0.5)
    if snow:
        svg.line(x - over, y, x + w + over, y, "#9aa6b0", sw=2)
        for i in range(1, 12):
            t = i / 12
            svg.line(x - over + (w + 2 * over) * t, y, x + w * 0.15 + w * 0.7 * t, y - h, "#c9d0d6", sw=1.2)
    else:
        for i in range(1, 4):
            yy = y - h * i / 4
            svg.line(x + w * 0.15 * i / 4 - over * (1 - i / 4), yy, x + w - w * 0.15 * i / 4 + over * (1 - i / 4), yy,
                     mix(colour, P.SUMI, 0.3), sw=1.0, opacity=0.6)


def great_roof(sc, x0, x1, base, h, snow=False):
    """The huge tiled roof of a temple hall close up: a sweeping face of tile rows under a heavy ridge."""
    svg, st = sc.svg, sc.st
    w = x1 - x0
    ridge_y = base - h
    face = [(x0 - w * 0.04, base), (x0 + w * 0.02, base - h * 0.35), (x0 + w * 0.12, ridge_y + h * 0.06),
            (x1 - w * 0.12, ridge_y + h * 0.06), (x1 - w * 0.02, base - h * 0.35), (x1 + w * 0.04, base)]
    colour = P.SNOW if snow else "#66718a"
    # under the eaves: the bracketed wooden underside and the shadowed hall
    svg.rect(x0 - w * 0.04, base, w * 1.08, sc.H, fill="#3a2a22")
    svg.rect(x0 - w * 0.04, base, w * 1.08, h * 0.06, fill=P.WOOD, stroke=st.key, sw=st.lw * 0.6)
    for i in range(16):
        bx = x0 + w * i / 15
        svg.rect(bx - 4, base + h * 0.06, 8, h * 0.05, fill=P.OCHRE, stroke=st.key, sw=0.6)
    svg.path(smooth_d(face) + "Z", fill=svg.linear([(0, mix(colour, P.SUMI, 0.25)), (1, colour)], 0, ridge_y, 0, base,
                                                     user=True), stroke=st.key, sw=st.lw)
    for i in range(1, 28):  # rows of round tiles running down the slope
        t = i / 28
        top_x = lerp(x0 + w * 0.12, x1 - w * 0.12, t)
        bot_x = lerp(x0 - w * 0.04, x1 + w * 0.04, t)
        svg.line(top_x, ridge_y + h * 0.07, bot_x, base - 2, mix(colour, P.SUMI, 0.45), sw=2.2, opacity=0.8)
    svg.rect(x0 + w * 0.1, ridge_y - h * 0.02, w * 0.8, h * 0.09, fill="#2f3542", stroke=st.key, sw=st.lw)
    for ex in (x0 + w * 0.1, x1 - w * 0.1):  # the ridge's end tiles
        svg.path(f"M{ex - h * 0.05:.1f},{ridge_y + h * 0.07:.1f} Q{ex:.1f},{ridge_y - h * 0.16:.1f} "
                 f"{ex + h * 0.06:.1f},{ridge_y - h * 0.09:.1f} L{ex + h * 0.05:.1f},{ridge_y + h * 0.07:.1f}Z",
                 fill="#2f3542", stroke=st.key, sw=st.lw)
    # a scaffold of poles on the roof
    for i in range(3):
        px = lerp(x0 + w * 0.3, x0 + w * 0.5, i / 2)
        svg.line(px, ridge_y - h * 0.01, px + w * 0.02, base - h * 0.5, P.WOOD, sw=3)


def house(sc, x, y, w, h, kind="town", snow=False):
    """A house front with its base at y."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    wall_h = h * 0.55
    walls = {"town": rng.choice((P.CREAM, "#e4d6b8", P.WOOD)), "kura": P.SNOW, "farm": "#c9b48a",
             "inn": "#d9c49a"}
    wall = walls.get(kind, P.CREAM)
    svg.rect(x, y - wall_h, w, wall_h, fill=wall, stroke=st.key, sw=st.lw * 0.5)
    if kind == "kura":
        svg.rect(x, y - wall_h * 0.3, w, wall_h * 0.3, fill=P.GREY_DARK, stroke=st.key, sw=st.lw * 0.4)
        svg.rect(x + w * 0.4, y - wall_h * 0.75, w * 0.2, wall_h * 0.22, fill=P.SUMI)
    elif kind in ("town", "inn"):
        for i in range(1, 5):
            svg.line(x + w * i / 5, y - wall_h, x + w * i / 5, y, P.BROWN_DARK, sw=1.0)
        svg.rect(x + w * 0.08, y - wall_h * 0.95, w * 0.84, wall_h * 0.28, fill="#3b3b4f", opacity=0.9)
        if kind == "inn" or rng.random() < 0.4:
            for i in range(3):
                svg.rect(x + w * (0.12 + i * 0.28), y - wall_h * 0.66, w * 0.22, wall_h * 0.34,
                         fill=rng.choice((P.INDIGO, P.VERMILION, "#34507c")))
    roof_colour = {"farm": P.OCHRE, "kura": P.GREY_DARK}.get(kind, rng.choice(("#5a6272", P.GREY_DARK, "#6c5a48")))
    roof(sc, x, y - wall_h, w, h - wall_h, roof_colour, snow, curve=0.2 if kind == "farm" else 0.0)


def house_row(sc, x0, x1, y, h, kind="town", snow=False, gap=0.0):
    rng = sc.rng
    x = x0
    while x < x1:
        w = h * rng.uniform(0.9, 1.5)
        hh = h * rng.uniform(0.85, 1.1)
        house(sc, x, y + rng.uniform(-1, 1) * h * 0.03, w, hh, rng.choice((kind, kind, "kura")) if kind == "kura" else kind,
              snow)
        x += w * (1 + gap) + h * 0.02


def castle(sc, x, y, h, snow=False):
    """A castle keep: stone base and tiers of white walls under dark, flared roofs."""
    svg, st = sc.svg, sc.st
    base_w = h * 0.9
    svg.poly([(x - base_w / 2, y), (x - base_w * 0.42, y - h * 0.22), (x + base_w * 0.42, y - h * 0.22),
              (x + base_w / 2, y)], fill=P.GREY_LIGHT, stroke=st.key, sw=st.lw * 0.5)
    yy = y - h * 0.22
    w = base_w * 0.78
    for tier in range(3):
        th = h * 0.2
        svg.rect(x - w / 2, yy - th, w, th, fill=P.SNOW, stroke=st.key, sw=st.lw * 0.5)
        roof(sc, x - w / 2 - w * 0.05, yy - th, w * 1.1, h * 0.08, "#3e4a5e", snow, curve=0.4)
        yy -= th + h * 0.08
        w *= 0.72
    svg.poly([(x - w * 0.3, yy), (x, yy - h * 0.08), (x + w * 0.3, yy)], fill="#3e4a5e")
    svg.line(x - w * 0.5, yy, x - w * 0.62, yy - h * 0.05, P.GOLD, sw=2.0)
    svg.line(x + w * 0.5, yy, x + w * 0.62, yy - h * 0.05, P.GOLD, sw=2.0)


def scaffold(sc, x, y, h):
    """A keep under repair, wrapped in scaffolding poles and workmen."""
    castle(sc, x, y, h)
    for i in range(8):
        xx = x - h * 0.45 + i * h * 0.13
        sc.svg.line(xx, y, xx + sc.rng.uniform(-5, 5), y - h * 0.85, P.WOOD, sw=2.0)
    for j in range(5):
        yy = y - h * 0.15 * (j + 1)
        sc.svg.line(x - h * 0.5, yy, x + h * 0.5, yy, P.WOOD, sw=1.6)


def temple(sc, x, y, w, kind="hall", snow=False):
    """A temple hall: a massive curved roof over a shadowed front."""
    svg, st = sc.svg, sc.st
    h = w * 0.6
    svg.rect(x - w * 0.38, y - h * 0.45, w * 0.76, h * 0.45, fill=P.VERMILION if kind != "big" else P.WOOD,
             stroke=st.key, sw=st.lw * 0.5)
    for i in range(1, 6):
        svg.line(x - w * 0.38 + w * 0.76 * i / 6, y - h * 0.45, x - w * 0.38 + w * 0.76 * i / 6, y, P.RED_DEEP, sw=1.4)
    roof(sc, x - w / 2, y - h * 0.45, w, h * 0.55, "#3e4758", snow, curve=0.55)
    svg.rect(x - w * 0.05, y - h * 1.05, w * 0.1, h * 0.06, fill=P.GOLD)


def pagoda(sc, x, y, h, snow=False):
    svg, st = sc.svg, sc.st
    tiers = 5
    yy = y
    w = h * 0.36
    for i in range(tiers):
        th = h * 0.14
        svg.rect(x - w * 0.28, yy - th * 0.6, w * 0.56, th * 0.6, fill=P.VERMILION, stroke=st.key, sw=st.lw * 0.4)
        roof(sc, x - w / 2, yy - th * 0.6, w, th * 0.4, "#3e4758", snow, curve=0.6)
        yy -= th
        w *= 0.88
    svg.line(x, yy, x, yy - h * 0.2, P.GOLD, sw=max(2, h * 0.02))
    for i in range(5):
        svg.line(x - h * 0.02, yy - h * 0.03 * i, x + h * 0.02, yy - h * 0.03 * i, P.GOLD, sw=2)


def torii(sc, x, y, h, colour=P.VERMILION):
    svg, st = sc.svg, sc.st
    w = h * 0.9
    for sx in (-0.32, 0.32):
        svg.poly([(x + w * sx - h * 0.04, y), (x + w * sx - h * 0.03, y - h * 0.86), (x + w * sx + h * 0.03, y - h * 0.86),
                  (x + w * sx + h * 0.04, y)], fill=colour, stroke=st.key, sw=st.lw * 0.5)
    svg.rect(x - w * 0.42, y - h * 0.72, w * 0.84, h * 0.06, fill=colour, stroke=st.key, sw=st.lw * 0.5)
    svg.path(f"M{x - w * 0.58:.1f},{y - h * 0.92:.1f} Q{x:.1f},{y - h * 0.84:.1f} {x + w * 0.58:.1f},{y - h * 0.92:.1f} "
             f"L{x + w * 0.52:.1f},{y - h * 0.84:.1f} Q{x:.1f},{y - h * 0.78:.1f} {x - w * 0.52:.1f},{y - h * 0.84:.1f}Z",
             fill=P.SUMI, stroke=st.key, sw=st.lw * 0.5)


def lantern_gate(sc, x, y, h, snow=False):
    """A great temple gate seen from under its eaves, with a huge red paper lantern hanging in it."""
    svg, st = sc.svg, sc.st
    w = h * 1.25
    for sx in (-0.44, 0.44):
        svg.rect(x + w * sx - h * 0.055, y - h * 0.78, h * 0.11, h * 0.78, fill=P.VERMILION, stroke=st.key, sw=st.lw * 0.6)
        svg.line(x + w * sx + h * 0.03, y - h * 0.76, x + w * sx + h * 0.03, y, P.RED_DEEP, sw=2)
    svg.rect(x - w * 0.52, y - h * 0.86, w * 1.04, h * 0.1, fill=P.VERMILION, stroke=st.key, sw=st.lw * 0.6)
    for i in range(12):
        bx = x - w * 0.5 + w * i / 11
        svg.rect(bx - 5, y - h * 0.9, 10, h * 0.04, fill=P.GOLD, stroke=st.key, sw=0.6)
    roof(sc, x - w * 0.62, y - h * 0.9, w * 1.24, h * 0.22, "#3e4758", snow, curve=0.55)
    # the lantern, ribbed, with black bands at top and bottom
    lx, ly, lr = x, y - h * 0.44, h * 0.22
    svg.ellipse(lx, ly, lr, lr * 1.25, fill=svg.linear([(0, "#e25a40"), (0.5, P.VERMILION), (1, "#9a2820")], 0, 0, 1, 0),
                stroke=st.key, sw=st.lw * 0.7)
    for k in range(1, 8):
        yy = ly - lr * 1.25 + lr * 2.5 * k / 8
        half = lr * math.sqrt(max(0.0, 1 - ((yy - ly) / (lr * 1.25)) ** 2))
        svg.line(lx - half, yy, lx + half, yy, P.RED_DEEP, sw=1.2, opacity=0.7)
    svg.rect(lx - lr * 0.7, ly - lr * 1.32, lr * 1.4, lr * 0.22, fill=P.SUMI)
    svg.rect(lx - lr * 0.7, ly + lr * 1.1, lr * 1.4, lr * 0.22, fill=P.SUMI)
    svg.line(lx, ly - lr * 1.32, lx, y - h * 0.76, P.SUMI, sw=3)
    svg.rect(lx - lr * 0.16, ly - lr * 0.5, lr * 0.32, lr, fill=P.SUMI, opacity=0.85)


def teahouse(sc, x, y, w, snow=False, outdoor=False):
    """An open tea stall: posts, a thatched or reed roof, a bench and a hanging curtain."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    h = w * 0.6
    for sx in (0.02, 0.98):
        svg.line(x + w * sx, y, x + w * sx, y - h * 0.6, P.BROWN_DARK, sw=max(2, w * 0.02))
    if outdoor:
        svg.poly([(x - w * 0.05, y - h * 0.55), (x + w * 0.5, y - h * 0.85), (x + w * 1.05, y - h * 0.55)],
                 fill=P.OCHRE_PALE, stroke=st.key, sw=st.lw * 0.5)
    else:
        roof(sc, x, y - h * 0.58, w, h * 0.4, P.OCHRE, snow, curve=0.3)
    svg.rect(x + w * 0.05, y - h * 0.58, w * 0.9, h * 0.16, fill=rng.choice((P.INDIGO, P.VERMILION, "#34507c")))
    svg.rect(x + w * 0.1, y - h * 0.22, w * 0.5, h * 0.05, fill=P.WOOD, stroke=st.key, sw=0.8)
    svg.rect(x + w * 0.72, y - h * 0.3, w * 0.16, h * 0.3, fill=P.BROWN, stroke=st.key, sw=0.8)


def shrine(sc, x, y, w, snow=False):
    house(sc, x - w / 2, y, w, w * 0.8, "inn", snow)
    torii(sc, x + w * 0.9, y + 4, w * 0.75)


def hut(sc, x, y, w, snow=False):
    house(sc, x, y, w, w * 0.75, "farm", snow)


def wall(sc, x0, x1, y, h, snow=False):
    """A long white plastered wall under a tiled coping (castle or mansion)."""
    svg, st = sc.svg, sc.st
    svg.rect(x0, y - h, x1 - x0, h, fill=P.SNOW, stroke=st.key, sw=st.lw * 0.5)
    svg.rect(x0, y - h * 0.3, x1 - x0, h * 0.3, fill=P.GREY_LIGHT)
    roof(sc, x0, y - h, x1 - x0, h * 0.25, "#4a5262", snow)


# ---------------------------------------------------------------- bridges

def long_bridge(sc, x0, x1, deck_y, water_y, rise, people=6, snow=False, x_far_scale=1.0, deck_y1=None, thick=None):
    """A long wooden bridge seen from the side, its deck arching gently on many piers."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    span = x1 - x0
    steps = 24
    deck = []
    for i in range(steps + 1):
        t = i / steps
        s = lerp(1.0, x_far_scale, t)
        y_line = deck_y if deck_y1 is None else lerp(deck_y, deck_y1, t)
        deck.append((lerp(x0, x1, t), y_line - rise * 4 * t * (1 - t), s))
    span = abs(span)
    thick = thick or max(6.0, span * 0.012)
    piers = max(6, int(span / 70))
    for i in range(piers + 1):
        t = (i + 0.5) / (piers + 1)
        x, y, s = _at(deck, t)
        foot = y + (water_y - deck_y) * s
        for dx in (-thick * 0.5 * s, thick * 0.5 * s):
            svg.line(x + dx, y, x + dx * 1.3, foot, P.BROWN_DARK, sw=max(1.5, 4 * s))
        svg.line(x - thick * 0.6 * s, (y + foot) / 2, x + thick * 0.6 * s, (y + foot) / 2 + 4 * s, P.BROWN_DARK,
                 sw=max(1, 2.4 * s))
    top = [(x, y - thick * s * 0.5) for x, y, s in deck]
    bot = [(x, y + thick * s * 0.5) for x, y, s in reversed(deck)]
    d = smooth_d(top) + " " + smooth_d(bot).replace("M", "L", 1) + "Z"
    svg.path(d, fill=P.SNOW if snow else P.WOOD, stroke=st.key, sw=st.lw * 0.6)
    rail = [(x, y - thick * s * 2.2) for x, y, s in deck]
    svg.path(smooth_d(rail), stroke=P.BROWN_DARK, sw=max(2, thick * 0.35))
    for i in range(0, steps + 1, 2):
        x, y, s = deck[i]
        svg.line(x, y - thick * s * 0.5, x, y - thick * s * 2.2, P.BROWN_DARK, sw=max(1.2, thick * 0.25 * s))
    for i in range(people):
        t = (i + rng.uniform(0.2, 0.8)) / people
        x, y, s = _at(deck, t)
        from figures import person
        person(sc, x, y - thick * s * 0.5, thick * 3.2 * s, rng.choice(("traveller", "porter", "woman", "plain")),
               facing=rng.choice((-1, 1)))
    return deck


def _at(deck, t):
    idx = t * (len(deck) - 1)
    i = min(int(idx), len(deck) - 2)
    f = idx - i
    a, b = deck[i], deck[i + 1]
    return tuple(a[k] + (b[k] - a[k]) * f for k in range(3))


def arch_bridge(sc, cx, base_y, span, height, snow=False, drum=False):
    """A high arched bridge on piers; the drum bridge is a near half-circle whose reflection closes the ring."""
    svg, st = sc.svg, sc.st
    x0, x1 = cx - span / 2, cx + span / 2
    steps = 30
    if drum:
        thick = span * 0.07
        outer = [(lerp(x0, x1, i / steps), base_y - height * math.sqrt(max(0.0, 1 - (2 * i / steps - 1) ** 2)))
                 for i in range(steps + 1)]
        ix0, ix1 = x0 + thick * 1.3, x1 - thick * 1.3
        inner = [(lerp(ix1, ix0, i / steps), base_y - (height - thick) * math.sqrt(max(0.0, 1 - (2 * i / steps - 1) ** 2)))
                 for i in range(steps + 1)]
        # reflection of the opening in the water below
        refl = [(x, 2 * base_y - y) for x, y in inner]
        svg.path(poly_d(refl), fill=None, stroke="#e7eef0", sw=thick * 0.5, opacity=0.45)
        face = P.SNOW if snow else ("#b8b0a0" if sc.has("snow") else P.WOOD)
        svg.path(poly_d(outer + inner), fill=face, stroke=st.key, sw=st.lw * 0.8)
        for i in range(2, steps - 1, 2):
            ox, oy = outer[i]
            jx, jy = inner[steps - i]
            svg.line(ox, oy, jx, jy, mix(face, P.SUMI, 0.35), sw=1.0, opacity=0.7)
        rail = [(x, y - thick * 1.1) for x, y in outer]
        svg.path(smooth_d(rail), stroke=P.VERMILION, sw=max(2.5, thick * 0.22))
        for i in range(0, steps + 1, 3):
            x, y = outer[i]
            svg.line(x, y, x, y - thick * 1.1, P.VERMILION, sw=max(2, thick * 0.18))
        return
    thick = span * 0.035
    top = [(lerp(x0, x1, i / 20), base_y - height * (1 - (2 * i / 20 - 1) ** 2)) for i in range(21)]
    under = [(x, y + thick) for x, y in reversed(top)]
    d = smooth_d(top) + " " + smooth_d(under).replace("M", "L", 1) + "Z"
    svg.path(d, fill=P.SNOW if snow else P.WOOD, stroke=st.key, sw=st.lw * 0.8)
    for i in range(2, 19, 3):
        x, y = top[i]
        svg.line(x, y + thick, x, base_y + thick * 2, P.BROWN_DARK, sw=max(2, thick * 0.3))
        svg.line(x - thick * 0.6, y + thick * 1.5, x + thick * 0.6, y + thick * 1.5, P.BROWN_DARK, sw=max(1.5, thick * 0.15))
    rail = [(x, y - thick * 1.4) for x, y in top]
    svg.path(smooth_d(rail), stroke=P.BROWN_DARK, sw=max(2, thick * 0.3))
    for i in range(0, 21, 2):
        x, y = top[i]
        svg.line(x, y, x, y - thick * 1.4, P.BROWN_DARK, sw=max(1.5, thick * 0.2))


def crossing_bridge(sc, x, near_y, far_y, near_w, snow=False):
    """A plank bridge seen along its length, narrowing from the near bank to the far one."""
    svg, st = sc.svg, sc.st
    far_w = near_w * 0.25
    steps = 8
    for i in range(steps + 1):
        t = i / steps
        y = lerp(near_y, far_y, t)
        w = lerp(near_w, far_w, t)
        depth = lerp(near_w * 0.5, far_w * 0.5, t)
        for sx in (-0.5, 0.5):
            svg.line(x + w * sx, y, x + w * sx, y + depth, P.BROWN_DARK, sw=max(1.5, 5 * (1 - t * 0.7)))
    deck = [(x - near_w / 2, near_y), (x - far_w / 2, far_y), (x + far_w / 2, far_y), (x + near_w / 2, near_y)]
    svg.poly(deck, fill=P.SNOW if snow else P.WOOD, stroke=st.key, sw=st.lw * 0.6)
    for i in range(1, 14):
        t = (i / 14) ** 1.4
        y = lerp(near_y, far_y, t)
        w = lerp(near_w, far_w, t)
        svg.line(x - w / 2, y, x + w / 2, y, P.BROWN_DARK, sw=1.0, opacity=0.7)
    for sx in (-0.5, 0.5):
        rail_near = (x + near_w * sx, near_y - near_w * 0.12)
        rail_far = (x + far_w * sx, far_y - far_w * 0.12)
        svg.line(rail_near[0], rail_near[1], rail_far[0], rail_far[1], P.BROWN_DARK, sw=3)
        for i in range(0, 9):
            t = i / 8
            px = lerp(x + near_w * sx, x + far_w * sx, t)
            py = lerp(near_y, far_y, t)
            svg.line(px, py, px, py - lerp(near_w, far_w, t) * 0.12, P.BROWN_DARK, sw=2)


def plank_bridge(sc, x0, x1, y, snow=False):
    """A short, low bridge of planks on a few posts."""
    svg, st = sc.svg, sc.st
    span = x1 - x0
    for i in range(4):
        x = lerp(x0 + span * 0.1, x1 - span * 0.1, i / 3)
        svg.line(x, y, x, y + span * 0.12, P.BROWN_DARK, sw=max(2, span * 0.015))
    svg.path(f"M{x0:.1f},{y:.1f} Q{(x0 + x1) / 2:.1f},{y - span * 0.08:.1f} {x1:.1f},{y:.1f} l0,{span * 0.03:.1f} "
             f"Q{(x0 + x1) / 2:.1f},{y - span * 0.05:.1f} {x0:.1f},{y + span * 0.03:.1f}Z",
             fill=P.SNOW if snow else P.WOOD, stroke=st.key, sw=st.lw * 0.6)
    svg.path(f"M{x0:.1f},{y - span * 0.05:.1f} Q{(x0 + x1) / 2:.1f},{y - span * 0.13:.1f} {x1:.1f},{y - span * 0.05:.1f}",
             stroke=P.BROWN_DARK, sw=max(1.5, span * 0.008))
