"""The woodblock palette: Prussian blue and indigo, vermilion, ochre, greens, pale skies."""

PRUSSIAN = "#1d3f73"
PRUSSIAN_DEEP = "#142b52"
INDIGO = "#1f2a44"
BLUE_MID = "#4f78a8"
BLUE_LIGHT = "#8fb0cf"
BLUE_PALE = "#c6d6e0"
VERMILION = "#c8372d"
RED_DEEP = "#8e2a22"
ROSE = "#e2917f"
PINK_PALE = "#f1cfc0"
PEACH = "#f0c49a"
OCHRE = "#c8963f"
OCHRE_PALE = "#dcbb7c"
STRAW = "#d9b76e"
GOLD = "#d4a84b"
CREAM = "#f3ead8"
PAPER = "#efe4cc"
SNOW = "#fbf8f0"
SUMI = "#1a1a1a"
INK = "#2a2420"
PINE = "#2f5d3a"
PINE_DARK = "#1f3d29"
GREEN = "#5f8748"
GREEN_PALE = "#9cb26c"
SAGE = "#7f9a78"
BROWN = "#6e4a2f"
BROWN_DARK = "#4a3020"
WOOD = "#9a6a40"
GREY = "#8a8c8a"
GREY_LIGHT = "#bdbab1"
GREY_DARK = "#4e5258"
SKIN = "#f2dcbc"
PURPLE = "#6b4f8a"
WISTERIA = "#9a86c4"


class Style:
    """Per-series key-block line colour and cartouche look."""

    def __init__(self, key, lw, cartouche, label, seal=VERMILION):
        self.key = key  # outline colour of the key block
        self.lw = lw  # outline width in canvas units
        self.cartouche = cartouche  # fill of the title cartouche
        self.label = label  # fill of the secondary cartouche
        self.seal = seal


STYLES = {
    "hokusai": Style(key="#1b3160", lw=3.2, cartouche="#e6cf8a", label=CREAM),
    "tokaido": Style(key=INK, lw=3.0, cartouche=VERMILION, label="#f0dca8"),
    "edo": Style(key=INK, lw=3.0, cartouche=VERMILION, label="#e3c9d6"),
    "omi": Style(key=INK, lw=3.0, cartouche="#e8c45a", label=CREAM),
}
