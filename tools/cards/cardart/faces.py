"""The 48 card faces: month plant, the card's special subject and its kind mark.

Card id i is month i div 4 (0 = January) and number (i mod 4) + 1; CARDS lists each card's kind in
the order of the game's card table.
"""
import random

from . import figures as F
from . import plants as P
from .frame import FACE, H, W, body, face_clip_def, face_overlay, kind_mark, light_rim
from .palette import (BLUE, GOLD, GOLD_LIGHT, GREEN, INDIGO, INK, PAPER, PINE, RED_DEEP, VERMILION, WHITE)
from .ribbon import ribbon
from .svg import circle, document, el, g, path, rect

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

# (kind, ribbon colour, poem) per card id; kinds: light, rain, animal, ribbon, plain
CARDS = [
    ("light", None, None), ("ribbon", "red", "akayoroshi"), ("plain", None, None), ("plain", None, None),
    ("animal", None, None), ("ribbon", "red", "akayoroshi"), ("plain", None, None), ("plain", None, None),
    ("light", None, None), ("ribbon", "red", "miyoshino"), ("plain", None, None), ("plain", None, None),
    ("animal", None, None), ("ribbon", "red", None), ("plain", None, None), ("plain", None, None),
    ("animal", None, None), ("ribbon", "red", None), ("plain", None, None), ("plain", None, None),
    ("animal", None, None), ("ribbon", "blue", None), ("plain", None, None), ("plain", None, None),
    ("animal", None, None), ("ribbon", "red", None), ("plain", None, None), ("plain", None, None),
    ("light", None, None), ("animal", None, None), ("plain", None, None), ("plain", None, None),
    ("animal", None, None), ("ribbon", "blue", None), ("plain", None, None), ("plain", None, None),
    ("animal", None, None), ("ribbon", "blue", None), ("plain", None, None), ("plain", None, None),
    ("rain", None, None), ("animal", None, None), ("ribbon", "red", None), ("plain", None, None),
    ("light", None, None), ("plain", None, None), ("plain", None, None), ("plain", None, None),
]


def card_name(i):
    return f"{MONTHS[i // 4]}{i % 4 + 1}"


def _gradients():
    stop = lambda o, c, a="1": el("stop", offset=o, stop_color=c, stop_opacity=a)  # noqa: E731
    return (el("radialGradient", stop("0", "#fff3c4", "0.95"), stop("0.55", "#f4c95d", "0.55"),
               stop("1", "#f4c95d", "0"), id="sunGlow")
            + el("radialGradient", stop("0", "#fffbe8", "1"), stop("0.6", "#ffe9a8", "0.6"),
                 stop("1", "#ffe9a8", "0"), id="moonGlow")
            + el("linearGradient", stop("0", "#e8543f"), stop("1", "#f08a4b"), id="redSky", x1="0", y1="0", x2="0",
                 y2="1")
            + el("linearGradient", stop("0", "#fbe7b0"), stop("1", PAPER), id="dawn", x1="0", y1="0", x2="0", y2="1")
            + el("linearGradient", stop("0", "#141c30"), stop("1", "#2c3a5c"), id="nightSky", x1="0", y1="0",
                 x2="0", y2="1")
            + el("linearGradient", stop("0", "#f7d27a"), stop("0.55", "#f0a24e"), stop("1", "#e0603a"), id="phoenixSky",
                 x1="0", y1="0", x2="0", y2="1")
            + el("linearGradient", stop("0", "#f4d9cf"), stop("1", PAPER), id="plumHaze", x1="0", y1="0", x2="0",
                 y2="1"))


X0, Y0, FW, FH = FACE
X1, Y1 = X0 + FW, Y0 + FH


def _sky(fill, bottom):
    return rect(X0 - 2, Y0 - 2, FW + 4, bottom - Y0 + 2, fill=fill)


def _hill(top, colour, peak=200):
    return path(f"M{X0 - 5} {Y1 + 5}V{top + 40}C{X0 + 60} {top + 8} {peak - 60} {top} {peak} {top}"
                f"C{peak + 80} {top} {X1 - 50} {top + 10} {X1 + 5} {top + 46}V{Y1 + 5}Z", fill=colour, stroke=INK,
                stroke_width=2)


# ---------------------------------------------------------------------------------------------
# January: pine, crane and sun

def _pine_tree(rng, variant):
    if variant == 0:      # light: trunk at the left, boughs low
        trunk = [(70, 660), (96, 560), (70, 470), (100, 380)]
        boughs = [([(92, 540), (170, 520), (220, 560)], 14, [(0.6, 60, 8), (1.0, 56, 20)]),
                  ([(80, 470), (30, 430)], 12, [(1.0, 52, -25)])]
        crown = [(100, 380, 66, -6)]
    elif variant == 1:    # ribbon: trunk in the centre, crown high
        trunk = [(210, 660), (180, 540), (220, 420), (180, 300), (200, 200)]
        boughs = [([(186, 330), (110, 300), (60, 320)], 13, [(0.5, 58, -14), (1.0, 54, -30)]),
                  ([(214, 430), (300, 400), (340, 430)], 13, [(0.6, 56, 10), (1.0, 52, 24)]),
                  ([(186, 560), (110, 560)], 11, [(1.0, 50, -20)])]
        crown = [(200, 200, 70, 0)]
    elif variant == 2:
        trunk = [(320, 660), (280, 520), (320, 400), (270, 260)]
        boughs = [([(282, 500), (190, 470), (110, 500)], 14, [(0.45, 60, -8), (1.0, 62, -22)]),
                  ([(310, 410), (360, 360)], 12, [(1.0, 54, 30)]),
                  ([(285, 320), (190, 280), (130, 230)], 12, [(0.5, 56, -10), (1.0, 58, -28)])]
        crown = [(270, 260, 72, 6)]
    else:
        trunk = [(90, 660), (140, 520), (90, 380), (150, 250)]
        boughs = [([(134, 500), (230, 460), (300, 490)], 14, [(0.45, 60, 8), (1.0, 60, 24)]),
                  ([(98, 400), (40, 360)], 12, [(1.0, 52, -30)]),
                  ([(140, 300), (240, 260), (290, 200)], 12, [(0.5, 56, 10), (1.0, 60, 28)])]
        crown = [(150, 250, 72, -4)]
    out = P.branch(trunk, 30, rough=rng)
    for pts, w, tufts in boughs:
        out += P.pine_bough(pts, w, tufts, rng)
    for x, y, r, a in crown:
        out += P.pine_tuft(x, y, r, a) + P.pine_tuft(x - r * 0.7, y + 16, r * 0.75, a - 28) \
            + P.pine_tuft(x + r * 0.7, y + 16, r * 0.75, a + 28)
    return out


def jan(n, rng):
    ground = _hill(575, VERMILION, peak=160)
    if n == 0:
        return (_sky("url(#dawn)", 420) + F.sun(250, 175, 100) + ground + _pine_tree(rng, 0)
                + F.crane(262, 622, 1.1))
    if n == 1:
        return ground + _pine_tree(rng, 1) + ribbon(250, 150, -16, "red", "akayoroshi")
    return _hill(560 if n == 2 else 590, VERMILION, peak=120 if n == 2 else 280) + _pine_tree(rng, n)


# ---------------------------------------------------------------------------------------------
# February: plum and bush warbler

def _plum_branch(rng, variant, colour=VERMILION):
    if variant == 0:
        main = [(20, 650), (110, 530), (70, 410), (190, 300), (160, 170), (270, 60)]
        side = [([(90, 450), (210, 440), (300, 380), (380, 400)], 10), ([(175, 230), (280, 220), (360, 160)], 9),
                ([(104, 540), (30, 480)], 8), ([(190, 300), (90, 250), (40, 180)], 8)]
    elif variant == 1:
        main = [(380, 650), (300, 540), (330, 430), (230, 330), (260, 200), (170, 70)]
        side = [([(318, 450), (200, 470), (110, 430), (30, 460)], 10), ([(250, 240), (130, 250), (50, 190)], 9),
                ([(300, 540), (390, 500)], 8), ([(230, 330), (330, 290), (380, 220)], 8)]
    else:
        main = [(30, 660), (150, 580), (110, 470), (240, 380), (210, 250), (320, 150)]
        side = [([(130, 500), (250, 510), (360, 460)], 10), ([(222, 290), (110, 260), (40, 170)], 9),
                ([(240, 380), (360, 330)], 8), ([(320, 150), (380, 70)], 7)]
    out = P.branch(main, 22, rough=rng)
    blossoms = []
    for pts, w in side:
        out += P.branch(pts, w, rough=rng)
        for k, (x, y) in enumerate(pts[1:]):
            blossoms.append((x + rng.uniform(-10, 10), y + rng.uniform(-24, 4), rng.uniform(26, 31)))
    for (x0, y0), (x1, y1) in zip(main, main[1:]):
        for t in (0.5, 1.0):
            blossoms.append((x0 + (x1 - x0) * t + rng.uniform(-18, 18), y0 + (y1 - y0) * t + rng.uniform(-16, 10),
                             rng.uniform(25, 31)))
    buds = ""
    for x, y, r in blossoms:
        for _ in range(2):
            buds += P.plum_bud(x + rng.uniform(-40, 40), y + rng.uniform(-40, 30), rng.uniform(6, 9), colour)
    flowers = "".join(P.plum_blossom(x, y, r, colour if rng.random() < 0.78 else WHITE, rng.uniform(0, 72))
                      for x, y, r in blossoms)
    return out + buds + flowers


def feb(n, rng):
    haze = _sky("url(#plumHaze)", 330)
    if n == 0:
        return haze + _plum_branch(rng, 0) + F.warbler(232, 434, 1.6)
    if n == 1:
        return haze + _plum_branch(rng, 1) + ribbon(160, 150, 14, "red", "akayoroshi")
    return haze + _plum_branch(rng, 2 if n == 2 else 1) + (F.mist_band(30, 560, 220, 36, VERMILION) if n == 3 else
                                                            F.mist_band(160, 600, 240, 32, VERMILION))


# ---------------------------------------------------------------------------------------------
# March: cherry and the curtain

def _cherry(rng, clusters, branches):
    out = "".join(P.branch(pts, w, rough=rng) for pts, w in branches)
    for x, y, s, c in clusters:
        out += P.cherry_cluster(x, y, s, rng, c)
    return out


def mar(n, rng):
    if n == 0:
        tree = _cherry(rng, [(90, 120, 80, 9), (240, 90, 85, 9), (340, 210, 70, 7), (150, 270, 80, 9),
                             (300, 360, 60, 6)],
                       [([(-10, 380), (120, 300), (250, 150)], 22), ([(120, 300), (330, 250)], 14)])
        return (_sky("url(#dawn)", 420) + circle(200, 230, 190, fill="url(#sunGlow)") + tree + F.curtain(410, 600) + F.mist_band(20, 612, 250, 30, GOLD)
                + F.mist_band(180, 380, 230, 28, GOLD_LIGHT))
    if n == 1:
        tree = _cherry(rng, [(90, 130, 85, 9), (290, 110, 80, 9), (90, 420, 75, 8), (310, 500, 70, 7)],
                       [([(-10, 560), (100, 420), (150, 200), (290, 110)], 20)])
        return (F.mist_band(-30, 300, 200, 34, VERMILION) + tree + ribbon(215, 190, -10, "red", "miyoshino")
                + F.mist_band(180, 600, 260, 32, GOLD))
    if n == 2:
        tree = _cherry(rng, [(120, 140, 85, 9), (300, 260, 80, 9), (120, 430, 80, 9)],
                       [([(410, 600), (300, 400), (200, 260), (120, 140)], 20)])
        return F.mist_band(150, 80, 260, 34, VERMILION) + tree + F.mist_band(-20, 560, 240, 36, GOLD)
    tree = _cherry(rng, [(280, 130, 85, 9), (110, 280, 80, 9), (270, 470, 80, 9)],
                   [([(-10, 620), (120, 450), (200, 300), (280, 130)], 20)])
    return F.mist_band(-30, 360, 220, 34, VERMILION) + tree + F.mist_band(170, 590, 260, 34, GOLD)


# ---------------------------------------------------------------------------------------------
# April: wisteria and cuckoo

def _wisteria(rng, racemes, vine_y=36):
    vine = P.branch([(-10, vine_y + 10), (120, vine_y - 10), (260, vine_y + 14), (410, vine_y - 4)], 16, rough=rng)
    out = vine
    for x, y, ln, w, lean in racemes:
        out += P.wisteria_raceme(x, y, ln, w, rng, lean)
    leaves = (P.wisteria_leaf_spray(60, vine_y, 60, 0.9) + P.wisteria_leaf_spray(300, vine_y + 6, 110, 0.9)
              + P.wisteria_leaf_spray(200, vine_y + 8, 20, 0.8))
    return out + leaves


def apr(n, rng):
    if n == 0:
        return (_wisteria(rng, [(60, 46, 250, 54, 14), (150, 40, 190, 50, -10), (330, 44, 230, 52, 10)])
                + F.crescent(290, 320, 56) + F.cuckoo(200, 460, 1.55))
    if n == 1:
        return (_wisteria(rng, [(70, 46, 330, 56, 16), (330, 44, 290, 54, -10)])
                + ribbon(200, 120, -6, "red", None, length=320))
    if n == 2:
        return _wisteria(rng, [(60, 46, 420, 58, 20), (170, 40, 300, 52, -16), (290, 48, 480, 60, 14),
                               (370, 42, 260, 50, -8)])
    return _wisteria(rng, [(90, 46, 480, 60, -14), (210, 40, 360, 56, 12), (330, 48, 420, 58, -10)])


# ---------------------------------------------------------------------------------------------
# May: iris and the eight-plank bridge

def _irises(rng, spots, leaves, middle=""):
    """Iris leaves, then `middle` (drawn in front of the leaves), then the flowers on their stems."""
    out = ""
    for x, h, lean in leaves:
        out += P.iris_leaf(x, 660, h, lean, 20)
    out += middle
    for x, y, s in spots:
        out += path(f"M{x} {y}L{x + 4} 660", stroke=GREEN, stroke_width=5)
        out += P.iris_flower(x, y, s, rng.uniform(-8, 8))
    return out


def may(n, rng):
    if n == 0:
        return _irises(rng, [(80, 200, 1.6), (220, 130, 1.7), (335, 250, 1.55)],
                       [(50, 430, -30), (100, 480, 30), (190, 520, -20), (250, 450, 40), (330, 400, -40),
                        (380, 320, 10), (150, 400, 20)],
                       middle=F.plank_bridge(480) + "".join(P.iris_leaf(x, 660, h, lean, 18) for x, h, lean in
                                                            ((30, 150, 20), (70, 110, -10), (300, 140, 24),
                                                             (350, 170, -16), (390, 120, -20))))
    if n == 1:
        return (_irises(rng, [(85, 170, 1.6), (320, 250, 1.6), (120, 420, 1.3)],
                        [(40, 380, 20), (90, 430, -20), (150, 300, 30), (280, 360, -30), (330, 450, 20),
                         (370, 300, -20), (200, 260, 10)]) + ribbon(215, 110, -12, "red", None))
    spots = ([(100, 150, 1.7), (290, 230, 1.7), (170, 380, 1.45)] if n == 2
             else [(130, 240, 1.7), (300, 120, 1.7), (300, 400, 1.45)])
    leaves = [(40, 500, 30), (90, 540, -20), (150, 450, 10), (210, 520, -30), (260, 480, 30), (320, 520, -10),
              (370, 460, -30), (120, 300, 20), (240, 330, -20)]
    return (path(f"M{X0 - 5} 560H{X1 + 5}V{Y1 + 5}H{X0 - 5}Z", fill="#cfd9e0")
            + "".join(path(f"M{X0} {590 + 24 * k}q25 -8 50 0t50 0t50 0t50 0t50 0t50 0t50 0t50 0", fill="none",
                           stroke=F.BLUE_LIGHT, stroke_width=2) for k in range(3))
            + _irises(rng, spots, leaves))


# ---------------------------------------------------------------------------------------------
# June: peony and butterflies

def _peonies(flowers, leaves):
    out = "".join(P.peony_leaf(x, y, a, s) for x, y, a, s in leaves)
    out += "".join(P.peony(x, y, r, rot) for x, y, r, rot in flowers)
    return out


def jun(n, rng):
    if n == 0:
        return (_peonies([(200, 480, 110, 10)], [(200, 570, -150, 1.7), (200, 570, -30, 1.7), (200, 610, -90, 1.4),
                                                 (140, 630, 200, 1.4), (260, 630, -20, 1.4), (80, 600, -120, 1.3),
                                                 (320, 600, -60, 1.3)])
                + F.butterfly(120, 170, 1.55, -18, F.BLUE_LIGHT) + F.butterfly(290, 280, 1.35, 22, "#e6c14a", "#f2e3b0"))
    if n == 1:
        return (_peonies([(130, 470, 100, 0), (330, 600, 70, 30)],
                         [(130, 560, -150, 1.6), (130, 560, -30, 1.6), (150, 620, -90, 1.4), (60, 620, 200, 1.4),
                          (330, 640, -130, 1.2), (200, 300, -120, 1.3)])
                + ribbon(255, 70, -8, "blue", None, length=330))
    if n == 2:
        return _peonies([(130, 190, 100, 0), (270, 450, 108, 20), (330, 170, 56, 40)],
                        [(130, 290, -30, 1.6), (130, 290, 200, 1.5), (270, 550, -150, 1.7), (270, 550, -40, 1.6),
                         (270, 600, -100, 1.4), (60, 420, 120, 1.4), (90, 560, -60, 1.4)])
    return _peonies([(270, 210, 104, 30), (130, 450, 108, 8), (70, 170, 56, 10)],
                    [(270, 310, -150, 1.6), (270, 310, -20, 1.5), (130, 550, -30, 1.7), (130, 550, -160, 1.6),
                     (160, 610, -90, 1.4), (340, 430, 60, 1.4), (320, 580, -120, 1.4)])


# ---------------------------------------------------------------------------------------------
# July: bush clover and boar

def _clover(rng, sprays):
    return "".join(P.clover_spray(pts, rng, leaf * 1.3) for pts, leaf in sprays)


def jul(n, rng):
    if n == 0:
        sprays = [([(20, 660), (40, 420), (140, 240), (300, 150), (400, 170)], 22),
                  ([(390, 600), (330, 420), (220, 300), (110, 250)], 21),
                  ([(120, 660), (150, 480), (250, 380), (390, 360)], 20),
                  ([(10, 480), (60, 300), (40, 120)], 20)]
        return (_hill(596, "#c9583b", peak=240) + _clover(rng, sprays) + F.boar(222, 616, 1.32))
    if n == 1:
        sprays = [([(30, 660), (40, 420), (130, 220), (290, 90), (400, 60)], 22),
                  ([(380, 660), (360, 440), (290, 300), (380, 180)], 21),
                  ([(150, 660), (120, 520), (20, 420)], 20)]
        return _clover(rng, sprays) + ribbon(200, 120, -10, "red", None, length=320)
    if n == 2:
        sprays = [([(20, 660), (60, 430), (200, 250), (360, 190)], 22), ([(200, 660), (230, 480), (390, 390)], 21),
                  ([(390, 660), (330, 560), (150, 520)], 20), ([(60, 660), (30, 500), (60, 300), (160, 100)], 21),
                  ([(300, 660), (340, 400), (300, 200), (360, 60)], 20)]
        return _clover(rng, sprays)
    sprays = [([(380, 660), (340, 430), (200, 250), (40, 190)], 22), ([(200, 660), (170, 480), (10, 390)], 21),
              ([(10, 660), (70, 560), (250, 520)], 20), ([(340, 660), (370, 500), (340, 300), (240, 100)], 21),
              ([(100, 660), (60, 400), (100, 200), (40, 60)], 20)]
    return _clover(rng, sprays)


# ---------------------------------------------------------------------------------------------
# August: pampas grass, the full moon and geese

def aug(n, rng):
    if n == 0:
        return (_sky("url(#redSky)", 560) + F.full_moon(200, 250, 120)
                + P.pampas_hill(420, rng, peak_x=200))
    if n == 1:
        geese = (F.goose(150, 150, 1.55, True) + F.goose(290, 250, 1.4, False) + F.goose(150, 340, 1.3, True))
        return _sky("url(#redSky)", 580) + geese + P.pampas_hill(450, rng, peak_x=260)
    if n == 2:
        return _sky("url(#redSky)", 400) + P.pampas_hill(250, rng, peak_x=150)
    return _sky("url(#dawn)", 450) + P.pampas_hill(300, rng, peak_x=250)


# ---------------------------------------------------------------------------------------------
# September: chrysanthemum and the sake cup

def _chrysanthemums(flowers, leaves):
    out = ""
    for x, y, a, s in leaves:
        out += P.chrysanthemum_leaf(x, y, a, s)
    for x, y, r, c in flowers:
        out += P.chrysanthemum(x, y, r, c[0], c[1])
    return out


YELLOW = (GOLD_LIGHT, VERMILION)
RED = (VERMILION, GOLD_LIGHT)


def _stems(points_list):
    return "".join(path("M" + "L".join(f"{x} {y}" for x, y in pts), stroke=PINE, stroke_width=5, fill="none",
                        stroke_linecap="round") for pts in points_list)


def sep(n, rng):
    if n == 0:
        return (_stems([[(100, 660), (110, 360), (100, 190)], [(310, 660), (300, 290)], [(210, 420), (205, 250)]])
                + _chrysanthemums([(100, 180, 80, YELLOW), (305, 270, 72, RED), (210, 240, 50, YELLOW)],
                                  [(108, 340, -160, 1.6), (112, 420, -20, 1.6), (300, 380, -160, 1.5),
                                   (300, 450, -10, 1.5), (206, 330, -30, 1.2)])
                + F.sake_cup(205, 530, 1.38))
    if n == 1:
        return (_stems([[(110, 660), (120, 400), (110, 220)], [(320, 660), (330, 460)], [(60, 660), (70, 520)]])
                + _chrysanthemums([(110, 210, 82, YELLOW), (320, 450, 74, RED), (70, 520, 52, RED)],
                                  [(118, 400, -160, 1.6), (120, 480, -20, 1.6), (326, 560, -160, 1.5),
                                   (326, 600, -20, 1.4), (118, 600, -170, 1.4)])
                + ribbon(245, 60, -8, "blue", None, length=320))
    if n == 2:
        return (_stems([[(100, 660), (110, 460), (100, 180)], [(300, 660), (290, 380)], [(220, 660), (230, 560)]])
                + _chrysanthemums([(100, 170, 82, YELLOW), (290, 370, 78, RED), (230, 570, 58, YELLOW),
                                   (310, 130, 52, RED)],
                                  [(108, 320, -160, 1.6), (108, 420, -20, 1.6), (292, 480, -160, 1.5),
                                   (292, 520, -10, 1.5), (120, 560, -150, 1.4)]))
    return (_stems([[(300, 660), (290, 460), (300, 180)], [(110, 660), (120, 400)], [(180, 660), (170, 580)]])
            + _chrysanthemums([(300, 170, 82, RED), (120, 390, 78, YELLOW), (190, 580, 58, RED),
                               (90, 140, 52, YELLOW)],
                              [(292, 320, -20, 1.6), (292, 420, -160, 1.6), (118, 500, -20, 1.5),
                               (118, 540, -170, 1.5), (300, 560, -30, 1.4)]))


# ---------------------------------------------------------------------------------------------
# October: maple and deer

def _maples(rng, branches, leaves):
    out = "".join(P.branch(pts, w, rough=rng) for pts, w in branches)
    for x, y, r, rot in leaves:
        colour = VERMILION if rng.random() < 0.75 else GOLD
        out += P.maple_leaf(x, y, r * 1.3, rot, colour)
    return out


def oct_(n, rng):
    if n == 0:
        return (_maples(rng, [([(-10, 170), (120, 120), (260, 150), (410, 100)], 18),
                              ([(260, 150), (330, 260)], 9), ([(120, 120), (60, 250)], 9)],
                        [(50, 120, 48, -20), (150, 180, 50, 10), (240, 110, 46, -10), (330, 190, 48, 20),
                         (380, 90, 44, 0), (70, 270, 46, 25), (330, 290, 44, -25), (200, 250, 40, 5),
                         (120, 40, 40, -5), (300, 40, 42, 12)])
                + F.deer(214, 618, 1.36))
    if n == 1:
        return (_maples(rng, [([(-10, 110), (150, 80), (410, 130)], 18), ([(150, 80), (130, 300), (60, 470)], 11),
                              ([(300, 110), (350, 330), (330, 560)], 10)],
                        [(40, 90, 48, 0), (130, 170, 50, -20), (60, 330, 48, 15), (100, 470, 46, -10),
                         (340, 180, 48, 10), (370, 50, 42, 0), (230, 70, 44, -10), (350, 360, 46, 20),
                         (320, 560, 48, -10), (60, 600, 44, 30)])
                + ribbon(230, 150, -8, "blue", None, length=330))
    if n == 2:
        return _maples(rng, [([(-10, 640), (150, 500), (250, 300), (380, 140)], 20), ([(210, 380), (80, 300)], 11),
                             ([(150, 500), (300, 520)], 10)],
                       [(380, 120, 54, 10), (300, 200, 52, -10), (250, 290, 50, 20), (120, 300, 50, -20),
                        (60, 200, 48, 0), (160, 430, 52, 10), (300, 420, 50, -30), (80, 540, 48, 20),
                        (320, 540, 50, 15), (200, 90, 46, -15), (360, 320, 44, 5)])
    return _maples(rng, [([(410, 640), (260, 500), (150, 300), (30, 140)], 20), ([(190, 380), (320, 300)], 11),
                         ([(260, 500), (100, 520)], 10)],
                   [(30, 120, 54, -10), (100, 200, 52, 10), (150, 290, 50, -20), (280, 300, 50, 20),
                    (340, 200, 48, 0), (240, 430, 52, -10), (100, 420, 50, 30), (320, 540, 48, -20),
                    (90, 540, 50, -15), (200, 90, 46, 15), (40, 320, 44, -5)])


# ---------------------------------------------------------------------------------------------
# November: willow, the rain light, swallow, lightning

def _willow(rng, strands, x_range=(-20, 420), top=0):
    out = P.branch([(x_range[0], top + 20), (200, top - 10), (x_range[1], top + 24)], 14, rough=rng)
    for x, ln, sway in strands:
        out += P.willow_strand(x, top + 10, ln, sway, rng)
    return out


def _stream(top):
    return (path(f"M{X0 - 5} {top}C100 {top - 20} 240 {top + 24} {X1 + 5} {top - 6}V{Y1 + 5}H{X0 - 5}Z",
                 fill=F.BLUE, stroke=INK, stroke_width=2)
            + "".join(path(f"M{20 + 60 * k} {top + 30 + 22 * (k % 3)}q15 -8 30 0", stroke=F.BLUE_LIGHT,
                           stroke_width=3, fill="none") for k in range(6)))


def nov(n, rng):
    if n == 0:
        return (_sky("url(#nightSky)", 660)
                + _willow(rng, [(30, 330, 30), (70, 420, 24), (110, 260, 20), (300, 230, -20), (340, 300, -30),
                                (380, 400, -20)])
                + F.rain(0, 0, 400, 620, rng, 80) + _stream(590) + F.umbrella_figure(230, 600, 1.35)
                + F.frog(76, 600, 1.25))
    if n == 1:
        return (_willow(rng, [(40, 460, 30), (90, 340, 40), (140, 520, 30), (270, 300, -20), (320, 420, -30),
                              (370, 520, -24)])
                + _stream(560) + F.swallow(220, 300, 1.6, -24))
    if n == 2:
        return (_willow(rng, [(30, 460, 30), (80, 540, 40), (130, 380, 30), (290, 560, -20), (340, 460, -30),
                              (380, 380, -24)])
                + ribbon(210, 110, -10, "red", None, length=330))
    return (_sky("url(#redSky)", 660)
            + path("M-10 0H410V230C360 260 330 220 290 250C250 280 220 230 180 260C140 290 100 240 60 270"
                   "C30 290 0 260 -10 270Z", fill=INK, stroke=INK, stroke_width=2)
            + F.thunder_drums(200, 128, 92) + F.lightning(168, 250, 2.1)
            + _willow(rng, [(30, 380, 20), (70, 300, 30), (330, 300, -30), (370, 380, -20)], top=250))


# ---------------------------------------------------------------------------------------------
# December: paulownia and phoenix

def _paulownia(rng, leaves, spikes):
    out = ""
    for x, y, h, rot in spikes:
        out += P.paulownia_spike(x, y, h, rng, rot)
    for x, y, r, rot in leaves:
        out += P.paulownia_leaf(x, y, r, rot)
    return out


def dec(n, rng):
    if n == 0:
        return (_sky("url(#phoenixSky)", 660) + F.phoenix(200, 300, 1.08)
                + _paulownia(rng, [(100, 680, 110, -25), (300, 680, 110, 25)], [(200, 660, 150, 0)]))
    if n == 1:
        return _paulownia(rng, [(90, 680, 125, -18), (310, 680, 125, 18), (200, 470, 80, 0)],
                          [(110, 330, 220, -12), (200, 270, 240, 0), (290, 330, 220, 12)])
    if n == 2:
        return _paulownia(rng, [(80, 680, 120, -28), (320, 680, 118, 22), (200, 500, 86, 4)],
                          [(120, 370, 240, -14), (200, 300, 260, 0), (285, 370, 240, 14)])
    band = (f"M{X0 - 5} 480C60 462 110 462 150 474C190 486 230 486 270 472C310 458 350 460 {X1 + 5} 476"
            f"V{Y1 + 5}H{X0 - 5}Z")
    return (path(band, fill=GOLD, stroke=INK, stroke_width=2)
            + path("M30 560C90 548 150 552 200 562C250 572 310 572 370 558", stroke=GOLD_LIGHT, stroke_width=3,
                   fill="none", opacity="0.7")
            + _paulownia(rng, [(110, 500, 96, -25), (290, 500, 96, 25)],
                         [(120, 330, 220, -12), (200, 290, 240, 0), (280, 330, 220, 12)]))


COMPOSERS = [jan, feb, mar, apr, may, jun, jul, aug, sep, oct_, nov, dec]


def face_svg(i):
    kind, rib, poem = CARDS[i]
    rng = random.Random(1000 + i)
    art = COMPOSERS[i // 4](i % 4, rng)
    mark = kind_mark(kind, BLUE if rib == "blue" else VERMILION, poem is not None)
    defs = face_clip_def() + _gradients()
    bright = light_rim() if kind in ("light", "rain") else ""
    content = body() + g(art, clip_path="url(#face)") + face_overlay() + bright + mark
    return document(W, H, content, defs)


_ = (GREEN, INDIGO, RED_DEEP, circle, GOLD)
