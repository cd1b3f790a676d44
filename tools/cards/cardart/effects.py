"""Board effects drawn in white and soft gold so that the game can tint them: the guide frame
around a playable card, the capture streak, the sparkle and the tap particles."""
import math

from .svg import circle, document, el, g, num, path, poly_d, rect

# The guide frame is drawn at half the large card scale: the card is 200 x 328 in the middle of
# the sprite, with a margin for the glow on every side.
GUIDE_CARD = (200, 328)
GUIDE_MARGIN = 20
GUIDE_SIZE = (GUIDE_CARD[0] + 2 * GUIDE_MARGIN, GUIDE_CARD[1] + 2 * GUIDE_MARGIN)
GUIDE_RADIUS = 13.0


def _blur(fid, sd):
    return el("filter", el("feGaussianBlur", stdDeviation=str(sd)), id=fid, x="-50%", y="-50%", width="200%",
              height="200%")


def _card_outline(inset, **attrs):
    m = GUIDE_MARGIN
    w, h = GUIDE_CARD
    return rect(m + inset, m + inset, w - 2 * inset, h - 2 * inset, rx=GUIDE_RADIUS - inset, **attrs)


def guide_parts():
    """The four tintable parts of the guide frame, each its own sprite of the same size and centre:
    glow (soft outer halo), line (crisp outline), inner (soft inner rim), corners (bright corner
    accents)."""
    W, H = GUIDE_SIZE
    m = GUIDE_MARGIN
    cw, ch = GUIDE_CARD
    glow = document(W, H, _card_outline(-3, fill="none", stroke="#ffffff", stroke_width=10, filter="url(#b)",
                                        opacity="0.9"), _blur("b", 5))
    line = document(W, H, _card_outline(-1.5, fill="none", stroke="#ffffff", stroke_width=3.2))
    inner = document(W, H, _card_outline(4, fill="none", stroke="#ffffff", stroke_width=5, filter="url(#b)",
                                         opacity="0.55"), _blur("b", 3))
    arms = 34
    corners = ""
    for cx, cy, sx, sy in ((m, m, 1, 1), (m + cw, m, -1, 1), (m + cw, m + ch, -1, -1), (m, m + ch, 1, -1)):
        r = GUIDE_RADIUS
        d = (f"M{num(cx + sx * -1.5)} {num(cy + sy * (r + arms))}V{num(cy + sy * r)}"
             f"A{num(r + 1.5)} {num(r + 1.5)} 0 0 {1 if sx * sy > 0 else 0} {num(cx + sx * r)} {num(cy + sy * -1.5)}"
             f"H{num(cx + sx * (r + arms))}")
        corners += path(d, fill="none", stroke="#ffffff", stroke_width=5.5, stroke_linecap="round")
    corners_svg = document(W, H, g(corners, filter="url(#s)") + corners,
                           el("filter", el("feGaussianBlur", stdDeviation="2.5"), id="s", x="-20%", y="-20%",
                              width="140%", height="140%"))
    return {"guide_glow": glow, "guide_line": line, "guide_inner": inner, "guide_corners": corners_svg}


def guide_frame():
    """All four parts in one white sprite, for code that tints the frame as a whole."""
    W, H = GUIDE_SIZE
    parts = guide_parts()
    body = ""
    for k, (name, svg) in enumerate(parts.items()):
        content = svg[svg.index(">", svg.index("<svg")) + 1:svg.rindex("</svg>")]
        content = content.replace('id="b"', f'id="b{k}"').replace("url(#b)", f"url(#b{k})")
        content = content.replace('id="s"', f'id="s{k}"').replace("url(#s)", f"url(#s{k})")
        body += content
    return document(W, H, body)


def streak():
    """A soft light streak, 32 x 160: its length runs along the picture's height, bright head at the
    top fading to a thin tail at the bottom; white core, warm gold glow."""
    W, H = 32, 160
    defs = (el("linearGradient",
               el("stop", offset="0", stop_color="#ffffff", stop_opacity="0"),
               el("stop", offset="0.08", stop_color="#ffffff", stop_opacity="1"),
               el("stop", offset="0.45", stop_color="#fff1c8", stop_opacity="0.75"),
               el("stop", offset="1", stop_color="#f3c660", stop_opacity="0"),
               id="fade", x1="0", y1="0", x2="0", y2="1")
            + _blur("b", 4) + _blur("c", 1))
    glow_shape = poly_d([(16, 6), (25, 30), (20, 150), (16, 158), (12, 150), (7, 30)])
    core_shape = poly_d([(16, 8), (19.5, 28), (17, 140), (16, 150), (15, 140), (12.5, 28)])
    body = (path(glow_shape, fill="#f3c660", opacity="0.55", filter="url(#b)")
            + path(core_shape, fill="url(#fade)", filter="url(#c)"))
    return document(W, H, body, defs)


def sparkle():
    """A four-pointed twinkle with a soft halo, 128 x 128, white with a gold tint."""
    S = 128
    c = S / 2
    defs = (el("radialGradient",
               el("stop", offset="0", stop_color="#ffffff", stop_opacity="1"),
               el("stop", offset="0.25", stop_color="#fff3cf", stop_opacity="0.8"),
               el("stop", offset="0.6", stop_color="#f3c660", stop_opacity="0.25"),
               el("stop", offset="1", stop_color="#f3c660", stop_opacity="0"),
               id="halo")
            + _blur("b", 1.4))
    long_ray = poly_d([(c, 4), (c + 5, c - 5), (S - 4, c), (c + 5, c + 5), (c, S - 4), (c - 5, c + 5), (4, c),
                       (c - 5, c - 5)])
    # the short diagonal rays: tips at 26 px on the diagonals, 3 px between them
    pts = [(c + math.cos(math.radians(45 * k + 45)) * (26 if k % 2 == 0 else 3),
            c + math.sin(math.radians(45 * k + 45)) * (26 if k % 2 == 0 else 3)) for k in range(8)]
    short_ray = poly_d(pts)
    body = (circle(c, c, c * 0.8, fill="url(#halo)")
            + path(short_ray, fill="#fff6dc", opacity="0.8", filter="url(#b)")
            + path(long_ray, fill="#ffffff", filter="url(#b)")
            + circle(c, c, 7, fill="#ffffff"))
    return document(S, S, body, defs)


def tap_particle():
    """A soft round glow dot, 64 x 64, for the particles that burst where the player taps."""
    S = 64
    defs = el("radialGradient",
              el("stop", offset="0", stop_color="#ffffff", stop_opacity="1"),
              el("stop", offset="0.3", stop_color="#fff4d6", stop_opacity="0.85"),
              el("stop", offset="0.7", stop_color="#f3c660", stop_opacity="0.25"),
              el("stop", offset="1", stop_color="#f3c660", stop_opacity="0"),
              id="dot")
    return document(S, S, circle(S / 2, S / 2, S / 2, fill="url(#dot)"), defs)


def tap_ring():
    """A thin soft ring, 128 x 128, that a tap can expand and fade."""
    S = 128
    return document(S, S, circle(S / 2, S / 2, 52, fill="none", stroke="#ffffff", stroke_width=6, filter="url(#b)")
                    + circle(S / 2, S / 2, 52, fill="none", stroke="#ffffff", stroke_width=2.5),
                    _blur("b", 3))


def all_effects():
    out = dict(guide_parts())
    out["guide_frame"] = guide_frame()
    out["take_streak"] = streak()
    out["sparkle"] = sparkle()
    out["tap_particle"] = tap_particle()
    out["tap_ring"] = tap_ring()
    return out
