"""Contact sheet: every generated picture on one PNG, labelled, on a checkerboard so that
transparency and soft edges show. Written to /tmp by default (not committed)."""

import base64
import html
import math
import os
import subprocess
import tempfile

from uiart import svgkit as K
from uiart.render import RSVG


def sheet(assets, root, dst, cell=300, columns=8, title="UI art"):
    pngs = [a for a in assets if a.ext == ".png"]
    rows = math.ceil(len(pngs) / columns)
    label_h = 34
    w, h = columns * cell, rows * (cell + label_h) + 60
    parts = [f'<rect width="{w}" height="{h}" fill="#3a3f4a"/>',
             '<pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
             '<rect width="20" height="20" fill="#6b6f78"/><rect width="10" height="10" fill="#80848c"/>'
             '<rect x="10" y="10" width="10" height="10" fill="#80848c"/></pattern>',
             K.text(w / 2, 42, html.escape(title), 30, "#ffffff", 700)]
    for i, a in enumerate(pngs):
        col, row = i % columns, i // columns
        x, y = col * cell, 60 + row * (cell + label_h)
        pad = 10
        box = cell - 2 * pad
        s = min(box / a.width, box / a.height, 1.0 if max(a.width, a.height) < box else 10)
        dw, dh = a.width * s, a.height * s
        with open(os.path.join(root, a.file), "rb") as f:
            data = base64.b64encode(f.read()).decode()
        parts.append(f'<rect x="{x + pad}" y="{y + pad}" width="{box}" height="{box}" fill="url(#chk)"/>')
        parts.append(f'<image x="{x + pad + (box - dw) / 2:.1f}" y="{y + pad + (box - dh) / 2:.1f}" '
                     f'width="{dw:.1f}" height="{dh:.1f}" xlink:href="data:image/png;base64,{data}"/>')
        name = a.path.rsplit("/", 1)[-1]
        parts.append(K.text(x + cell / 2, y + cell + 8, html.escape(f"{name} {a.width}x{a.height}"), 13,
                            "#e8e8e8", 500))
    svg = K.doc(w, h, "".join(parts[:1] + parts[2:]), parts[1])
    with tempfile.TemporaryDirectory() as tmp:
        p = os.path.join(tmp, "sheet.svg")
        with open(p, "w") as f:
            f.write(svg)
        subprocess.run([RSVG, "-o", dst, p], check=True)


def _nine(data, a, x, y, w, h):
    """SVG for a 9-slice sprite drawn at (x, y) with size w x h."""
    l, t, r, b = a.slice
    xs_src = [0, l, a.width - r, a.width]
    ys_src = [0, t, a.height - b, a.height]
    xs_dst = [0, l, w - r, w]
    ys_dst = [0, t, h - b, h]
    out = []
    for i in range(3):
        for j in range(3):
            sw, sh = xs_src[i + 1] - xs_src[i], ys_src[j + 1] - ys_src[j]
            dw, dh = xs_dst[i + 1] - xs_dst[i], ys_dst[j + 1] - ys_dst[j]
            if sw <= 0 or sh <= 0 or dw <= 0 or dh <= 0:
                continue
            out.append(f'<svg x="{x + xs_dst[i]}" y="{y + ys_dst[j]}" width="{dw}" height="{dh}" '
                       f'viewBox="{xs_src[i]} {ys_src[j]} {sw} {sh}" preserveAspectRatio="none">'
                       f'<image width="{a.width}" height="{a.height}" xlink:href="data:image/png;base64,{data}"/></svg>')
    return "".join(out)


def previews(assets, root, dst, width=2600):
    """Every 9-slice sprite (and any with a preview size) drawn at a typical size, in rows."""
    items = [a for a in assets if a.ext == ".png" and (a.slice or a.preview)]
    x = y = 20
    row_h = 0
    parts = []
    for a in items:
        w, h = a.preview or (a.width * 2, a.height)
        if x + w > width - 20:
            x, y = 20, y + row_h + 50
            row_h = 0
        with open(os.path.join(root, a.file), "rb") as f:
            data = base64.b64encode(f.read()).decode()
        if a.slice:
            parts.append(_nine(data, a, x, y, w, h))
        else:
            parts.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none" '
                         f'xlink:href="data:image/png;base64,{data}"/>')
        parts.append(K.text(x + w / 2, y + h + 28, html.escape(f"{a.path.rsplit('/', 1)[-1]} at {w}x{h}"), 18,
                            "#e8e8e8", 500))
        x += w + 30
        row_h = max(row_h, h)
    total_h = y + row_h + 60
    bg = f'<rect width="{width}" height="{total_h}" fill="{"#2b4a3c"}"/>'
    svg = K.doc(width, total_h, bg + "".join(parts))
    with tempfile.TemporaryDirectory() as tmp:
        p = os.path.join(tmp, "prev.svg")
        with open(p, "w") as f:
            f.write(svg)
        subprocess.run([RSVG, "-o", dst, p], check=True)
