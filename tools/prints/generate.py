#!/usr/bin/env python3
"""Generates the print catalogue and every print picture.

    tools/prints/generate.py                 # everything, into assets/
    tools/prints/generate.py --only 3:1,2:5  # just these prints (rank:file), for quick looks
    tools/prints/generate.py --contact /tmp/prints.png   # also a contact sheet of all thumbnails
    tools/prints/generate.py --jobs 6 --contact /tmp/prints.png   # how the shipped pictures are made

Writes assets/Master/HangaMaster.json, assets/Sprites/Hanga/Rank{r}/hanga{rr}_{nn}.png (large) and
assets/Sprites/Hanga/Rank{r}/Thumbnail/hanga{rr}_{nn}_tmb.png. Needs python3, rsvg-convert and
ImageMagick; the output is the same byte for byte on every run.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(HERE))

import catalogue  # noqa: E402
import compose  # noqa: E402
import layout  # noqa: E402
import sizes  # noqa: E402

ROOT = HERE.parent.parent
PNG_FLAGS = ["-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9"]


def picture_name(rank, file_no):
    return f"hanga{rank:02d}_{file_no:02d}"


def master_rows(rows):
    out = []
    for series, i, rank, file_no, slot in rows:
        ja, en, _ = series.prints[i]
        out.append({
            "Title": ja, "Title_en": en,
            "Artist": series.artist[0], "Artist_en": series.artist[1],
            "Year": series.year, "Rank": rank, "File": file_no, "Page": slot.page,
            "x": slot.x, "y": slot.y,
        })
    return out


def write_master(rows, assets):
    path = assets / "Master" / "HangaMaster.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(master_rows(rows), ensure_ascii=False, indent=1) + "\n"
    path.write_text(text, encoding="utf-8")
    return path


def quantise(src, dst, colours, resize=None):
    cmd = ["convert", str(src), "-alpha", "off"]
    if resize:
        cmd += ["-filter", "Lanczos", "-resize", f"{resize[0]}x{resize[1]}!"]
    cmd += ["+dither", "-colors", str(colours)] + PNG_FLAGS + [f"PNG8:{dst}"]
    subprocess.run(cmd, check=True)


def render(row, assets, work, keep_svg):
    series, i, rank, file_no, _ = row
    ja, _, scene = series.prints[i]
    seed = zlib.crc32(f"{series.key}/{i}".encode())
    svg_text = compose.compose(series, ja, scene, seed)
    name = picture_name(rank, file_no)
    svg_path = work / f"{name}.svg"
    svg_path.write_text(svg_text, encoding="utf-8")
    if keep_svg:
        (keep_svg / f"{name}.svg").write_text(svg_text, encoding="utf-8")
    w, h = sizes.large_size(series.orientation)
    raw = work / f"{name}.png"
    # Render at twice the size and reduce: smoother edges than rendering the final size directly.
    subprocess.run(["rsvg-convert", "-w", str(w * 2), "-h", str(h * 2), "-b", "#efe4cc", "-o", str(raw), str(svg_path)],
                   check=True)
    folder = assets / "Sprites" / "Hanga" / f"Rank{rank}"
    (folder / "Thumbnail").mkdir(parents=True, exist_ok=True)
    quantise(raw, folder / f"{name}.png", 256, (w, h))
    tw, th = sizes.thumbnail_size(series.orientation)
    quantise(raw, folder / "Thumbnail" / f"{name}_tmb.png", 128, (tw, th))
    return name


def contact_sheet(rows, assets, out):
    tiles = []
    for series, i, rank, file_no, slot in rows:
        name = picture_name(rank, file_no)
        tiles.append(str(assets / "Sprites" / "Hanga" / f"Rank{rank}" / "Thumbnail" / f"{name}_tmb.png"))
    subprocess.run(["montage", *tiles, "-tile", "12x", "-geometry", "200x200+6+6", "-background", "#1e4d3a",
                    *PNG_FLAGS, str(out)], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", type=Path, default=ROOT / "assets")
    ap.add_argument("--only", help="comma-separated rank:file list")
    ap.add_argument("--contact", type=Path, help="write a contact sheet of all thumbnails here")
    ap.add_argument("--keep-svg", type=Path, help="also write the SVG sources to this folder")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = ap.parse_args()

    rows = layout.catalogue_rows(catalogue.SERIES)
    for series, i, rank, file_no, _ in rows:
        unknown = compose.unknown_tags(series.prints[i][2])
        if unknown:
            sys.exit(f"{picture_name(rank, file_no)}: unknown scene tags {unknown}")
    write_master(rows, args.assets)
    chosen = rows
    if args.only:
        wanted = {tuple(int(v) for v in item.split(":")) for item in args.only.split(",")}
        chosen = [r for r in rows if (r[2], r[3]) in wanted]
    if args.keep_svg:
        args.keep_svg.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        with ThreadPoolExecutor(args.jobs) as pool:
            for name in pool.map(lambda r: render(r, args.assets, Path(tmp), args.keep_svg), chosen):
                print(name, flush=True)
    if args.contact:
        contact_sheet(rows, args.assets, args.contact)
        print("contact sheet:", args.contact)


if __name__ == "__main__":
    main()
