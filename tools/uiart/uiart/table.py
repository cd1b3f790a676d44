"""The game table: the felt surface under the cards and a card-slot mark."""

from . import palette as P
from . import svgkit as K
from . import textures as T
from .catalog import Asset
from .render import svg_to_png

FAMILY = "Table"
D = "Sprites/Table/"


def felt_full(dst):
    svg_to_png(T.felt(2560, 1440, 3), dst, 2560, 1440, colours=256)


def felt_tile(dst):
    svg_to_png(T.felt(512, 512, 3, vignette=False), dst, 512, 512, colours=256)


def slot_mark(dst):
    w, h = 200, 328
    body = (K.rrect(6, 6, w - 12, h - 12, 14, 'fill="#000000" fill-opacity="0.16"')
            + K.rrect(8, 8, w - 16, h - 16, 12, f'fill="none" stroke="{P.WASHI}" stroke-opacity="0.22" '
                      f'stroke-width="4" stroke-dasharray="18 10"'))
    svg_to_png(K.doc(w, h, body), dst, w, h)


def assets():
    return [
        Asset(D + "table_felt", 2560, 1440, "game table surface: green felt with a soft light in the middle and "
              "darker edges; drawn behind the board, scaled to cover the window", felt_full),
        Asset(D + "table_felt_tile", 512, 512, "seamless felt tile without vignette, to fill beyond the full "
              "image on very wide windows", felt_tile),
        Asset(D + "slot_mark", 200, 328, "faint dashed card outline for the draw pile's place or an empty slot "
              "(card proportions 0.033 x 0.0541)", slot_mark),
    ]
