"""Pages and thumbnail positions of the collection.

Coordinates are those of a collection page: 1280 x 720 units, origin at the page's centre, x to the
right, y up. The collection screen places a thumbnail at (x, y + 20) with scale 2/3, so the stored y is
20 below the thumbnail's centre on screen. A thumbnail's picture is its sprite's size in pixels, its frame
12 larger, and its "new" badge sits centred BADGE_GAP below the picture's bottom edge.
"""

from dataclasses import dataclass

import sizes

SCALE = 2.0 / 3.0
Y_OFFSET = 20  # added by the collection screen to the stored y
FRAME_EXTRA = 12
BADGE_GAP = 21  # badge centre below the picture's bottom edge, in thumbnail units
BADGE_HALF_HEIGHT = 14  # half the height of the "new" badge sprite, in thumbnail units

# Cell pitch on screen (units) per orientation; chosen so that a page of 5 x 3 landscape or
# 7 x 2 portrait thumbnails fills the band between the page header (rank toggles, count, back button,
# above y = +250) and the page dots (y = -270), and stays clear of the page arrows at the sides.
PITCH = {"landscape": (190, 150), "portrait": (140, 220)}
CONTENT_CENTRE_Y = 0


@dataclass
class Slot:
    page: int
    x: int
    y: int


def _vertical_extent(orientation):
    """Top and bottom of a thumbnail (frame and badge) relative to its centre, in page units."""
    _, h = sizes.thumbnail_size(orientation)
    top = (h / 2 + FRAME_EXTRA / 2) * SCALE
    bottom = (h / 2 + BADGE_GAP + BADGE_HALF_HEIGHT) * SCALE
    return top, bottom


def series_slots(series, first_page):
    """Slots for the prints of one series, filling pages of series.per_page row by row."""
    px, py = PITCH[series.orientation]
    top, bottom = _vertical_extent(series.orientation)
    centre_shift = (bottom - top) / 2  # lift each cell so that frame + badge is centred on its row
    slots = []
    count = len(series.prints)
    for start in range(0, count, series.per_page):
        page = first_page + start // series.per_page
        n = min(series.per_page, count - start)
        cols = min(series.cols, n)
        rows = -(-n // cols)
        for i in range(n):
            r, c = divmod(i, cols)
            in_row = min(cols, n - r * cols)  # a short last row is centred
            x = (c - (in_row - 1) / 2) * px
            y = CONTENT_CENTRE_Y + ((rows - 1) / 2 - r) * py + centre_shift
            slots.append(Slot(page, round(x), round(y) - Y_OFFSET))
    return slots


def catalogue_rows(all_series):
    """Every print as (series, index in series, rank, file, slot), ranks S, A, B in turn."""
    rows = []
    for rank in (3, 2, 1):
        file_no = 1
        page = 1
        for series in [s for s in all_series if s.rank == rank]:
            slots = series_slots(series, page)
            for i, slot in enumerate(slots):
                rows.append((series, i, rank, file_no, slot))
                file_no += 1
            page = slots[-1].page + 1
    return rows
