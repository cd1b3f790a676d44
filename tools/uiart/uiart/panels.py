"""Dialog frames and panels: cream washi panels with indigo and gold frames, dark indigo panels,
the koi-koi and result dialog frames, labels, bubbles, rows and picture frames. Most are 9-slice."""

from . import palette as P
from . import svgkit as K
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Panels"
D = "Sprites/UI/Panels/"


def _shadowed(fid, shape, dy=4, blur=5, opacity=0.40):
    return (K.shadow_filter(fid, dy=dy, blur=blur, opacity=opacity),
            f'<g filter="url(#{fid})">{shape}</g>')


def panel_washi(dst):
    w = h = 256
    defs = K.washi_filter("wa", 11, 0.09, fibres=False) + K.shadow_filter("sh", 4, 5, 0.45)
    body = (f'<g filter="url(#sh)">{K.rrect(8, 6, 240, 240, 18, K.fill(P.WASHI))}</g>'
            + K.rrect(8, 6, 240, 240, 18, f'fill="{P.WASHI}" filter="url(#wa)"')
            + K.rrect(11, 9, 234, 234, 15, f'fill="none" stroke="{P.INDIGO}" stroke-width="6"')
            + K.rrect(20, 18, 216, 216, 8, f'fill="none" stroke="{P.GOLD}" stroke-width="2"')
            + K.four_corners(27, 25, 229, 227, 30, P.GOLD_DARK, 3))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def panel_indigo(dst):
    w = h = 160
    defs = (K.linear("g", [(0, P.INDIGO_LIGHT, 0.94), (0.35, P.INDIGO, 0.94), (1, P.INDIGO_DEEP, 0.96)]) + K.shadow_filter("sh", 3, 4, 0.5))
    body = (f'<g filter="url(#sh)">{K.rrect(6, 5, 148, 148, 18, K.fill("url(#g)"))}</g>'
            + K.rrect(11, 10, 138, 138, 13, f'fill="none" stroke="{P.GOLD}" stroke-width="2" stroke-opacity="0.85"'))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def dialog_koikoi(dst):
    w, h = 640, 420
    defs = (K.linear("g", [(0, P.INDIGO_LIGHT, 1), (0.4, P.INDIGO, 1), (1, P.INDIGO_DEEP, 1)]) + K.shadow_filter("sh", 6, 8, 0.55)
            + K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)]))
    x0, y0, x1, y1 = 12, 10, w - 12, h - 16
    corners = ""
    for cx, cy in ((x0 + 34, y0 + 34), (x1 - 34, y0 + 34), (x0 + 34, y1 - 34), (x1 - 34, y1 - 34)):
        corners += (f'<circle cx="{cx}" cy="{cy}" r="27" fill="{P.INDIGO_DEEP}" stroke="{P.GOLD}" stroke-width="2"/>'
                    + K.ume_crest(cx, cy, 21, "url(#gold)", P.VERMILION))
    body = (f'<g filter="url(#sh)">{K.rrect(x0, y0, x1 - x0, y1 - y0, 22, K.fill("url(#g)"))}</g>'
            + K.rrect(x0 + 8, y0 + 8, x1 - x0 - 16, y1 - y0 - 16, 16,
                      'fill="none" stroke="url(#gold)" stroke-width="5"')
            + K.rrect(x0 + 19, y0 + 19, x1 - x0 - 38, y1 - y0 - 38, 8,
                      f'fill="none" stroke="{P.GOLD}" stroke-width="1.5"')
            + K.rrect(x0 + 26, y0 + 26, x1 - x0 - 52, y1 - y0 - 52, 4,
                      f'fill="none" stroke="{P.VERMILION}" stroke-width="2.5"')
            + corners)
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def dialog_result(dst):
    w = h = 384
    defs = (K.washi_filter("wa", 31, 0.09, fibres=False) + K.shadow_filter("sh", 6, 8, 0.5)
            + K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)]))
    x0, y0, x1, y1 = 10, 8, w - 10, h - 14
    corners = ""
    for cx, cy in ((x0 + 26, y0 + 26), (x1 - 26, y0 + 26), (x0 + 26, y1 - 26), (x1 - 26, y1 - 26)):
        corners += (f'<circle cx="{cx}" cy="{cy}" r="19" fill="{P.INDIGO}" stroke="url(#gold)" stroke-width="3"/>'
                    + K.ume_crest(cx, cy, 14, P.WASHI, P.VERMILION))
    body = (f'<g filter="url(#sh)">{K.rrect(x0, y0, x1 - x0, y1 - y0, 14, K.fill(P.WASHI))}</g>'
            + K.rrect(x0, y0, x1 - x0, y1 - y0, 14, f'fill="{P.WASHI}" filter="url(#wa)"')
            + K.rrect(x0 + 5, y0 + 5, x1 - x0 - 10, y1 - y0 - 10, 10,
                      f'fill="none" stroke="{P.INDIGO}" stroke-width="10"')
            + K.rrect(x0 + 15, y0 + 15, x1 - x0 - 30, y1 - y0 - 30, 4,
                      'fill="none" stroke="url(#gold)" stroke-width="3"')
            + K.rrect(x0 + 22, y0 + 22, x1 - x0 - 44, y1 - y0 - 44, 2,
                      f'fill="none" stroke="{P.GOLD_DARK}" stroke-width="1.2"')
            + corners)
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def _pill(w, h, fill, stroke, stroke_w, inset, shadow=True, extra_defs="", fill_opacity=1.0):
    r = (h - 2 * inset) / 2
    defs = extra_defs + (K.shadow_filter("sh", 2, 3, 0.45) if shadow else "")
    shape = K.rrect(inset, inset - 1, w - 2 * inset, h - 2 * inset, r, f'fill="{fill}" fill-opacity="{fill_opacity}"')
    body = f'<g filter="url(#sh)">{shape}</g>' if shadow else shape
    if stroke:
        body += K.rrect(inset + stroke_w * 0.5 + 2, inset + stroke_w * 0.5 + 1, w - 2 * inset - stroke_w - 4,
                        h - 2 * inset - stroke_w - 4, r - stroke_w * 0.5 - 2,
                        f'fill="none" stroke="{stroke}" stroke-width="{stroke_w}"')
    return K.doc(w, h, body, defs)


def oneline(dst):
    svg_to_png(_pill(192, 96, P.INDIGO, P.GOLD, 2, 6, fill_opacity=0.9), dst, 192, 96)


def bubble(dst):
    svg_to_png(_pill(128, 72, P.WASHI, P.GOLD, 3, 5), dst, 128, 72)


def hint_label(dst):
    defs = ""
    body = (K.rrect(2, 2, 92, 44, 22, f'fill="{P.SUMI}" fill-opacity="0.86"')
            + K.rrect(3.5, 3.5, 89, 41, 20.5, f'fill="none" stroke="{P.GOLD}" stroke-opacity="0.55" stroke-width="1.5"'))
    svg_to_png(K.doc(96, 48, body, defs), dst, 96, 48)


def status_panel(dst):
    w, h = 320, 176
    defs = (K.linear("g", [(0, P.INDIGO_LIGHT, 0.92), (0.45, P.INDIGO, 0.92), (1, P.INDIGO_DEEP, 0.94)]) + K.shadow_filter("sh", 3, 4, 0.5)
            + K.linear("gold", [(0, P.GOLD_LIGHT, 1), (1, P.GOLD_DARK, 1)]))
    body = (f'<g filter="url(#sh)">{K.rrect(6, 5, w - 12, h - 14, 20, K.fill("url(#g)"))}</g>'
            + K.rrect(11, 10, w - 22, h - 24, 15, 'fill="none" stroke="url(#gold)" stroke-width="3"')
            + K.rrect(19, 18, w - 38, h - 40, 8, f'fill="none" stroke="{P.GOLD}" stroke-opacity="0.5" stroke-width="1.2"')
            + K.four_corners(24, 23, w - 24, h - 27, 16, P.GOLD, 2, diamond=False))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def round_frame(dst):
    w, h = 340, 96
    defs = K.linear("g", [(0, P.INDIGO_LIGHT, 0.94), (1, P.INDIGO_DEEP, 0.94)]) + K.shadow_filter("sh", 2, 3, 0.45)
    body = (f'<g filter="url(#sh)">{K.rrect(5, 4, w - 10, h - 11, 18, K.fill("url(#g)"))}</g>'
            + K.rrect(9, 8, w - 18, h - 19, 14, f'fill="none" stroke="{P.GOLD}" stroke-width="2.5"')
            + K.rrect(15, 14, w - 30, h - 31, 8, f'fill="none" stroke="{P.VERMILION}" stroke-opacity="0.9" stroke-width="1.5"'))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def achievement_row(dst):
    w, h = 320, 112
    defs = K.linear("g", [(0, P.INDIGO_LIGHT, 0.78), (1, P.INDIGO, 0.78)])
    body = (K.rrect(4, 4, w - 8, h - 8, 14, 'fill="url(#g)"')
            + K.rrect(5, 5, w - 10, h - 10, 13, f'fill="none" stroke="{P.GOLD}" stroke-opacity="0.45" stroke-width="1.5"')
            + K.rrect(14, 22, 6, h - 44, 3, f'fill="{P.VERMILION}"'))
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def achievement_board(dst):
    w, h = 360, 128
    defs = (K.linear("g", [(0, P.INDIGO_LIGHT, 0.97), (1, P.INDIGO_DEEP, 0.97)]) + K.shadow_filter("sh", 4, 5, 0.55)
            + K.linear("gold", [(0, P.GOLD_LIGHT, 1), (1, P.GOLD_DARK, 1)]))
    body = (f'<g filter="url(#sh)">{K.rrect(6, 5, w - 12, h - 16, 16, K.fill("url(#g)"))}</g>'
            + K.rrect(10, 9, w - 20, h - 24, 12, 'fill="none" stroke="url(#gold)" stroke-width="3"')
            + f'<path d="M10,21 Q10,9 22,9 L44,9 L44,{h - 15} L22,{h - 15} Q10,{h - 15} 10,{h - 27} Z" fill="{P.VERMILION}"/>'
            + K.ume_crest(27, (h - 6) / 2, 11, P.GOLD, P.VERMILION_DARK)
            + f'<line x1="44" y1="9" x2="44" y2="{h - 15}" stroke="{P.GOLD}" stroke-width="2"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def _tab(dst, on):
    w, h = 200, 104
    fill = P.VERMILION if on else P.INDIGO_DEEP
    top = P.VERMILION_LIGHT if on else P.INDIGO
    ring = P.GOLD if on else P.STONE
    defs = K.linear("g", [(0, top, 1), (1, fill, 1)]) + K.shadow_filter("sh", 3, 3, 0.5)
    body = (f'<g filter="url(#sh)">{K.rrect(6, 5, w - 12, h - 14, 18, K.fill("url(#g)"))}</g>'
            + K.rrect(9, 8, w - 18, h - 20, 15, f'fill="none" stroke="{ring}" stroke-width="3"'))
    if on:
        body += K.rrect(16, 14, w - 32, 20, 10, f'fill="#ffffff" fill-opacity="0.14"')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def scrollbar_handle(dst):
    body = K.rrect(2, 2, 20, 92, 10, 'fill="#ffffff" fill-opacity="0.85"')
    svg_to_png(K.doc(24, 96, body), dst, 24, 96)


def frame_thumbnail(dst):
    w = h = 96
    defs = (K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)], 0, 0, 1, 1)
            + K.radial("e", [(0, P.INDIGO, 1), (1, P.INDIGO_DEEP, 1)]))
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#gold)"/>'
            + f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" fill="{P.SUMI}"/>'
            + f'<rect x="9" y="9" width="{w - 18}" height="{h - 18}" fill="url(#gold)"/>'
            + f'<rect x="11" y="11" width="{w - 22}" height="{h - 22}" fill="url(#e)"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def frame_picture(dst):
    w = h = 200
    defs = (K.linear("gold", [(0, P.GOLD_LIGHT, 1), (0.5, P.GOLD, 1), (1, P.GOLD_DARK, 1)], 0, 0, 1, 1)
            + K.linear("lac", [(0, "#3a2a26", 1), (0.5, P.SUMI, 1), (1, "#0c0a0a", 1)], 0, 0, 1, 1) + K.shadow_filter("sh", 0, 3, 0.6))
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#gold)"/>'
            + f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" fill="url(#lac)"/>'
            + f'<rect x="9" y="9" width="{w - 18}" height="{h - 18}" fill="none" stroke="{P.GOLD_DARK}" stroke-width="1"/>'
            + f'<rect x="33" y="33" width="{w - 66}" height="{h - 66}" fill="url(#gold)"/>'
            + f'<rect x="36" y="36" width="{w - 72}" height="{h - 72}" fill="{P.WASHI_DARK}"/>'
            + f'<rect x="38" y="38" width="{w - 76}" height="{h - 76}" fill="{P.INDIGO_DEEP}"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def result_line(dst):
    w, h = 256, 12
    defs = K.linear("l", [(0, P.GOLD, 0), (0.375, P.GOLD, 1), (0.625, P.GOLD, 1), (1, P.GOLD, 0)], 0, 0, 1, 0)
    body = (f'<rect x="0" y="4" width="{w}" height="4" fill="url(#l)"/>'
            + f'<rect x="0" y="5" width="{w}" height="1" fill="{P.GOLD_LIGHT}" fill-opacity="0.6"/>')
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def _brush_streaks(seed, x_from, x_to, y0, y1, count, tail_right=True):
    """Dry-brush streaks: thin bristle marks of random length that fray one end of the stroke."""
    from .textures import unit
    out = []
    for k in range(count):
        y = y0 + unit(seed, k, 1) * (y1 - y0)
        hgt = 3 + unit(seed, k, 2) * 11
        if tail_right:
            x = x_from - 40 + unit(seed, k, 3) * 60
            length = (x_to - x) * (0.35 + 0.65 * unit(seed, k, 4))
        else:
            length = (x_to - x_from) * (0.35 + 0.65 * unit(seed, k, 4))
            x = x_to - length
        o = 0.55 + 0.4 * unit(seed, k, 5)
        out.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{length:.1f}" height="{hgt:.1f}" rx="{hgt / 2:.1f}" '
                   f'fill="{P.SUMI}" fill-opacity="{o:.2f}"/>')
    return "".join(out)


def centre_backdrop(dst):
    """A broad sumi brush stroke: pressed down at the left, frayed into bristle streaks at the right."""
    w, h = 2048, 400
    top, bot = 44, 356
    core = (f'<path d="M210,{top + 18} Q150,{top} 110,{top + 40} Q70,{h / 2} 100,{bot - 36} Q140,{bot} 230,{bot - 6} '
            f'L1620,{bot - 14} Q1700,{bot - 30} 1730,{h / 2 + 40} L1740,{h / 2 - 30} Q1720,{top + 10} 1600,{top + 6} Z" '
            f'fill="{P.SUMI}" fill-opacity="0.88"/>')
    defs = ('<filter id="rough" x="-5%" y="-20%" width="110%" height="140%">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.012 0.05" numOctaves="3" seed="7" result="t"/>'
            '<feDisplacementMap in="SourceGraphic" in2="t" scale="26" xChannelSelector="R" yChannelSelector="G" result="d"/>'
            '<feTurbulence type="fractalNoise" baseFrequency="0.002 0.12" numOctaves="2" seed="9" result="s"/>'
            '<feColorMatrix in="s" type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1.2 1.45" result="grain"/>'
            '<feComposite in="d" in2="grain" operator="in"/></filter>')
    body = (f'<g filter="url(#rough)">{core}'
            + _brush_streaks(3, 1560, 2010, top + 10, bot - 20, 46)
            + _brush_streaks(5, 40, 200, top + 30, bot - 40, 14, tail_right=False) + "</g>")
    svg_to_png(K.doc(w, h, body, defs), dst, w, h)


def result_backdrop(dst):
    w, h = 1280, 720
    defs = K.radial("v", [(0, P.INDIGO_DEEP, 0.45), (0.7, P.INDIGO_DEEP, 0.62), (1, "#05070c", 0.82)], r=0.75)
    svg_to_png(K.doc(w, h, f'<rect width="{w}" height="{h}" fill="url(#v)"/>', defs), dst, w, h)


def washi_tile(dst):
    """Seamless washi with fibres, for tiling inside large cream panels (the 9-slice centres stay plain)."""
    s = 512
    filt = K.washi_filter("wa", 13, 0.09).replace('result="m"/>', 'stitchTiles="stitch" result="m"/>').replace(
        'result="f"/>', 'stitchTiles="stitch" result="f"/>').replace('result="f2"/>', 'stitchTiles="stitch" result="f2"/>')
    svg_to_png(K.doc(s, s, f'<rect width="{s}" height="{s}" fill="{P.WASHI}" filter="url(#wa)"/>', filt), dst, s, s,
               opaque=True)


def assets():
    return [
        Asset(D + "panel_washi", 256, 256, "general dialog/panel: cream washi, indigo band, gold line and corners "
              "(confirmation dialogs, menu, settings rows, yaku list, help pages)", panel_washi, (64, 64, 64, 64),
              "content area starts 28 px inside the top-left; 8 px shadow margin at the bottom"),
        Asset(D + "washi_tile", 512, 512, "seamless washi paper with fibres; tile it over the centre of a large "
              "cream panel for paper detail (optional, alpha-blend about 0.6)", washi_tile, None, "opaque, tiles on all sides"),
        Asset(D + "panel_indigo", 160, 160, "dark translucent panel with a gold hairline (records tables, "
              "settings groups, detail-view info box)", panel_indigo, (40, 40, 40, 40)),
        Asset(D + "dialog_koikoi", 640, 420, "frame of the koi-koi question: indigo, double gold border, "
              "vermilion inner line, plum crests in the corners", dialog_koikoi, (120, 120, 120, 120),
              "white or gold text reads on it; buttons go inside the vermilion line"),
        Asset(D + "dialog_result", 384, 384, "frame of the round result dialog (width 950 or 1260 units, "
              "height as laid out): washi, indigo band, gold lines, plum corner crests", dialog_result,
              (96, 96, 96, 96), "dark text (sumi/indigo) reads on it"),
        Asset(D + "result_line", 256, 12, "separator line of the result dialog (900 or 1210 units wide): a gold rule "
              "that fades at both ends", result_line, (96, 0, 96, 0)),
        Asset(D + "result_backdrop", 1280, 720, "full-screen dim behind the result dialog and the game-over screen "
              "(the dialog's `screen`; stretch to cover)", result_backdrop, None, "smooth radial gradient, drawn at 1x"),
        Asset(D + "centre_backdrop", 2048, 400, "sumi brush band behind the centre word (koi-koi, agari, yaku names)",
              centre_backdrop, None, "stretch horizontally with the centre word's width; white text on it"),
        Asset(D + "oneline_frame", 192, 96, "frame of the one-line notice (its width follows the text)", oneline,
              (48, 46, 48, 46)),
        Asset(D + "bubble", 128, 72, "change bubble beside life and score (+8 blue, -3 red text)", bubble,
              (36, 34, 36, 34)),
        Asset(D + "hint_label", 96, 48, "background of a yaku hint label under captured cards (100 units wide by "
              "default, widened with the text)", hint_label, (24, 22, 24, 22)),
        Asset(D + "status_panel", 320, 176, "life/score side panels of the game's status display", status_panel,
              (56, 56, 56, 56)),
        Asset(D + "round_frame", 340, 96, "frame of the round counter (170 units wide, widened for long labels)",
              round_frame, (44, 40, 44, 40)),
        Asset(D + "achievement_row", 320, 112, "one row of the achievements list (850-1050 units wide)",
              achievement_row, (40, 40, 40, 40), "vermilion tick bar at the left lies inside the left border"),
        Asset(D + "achievement_board", 360, 128, "banner board that slides in when an achievement is reached",
              achievement_board, (56, 56, 56, 56), "text starts 60 px from the left edge (after the vermilion tab)"),
        Asset(D + "tab_on", 200, 104, "rank selector (S/A/B) of the collection, selected", lambda d: _tab(d, True),
              (40, 40, 40, 40)),
        Asset(D + "tab_off", 200, 104, "rank selector of the collection, not selected", lambda d: _tab(d, False),
              (40, 40, 40, 40)),
        Asset(D + "scrollbar_handle", 24, 96, "handle of the self-hiding scrollbar (white: its alpha is faded)",
              scrollbar_handle, (10, 14, 10, 14), preview=(24, 320)),
        Asset(D + "frame_thumbnail", 96, 96, "frame of a print thumbnail (12 units larger than the picture); its centre "
              "is the empty look of an uncollected print", frame_thumbnail, (12, 12, 12, 12),
              "the picture covers everything inside the 12 px border at 2x (6 units at 1x)"),
        Asset(D + "frame_picture", 200, 200, "lacquer and gold frame of a large print (40 units larger than the "
              "picture)", frame_picture, (40, 40, 40, 40),
              "the picture covers everything inside the 40 px border (20 units)"),
    ]
