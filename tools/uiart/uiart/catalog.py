"""The list of every file this generator writes: resource path, size, 9-slice borders, use.

The same entries drive the generation, the manifest that the asset test checks and the section of
assets/README.md, so the three cannot drift apart."""

from dataclasses import dataclass, field
from typing import Callable, Optional, Tuple


@dataclass
class Asset:
    path: str                    # resource path below assets/, without extension
    width: int
    height: int
    use: str                     # what the screens use it for
    build: Callable[[str], None] # writes the file at the given file-system path
    slice: Optional[Tuple[int, int, int, int]] = None  # 9-slice borders left, top, right, bottom in px
    note: str = ""               # pivots, insets, how to combine
    preview: Optional[Tuple[int, int]] = None  # a typical drawn size in px, for the contact sheet
    ext: str = ".png"
    family: str = field(default="")

    @property
    def file(self):
        return self.path + self.ext


def all_assets():
    from . import (appicon, buttons, gacha, marks, panels, table, title, widgets, wipe)
    out = []
    for module in (table, title, panels, buttons, widgets, marks, gacha, wipe, appicon):
        for a in module.assets():
            a.family = module.FAMILY
            out.append(a)
    return out
