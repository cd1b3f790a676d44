"""Ground plans: the lay of land and water that the other motifs stand on.

Each plan draws its ground and records where things can go: the water band, the near ground where
figures stand, the far bank and an optional road (a list of (x, y, scale) from near to far).
"""

import math

import palette as P
import scenery
from buildings import house
from svg import lerp, mix, poly_d, smooth_closed_to, smooth_d


def ground_fill(sc, y0, y1, near=None, far=None):
    """Land printed in bokashi: a darker edge at the top fading into the ground colour."""
    far = far or ("#e9e6de" if sc.snow else "#c9c58e")
    near = near or ("#f4f2ea" if sc.snow else "#8fa45e")
    edge = "#b9bfc2" if sc.snow else mix(far, P.PINE, 0.45)
    return sc.svg.linear([(0, edge), (0.12, far), (1, near)], 0, y0, 0, y1, user=True)


def grass(sc, y0, y1, x0=0, x1=None, count=90):
    """Short strokes of grass scattered over the ground, smaller towards the distance."""
    rng, svg = sc.rng, sc.svg
    x1 = sc.W if x1 is None else x1
    colour = "#c9ccc8" if sc.snow else "#5f7a3e"
    for _ in range(count):
        y = lerp(y0, y1, rng.random() ** 0.7)
        x = rng.uniform(x0, x1)
        s = 4 + 14 * sc.depth_scale(y)
        svg.path(f"M{x - s * 0.5:.1f},{y:.1f} l{s * 0.3:.1f},{-s:.1f} M{x:.1f},{y:.1f} l{s * 0.05:.1f},{-s * 1.2:.1f} "
                 f"M{x + s * 0.45:.1f},{y:.1f} l{-s * 0.2:.1f},{-s * 0.9:.1f}", stroke=colour, sw=1.2, opacity=0.7)


def bank(sc, y, x0, x1, amp, bottom, fill, outline=True):
    """A strip of land whose upper edge wanders about y."""
    rng = sc.rng
    steps = max(4, int((x1 - x0) / 120))
    edge = [(lerp(x0, x1, i / steps), y + rng.uniform(-amp, amp)) for i in range(steps + 1)]
    sc.svg.path(smooth_closed_to(edge, [(x1, bottom), (x0, bottom)]), fill=fill)
    if outline:
        sc.svg.path(smooth_d(edge), stroke=sc.st.key, sw=sc.st.lw * 0.7)
    return edge


def plan_none(sc, opts):
    sc.ground = (sc.H * 0.92, sc.H)


def plan_sea(sc, opts):
    W, H = sc.W, sc.H
    if sc.has("waves", "great"):
        scenery.water(sc, sc.hz, H, "sea")
        sc.water = (sc.hz, H)
        sc.ground = None
        return
    shore = H * sc.rng.uniform(0.8, 0.88)
    scenery.water(sc, sc.hz, shore + 20, "night" if sc.night else "sea")
    sc.water = (sc.hz + 10, shore)
    fill = ground_fill(sc, shore, H, far="#e0cf9c" if not sc.snow else None)
    bank(sc, shore, -20, W + 20, H * 0.015, H, fill)
    sc.ground = (shore + H * 0.02, H * 0.98)


def plan_bay(sc, opts):
    """A bay: a far spit of land, open water, and a near shore across one corner."""
    W, H, rng = sc.W, sc.H, sc.rng
    scenery.water(sc, sc.hz, H, "night" if sc.night else "sea")
    side = rng.choice((-1, 1))
    spit_x0, spit_x1 = (W * 0.55, W * 1.05) if side < 0 else (-W * 0.05, W * 0.45)
    scenery.hills(sc, sc.hz + 2, H * 0.025, "#6f8e6a", bottom=sc.hz + H * 0.03, bumps=3, x0=spit_x0, x1=spit_x1)
    near_y = H * rng.uniform(0.72, 0.8)
    if side < 0:
        pts = [(-20, near_y), (W * 0.35, near_y + H * 0.06), (W * 0.7, H * 0.93), (W + 20, H * 0.97)]
    else:
        pts = [(-20, H * 0.97), (W * 0.3, H * 0.93), (W * 0.65, near_y + H * 0.06), (W + 20, near_y)]
    sc.svg.path(smooth_closed_to(pts, [(W + 20, H + 10), (-20, H + 10)]), fill=ground_fill(sc, near_y, H))
    sc.svg.path(smooth_d(pts), stroke=sc.st.key, sw=sc.st.lw * 0.7)
    sc.water = (sc.hz + 10, near_y)
    sc.ground = (near_y + H * 0.08, H * 0.97)
    sc.shore_side = side
    sc.shore_pts = pts


def plan_lake(sc, opts):
    W, H, rng = sc.W, sc.H, sc.rng
    near = H * rng.uniform(0.82, 0.88)
    scenery.water(sc, sc.hz, H, "night" if sc.night else "lake")
    sc.water = (sc.hz + 8, near - 10)
    if not sc.has("hills") and not sc.has("mountains"):
        scenery.hills(sc, sc.hz + 2, H * 0.03, "#6f8e6a", bottom=sc.hz + H * 0.03, bumps=5, outline=False)
    fill = ground_fill(sc, near, H)
    x0, x1 = (-20, W * rng.uniform(0.55, 0.8)) if rng.random() < 0.5 else (W * rng.uniform(0.2, 0.45), W + 20)
    bank(sc, near, x0, x1, H * 0.02, H + 10, fill)
    sc.ground = (near + H * 0.03, H * 0.98)
    sc.ground_x = (max(0, x0), min(W, x1))


def plan_river(sc, opts):
    W, H, rng = sc.W, sc.H, sc.rng
    wide = "wide" in opts
    far_y = sc.hz + H * rng.uniform(0.03, 0.06)
    near_y = H * (rng.uniform(0.88, 0.93) if wide else rng.uniform(0.72, 0.8))
    scenery.water(sc, sc.hz, H, "night" if sc.night else "sea")
    fill_far = ground_fill(sc, sc.hz, far_y, near=("#f2efe6" if sc.snow else "#9db06a"))
    bank(sc, sc.hz + H * 0.005, -20, W + 20, H * 0.006, far_y, fill_far, outline=False)
    sc.svg.path(poly_d([(-20, far_y), (W + 20, far_y)], closed=False), stroke=sc.st.key, sw=sc.st.lw * 0.5)
    fill = ground_fill(sc, near_y, H)
    if wide:
        x1 = W * rng.uniform(0.35, 0.6)
        if rng.random() < 0.5:
            bank(sc, near_y, -20, x1, H * 0.02, H + 10, fill)
            sc.ground_x = (0, x1)
        else:
            bank(sc, near_y, W - x1, W + 20, H * 0.02, H + 10, fill)
            sc.ground_x = (W - x1, W)
    else:
        bank(sc, near_y, -20, W + 20, H * 0.02, H + 10, fill)
    sc.water = (far_y + H * 0.02, near_y - H * 0.01)
    sc.far_bank = far_y
    sc.ground = (near_y + H * 0.03, H * 0.98)


def kura_facade(sc, q, snow, side):
    """A storehouse wall in perspective: black tiled base, white plaster, a small shuttered window, tiled roof."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    f = quad_map(q)

    def band(u0, u1, v0, v1):
        return [f(u0, v0), f(u1, v0), f(u1, v1), f(u0, v1)]

    lw = st.lw * 0.5
    svg.poly(band(0, 1, 0, 0.3), fill="#2c2f36", stroke=st.key, sw=lw)
    for k in range(1, 8):  # the white-pointed tiles of the base
        a, b = f(k / 8, 0), f(k / 8 - 0.12, 0.3)
        svg.line(a[0], a[1], b[0], b[1], "#c9c6bb", sw=0.8, opacity=0.7)
    svg.poly(band(0, 1, 0.3, 0.84), fill=P.SNOW, stroke=st.key, sw=lw)
    if rng.random() < 0.75:
        svg.poly(band(0.38, 0.62, 0.52, 0.72), fill="#2c2f36", stroke=st.key, sw=lw * 0.6)
    ox = side * abs(q[3][1] - q[0][1]) * 0.12
    roof_ = [f(0, 0.84), f(1, 0.84), f(1, 1.0), f(0, 1.0)]
    roof_[2] = (roof_[2][0] + ox * 0.4, roof_[2][1])
    roof_[3] = (roof_[3][0] + ox, roof_[3][1])
    svg.poly(roof_, fill=P.SNOW if snow else "#3a3f4a", stroke=st.key, sw=lw)


def plan_canal(sc, opts):
    """A canal running straight into the distance between banks lined with white storehouses."""
    W, H, rng = sc.W, sc.H, sc.rng
    vx = W * rng.uniform(0.45, 0.55)
    hz = sc.hz
    sc.vp = (vx, hz)
    left_bottom, right_bottom = W * 0.3, W * 0.7
    sc.svg.rect(0, hz, W, H - hz, fill=ground_fill(sc, hz, H, near="#b9a77e", far="#d8cca8"))
    water_d = poly_d([(vx - 4, hz), (vx + 4, hz), (right_bottom, H), (left_bottom, H)])
    scenery.water(sc, hz, H, "sea", clip_d=water_d)
    for side in (-1, 1):
        bank_x = left_bottom if side < 0 else right_bottom
        # the stone embankment between water and storehouses
        sc.svg.poly([(vx + side * 4, hz), (bank_x, H), (bank_x + side * W * 0.04, H), (vx + side * 6, hz)],
                    fill=P.GREY_LIGHT, stroke=sc.st.key, sw=sc.st.lw * 0.5)
        near_h = (H - hz) * 0.9
        feet = []
        for i in range(13):
            k = 1.0 / (1 + i * 0.5)
            feet.append((lerp(vx + side * 8, bank_x + side * W * 0.04, k), lerp(hz, H, k), near_h * k))
        for i in range(11, -1, -1):
            (xa, ya, ha), (xb, yb, hb) = feet[i], feet[i + 1]
            kura_facade(sc, [(xa, ya), (xb, yb), (xb, yb - hb), (xa, ya - ha)], sc.snow, side)
    sc.water = (hz + (H - hz) * 0.35, H * 0.98)
    sc.water_x = (W * 0.4, W * 0.6)
    sc.ground = None


def plan_land(sc, opts):
    W, H = sc.W, sc.H
    sc.svg.rect(0, sc.hz, W, H - sc.hz, fill=ground_fill(sc, sc.hz, H))
    sc.svg.line(0, sc.hz, W, sc.hz, sc.st.key, sw=sc.st.lw * 0.4, opacity=0.5)
    rng = sc.rng
    open_view = not (sc.has("hills") or sc.has("mountains") or sc.has("fields") or sc.has("barrel"))
    if open_view:
        # a line of trees and roofs along the horizon, and a rolling hill coming in from one side
        from flora import tree_line, pine
        tree_line(sc, -20, sc.W + 20, sc.hz + 4, H * 0.028, "#4c6e4a", density=1.2)
        side = rng.choice((-1, 1))
        x_out = -W * 0.05 if side < 0 else W * 1.05
        x_in = W * (rng.uniform(0.35, 0.55) if side < 0 else rng.uniform(0.45, 0.65))
        top = sc.hz + (H - sc.hz) * rng.uniform(-0.35, 0.05)
        pts = [(x_out, top), (lerp(x_out, x_in, 0.5), top + H * 0.02), (x_in, sc.hz + (H - sc.hz) * 0.45)]
        sc.svg.path(smooth_closed_to(pts, [(x_in, sc.hz + (H - sc.hz) * 0.5), (x_out, sc.hz + (H - sc.hz) * 0.5)]),
                    fill=sc.svg.linear([(0, "#3f6a45" if not sc.snow else "#d9dcd8"), (1, "#8fa45e" if not sc.snow else "#f2f0ea")],
                                       0, top, 0, sc.hz + (H - sc.hz) * 0.5, user=True))
        sc.svg.path(smooth_d(pts), stroke=sc.st.key, sw=sc.st.lw * 0.7)
        for k in range(3):
            t = rng.uniform(0.15, 0.7)
            pine(sc, lerp(x_out, x_in, t), lerp(top, sc.hz + (H - sc.hz) * 0.4, t) + H * 0.02, H * rng.uniform(0.12, 0.2))
    grass(sc, sc.hz + (H - sc.hz) * 0.2, H)
    sc.ground = (sc.hz + (H - sc.hz) * 0.45, H * 0.98)


def plan_mountain(sc, opts):
    """Steep slopes rising from either side, a pass or valley between."""
    W, H, rng = sc.W, sc.H, sc.rng
    base_col = "#f6f4ee" if sc.snow else "#6f8d55"
    far_col = "#d8d8d0" if sc.snow else "#4f7a66"
    left_top = H * rng.uniform(0.25, 0.42)
    right_top = H * rng.uniform(0.3, 0.5)
    if sc.has("slope", "right"):
        left_top = H * 0.62
    if sc.has("slope", "left"):
        right_top = H * 0.6
    scenery.hills(sc, sc.hz, H * 0.06, far_col, bottom=H, bumps=3, fade_to=mix(far_col, P.CREAM, 0.5))
    left = [(-20, left_top), (W * 0.18, left_top + H * 0.05), (W * 0.38, H * 0.62), (W * 0.55, H * 0.8)]
    right = [(W * 0.42, H * 0.85), (W * 0.65, H * 0.66), (W * 0.85, right_top + H * 0.08), (W + 20, right_top)]
    for pts, x_end in ((left, -20), (right, W + 20)):
        shade = mix(base_col, "#8e9aa8", 0.45) if sc.snow else mix(base_col, P.PINE_DARK, 0.35)
        fill = sc.svg.linear([(0, shade), (0.35, base_col), (1, base_col)], 0, min(p[1] for p in pts), 0, H, user=True)
        sc.svg.path(smooth_closed_to(pts, [(pts[-1][0], H + 10), (x_end, H + 10)]) if x_end < 0 else
                    smooth_closed_to(pts, [(W + 20, H + 10), (pts[0][0], H + 10)]), fill=fill)
        sc.svg.path(smooth_d(pts), stroke=sc.st.key, sw=sc.st.lw * 0.8)
    sc.ground = (H * 0.82, H * 0.98)
    sc.road = [(W * 0.15, H * 0.97, 1.0), (W * 0.45, H * 0.86, 0.8), (W * 0.7, H * 0.7, 0.55), (W * 0.88, right_top + H * 0.1, 0.35)]


def quad_map(q):
    """Bilinear map of a facade quad [near foot, far foot, far top, near top]: (u along, v up) -> point."""
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = q

    def f(u, v):
        x0, y0 = lerp(ax, bx, u), lerp(ay, by, u)
        x1, y1 = lerp(dx, cx, u), lerp(dy, cy, u)
        return lerp(x0, x1, v), lerp(y0, y1, v)
    return f


def facade(sc, q, snow, side):
    """One house front in perspective: lattice and shop curtain below, plaster and window above, roofs."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    f = quad_map(q)

    def band(u0, u1, v0, v1):
        return [f(u0, v0), f(u1, v0), f(u1, v1), f(u0, v1)]

    lw = st.lw * 0.5
    svg.poly(band(0, 1, 0, 0.55), fill=rng.choice((P.WOOD, "#8a5e3a", "#b08a5a")), stroke=st.key, sw=lw)
    for k in range(1, 10):
        a, b = f(k / 10, 0), f(k / 10, 0.5)
        svg.line(a[0], a[1], b[0], b[1], P.BROWN_DARK, sw=1.0, opacity=0.8)
    if rng.random() < 0.8:
        u0 = rng.uniform(0.05, 0.4)
        colour = rng.choice((P.INDIGO, "#34507c", P.SNOW, P.VERMILION, "#3d5a4a"))
        svg.poly(band(u0, u0 + 0.5, 0.28, 0.52), fill=colour, stroke=st.key, sw=lw)
        for k in range(1, 4):
            a, b = f(u0 + 0.5 * k / 4, 0.28), f(u0 + 0.5 * k / 4, 0.52)
            svg.line(a[0], a[1], b[0], b[1], P.CREAM if colour != P.SNOW else P.INDIGO, sw=0.8, opacity=0.6)
        cx, cy = f(u0 + 0.25, 0.41)
        r = abs(f(0, 0.3)[1] - f(0, 0.5)[1]) * 0.25
        svg.circle(cx, cy, r, stroke=P.CREAM if colour != P.SNOW else P.INDIGO, sw=max(0.8, r * 0.2))
    # pent roof over the ground floor
    over = [f(0, 0.55), f(1, 0.55), f(1, 0.62), f(0, 0.62)]
    ox = side * abs(q[3][1] - q[0][1]) * 0.1
    pent = [over[0], over[1], (over[2][0] + ox * 0.6, over[2][1] - 2), (over[3][0] + ox, over[3][1] - 3)]
    svg.poly(pent, fill=P.SNOW if snow else "#4a5262", stroke=st.key, sw=lw)
    svg.poly(band(0, 1, 0.62, 0.86), fill=rng.choice((P.CREAM, "#e8dcc2", P.SNOW)), stroke=st.key, sw=lw)
    if rng.random() < 0.7:
        svg.poly(band(0.3, 0.7, 0.67, 0.81), fill="#6e5a44", stroke=st.key, sw=lw * 0.6)
        for k in range(1, 6):
            a, b = f(0.3 + 0.4 * k / 6, 0.67), f(0.3 + 0.4 * k / 6, 0.81)
            svg.line(a[0], a[1], b[0], b[1], P.CREAM, sw=0.8)
    roof_ = [f(0, 0.86), f(1, 0.86), f(1, 1.0), f(0, 1.0)]
    roof_[2] = (roof_[2][0] + ox * 0.4, roof_[2][1])
    roof_[3] = (roof_[3][0] + ox * 0.7, roof_[3][1])
    svg.poly(roof_, fill=P.SNOW if snow else rng.choice(("#4a5262", P.GREY_DARK, "#5b4a3c")), stroke=st.key, sw=lw)


def street_row(sc, side, vx, near_x, count=9):
    """House fronts along one side of a street, receding to the vanishing point (vx, horizon)."""
    W, H, hz = sc.W, sc.H, sc.hz
    near_h = (H - hz) * 1.25
    depth = 0.55
    feet = []
    for i in range(count + 1):
        k = 1.0 / (1 + i * depth)  # perspective: screen size falls off as 1 / distance
        feet.append((lerp(vx, near_x, k), lerp(hz, H * 1.02, k), near_h * k))
    for i in range(count - 1, -1, -1):
        (xa, ya, ha), (xb, yb, hb) = feet[i], feet[i + 1]
        facade(sc, [(xa, ya), (xb, yb), (xb, yb - hb), (xa, ya - ha)], sc.snow, side)


def plan_street(sc, opts):
    """A street running into the distance: house fronts along one side (sometimes both), open land beyond."""
    W, H, rng = sc.W, sc.H, sc.rng
    hz = sc.hz
    side = rng.choice((-1, 1))
    both = rng.random() < 0.3 or sc.has("inn") or sc.has("shops")
    vx = W * (rng.uniform(0.58, 0.72) if side < 0 else rng.uniform(0.28, 0.42))
    if both:
        vx = W * rng.uniform(0.42, 0.58)
    sc.vp = (vx, hz)
    road_c = "#e8e4da" if sc.snow else "#d8c08a"
    if not both:
        # the open side: fields and a line of trees on the horizon
        scenery.hills(sc, hz + 2, H * 0.05, "#6f8e6a", bottom=hz + H * 0.03, bumps=3, outline=False)
    sc.svg.rect(0, hz, W, H - hz, fill=ground_fill(sc, hz, H))
    far_edge = W * (0.95 if side < 0 else 0.05)
    road = [(vx - 10, hz), (vx + 10, hz), (W * 0.5 + (W * 0.7 if side < 0 else W * 0.2), H + 10),
            (W * 0.5 - (W * 0.2 if side < 0 else W * 0.7), H + 10)]
    sc.svg.poly(road, fill=sc.svg.linear([(0, mix(road_c, P.CREAM, 0.4)), (1, road_c)], 0, hz, 0, H, user=True))
    if sc.has("slope", "down"):
        scenery.water(sc, hz - H * 0.03, hz + 2, "sea")
    street_row(sc, side, vx, -W * 0.05 if side < 0 else W * 1.05)
    if both:
        street_row(sc, -side, vx, W * 1.05 if side < 0 else -W * 0.05)
    sc.ground = (hz + (H - hz) * 0.45, H * 0.98)
    sc.ground_x = (W * 0.3, W * 0.75) if side < 0 else (W * 0.25, W * 0.7)
    sc.road = [((road[2][0] + road[3][0]) / 2, H * 0.97, 1.0), (vx, hz + (H - hz) * 0.25, 0.3)]
    sc.street_side = side


def rock_mass(sc, outline, tones):
    """A crag of angular facets in blue-green and ochre, outlined, with moss dots along its ridges."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    d = poly_d(outline)
    top = min(p[1] for p in outline)
    bottom = max(p[1] for p in outline)
    svg.path(d, fill=svg.linear([(0, tones[0]), (1, tones[1])], 0, top, 0, bottom, user=True), stroke=st.key, sw=st.lw)
    cid = svg.clip(d)
    svg.begin(clip=cid)
    xs = [p[0] for p in outline]
    for _ in range(12):
        # long faces of rock running down the crag, each lit on one side
        x = rng.uniform(min(xs), max(xs))
        y = rng.uniform(top - 40, bottom - 80)
        w = rng.uniform(40, 110)
        h = rng.uniform(160, 340)
        lean = rng.uniform(-0.15, 0.15) * h
        facet = [(x, y), (x + w, y + h * 0.08), (x + w * 0.8 + lean, y + h), (x - w * 0.15 + lean, y + h * 0.9)]
        svg.poly(facet, fill=rng.choice(tones[2:]), stroke=st.key, sw=st.lw * 0.5, opacity=0.75)
        svg.line(x + w * 0.85, y + h * 0.1, x + w * 0.7 + lean, y + h * 0.95, mix(tones[1], P.SUMI, 0.5), sw=2.0,
                 opacity=0.6)
    svg.end()
    for i in range(len(outline) - 1):
        (x0, y0), (x1, y1) = outline[i], outline[i + 1]
        for _ in range(3):
            t = rng.random()
            svg.circle(lerp(x0, x1, t), lerp(y0, y1, t) + rng.uniform(2, 10), rng.uniform(3, 7),
                       fill=rng.choice((P.PINE_DARK, P.GREEN, "#6b7a3a")))


def falling_water(sc, top_l, top_r, bot_l, bot_r, y0, y1, bend=0.0):
    """A sheet of falling water between two edges, drawn with the streaming lines of the block cutter."""
    svg, st, rng = sc.svg, sc.st, sc.rng
    steps = 16

    def edge(xa, xb, k):
        return [(lerp(xa, xb, i / steps) + bend * math.sin(math.pi * i / steps) * k, lerp(y0, y1, i / steps))
                for i in range(steps + 1)]

    left = edge(top_l, bot_l, 1.0)
    right = edge(top_r, bot_r, 1.0)
    d = smooth_d(left) + " " + smooth_d(list(reversed(right))).replace("M", "L", 1) + "Z"
    svg.path(d, fill=svg.linear([(0, "#b9d0e0"), (0.5, "#eef4f4"), (1, "#a9c4d9")], top_l, 0, top_r, 0, user=True),
             stroke=st.key, sw=st.lw * 0.7)
    lines = max(4, int(abs(top_r - top_l) / 10))
    for k in range(1, lines):
        u = k / lines
        pts = [(lerp(a[0], b[0], u) + rng.uniform(-1.5, 1.5), a[1]) for a, b in zip(left, right)]
        svg.path(smooth_d(pts), stroke=P.PRUSSIAN if k % 3 else P.BLUE_MID, sw=1.3 + (k % 2), opacity=0.6)


def plan_waterfall(sc, opts):
    """A waterfall between crags, pouring into a pool; its shape follows the falls it is named after."""
    W, H, rng = sc.W, sc.H, sc.rng
    svg = sc.svg
    kind = sc.get("falls", ["tall"])[0]
    low = kind == "low"
    cx = W * rng.uniform(0.44, 0.56)
    top_y = H * (0.42 if low else rng.uniform(0.1, 0.16))
    pool_y = H * (0.78 if low else 0.8)
    fw = {"wide": W * 0.36, "spread": W * 0.5, "tall": W * 0.13, "round": W * 0.2, "twin": W * 0.34,
          "split": W * 0.26, "low": W * 0.56}.get(kind, W * 0.2)
    tones = [("#4f6e5e", "#22302a", "#5d7f6a", "#3e5a4e", "#7a8a5a", "#2f4a44"),
             ("#5a6f7d", "#26313a", "#6d8796", "#44596a", "#8a8a6a", "#33475a")][rng.randint(0, 1)]
    # the crag behind the water, then the water, then the flanking crags in front
    reach = fw * 0.9 + W * 0.14
    back = [(cx - reach, top_y - H * 0.05), (cx, top_y - H * 0.09), (cx + reach, top_y - H * 0.04),
            (cx + reach, pool_y), (cx - reach, pool_y)]
    rock_mass(sc, back, tones)
    if kind == "round":
        svg.circle(cx, top_y + H * 0.05, fw * 0.5, fill=svg.radial([(0, "#cfe0ea"), (0.65, "#6f98c0"), (1, "#2a4a70")]),
                   stroke=sc.st.key, sw=sc.st.lw)
        for r in (0.2, 0.32, 0.42):
            svg.circle(cx, top_y + H * 0.05, fw * r, stroke="#e7eef0", sw=1.5, opacity=0.7)
        falling_water(sc, cx - fw * 0.2, cx + fw * 0.2, cx - fw * 0.3, cx + fw * 0.3, top_y + H * 0.08, pool_y)
    elif kind == "spread":
        # many streams fanning over the rock face, like the loose threads of a skein
        for k in range(7):
            t = (k + 0.5) / 7
            x_top = cx - fw * 0.12 + fw * 0.24 * t
            x_bot = cx - fw * 0.5 + fw * t
            w = fw * rng.uniform(0.05, 0.08)
            falling_water(sc, x_top - w * 0.3, x_top + w * 0.3, x_bot - w, x_bot + w, top_y, pool_y,
                          bend=rng.uniform(-30, 30))
    elif kind == "twin":
        for side in (-1, 1):
            x = cx + side * fw * 0.22
            falling_water(sc, x - fw * 0.1, x + fw * 0.1, x - fw * 0.14, x + fw * 0.14, top_y, pool_y, bend=side * 12)
    elif kind == "split":
        # the fall drops in steps over ledges of rock
        tiers = 3
        for i in range(tiers):
            ya = lerp(top_y, pool_y, i / tiers)
            yb = lerp(top_y, pool_y, (i + 1) / tiers)
            x = cx + (i - 1) * fw * 0.12
            falling_water(sc, x - fw * 0.18, x + fw * 0.18, x - fw * 0.22, x + fw * 0.22, ya, yb)
            if i < tiers - 1:
                rock_mass(sc, [(x - fw * 0.4, yb - H * 0.01), (x + fw * 0.4, yb - H * 0.03), (x + fw * 0.5, yb + H * 0.04),
                               (x - fw * 0.5, yb + H * 0.05)], tones)
    else:
        bend = {"tall": 25, "wide": 10, "low": 0}.get(kind, 15) * rng.choice((-1, 1))
        falling_water(sc, cx - fw * 0.42, cx + fw * 0.42, cx - fw * 0.5, cx + fw * 0.5, top_y, pool_y, bend=bend)
    for side in (-1, 1):
        edge = cx + side * fw * 0.55
        outer = -W * 0.05 if side < 0 else W * 1.05
        pts = [(outer, top_y - H * 0.2), (edge + side * W * 0.02, top_y - H * 0.12)]
        for i in range(1, 6):
            t = i / 5
            pts.append((edge + side * (rng.uniform(0, W * 0.05) + t * W * 0.04), lerp(top_y, pool_y, t)))
        pts += [(outer, pool_y + H * 0.02)]
        rock_mass(sc, pts, tones)
        for _ in range(3):
            x = lerp(edge, outer, rng.uniform(0.3, 0.8))
            y = lerp(top_y, pool_y, rng.uniform(0.0, 0.6))
            from flora import pine
            pine(sc, x, y, H * rng.uniform(0.08, 0.13))
    scenery.water(sc, pool_y, H, "lake")
    for _ in range(5):
        scenery.kasumi(sc, cx - fw * 1.1, cx + fw * 1.1, pool_y - rng.uniform(0, H * 0.05), H * 0.028, P.SNOW, 0.85)
    for i in range(24):
        svg.circle(cx - fw * 0.6 + i * fw * 0.05, pool_y + rng.uniform(-12, 6), rng.uniform(6, 15), fill=P.SNOW,
                   stroke=sc.st.key, sw=0.5, opacity=0.95)
    rock_mass(sc, [(-20, H * 0.88), (W * 0.25, H * 0.86), (W * 0.45, H * 0.9), (W * 0.42, H + 20), (-20, H + 20)],
              ("#6f6a4e", "#3c3a2c", "#7d7a58", "#5d5a40", "#8a7a50"))
    sc.ground = (H * 0.9, H * 0.97)
    sc.ground_x = (W * 0.04, W * 0.4)
    sc.water = (pool_y + H * 0.03, H * 0.9)
    sc.fall = (cx, fw, top_y, pool_y)


PLANS = {"none": plan_none, "sea": plan_sea, "bay": plan_bay, "lake": plan_lake, "river": plan_river,
         "canal": plan_canal, "land": plan_land, "mountain": plan_mountain, "street": plan_street,
         "waterfall": plan_waterfall}
