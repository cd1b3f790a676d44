"""The animals, objects and figures of the special cards, each drawn at its own origin."""
import math

from .palette import (BLUE, BLUE_LIGHT, BROWN, BROWN_LIGHT, GOLD, GOLD_DEEP, GOLD_LIGHT, GREEN, GREEN_LIGHT, INDIGO,
                      INK, OLIVE, PINE, PURPLE, RED_DEEP, VERMILION, WHITE)
from .svg import brush, circle, ellipse, g, linear, num, path, poly_d, smooth_d, star_points, taper, tr

OUT = dict(stroke=INK, stroke_width=2.0, stroke_linejoin="round")
THIN = dict(stroke=INK, stroke_width=1.3, stroke_linejoin="round")


def crane(x, y, s=1.0, flip=False):
    """A standing crane facing left, feet at (x, y): white body, black neck and tail, red crown."""
    legs = (path("M-6 -112L-10 -40L-14 0M-14 0l-16 4M-14 0l12 5", stroke=INK, stroke_width=3.2, fill="none",
                 stroke_linecap="round")
            + path("M12 -110L16 -42L26 -2M26 -2l-16 4M26 -2l12 4", stroke=INK, stroke_width=3.2, fill="none",
                   stroke_linecap="round"))
    tail = path("M52 -170C80 -168 104 -150 112 -118C96 -126 88 -120 98 -104C80 -112 70 -108 74 -94"
                "C58 -104 44 -118 40 -140Z", fill=INK, **OUT)
    body = path("M-58 -166C-44 -196 10 -206 56 -178C76 -166 82 -140 66 -122C40 -100 -20 -98 -46 -118"
                "C-62 -132 -66 -150 -58 -166Z", fill=WHITE, **OUT)
    wing = path("M-30 -172C0 -190 40 -186 62 -166C70 -150 64 -132 48 -126C30 -140 0 -150 -30 -172Z", fill="#ece6da",
                **THIN)
    feathers = "".join(path(f"M{num(-10 + 16 * k)} {num(-170 + 3 * k)}C{num(4 + 16 * k)} -156 {num(14 + 14 * k)} -146 "
                            f"{num(24 + 12 * k)} -138", stroke="#8c8578", stroke_width=1.4, fill="none")
                       for k in range(4))
    neck = brush([(-48, -160), (-66, -196), (-58, -236), (-70, -270), (-64, -300)], linear(20, 11), fill=INK,
                 stroke="none")
    throat = brush([(-44, -156), (-58, -188), (-52, -214)], linear(10, 3), fill=WHITE, stroke="none")
    head = ellipse(-66, -306, 15, 11, fill=WHITE, **OUT)
    crown = circle(-63, -315, 7, fill=VERMILION, stroke=INK, stroke_width=1.4)
    beak = path("M-79 -309L-122 -300L-79 -300Z", fill="#8f8a7a", **THIN)
    eye = circle(-71, -307, 2.2, fill=INK)
    t = tr(x, y, 0, -s if flip else s, s)
    return g(legs, tail, body, wing, feathers, neck, throat, head, crown, beak, eye, transform=t)


def sun(cx, cy, r):
    """A large red sun disc with a soft golden glow (gradient 'sunGlow' must be defined)."""
    return g(circle(cx, cy, r * 1.55, fill="url(#sunGlow)"),
             circle(cx, cy, r, fill=VERMILION, stroke=INK, stroke_width=2.2),
             circle(cx, cy, r * 0.86, fill="none", stroke="#e0624f", stroke_width=3, stroke_opacity="0.7"))


def warbler(x, y, s=1.0, flip=False):
    """A small olive bush warbler perched, facing left, feet at (x, y)."""
    tail = path("M18 -18L58 -10L60 -2L56 4L18 -4Z", fill=OLIVE, **OUT)
    body = path("M-26 -22C-22 -40 10 -44 26 -26C32 -16 24 -2 6 0C-12 2 -26 -6 -26 -22Z", fill="#9aa245", **OUT)
    belly = path("M-22 -14C-16 -4 0 0 12 -4C4 -10 -10 -12 -22 -14Z", fill="#d9d49a", stroke="none")
    wing = path("M-6 -28C8 -34 24 -28 30 -16C18 -12 4 -14 -6 -28Z", fill=OLIVE, **THIN)
    head = circle(-24, -30, 13, fill="#9aa245", **OUT)
    eye = g(circle(-28, -32, 3.2, fill=WHITE, stroke=INK, stroke_width=1), circle(-28.5, -32, 1.8, fill=INK))
    beak = path("M-36 -30L-48 -27L-36 -25Z", fill=INK)
    feet = path("M-4 -2l-2 8M6 -2l0 8", stroke=INK, stroke_width=2.4, stroke_linecap="round")
    return g(tail, body, belly, wing, head, eye, beak, feet, transform=tr(x, y, 0, -s if flip else s, s))


def curtain(top, bottom, left=9, right=391):
    """The festive curtain of the March light: vermilion and white panels with gold crests,
    hung in swags from a cord, crossing the card."""
    parts = []
    panel_w = (right - left) / 5
    for k in range(5):
        x0 = left + k * panel_w
        fill = VERMILION if k % 2 == 0 else WHITE
        sag = 10
        d = (f"M{num(x0)} {num(top)}Q{num(x0 + panel_w / 2)} {num(top + sag)} {num(x0 + panel_w)} {num(top)}"
             f"L{num(x0 + panel_w)} {num(bottom)}Q{num(x0 + panel_w / 2)} {num(bottom + 14)} {num(x0)} {num(bottom)}Z")
        parts.append(path(d, fill=fill, **OUT))
        # folds
        for f in (0.33, 0.66):
            fx = x0 + panel_w * f
            parts.append(path(f"M{num(fx)} {num(top + 12)}L{num(fx)} {num(bottom - 4)}",
                              stroke=RED_DEEP if k % 2 == 0 else "#d8cdb8", stroke_width=1.6))
    # crests: gold rings with a five-petal flower on the red panels
    for k in (0, 2, 4):
        cx = left + (k + 0.5) * panel_w
        cy = (top + bottom) / 2 + 6
        petals = "".join(circle(cx + math.cos(math.radians(a)) * 8, cy + math.sin(math.radians(a)) * 8, 6.5,
                                fill=GOLD_LIGHT, stroke=GOLD_DEEP, stroke_width=1) for a in range(-90, 270, 72))
        parts.append(circle(cx, cy, 22, fill=RED_DEEP, stroke=GOLD, stroke_width=3) + petals
                     + circle(cx, cy, 4, fill=VERMILION))
    # the cord with tassels
    cord = (f"M{num(left - 4)} {num(top - 6)}"
            + "".join(f"Q{num(left + (k + 0.5) * panel_w)} {num(top + 12)} {num(left + (k + 1) * panel_w)} {num(top - 6)}"
                      for k in range(5)))
    parts.append(path(cord, stroke=GOLD_DEEP, stroke_width=7, fill="none"))
    parts.append(path(cord, stroke=GOLD_LIGHT, stroke_width=3, fill="none"))
    for k in range(1, 5):
        tx = left + k * panel_w
        parts.append(g(circle(tx, top - 4, 6, fill=GOLD, stroke=INK, stroke_width=1.3),
                       path(f"M{num(tx - 5)} {num(top + 2)}L{num(tx - 7)} {num(top + 30)}L{num(tx + 7)} {num(top + 30)}"
                            f"L{num(tx + 5)} {num(top + 2)}Z", fill=VERMILION, **THIN)))
    return "".join(parts)


def cuckoo(x, y, s=1.0, flip=False):
    """A cuckoo in flight, wings raised, heading left."""
    wing_far = path("M6 -6C20 -40 46 -64 84 -74C70 -52 58 -34 36 -12Z", fill="#2b3245", **OUT)
    tail = path("M38 2L84 8L92 18L86 30L36 14Z", fill=INDIGO, **OUT) + path(
        "M44 8L86 18M42 11L84 26", stroke="#56607a", stroke_width=1.4)
    body = path("M-40 -4C-30 -18 10 -20 44 -4C48 6 40 14 20 16C-6 18 -30 12 -40 -4Z", fill="#39425a", **OUT)
    belly = path("M-30 6C-10 16 16 16 34 10C14 12 -8 10 -30 6Z", fill="#e6dfcc", stroke="none")
    bars = "".join(path(f"M{num(-14 + 10 * k)} {num(9 + (k % 2))}l4 4", stroke=INK, stroke_width=1.4)
                   for k in range(4))
    wing = path("M-4 -8C4 -48 30 -82 70 -98C62 -68 48 -40 24 -6Z", fill=INDIGO, **OUT)
    wing_lines = "".join(path(f"M{num(4 + 8 * k)} -12L{num(30 + 10 * k)} {num(-60 - 8 * k)}", stroke="#56607a",
                              stroke_width=1.5) for k in range(4))
    head = circle(-42, -6, 12, fill="#39425a", **OUT)
    eye = g(circle(-46, -8, 3.5, fill=GOLD_LIGHT, stroke=INK, stroke_width=1), circle(-46.5, -8, 1.6, fill=INK))
    beak = path("M-53 -8L-66 -3L-52 -2Z", fill=GOLD, **THIN)
    return g(wing_far, tail, body, belly, bars, wing, wing_lines, head, eye, beak,
             transform=tr(x, y, 0, -s if flip else s, s))


def crescent(cx, cy, r, colour=GOLD_LIGHT):
    d = (f"M{num(cx)} {num(cy - r)}A{num(r)} {num(r)} 0 1 0 {num(cx)} {num(cy + r)}"
         f"A{num(r * 0.78)} {num(r)} 0 1 1 {num(cx)} {num(cy - r)}Z")
    return path(d, fill=colour, stroke=INK, stroke_width=1.8)


def plank_bridge(y0, rising=True, left=9, right=391):
    """The eight-plank bridge: planks zigzagging across the water on posts."""
    parts = []
    water = path(f"M{left - 5} {num(y0 - 40)}H{right + 5}V{num(y0 + 200)}H{left - 5}Z", fill="#cfd9e0", stroke="none")
    parts.append(water)
    for k in range(4):
        wy = y0 - 20 + k * 40
        parts.append(path(f"M{left} {num(wy)}q25 -8 50 0t50 0t50 0t50 0t50 0t50 0t50 0t50 0", fill="none",
                          stroke=BLUE_LIGHT, stroke_width=2))
    planks = [(20, 60, 170, 110), (150, 100, 300, 40), (280, 30, 400, 80)]
    if not rising:
        planks = [(400 - b, c, 400 - a, d) for a, c, b, d in planks]
        planks = [(a, d, b, c) for a, d, b, c in planks]
    for ax, ay, bx, by in planks:
        ay += y0 - 60
        by += y0 - 60
        dx, dy = bx - ax, by - ay
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln * 13, dx / ln * 13
        # posts under both ends
        for px, py in ((ax + 12, ay), (bx - 12, by)):
            parts.append(path(f"M{num(px - 5)} {num(py)}h10v70h-10Z", fill=BROWN, **OUT))
        parts.append(path(poly_d([(ax, ay - 8), (bx, by - 8), (bx, by + 8), (ax, ay + 8)]), fill=BROWN_LIGHT, **OUT))
        parts.append(path(poly_d([(ax, ay + 8), (bx, by + 8), (bx, by + 16), (ax, ay + 16)]), fill=BROWN, **OUT))
        del nx, ny
    return "".join(parts)


def butterfly(x, y, s=1.0, rot=0.0, colour=BLUE_LIGHT, accent=GOLD_LIGHT):
    wings = ""
    for side in (-1, 1):
        fore = path(f"M0 -4C{num(side * 20)} -40 {num(side * 56)} -42 {num(side * 56)} -18C{num(side * 50)} 0 "
                    f"{num(side * 22)} 2 0 0Z", fill=colour, **OUT)
        hind = path(f"M0 2C{num(side * 26)} 4 {num(side * 42)} 16 {num(side * 36)} 34C{num(side * 22)} 44 "
                    f"{num(side * 6)} 26 0 6Z", fill=accent, **OUT)
        spot = circle(side * 36, -20, 7, fill=INK) + circle(side * 36, -20, 3, fill=WHITE)
        edge = path(f"M{num(side * 8)} -26C{num(side * 26)} -38 {num(side * 48)} -38 {num(side * 54)} -20",
                    stroke=INK, stroke_width=4, fill="none", stroke_linecap="round")
        wings += hind + fore + spot + edge
    body = ellipse(0, 4, 4.5, 20, fill=INK)
    antennae = path("M-2 -14C-6 -28 -12 -34 -18 -36M2 -14C6 -28 12 -34 18 -36", stroke=INK, stroke_width=1.8,
                    fill="none")
    return g(wings, body, antennae, circle(-18, -36, 2.5, fill=INK), circle(18, -36, 2.5, fill=INK),
             transform=tr(x, y, rot, s))


def boar(x, y, s=1.0, flip=False):
    """A wild boar charging left, feet at y: high shoulders, bristly dark back, long tapering snout."""
    far_legs = "M30 -40L44 -4M-40 -40L-58 -8"
    near_legs = "M54 -42L74 -10M-20 -38L-12 -2"
    legs = (path(far_legs, stroke=INK, stroke_width=14, stroke_linecap="round", fill="none")
            + path(far_legs, stroke="#3e2612", stroke_width=9, stroke_linecap="round", fill="none")
            + path(near_legs, stroke=INK, stroke_width=15, stroke_linecap="round", fill="none")
            + path(near_legs, stroke="#5a3519", stroke_width=10, stroke_linecap="round", fill="none"))
    hooves = "".join(path(f"M{a - 6} {b}h12", stroke=INK, stroke_width=7, stroke_linecap="round")
                     for a, b in ((44, -2), (-58, -6), (74, -8), (-12, 0)))
    body = path("M-70 -50C-82 -92 -50 -132 0 -130C52 -128 92 -102 98 -72C102 -50 88 -36 66 -36"
                "C20 -30 -30 -30 -56 -36C-64 -40 -68 -44 -70 -50Z", fill="#7a4a26", **OUT)
    belly = path("M-62 -42C-30 -34 30 -34 90 -48C88 -40 80 -36 66 -36C20 -30 -30 -30 -56 -36Z", fill="#4f2f16",
                 stroke="none")
    fur = "".join(path(f"M{num(-50 + 16 * k + 6 * (r % 2))} {num(-112 + 18 * r + 4 * math.sin(k))}l8 5",
                       stroke="#4b2d14", stroke_width=2.2, stroke_linecap="round")
                  for r in range(4) for k in range(8) if not (r == 3 and k > 6))
    ridge = "".join(path(f"M{num(-52 + 12 * k)} {num(-118 - 12 * math.sin(math.pi * (k + 1) / 10))}"
                         f"l5 -14l7 14", fill=INK, stroke=INK, stroke_width=1.4, stroke_linejoin="round")
                    for k in range(9))
    head = path("M-52 -114C-84 -112 -116 -92 -140 -66L-146 -52C-128 -44 -100 -40 -64 -44C-58 -70 -54 -92 -52 -114Z",
                fill="#7a4a26", **OUT)
    jaw = path("M-140 -56C-120 -50 -96 -48 -70 -48", stroke="#4b2d14", stroke_width=2, fill="none")
    snout = path("M-138 -70C-150 -68 -154 -58 -148 -50C-144 -46 -138 -48 -136 -56Z", fill="#c89a78", **THIN)
    nostril = circle(-146, -58, 2.2, fill=INK)
    tusk_d = "M-122 -50C-128 -62 -122 -70 -112 -72"
    tusk = (path(tusk_d, stroke=INK, stroke_width=8, stroke_linecap="round", fill="none")
            + path(tusk_d, stroke=WHITE, stroke_width=5, stroke_linecap="round", fill="none"))
    eye = g(circle(-98, -82, 4.5, fill=GOLD_LIGHT, stroke=INK, stroke_width=1.4), circle(-99, -82, 2, fill=INK))
    ear = path("M-66 -110L-62 -136L-48 -112Z", fill="#4b2d14", **THIN)
    tail = path("M96 -80C110 -90 118 -76 106 -68", stroke=INK, stroke_width=3.4, fill="none")
    return g(legs, hooves, tail, body, belly, fur, ridge, head, jaw, snout, nostril, tusk, eye, ear,
             transform=tr(x, y, 0, -s if flip else s, s))


def full_moon(cx, cy, r):
    """A large pale full moon with a gentle halo (gradient 'moonGlow' must be defined)."""
    return g(circle(cx, cy, r * 1.5, fill="url(#moonGlow)"),
             circle(cx, cy, r, fill="#fbf3dc", stroke=INK, stroke_width=2.2),
             circle(cx - r * 0.3, cy + r * 0.2, r * 0.16, fill="#efe3c2"),
             circle(cx + r * 0.25, cy - r * 0.3, r * 0.1, fill="#efe3c2"),
             circle(cx + r * 0.35, cy + r * 0.35, r * 0.07, fill="#efe3c2"))


def goose(x, y, s=1.0, up=True):
    """A wild goose in flight heading left: long neck, dark body, wings raised (up) or lowered."""
    body = path("M-34 0C-26 -12 10 -14 34 -6C46 -2 48 6 38 10C14 16 -18 14 -34 0Z", fill="#2a2724", **THIN)
    belly = path("M-26 6C-6 13 18 13 36 8C18 10 -4 10 -26 6Z", fill="#d9d2c0", stroke="none")
    neck = path("M-30 -2C-42 -8 -54 -10 -64 -9L-64 -1C-54 -1 -42 2 -30 6Z", fill=INK, **THIN)
    head = ellipse(-68, -5, 8, 6, fill=INK)
    cheek = path("M-70 -4C-66 -1 -62 -1 -61 -3", stroke=WHITE, stroke_width=2, fill="none")
    beak = path("M-75 -7L-86 -3L-75 -1Z", fill=GOLD, stroke=INK, stroke_width=1)
    tail = path("M36 -4L54 -2L52 6L38 8Z", fill=INK, **THIN)
    # a bent wing: shoulder, wrist forward and up, primaries swept back, scalloped trailing edge
    if up:
        far = path("M-2 -8C-8 -30 -6 -46 6 -60C24 -70 44 -80 66 -84C54 -70 46 -58 40 -44C34 -30 22 -16 14 -6Z",
                   fill="#3a3632", **THIN)
        near = path("M-12 -6C-22 -32 -22 -52 -10 -68C12 -84 40 -98 74 -104C66 -92 62 -86 56 -78C60 -74 56 -68 50 -64"
                    "C54 -58 50 -52 42 -48C46 -42 40 -36 34 -34C36 -26 28 -14 18 -4Z", fill=INK, **THIN)
        lines = "".join(path(f"M{num(-4 + 9 * k)} {num(-14 - 5 * k)}C{num(6 + 10 * k)} {num(-50 - 8 * k)} "
                             f"{num(24 + 10 * k)} {num(-70 - 6 * k)} {num(40 + 8 * k)} {num(-80 - 4 * k)}",
                             stroke="#6f6a62", stroke_width=1.4, fill="none") for k in range(3))
    else:
        far = path("M-2 -6C6 -22 22 -32 46 -38C60 -40 70 -40 78 -38C64 -30 50 -22 36 -12C28 -6 20 -2 14 0Z",
                   fill="#3a3632", **THIN)
        near = path("M-10 4C-16 22 -12 40 0 54C20 66 44 74 76 76C68 68 64 62 58 56C62 52 58 46 50 44"
                    "C54 38 48 32 40 32C42 26 36 20 30 20C30 12 24 6 16 4Z", fill=INK, **THIN)
        lines = "".join(path(f"M{num(-2 + 9 * k)} {num(12 + 4 * k)}C{num(8 + 10 * k)} {num(40 + 6 * k)} "
                             f"{num(26 + 10 * k)} {num(56 + 4 * k)} {num(44 + 8 * k)} {num(64 + 2 * k)}",
                             stroke="#6f6a62", stroke_width=1.4, fill="none") for k in range(3))
    return g(far, tail, body, belly, neck, head, cheek, beak, near, lines, transform=tr(x, y, 0, s))


def sake_cup(x, y, s=1.0):
    """A red lacquer sake cup on its stand, gold inside, with a gold longevity-style crest."""
    stand = path("M-40 56L-52 80L52 80L40 56Z", fill=RED_DEEP, **OUT)
    stand_band = path("M-46 70H46", stroke=GOLD, stroke_width=3)
    foot = path("M-30 40L-36 58L36 58L30 40Z", fill=VERMILION, **OUT)
    bowl = path("M-96 -20C-90 30 -50 48 0 48C50 48 90 30 96 -20Z", fill=VERMILION, **OUT)
    rim = ellipse(0, -20, 96, 22, fill=GOLD, **OUT)
    inner = ellipse(0, -18, 84, 16, fill=GOLD_LIGHT, stroke=GOLD_DEEP, stroke_width=1.5)
    shine = path("M-70 -10C-60 20 -40 32 -16 38", stroke="#e26a58", stroke_width=5, fill="none", stroke_linecap="round")
    # crest: a gold roundel with a symmetric stylised mark (not a real character)
    crest = g(circle(0, 14, 22, fill=GOLD, stroke=GOLD_DEEP, stroke_width=2),
              path("M-12 4H12M-14 12H14M-10 20H10M0 -2V30M-8 26L8 32", stroke=RED_DEEP, stroke_width=3.2,
                   stroke_linecap="round", fill="none"))
    return g(stand, stand_band, foot, bowl, shine, rim, inner, crest, transform=tr(x, y, 0, s))


def deer(x, y, s=1.0, flip=False):
    """A stag standing, facing right but looking back over its shoulder (to the left)."""
    legs_back = path("M46 -64L40 -30L44 0M-38 -62L-44 -30L-40 0", stroke="#7a4a22", stroke_width=9,
                     stroke_linecap="round", fill="none")
    legs = path("M60 -60L62 -30L58 0M-26 -60L-24 -30L-30 0", stroke=BROWN_LIGHT, stroke_width=9,
                stroke_linecap="round", fill="none")
    legs_ink = (path("M46 -64L40 -30L44 0M-38 -62L-44 -30L-40 0", stroke=INK, stroke_width=12,
                     stroke_linecap="round", fill="none")
                + path("M60 -60L62 -30L58 0M-26 -60L-24 -30L-30 0", stroke=INK, stroke_width=12,
                       stroke_linecap="round", fill="none"))
    hooves = "".join(path(f"M{a - 5} {b}h10", stroke=INK, stroke_width=5, stroke_linecap="round")
                     for a, b in ((44, 0), (-40, 0), (58, 0), (-30, 0)))
    body = path("M-60 -96C-40 -114 40 -116 72 -100C90 -90 86 -62 66 -56C30 -48 -20 -48 -48 -56C-66 -62 -70 -86 -60 -96Z",
                fill=BROWN_LIGHT, **OUT)
    belly = path("M-44 -58C-10 -50 30 -50 62 -58C30 -62 -10 -62 -44 -58Z", fill="#ecdcc0", stroke="none")
    spots = "".join(circle(-30 + 16 * k, -92 + 8 * (k % 2), 4, fill="#f4e7cf") for k in range(6))
    tail = path("M78 -98C90 -104 94 -94 86 -88Z", fill="#f4e7cf", **THIN)
    neck = path("M-50 -92C-62 -116 -66 -140 -56 -156L-30 -150C-36 -130 -34 -112 -26 -100Z", fill=BROWN_LIGHT, **OUT)
    # head turned back: muzzle pointing right/up
    head = path("M-60 -150C-56 -170 -36 -178 -20 -170L8 -160C12 -154 8 -148 0 -148L-28 -142C-42 -138 -58 -140 -60 -150Z",
                fill=BROWN_LIGHT, **OUT)
    nose = circle(6, -156, 3.5, fill=INK)
    eye = circle(-30, -162, 3, fill=INK)
    ear = path("M-50 -164L-76 -176L-56 -150Z", fill="#7a4a22", **THIN)
    antlers = path("M-42 -174C-46 -196 -40 -214 -24 -226M-44 -194C-56 -202 -62 -212 -60 -224"
                   "M-36 -210C-28 -214 -22 -222 -22 -232M-54 -172C-66 -188 -82 -194 -94 -192M-72 -188C-76 -198 -76 -206 -72 -214",
                   stroke="#5c3a1c", stroke_width=5, fill="none", stroke_linecap="round")
    return g(legs_ink, legs_back, legs, hooves, tail, body, belly, spots, neck, antlers, ear, head, nose, eye,
             transform=tr(x, y, 0, -s if flip else s, s))


def rain(x0, y0, x1, y1, rng, count=60, colour="#8fa0c0", width=2.0):
    out = []
    for _ in range(count):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        ln = rng.uniform(24, 54)
        out.append(f"M{num(x)} {num(y)}l{num(-ln * 0.28)} {num(ln)}")
    return path("".join(out), stroke=colour, stroke_width=width, stroke_linecap="round", opacity="0.85")


def umbrella_figure(x, y, s=1.0):
    """A figure in a long robe walking under a red umbrella, feet at (x, y), heading left."""
    robe = path("M-30 0C-34 -40 -30 -90 -16 -130L22 -130C34 -90 40 -40 40 0Z", fill=INDIGO, **OUT)
    robe_pattern = path("M-24 -30H34M-20 -60H32M-16 -90H28", stroke=BLUE_LIGHT, stroke_width=2.2, fill="none",
                        stroke_dasharray="6 5")
    sash = path("M-17 -100L25 -104L26 -92L-18 -88Z", fill=GOLD, **THIN)
    sleeve = path("M-10 -126C-30 -116 -40 -98 -38 -84L-14 -84C-12 -100 -4 -112 6 -118Z", fill="#2e3b5e", **OUT)
    hand = circle(-30, -92, 6, fill="#f0d8b8", **THIN)
    head = circle(2, -142, 15, fill="#f0d8b8", **OUT)
    hair = path("M-13 -146C-12 -162 16 -164 18 -146C12 -152 -6 -154 -13 -146Z", fill=INK)
    feet = path("M-26 2h18M14 2h20", stroke=INK, stroke_width=6, stroke_linecap="round")
    geta = path("M-28 8h22M12 8h24", stroke=BROWN, stroke_width=4)
    handle = path("M-30 -90L-12 -236", stroke=BROWN, stroke_width=5, stroke_linecap="round")
    canopy = path("M-112 -190C-86 -240 40 -262 86 -214C40 -222 20 -214 4 -204C-20 -212 -50 -212 -70 -198"
                  "C-86 -204 -100 -200 -112 -190Z", fill=VERMILION, **OUT)
    ribs = path("M-12 -236L-112 -190M-12 -236L-70 -198M-12 -236L4 -204M-12 -236L86 -214", stroke=RED_DEEP,
                stroke_width=2, fill="none")
    tip = circle(-12, -238, 5, fill=INK)
    return g(handle, robe, robe_pattern, sash, sleeve, hand, head, hair, feet, geta, canopy, ribs, tip,
             transform=tr(x, y, 0, s))


def frog(x, y, s=1.0):
    body = path("M-20 0C-24 -18 -8 -30 6 -28C20 -26 28 -12 22 0Z", fill=GREEN, **OUT)
    legs = path("M-18 -2C-30 4 -34 12 -26 14M18 -2C30 2 34 10 28 14", stroke=INK, stroke_width=4, fill="none",
                stroke_linecap="round")
    eyes = g(circle(-8, -28, 6, fill=GREEN_LIGHT, **THIN), circle(8, -28, 6, fill=GREEN_LIGHT, **THIN),
             circle(-8, -28, 2.5, fill=INK), circle(8, -28, 2.5, fill=INK))
    return g(legs, body, eyes, transform=tr(x, y, 0, s))


def swallow(x, y, s=1.0, rot=0.0):
    """A swallow diving down to the left, forked tail, red throat."""
    tail = path("M30 -6L88 -30L58 -4L92 4L30 6Z", fill=INK, **THIN)
    wing_up = path("M4 -6C20 -40 50 -66 96 -78C70 -50 50 -26 26 -2Z", fill=INK, **THIN)
    body = path("M-34 0C-24 -12 14 -12 36 -2C38 4 30 10 14 10C-6 12 -26 10 -34 0Z", fill=INK, **THIN)
    belly = path("M-26 4C-8 10 14 10 30 4C12 8 -6 8 -26 4Z", fill=WHITE, stroke="none")
    wing_down = path("M2 4C18 30 46 50 90 58C66 36 46 18 22 6Z", fill="#222", **THIN)
    head = circle(-36, -1, 10, fill=INK)
    throat = circle(-40, 4, 5, fill=VERMILION)
    eye = circle(-40, -4, 1.8, fill=WHITE)
    beak = path("M-46 -3L-54 0L-46 2Z", fill=INK)
    return g(wing_down, tail, body, belly, wing_up, head, throat, eye, beak, transform=tr(x, y, rot, s))


def lightning(x, y, s=1.0):
    """A gold zigzag bolt from (x, y) down."""
    d = "M0 0L36 0L16 58L44 58L-6 150L8 82L-20 82Z"
    return g(path(d, fill=GOLD_LIGHT, stroke=INK, stroke_width=2.2, stroke_linejoin="round"),
             path("M10 8L-2 70L18 70", stroke=WHITE, stroke_width=2.2, fill="none", opacity="0.7"),
             transform=tr(x, y, 12, s))


def thunder_drums(cx, cy, r):
    """A ring of small drums, each with a comma crest, as the thunder god's drums."""
    parts = []
    for k in range(6):
        a = math.radians(-90 + 60 * k)
        dx, dy = cx + math.cos(a) * r, cy + math.sin(a) * r
        parts.append(circle(dx, dy, 30, fill=VERMILION, stroke=INK, stroke_width=2.4))
        parts.append(circle(dx, dy, 21, fill=GOLD, stroke=INK, stroke_width=1.5))
        parts.append(path(f"M{num(dx)} {num(dy - 15)}a15 15 0 0 1 0 30a7.5 7.5 0 0 1 0 -15a7.5 7.5 0 0 0 0 -15Z",
                          fill=RED_DEEP))
        for k2 in range(8):
            a2 = math.radians(k2 * 45)
            parts.append(circle(dx + math.cos(a2) * 25.5, dy + math.sin(a2) * 25.5, 1.8, fill=GOLD_LIGHT))
    ring = circle(cx, cy, r, fill="none", stroke=GOLD_DEEP, stroke_width=6)
    return ring + "".join(parts)


def feather_fan(cx, cy, a0, a1, n, length, width, colour, edge=INK, vein=None):
    """Feathers radiating from (cx, cy) between angles a0 and a1 (degrees)."""
    out = []
    for k in range(n):
        a = a0 + (a1 - a0) * (k / max(1, n - 1))
        L = length * (0.82 + 0.18 * math.sin(math.pi * k / max(1, n - 1)))
        d = (f"M0 0C{num(L * 0.3)} {num(-width)} {num(L * 0.8)} {num(-width * 0.9)} {num(L)} 0"
             f"C{num(L * 0.8)} {num(width * 0.9)} {num(L * 0.3)} {num(width)} 0 0Z")
        f = path(d, fill=colour, stroke=edge, stroke_width=1.5, stroke_linejoin="round")
        v = path(f"M{num(L * 0.15)} 0H{num(L * 0.9)}", stroke=vein, stroke_width=1.4) if vein else ""
        out.append(g(f, v, transform=tr(cx, cy, a)))
    return "".join(out)


def phoenix(x, y, s=1.0):
    """The phoenix swooping down with wings spread wide and long eyed plumes, head at the upper left."""
    plumes = ""
    for k, c in enumerate((VERMILION, GREEN, GOLD, BLUE_LIGHT, VERMILION, GREEN)):
        off = (k - 2.5) * 22
        pts = [(30, 40), (70 + off * 0.2, 110 + off * 0.3), (130 + off * 0.9, 170 + off * 0.2),
               (150 + off * 1.2, 260 + off * 0.5)]
        plumes += brush(pts, lambda t: 5 + 20 * math.sin(math.pi * min(1.0, 0.1 + t)) ** 1.2, fill=c, **OUT)
        ex, ey = pts[-1]
        plumes += g(ellipse(0, 0, 17, 11, fill=GOLD_LIGHT, **THIN), ellipse(0, 0, 9, 6, fill=BLUE, **THIN),
                    circle(0, 0, 3, fill=INK), transform=tr(ex, ey, 70))
    far_wing = (feather_fan(20, -40, -80, -20, 7, 190, 20, GREEN, vein=GREEN_LIGHT)
                + feather_fan(20, -40, -78, -22, 7, 130, 18, GOLD, vein=GOLD_LIGHT)
                + feather_fan(20, -40, -76, -24, 6, 80, 16, VERMILION))
    near_wing = (feather_fan(0, -20, -178, -118, 8, 200, 20, GREEN, vein=GREEN_LIGHT)
                 + feather_fan(0, -20, -176, -120, 8, 140, 18, BLUE_LIGHT, vein="#9db4e0")
                 + feather_fan(0, -20, -172, -124, 7, 86, 16, GOLD, vein=GOLD_LIGHT))
    body = path("M-40 -40C-20 -70 30 -60 50 -20C62 6 50 40 24 46C-6 52 -36 30 -46 0C-50 -14 -48 -28 -40 -40Z",
                fill=VERMILION, **OUT)
    breast = path("M-44 -8C-38 20 -10 40 18 42C-2 30 -24 12 -34 -18Z", fill=GOLD_LIGHT, stroke="none")
    scales = "".join(path(f"M{num(-24 + 14 * k)} {num(-30 + 10 * (k % 2))}a6 6 0 0 0 12 0", stroke=RED_DEEP,
                          stroke_width=1.8, fill="none") for k in range(5))
    neck = path("M-36 -34C-60 -60 -80 -100 -78 -130L-52 -132C-54 -104 -40 -72 -16 -52Z", fill=VERMILION, **OUT)
    neck_bands = "".join(path(f"M{num(-70 + 4 * k)} {num(-120 + 18 * k)}q14 4 24 -2", stroke=GOLD, stroke_width=2.4,
                              fill="none") for k in range(4))
    head = ellipse(-70, -144, 20, 16, fill=VERMILION, **OUT)
    crest = "".join(path(f"M-66 -158C{num(-70 + 12 * k)} -184 {num(-50 + 16 * k)} -198 {num(-32 + 18 * k)} -196",
                         stroke=GOLD, stroke_width=4.5, fill="none", stroke_linecap="round") for k in range(3))
    crest_tips = "".join(circle(-32 + 18 * k, -196, 5, fill=BLUE_LIGHT, stroke=INK, stroke_width=1) for k in range(3))
    wattle = path("M-82 -134C-92 -118 -80 -110 -74 -126Z", fill=GOLD, **THIN)
    eye = g(circle(-74, -148, 5.5, fill=GOLD_LIGHT, stroke=INK, stroke_width=1.2), circle(-75, -148, 2.5, fill=INK))
    beak = path("M-88 -150L-112 -142L-88 -136Z", fill=GOLD, **THIN)
    return g(far_wing, plumes, body, breast, scales, near_wing, neck, neck_bands, head, crest, crest_tips, wattle,
             eye, beak, transform=tr(x, y, 0, s))


def mist_band(x, y, w, h, colour, rounded=True):
    """A stepped band of mist (kasumi): a long rounded bar with a shorter one riding on it."""
    def bar(bx, by, bw, bh):
        r = bh / 2
        return (f"M{num(bx + r)} {num(by)}H{num(bx + bw - r)}A{num(r)} {num(r)} 0 0 1 {num(bx + bw - r)} {num(by + bh)}"
                f"H{num(bx + r)}A{num(r)} {num(r)} 0 0 1 {num(bx + r)} {num(by)}Z")
    top = bar(x + w * 0.22, y - h * 0.55, w * 0.5, h * 0.9)
    low = bar(x, y, w, h)
    return (path(top, fill=colour, stroke=INK, stroke_width=1.6) + path(low, fill=colour, stroke=INK, stroke_width=1.6)
            + path(f"M{num(x + w * 0.22 + h * 0.45)} {num(y + 1.2)}H{num(x + w * 0.72 - h * 0.45)}", stroke=colour,
                   stroke_width=3))


__all__ = [n for n in dir() if not n.startswith("_")]
_ = (PINE, PURPLE, GOLD_DEEP, smooth_d, star_points, taper)
