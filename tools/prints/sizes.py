"""Pixel sizes of the pictures (a sprite is shown at 1 unit per pixel)."""

LARGE_LONG = 1024
LARGE_SHORT = 683  # ōban prints are about 3:2
THUMB_LONG = 200
THUMB_SHORT = 133
# The SVG drawing space of a picture (scaled to the pixel sizes above when rendered).
CANVAS_LONG = 1500
CANVAS_SHORT = 1000


def _oriented(long_side, short_side, orientation):
    return (long_side, short_side) if orientation == "landscape" else (short_side, long_side)


def large_size(orientation):
    return _oriented(LARGE_LONG, LARGE_SHORT, orientation)


def thumbnail_size(orientation):
    return _oriented(THUMB_LONG, THUMB_SHORT, orientation)


def canvas_size(orientation):
    return _oriented(CANVAS_LONG, CANVAS_SHORT, orientation)
