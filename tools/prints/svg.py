"""A small SVG writer: shapes, smooth paths through points, gradients, groups and clipping."""

import math
from xml.sax.saxutils import escape


def n(v):
    """A coordinate as short, stable text."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in points)
    return d + ("Z" if closed else "")


def smooth_d(points, closed=False, tension=0.5):
    """A path through the points, as cubic Béziers (Catmull-Rom)."""
    p = list(points)
    if len(p) < 3:
        return poly_d(p, closed)
    count = len(p)
    segs = count if closed else count - 1
    d = f"M{n(p[0][0])},{n(p[0][1])}"
    for i in range(segs):
        p0 = p[(i - 1) % count] if (closed or i > 0) else p[0]
        p1 = p[i]
        p2 = p[(i + 1) % count]
        p3 = p[(i + 2) % count] if (closed or i + 2 < count) else p[-1]
        k = tension / 3.0 * 2.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        d += f" C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])}"
    return d + ("Z" if closed else "")


def smooth_closed_to(points, tail):
    """A smooth open curve through points, closed by straight lines through the tail points."""
    d = smooth_d(points)
    for x, y in tail:
        d += f" L{n(x)},{n(y)}"
    return d + "Z"


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Blend two #rrggbb colours."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(lerp(x, y, t)):02x}" for x, y in zip(a, b))


def sample_cubic(p0, c1, c2, p1, steps):
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        x = u * u * u * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p1[0]
        y = u * u * u * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p1[1]
        out.append((x, y))
    return out


def rotate(points, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


class Svg:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.defs = []
        self.body = []
        self._next = 0
        self.colour = lambda c: c  # maps every colour written (woodblock.period_colour)
        self.key = None  # the key block's line colour: its lines get a swelling second pass
        self.rng = None  # the random source of those swellings
        self.filter = None  # a <filter id="printing"> applied to the whole picture

    def _key_pass(self, d, stroke, sw, opacity):
        """Irregular dashes, wider than the line, over a key-block line: its weight varies along it."""
        if self.key is None or stroke != self.key or sw < 1.5:
            return
        rng = self.rng
        dashes = " ".join(f"{rng.uniform(10, 50) * sw ** 0.5:.0f} {rng.uniform(15, 60) * sw ** 0.5:.0f}" for _ in range(3))
        op = f' opacity="{opacity:.2f}"' if opacity is not None and opacity < 1 else ""
        self.body.append(f'<path d="{d}" fill="none" stroke="{self.colour(stroke)}" stroke-width="{n(sw * 1.9)}" '
                         f'stroke-linecap="round" stroke-dasharray="{dashes}" '
                         f'stroke-dashoffset="{rng.uniform(0, 200):.0f}"{op}/>')

    def uid(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    # ---- definitions
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Gradient; stops are (offset, colour) or (offset, colour, opacity). Returns url(#id)."""
        gid = self.uid("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{units}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self.uid("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join(self._stop(st) for st in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{units}>{s}</radialGradient>')
        return f"url(#{gid})"

    def _stop(self, st):
        off, col = st[0], self.colour(st[1])
        op = f' stop-opacity="{st[2]:.2f}"' if len(st) > 2 else ""
        return f'<stop offset="{off:.3f}" stop-color="{col}"{op}/>'

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def raw_def(self, text):
        self.defs.append(text)

    # ---- drawing
    def _style(self, fill, stroke, sw, opacity, extra):
        s = f' fill="{self.colour(fill)}"' if fill is not None else ' fill="none"'
        if stroke:
            s += f' stroke="{self.colour(stroke)}" stroke-width="{n(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        if opacity is not None and opacity < 1:
            s += f' opacity="{opacity:.2f}"'
        return s + extra

    def path(self, d, fill=None, stroke=None, sw=2.0, opacity=None, extra=""):
        self.body.append(f'<path d="{d}"{self._style(fill, stroke, sw, opacity, extra)}/>')
        self._key_pass(d, stroke, sw, opacity)

    def poly(self, points, fill=None, stroke=None, sw=2.0, opacity=None, closed=True, extra=""):
        self.path(poly_d(points, closed), fill, stroke, sw, opacity, extra)

    def smooth(self, points, fill=None, stroke=None, sw=2.0, opacity=None, closed=True, extra=""):
        self.path(smooth_d(points, closed), fill, stroke, sw, opacity, extra)

    def rect(self, x, y, w, h, fill=None, stroke=None, sw=2.0, opacity=None, rx=0, extra=""):
        r = f' rx="{n(rx)}"' if rx else ""
        self.body.append(f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r}{self._style(fill, stroke, sw, opacity, extra)}/>')

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=2.0, opacity=None, extra=""):
        self.body.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{self._style(fill, stroke, sw, opacity, extra)}/>')

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=2.0, opacity=None, extra=""):
        self.body.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"{self._style(fill, stroke, sw, opacity, extra)}/>')

    def line(self, x1, y1, x2, y2, stroke, sw=2.0, opacity=None):
        self.body.append(f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{self._style(None, stroke, sw, opacity, "")}/>')

    def text(self, x, y, s, size, fill, weight="Bold", anchor="middle", family="M PLUS 1"):
        self.body.append(
            f'<text x="{n(x)}" y="{n(y)}" font-family="{family}" font-weight="{weight}" font-size="{n(size)}" '
            f'text-anchor="{anchor}" fill="{self.colour(fill)}">{escape(s)}</text>')

    def begin(self, clip=None, opacity=None, transform=None):
        a = ""
        if clip:
            a += f' clip-path="url(#{clip})"'
        if opacity is not None:
            a += f' opacity="{opacity:.2f}"'
        if transform:
            a += f' transform="{transform}"'
        self.body.append(f"<g{a}>")

    def end(self):
        self.body.append("</g>")

    def tostring(self):
        defs = self.defs + ([self.filter] if self.filter else [])
        body = "\n".join(self.body)
        if self.filter:
            body = f'<g filter="url(#printing)">\n{body}\n</g>'
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<defs>{"".join(defs)}</defs>\n' + body + "\n</svg>\n")
