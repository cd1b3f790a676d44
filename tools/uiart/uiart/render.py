"""Turns SVG documents into committed PNGs with the Debian command-line tools.

rsvg-convert draws the SVG; ImageMagick then re-encodes the file with maximum compression, the
smallest lossless colour type and no time stamps, so that repeated runs give identical bytes."""

import os
import shutil
import subprocess
import tempfile

RSVG = "rsvg-convert"
# The real ImageMagick binary; a wrapper earlier on PATH may alter images.
MAGICK = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
FONT_FAMILY = "M PLUS 1"


class ToolError(RuntimeError):
    pass


def check_tools():
    """Fails with a clear message when a generator tool or the font is missing."""
    for tool in (RSVG, MAGICK):
        if shutil.which(tool) is None:
            raise ToolError(f"{tool} not found: run scripts/setup --tools")
    families = subprocess.run(["fc-list", ":", "family"], capture_output=True, text=True).stdout
    if FONT_FAMILY not in families:
        raise ToolError(f"font '{FONT_FAMILY}' not installed: run scripts/setup --tools (fonts-mplus)")


def normalise(src, dst, opaque=False, grey=False, colours=0):
    """Re-encodes `src` into `dst`: RGB when `opaque`, 8-bit grey when `grey`, losslessly; with `colours`
    an opaque picture is reduced to that many palette colours with error diffusion (for large textures
    whose noise would not compress)."""
    args = [MAGICK, src, "-strip"]
    if colours:
        args += ["-alpha", "off", "-dither", "FloydSteinberg", "-colors", str(colours)]
        dst = "PNG8:" + dst
    elif grey:
        args += ["-colorspace", "Gray", "-alpha", "off", "-define", "png:color-type=0"]
    elif opaque:
        args += ["-alpha", "off", "-define", "png:color-type=2"]
    args += ["-define", "png:compression-level=9", "-define", "png:compression-filter=5",
             "-define", "png:compression-strategy=1", "-define", "png:exclude-chunks=date,time",
             "+set", "date:create", "+set", "date:modify", dst]
    subprocess.run(args, check=True)


def svg_to_png(svg_text, dst, width, height, opaque=False, grey=False, colours=0):
    """Renders an SVG document to `dst` at exactly width x height pixels."""
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="uiart") as tmp:
        svg_path = os.path.join(tmp, "art.svg")
        raw_path = os.path.join(tmp, "raw.png")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(svg_text)
        subprocess.run([RSVG, "-w", str(width), "-h", str(height), "-o", raw_path, svg_path], check=True)
        normalise(raw_path, dst, opaque=opaque, grey=grey, colours=colours)
