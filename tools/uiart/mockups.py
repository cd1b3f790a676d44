"""Screen mock-ups for judging the art together as a player sees it: the title, the table with the
status panels and the koi-koi question, the round result, and the print draw. Written to /tmp with
the contact sheets; code lays out the real screens, so positions here are only plausible."""

import base64
import os
import subprocess
import tempfile

from uiart import palette as P
from uiart import svgkit as K
from uiart.catalog import all_assets
from uiart.render import RSVG
import contact

W, H = 2560, 1440


class Art:
    def __init__(self, root):
        self.root = root
        self.by_name = {a.path.rsplit("/", 1)[-1]: a for a in all_assets() if a.ext == ".png"}
        self._data = {}

    def data(self, name):
        if name not in self._data:
            with open(os.path.join(self.root, self.by_name[name].file), "rb") as f:
                self._data[name] = base64.b64encode(f.read()).decode()
        return self._data[name]

    def img(self, name, x, y, w=None, h=None, extra=""):
        a = self.by_name[name]
        w = a.width if w is None else w
        h = a.height if h is None else h
        if a.slice and (w != a.width or h != a.height):
            return f'<g {extra}>' + contact._nine(self.data(name), a, x, y, w, h) + "</g>"
        return (f'<image x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none" {extra} '
                f'xlink:href="data:image/png;base64,{self.data(name)}"/>')


_CARD_ART = {}


def _card_art(root, name):
    """A card picture from assets/Cards (drawn by the card generator), or None before it exists."""
    path = os.path.join(root, "Cards", name + ".png")
    if name not in _CARD_ART:
        _CARD_ART[name] = base64.b64encode(open(path, "rb").read()).decode() if os.path.exists(path) else None
    return _CARD_ART[name]


_ROOT = [None]
_DEAL = ["Jan1", "Mar1", "Aug1", "Nov1", "Dec1", "Feb2", "Apr3", "May2", "Jun1", "Jul1", "Sep1", "Oct1",
         "Jan3", "Mar2", "Aug3", "Nov2"]
_dealt = [0]


def _card(x, y, w, h, angle, face=True):
    art = _card_art(_ROOT[0], _DEAL[_dealt[0] % len(_DEAL)] if face else "Back") if _ROOT[0] else None
    if art:
        _dealt[0] += 1
        return (f'<g transform="rotate({angle} {x + w / 2} {y + h / 2})"><image x="{x}" y="{y}" width="{w}" '
                f'height="{h}" xlink:href="data:image/png;base64,{art}"/></g>')
    r = w * 0.07
    inner = P.WASHI if face else P.VERMILION_DARK
    return (f'<g transform="rotate({angle} {x + w / 2} {y + h / 2})">'
            + K.rrect(x, y, w, h, r, K.fill(P.SUMI))
            + K.rrect(x + w * 0.05, y + w * 0.05, w * 0.9, h - w * 0.1, r * 0.6, K.fill(inner))
            + (f'<circle cx="{x + w / 2}" cy="{y + h * 0.32}" r="{w * 0.26}" fill="{P.VERMILION}"/>' if face else "")
            + "</g>")


def title(art):
    b = art.img("title_backdrop", 0, 0)
    b += (f'<g transform="translate(1480 760) rotate(18) scale(0.62) translate(-800 -800)">'
          f'<rect x="12" y="24" width="1600" height="1600" fill="#000" fill-opacity="0.45"/>' + art.img("tatami", 0, 0) + "</g>")
    for i in range(5):
        b += _card(1380 + i * 6, 560, 190, 310, -20 + 10 * i)
    b += art.img("title_logo", 90, 80, 1120, 448)
    names = ["collection", "help", "achievements", "records", "settings", "ranking"]
    for i, n in enumerate(names[:3]):
        b += art.img(f"round_{n}_normal", 60, 620 + i * 200)
    for i, n in enumerate(names[3:]):
        b += art.img(f"round_{n}_{'pressed' if i == 1 else 'normal'}", W - 236, 620 + i * 200)
    b += art.img("button_primary_normal", 280, 1140, 640, 176)
    b += K.text(600, 1228 + 10, "はじめる", 64, P.WASHI, 800)
    return b


def game(art):
    b = art.img("table_felt", 0, 0)
    for c in range(8):
        b += art.img("slot_mark", 700 + c * 170, 560, 132, 216)
    b += _card(330, 610, 132, 216, 0, False)
    for c in range(8):
        b += _card(560 + c * 160, 1160, 132, 216, 0)
        b += _card(560 + c * 160, 60, 132, 216, 0, False)
    b += art.img("status_panel", 20, 480, 300, 176) + art.img("icon_life", 40, 520)
    b += K.text(220, 590, "25", 64, "#ffffff", 800)
    b += art.img("status_panel", W - 320, 480, 300, 176) + art.img("icon_score", W - 300, 520)
    b += K.text(W - 120, 590, "48", 64, "#ffffff", 800)
    b += art.img("round_frame", 20, 680) + art.img("icon_round", 30, 680) + K.text(200, 742, "第3回戦", 40, P.WASHI, 700)
    b += art.img("bubble", 230, 420, 150, 72) + K.text(305, 470, "+8", 40, "#2040ff", 800)
    b += art.img("hint_label", 2080, 1380, 220, 48) + K.text(2190, 1414, "たね 4", 28, "#ffffffb3", 700)
    b += art.img("hint_label", 2080, 1330, 220, 48) + K.text(2190, 1364, "赤短", 28, "#ffeb04", 700)
    b += art.img("round_menu_normal", W - 200, 20)
    b += art.img("oneline_frame", 980, 300, 600, 96) + K.text(1280, 362, "場の札を選んでください", 38, P.WASHI, 700)
    b += art.img("result_backdrop", 0, 0, W, H)
    b += art.img("dialog_koikoi", 680, 430, 1200, 600)
    b += K.text(1280, 590, "役ができました", 56, P.GOLD_LIGHT, 800)
    b += K.text(1280, 690, "こいこいしますか？", 48, P.WASHI, 700)
    b += art.img("button_primary_normal", 800, 800, 460, 176) + K.text(1030, 896, "こいこい", 54, P.WASHI, 800)
    b += art.img("button_secondary_normal", 1300, 800, 460, 176) + K.text(1530, 896, "勝負", 54, P.WASHI, 800)
    return b


def centre_word(art):
    b = art.img("table_felt", 0, 0)
    b += art.img("centre_backdrop", 280, 520, 2000, 400)
    b += K.text(1280, 790, "こいこい", 220, "#ffffff", 900, extra='letter-spacing="-10"')
    return b


def result(art):
    b = art.img("table_felt", 0, 0) + art.img("result_backdrop", 0, 0, W, H)
    b += art.img("dialog_result", 330, 170, 1900, 1100)
    b += K.text(1280, 330, "勝ち", 90, P.VERMILION, 900)
    for i in range(3):
        y = 430 + i * 244
        for c in range(3):
            b += _card(600 + c * 160, y, 132, 216, 0)
        b += K.text(1500, y + 130, ["赤短", "たん +2", "たね"][i], 56, P.SUMI, 800, anchor="start")
        b += K.text(1880, y + 130, ["6文", "3文", "1文"][i], 56, P.INDIGO, 800, anchor="end")
        b += art.img("result_line", 430, y + 228, 1800, 12)
    b += K.text(1880, 1200, "合計 20文", 64, P.VERMILION, 900, anchor="end")
    b += art.img("check", 540, 1100, 120, 120)
    return b


def gacha(art):
    b = art.img("stage_backdrop", 0, 0)
    b += (f'<g transform="translate(0 900) scale(1 0.4)">' + art.img("stage_tatami", 256, 0, 2048, 1024) + "</g>")
    b += art.img("light_rays", 780, 80, 1000, 1000, 'opacity="0.9"')
    b += art.img("chest_glow", 880, 560, 800, 400)
    b += art.img("chest_body", 960, 700)
    b += f'<g transform="rotate(-22 1280 586)">' + art.img("chest_lid", 940, 558) + "</g>"
    b += art.img("frame_picture", 1040, 200, 480, 340) + f'<rect x="1080" y="240" width="400" height="260" fill="#5a7fa8"/>'
    b += art.img("button_primary_normal", 700, 1230, 520, 160) + art.img("button_secondary_normal", 1340, 1230, 520, 160)
    return b


def collection(art):
    b = art.img("wipe_cover", 0, 0)
    for i, r in enumerate(("s", "a", "b")):
        b += art.img("tab_on" if i == 0 else "tab_off", 60 + i * 230, 40, 210, 110)
        b += art.img(f"rank_{r}", 115 + i * 230, 45, 100, 100)
    for j in range(3):
        for i in range(5):
            x, y = 300 + i * 400, 260 + j * 340
            b += art.img("frame_thumbnail", x, y, 324, 244)
            if (i + j) % 3 == 0:
                b += f'<rect x="{x + 12}" y="{y + 12}" width="300" height="220" fill="#6d8fb4"/>'
                if i == 0:
                    b += art.img("badge_new", x + 98, y + 250)
    b += art.img("page_arrow_left", 40, 640) + art.img("page_arrow_right", W - 136, 640)
    for i in range(3):
        b += art.img("page_dot_on" if i == 0 else "page_dot_off", 1220 + i * 60, 1340)
    b += art.img("round_back_normal", W - 220, 30)
    return b


def settings(art):
    b = art.img("title_backdrop", 0, 0) + art.img("panel_washi", 280, 120, 2000, 1200)
    for i, label in enumerate(("BGM", "効果音", "ボイス")):
        y = 300 + i * 160
        b += K.text(420, y + 34, label, 52, P.INDIGO, 800, anchor="start")
        b += art.img("slider_track", 900, y, 1000, 40) + art.img("slider_fill", 900, y, 640, 40)
        b += art.img("slider_knob", 1500, y - 28)
    for i, on in enumerate((True, False)):
        y = 800 + i * 220
        b += K.text(420, y + 110, ["ガイド表示", "役のヒント"][i], 52, P.INDIGO, 800, anchor="start")
        b += art.img("toggle_bg_on" if on else "toggle_bg_off", 900, y)
        b += art.img("toggle_knob", 900 + (216 if on else 16), y + 12)
    b += art.img("round_back_normal", 60, 40)
    return b


def write_all(root, prefix):
    art = Art(root)
    _ROOT[0] = root
    outputs = []
    for name, fn in (("title", title), ("game", game), ("centre", centre_word), ("result", result),
                     ("gacha", gacha), ("collection", collection), ("settings", settings)):
        dst = f"{prefix}_mock_{name}.png"
        with tempfile.TemporaryDirectory() as tmp:
            p = os.path.join(tmp, "m.svg")
            with open(p, "w") as f:
                f.write(K.doc(W, H, fn(art)))
            subprocess.run([RSVG, "-w", str(W // 2), "-h", str(H // 2), "-o", dst, p], check=True)
        outputs.append(dst)
    return outputs


def wipe_frames(root, dst, progresses=(0.75, 0.45, 0.15), edge=0.06):
    """Each mask at a few progress values, with the cover image over the table, using the documented
    formula alpha = clamp((w + g * (1 - w) - p) / w, 0, 1)."""
    from uiart import pngio
    art = Art(root)
    masks = [n for n in art.by_name if n.startswith("mask_")]
    tw, th = 640, 360
    parts = []
    defs = [art.img("table_felt", 0, 0, extra='id="felt"'), art.img("wipe_cover", 0, 0, extra='id="cover"')]
    with tempfile.TemporaryDirectory() as tmp:
        for j, m in enumerate(masks):
            w, h, grey = pngio.read_grey(os.path.join(root, art.by_name[m].file))
            for i, p in enumerate(progresses):
                lut = bytes(max(0, min(255, round((edge + g / 255 * (1 - edge) - p) / edge * 255))) for g in range(256))
                path = os.path.join(tmp, f"{m}_{i}.png")
                pngio.write(path, w, h, grey.translate(lut), 1)
                with open(path, "rb") as f:
                    data = base64.b64encode(f.read()).decode()
                mid = f"m{j}_{i}"
                x, y = i * (tw + 20), j * (th + 20)
                defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="{x}" y="{y}" width="{tw}" height="{th}">'
                            f'<image x="{x}" y="{y}" width="{tw}" height="{th}" preserveAspectRatio="none" '
                            f'xlink:href="data:image/png;base64,{data}"/></mask>')
                parts.append(f'<use xlink:href="#felt" transform="translate({x} {y}) scale({tw / 2560})"/>')
                parts.append(f'<g mask="url(#{mid})"><use xlink:href="#cover" transform="translate({x} {y}) '
                             f'scale({tw / 2560})"/></g>')
                parts.append(K.text(x + 10, y + 30, f"{m} p={p}", 22, "#ffffff", 700, anchor="start"))
        cw, ch = len(progresses) * (tw + 20), len(masks) * (th + 20)
        p = os.path.join(tmp, "w.svg")
        with open(p, "w") as f:
            f.write(K.doc(cw, ch, "".join(parts), "".join(defs)))
        subprocess.run([RSVG, "-o", dst, p], check=True)
    return dst
