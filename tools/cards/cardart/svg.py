"""Small SVG writing helpers: elements, paths, smooth curves and brush strokes.

Everything here is deterministic: numbers are written with one decimal and no randomness is used
unless a caller passes its own seeded random.Random.
"""
import math


def num(v):
    """A coordinate as short text: one decimal, no trailing '.0', never '-0'."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def el(tag, *children, **attrs):
    """An SVG element as text. Attribute names use '_' for '-' (stroke_width -> stroke-width);
    a trailing '_' is dropped (class_ -> class)."""
    parts = [tag]
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        parts.append(f'{name}="{value}"')
    head = " ".join(parts)
    body = "".join(c for c in children if c)
    if not body:
        return f"<{head}/>"
    return f"<{head}>{body}</{tag}>"


def g(*children, **attrs):
    return el("g", *children, **attrs)


def tr(x=0.0, y=0.0, rot=0.0, sx=1.0, sy=None):
    """A transform attribute value: translate, then rotate (degrees), then scale."""
    sy = sx if sy is None else sy
    out = []
    if x or y:
        out.append(f"translate({num(x)} {num(y)})")
    if rot:
        out.append(f"rotate({num(rot)})")
    if sx != 1.0 or sy != 1.0:
        out.append(f"scale({sx:.3f} {sy:.3f})")
    return " ".join(out) if out else None


def poly_d(points, closed=True):
    if not points:
        return ""
    d = "M" + " ".join(f"{num(x)} {num(y)}" for x, y in points[:1])
    d += "".join(f"L{num(x)} {num(y)}" for x, y in points[1:])
    return d + ("Z" if closed else "")


def path(d, **attrs):
    return el("path", d=d, **attrs)


def circle(cx, cy, r, **attrs):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), **attrs)


def ellipse(cx, cy, rx, ry, **attrs):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **attrs)


def rect(x, y, w, h, **attrs):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h), **attrs)


# ---------------------------------------------------------------------------------------------
# Curves

def lerp(a, b, t):
    return a + (b - a) * t


def lerp2(p, q, t):
    return (lerp(p[0], q[0], t), lerp(p[1], q[1], t))


def cubic(p0, p1, p2, p3, n=16):
    """Points on a cubic Bezier curve, both ends included."""
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        x = u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0]
        y = u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]
        pts.append((x, y))
    return pts


def smooth(points, samples=8):
    """A Catmull-Rom spline through the given points, densely sampled."""
    if len(points) < 3:
        if len(points) == 2:
            return [lerp2(points[0], points[1], i / samples) for i in range(samples + 1)]
        return list(points)
    ext = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(points[-1])
    return out


def smooth_d(points, closed=False, samples=6):
    """Path data of a smooth curve through the points."""
    pts = list(points)
    if closed:
        pts = pts + pts[:3]
        dense = smooth(pts, samples)
        dense = dense[samples:-(2 * samples) - 1]
        return poly_d(dense, closed=True)
    return poly_d(smooth(pts, samples), closed=False)


def brush_outline(points, width, samples=8, end_round=True):
    """Outline polygon of a brush stroke along a smooth centre line. `width` is a number or a
    function of t in [0, 1] giving the stroke width there."""
    dense = smooth(points, samples) if len(points) > 2 else smooth(points, samples * 2)
    n = len(dense)
    if n < 2:
        return []
    wf = width if callable(width) else (lambda t, w=width: w)
    left, right = [], []
    for i, (x, y) in enumerate(dense):
        a = dense[max(0, i - 1)]
        b = dense[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = wf(i / (n - 1)) * 0.5
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    out = left
    if end_round:
        # a small round cap at the end, so that thick strokes do not end square
        ex, ey = dense[-1]
        w_end = wf(1.0) * 0.5
        if w_end > 0.6:
            a = dense[-2]
            ang = math.atan2(ey - a[1], ex - a[0])
            for k in range(1, 6):
                th = ang + math.pi / 2 - math.pi * k / 6
                out.append((ex + math.cos(th) * w_end, ey + math.sin(th) * w_end))
    out = out + right[::-1]
    if end_round:
        sx, sy = dense[0]
        w_start = wf(0.0) * 0.5
        if w_start > 0.6:
            b = dense[1]
            ang = math.atan2(sy - b[1], sx - b[0])
            for k in range(1, 6):
                th = ang + math.pi / 2 - math.pi * k / 6
                out.append((sx + math.cos(th) * w_start, sy + math.sin(th) * w_start))
    return out


def brush(points, width, samples=8, **attrs):
    return path(poly_d(brush_outline(points, width, samples)), **attrs)


# Width profiles for brush strokes
def taper(w, start=0.35, end=0.1):
    """Full width in the middle, narrowing to start*w and end*w at the ends."""
    def f(t):
        head = min(1.0, t / 0.18)
        tail = min(1.0, (1 - t) / 0.35)
        return w * min(start + (1 - start) * head, end + (1 - end) * tail)
    return f


def blade(w):
    """A grass blade or leaf stroke: widest a third of the way, pointed at the tip."""
    def f(t):
        return w * math.sin(math.pi * min(1.0, 0.12 + t * 0.88)) ** 0.7 * (1.0 - 0.55 * t)
    return f


def linear(w0, w1):
    return lambda t: w0 + (w1 - w0) * t


# ---------------------------------------------------------------------------------------------
# Shapes

def leaf_d(length, width, tip_bend=0.0):
    """A pointed leaf from (0,0) along +x to (length, 0)."""
    L, W = length, width
    return (f"M0 0C{num(L * 0.25)} {num(-W * 0.75)} {num(L * 0.7)} {num(-W * 0.6 + tip_bend)} {num(L)} {num(tip_bend)}"
            f"C{num(L * 0.7)} {num(W * 0.6 + tip_bend)} {num(L * 0.25)} {num(W * 0.75)} 0 0Z")


def petal_d(length, width, notch=0.0):
    """A rounded petal from (0,0) outwards along -y; `notch` cuts a small V into the tip."""
    L, W = length, width
    if notch <= 0:
        return (f"M0 0C{num(-W * 0.9)} {num(-L * 0.3)} {num(-W * 0.75)} {num(-L)} 0 {num(-L)}"
                f"C{num(W * 0.75)} {num(-L)} {num(W * 0.9)} {num(-L * 0.3)} 0 0Z")
    n = notch
    return (f"M0 0C{num(-W * 0.9)} {num(-L * 0.3)} {num(-W * 0.8)} {num(-L * 1.02)} {num(-W * 0.25)} {num(-L * 1.0)}"
            f"L0 {num(-L + n)}L{num(W * 0.25)} {num(-L * 1.0)}"
            f"C{num(W * 0.8)} {num(-L * 1.02)} {num(W * 0.9)} {num(-L * 0.3)} 0 0Z")


def rotate_pt(p, deg, c=(0.0, 0.0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def document(width, height, body, defs="", view=None):
    vb = view or f"0 0 {width} {height}"
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="{vb}">')
    d = f"<defs>{defs}</defs>" if defs else ""
    return head + d + body + "</svg>\n"
