"""The one palette of the game's visual language (traditional Japanese colours)."""

INDIGO = "#1f2a44"
INDIGO_DEEP = "#121a2d"
INDIGO_LIGHT = "#34456e"
VERMILION = "#c8372d"
VERMILION_DARK = "#8c2018"
VERMILION_LIGHT = "#e25b4c"
GOLD = "#d4a84b"
GOLD_LIGHT = "#f2d98e"
GOLD_DARK = "#8f6a24"
WASHI = "#f3ead8"
WASHI_DARK = "#dccdae"
SUMI = "#1a1a1a"
PINE = "#2f5d3a"
FELT = "#1e4d3a"
FELT_DARK = "#12321f"
STONE = "#8c8880"
STONE_DARK = "#55524c"
STONE_LIGHT = "#b9b4aa"
RUSH = "#c4b57a"        # tatami rush, fresh
RUSH_DARK = "#9c8c52"


def rgb(hex_colour):
    """'#rrggbb' -> (r, g, b) in 0..255."""
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
