"""The print's margins, key-block border, title cartouches, signature and seal."""

import math

import palette as P
from svg import smooth_d

FONT = "M PLUS 1"


def vertical_text(sc, x, y, text, size, fill, weight="Bold"):
    """Characters stacked top to bottom from (x, y); returns the height used."""
    step = size * 1.05
    for i, ch in enumerate(text):
        if ch in "　 ":
            continue
        sc.svg.text(x, y + size * 0.88 + i * step, ch, size, fill, weight=weight, family=FONT)
    return step * len(text)


def cartouche_size(columns, size):
    pad = size * 0.35
    col_w = size * 1.25
    rows = max(len(c) for c in columns)
    return col_w * len(columns) + pad * 2 - (col_w - size) * 0.5, rows * size * 1.05 + pad * 2


def cartouche(sc, x, y, columns, size, fill, right_to_left=True):
    """A rectangular label with one or more vertical columns of text; (x, y) is its top-left corner."""
    pad = size * 0.35
    col_w = size * 1.25
    w, h = cartouche_size(columns, size)
    svg, st = sc.svg, sc.st
    svg.rect(x, y, w, h, fill=fill, stroke=st.key, sw=st.lw * 0.9)
    svg.rect(x + size * 0.12, y + size * 0.12, w - size * 0.24, h - size * 0.24, stroke=st.key, sw=st.lw * 0.4)
    ink = P.SNOW if fill in (P.VERMILION, P.INDIGO) else P.SUMI
    for i, col in enumerate(columns):
        k = (len(columns) - 1 - i) if right_to_left else i
        cx = x + pad + size / 2 + k * col_w
        vertical_text(sc, cx, y + pad, col, size, ink)
    return w, h


def seal(sc, x, y, s):
    sc.svg.rect(x, y, s, s, fill=sc.st.seal, rx=s * 0.12)
    sc.svg.rect(x + s * 0.18, y + s * 0.18, s * 0.64, s * 0.64, stroke=P.SNOW, sw=max(1.0, s * 0.07), rx=s * 0.05)
    sc.svg.line(x + s * 0.5, y + s * 0.2, x + s * 0.5, y + s * 0.8, P.SNOW, sw=max(1.0, s * 0.07))


def split_title(title, limit):
    """The title as cartouche columns: at its full-width space, else in even parts of at most limit."""
    if "　" in title:
        return title.split("　")
    parts = -(-len(title) // limit)
    n = -(-len(title) // parts)
    return [title[i:i + n] for i in range(0, len(title), n)]


def title_block(sc, series, title):
    """The series cartouche and the title label, placed as the artist placed them."""
    W, H = sc.W, sc.H
    size = min(W, H) * 0.034
    m = sc.margin + min(W, H) * 0.02
    st = sc.st
    series_ja = series.title[0]
    if series.style == "hokusai":
        # one cream cartouche at the top left: series title and print title side by side
        cols = [series_ja] + split_title(title, 9)
        cartouche(sc, m, m, cols, size, st.cartouche)
    elif series.style == "edo":
        # a red strip with the series name and a pastel label with the title, both at the top right
        w, _ = cartouche_size([series_ja], size)
        x = W - m - w
        cartouche(sc, x, m, [series_ja], size, st.cartouche)
        cols = split_title(title, 8)
        tw, _ = cartouche_size(cols, size * 0.9)
        cartouche(sc, x - tw - size * 0.3, m, cols, size * 0.9, st.label)
    else:
        # Hiroshige's landscape series: the series name in a red cartouche, the station beside it
        cols = split_title(title, 8)
        tw, _ = cartouche_size(cols, size * 0.95)
        name = "東海道五拾三次之内" if series.style == "tokaido" else series_ja
        sw_, _ = cartouche_size([name], size)
        x = W - m - sw_
        cartouche(sc, x, m, [name], size, st.cartouche)
        cartouche(sc, x - tw - size * 0.3, m, cols, size * 0.95, st.label)
    # signature and seal at a lower corner
    sig_size = size * 0.75
    sig_x = m + sig_size * 0.6 if series.style != "hokusai" else W - m - sig_size * 0.6
    sig_h = len(series.signature) * sig_size * 1.05
    y0 = H - m - sig_h - sig_size * 1.3
    dark_ground = (sc.night and not sc.snow) or sc.plan == "waterfall" or sc.has("rain", "heavy")
    vertical_text(sc, sig_x, y0, series.signature, sig_size, P.CREAM if dark_ground else P.SUMI)
    seal(sc, sig_x - sig_size * 0.5, y0 + sig_h + sig_size * 0.15, sig_size)


def grain(sc):
    """The printing surface: the grain of the wood block showing through the sky."""
    W, H, svg, rng = sc.W, sc.H, sc.svg, sc.rng
    for i in range(34):
        y = rng.uniform(0, sc.hz)
        amp = rng.uniform(2, 9)
        pts = [(x, y + amp * math.sin(x / rng.uniform(120, 260) + i)) for x in range(-40, W + 80, 80)]
        svg.path(smooth_d(pts), stroke="#1a1a1a", sw=rng.uniform(1.0, 3.0), opacity=rng.uniform(0.025, 0.05))


def border(sc):
    """Paper margins round the image and the key block's border line."""
    W, H, m = sc.W, sc.H, sc.margin
    # the colour blocks are printed a little off the key block (registration): the opening in the
    # paper is shifted against the border line, so colour runs under it on one side
    dx, dy = m * 0.1, m * 0.08
    d = f"M0,0 H{W} V{H} H0Z M{m + dx:.1f},{m + dy:.1f} V{H - m + dy:.1f} H{W - m + dx:.1f} V{m + dy:.1f}Z"
    sc.svg.path(d, fill=P.PAPER, extra=' fill-rule="evenodd"')
    sc.svg.rect(m, m, W - 2 * m, H - 2 * m, stroke=sc.st.key, sw=sc.st.lw * 1.3)
