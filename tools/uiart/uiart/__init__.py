"""Generators of the game's screen and UI art (table, title, dialogs, buttons, widgets, marks, print draw,
wipe masks, app icon). Everything is drawn from code: SVG rendered with rsvg-convert, or raster maps
computed here, then normalised with ImageMagick so that a second run gives byte-identical files."""
