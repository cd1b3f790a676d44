"""Yaku pictures: the cards that make each yaku, small and gently fanned, for the help pages and
the yaku list. One picture per Yaku.Kind member, plus one per light yaku."""
import math

from .compose import nested
from .frame import H, W
from .svg import document, el, num

# name -> card ids, in the order they are shown
YAKU_CARDS = {
    "Hikari": [0, 8, 28, 40, 44],
    "AkaAotan": [1, 5, 9, 21, 33, 37],
    "Akatan": [1, 5, 9],
    "Aotan": [21, 33, 37],
    "Inoshika": [24, 36, 20],
    "Hanami": [8, 32],
    "Tsukimi": [28, 32],
    "Tan": [1, 13, 17, 25, 42],
    "Tane": [4, 12, 16, 29, 41],
    "Kasu": [2, 6, 10, 14, 18, 22, 26, 30, 34, 38],
    "Teshi": [4, 5, 6, 7],
    "Kuttuki": [0, 2, 13, 14, 29, 31, 44, 45],
    # the light yaku one by one
    "Sanko": [0, 8, 28],
    "Shiko": [0, 8, 28, 44],
    "Ameshiko": [0, 8, 28, 40],
    "Goko": [0, 8, 28, 40, 44],
}

# pictures whose cards come in groups get a wider gap between the groups
GROUP_SIZE = {"Kuttuki": 2}

CARD_W = 120.0      # 60 UI units at the UI art's 2 px per unit
CARD_H = CARD_W * H / W
PIVOT = 700.0        # fan pivot below the cards' centres
MARGIN = 10


def _layout(n, group=0):
    """Centre x offsets and angles of n fanned cards; with a group size, every group after the first
    starts a further 0.3 card widths to the right."""
    step = CARD_W * (0.7 if n <= 6 else (0.52 if n <= 8 else 0.44))
    angle = 4.0 if n <= 6 else 2.6
    gap = CARD_W * 0.3 if group else 0.0
    extra = [gap * (k // group) if group else 0.0 for k in range(n)]
    centre = ((n - 1) * step + extra[-1]) / 2
    return [(k * step + extra[k] - centre, (k - (n - 1) / 2) * angle) for k in range(n)]


def _corners(cx, cy, rot):
    a = math.radians(rot)
    pts = []
    for dx, dy in ((-CARD_W / 2, -CARD_H / 2), (CARD_W / 2, -CARD_H / 2), (CARD_W / 2, CARD_H / 2),
                   (-CARD_W / 2, CARD_H / 2)):
        pts.append((cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)))
    return pts


def picture(ids, card_svgs, group=0):
    """An SVG of the given cards in a gentle fan, sized to fit them with a small margin."""
    placements = []
    for (x, rot) in _layout(len(ids), group):
        # turn about a pivot far below, so the cards arc slightly
        a = math.radians(rot)
        cx = x + math.sin(a) * PIVOT * 0.15
        cy = (1 - math.cos(a)) * PIVOT
        placements.append((cx, cy, rot))
    xs, ys = [], []
    for cx, cy, rot in placements:
        for px, py in _corners(cx, cy, rot):
            xs.append(px)
            ys.append(py)
    shadow = 6
    x0, y0 = min(xs) - MARGIN, min(ys) - MARGIN
    width = int(math.ceil(max(xs) - x0 + MARGIN + shadow))
    height = int(math.ceil(max(ys) - y0 + MARGIN + shadow))
    body = ""
    for k, (card, (cx, cy, rot)) in enumerate(zip(ids, placements)):
        px, py = cx - x0, cy - y0
        t = f"translate({num(px)} {num(py)}) rotate({num(rot)})"
        body += el("rect", x=num(-CARD_W / 2 + 2), y=num(-CARD_H / 2 + 4), width=num(CARD_W), height=num(CARD_H),
                   rx="9", fill="#000", opacity="0.35", filter="url(#shadow)", transform=t)
        body += nested(card_svgs[card], f"c{k}_", num(-CARD_W / 2), num(-CARD_H / 2), num(CARD_W), num(CARD_H), t)
    defs = el("filter", el("feGaussianBlur", stdDeviation="3"), id="shadow", x="-20%", y="-20%", width="140%",
              height="140%")
    return document(width, height, body, defs)
