#!/usr/bin/env python3
"""Generates the screen and UI art into assets/ and, on request, a contact sheet.

    python3 tools/uiart/generate.py                 # everything
    python3 tools/uiart/generate.py --only Panels   # one family (see --list)
    python3 tools/uiart/generate.py --contact /tmp/uiart_contact.png

Also writes the manifest that tests/assets checks and the "UI art" section of assets/README.md."""

import argparse
import os
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from uiart import catalog, docs, render  # noqa: E402
import contact  # noqa: E402
import mockups  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"), help="assets folder to write into")
    ap.add_argument("--only", action="append", help="generate only this family (repeatable)")
    ap.add_argument("--match", help="generate only files whose path contains this text")
    ap.add_argument("--list", action="store_true", help="list the families and files")
    ap.add_argument("--contact", help="write a contact sheet PNG of the selected files")
    ap.add_argument("--no-build", action="store_true", help="skip generation (e.g. only the contact sheet)")
    ap.add_argument("-j", "--jobs", type=int, default=6, help="parallel renders (default 6)")
    args = ap.parse_args()

    assets = catalog.all_assets()
    selected = [a for a in assets if (not args.only or a.family in args.only)
                and (not args.match or args.match in a.path)]
    if args.list:
        for a in selected:
            print(f"{a.family:8} {a.file:55} {a.width}x{a.height}")
        return 0
    render.check_tools()
    if not args.no_build:
        def build(a):
            dst = os.path.join(args.assets, a.file)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            a.build(dst)
            docs.check_size(a, dst)
            return a.file
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for name in pool.map(build, selected):
                print("wrote", name)
        # the documents follow the whole catalogue, whatever was rebuilt
        docs.write_manifest(assets, os.path.join(REPO, "tests", "assets", "uiart", "manifest.json"))
        docs.write_readme_section(assets, os.path.join(args.assets, "README.md"))
        docs.write_nineslice(assets, os.path.join(args.assets, "Sprites", "UI", "nineslice.json"))
    if args.contact:
        contact.sheet(selected, args.assets, args.contact)
        stretched = os.path.splitext(args.contact)[0] + "_9slice.png"
        contact.previews(selected, args.assets, stretched)
        print("contact sheets", args.contact, stretched)
        if not args.only and not args.match:
            base = os.path.splitext(args.contact)[0]
            print("mock-ups", *mockups.write_all(args.assets, base))
            print("wipe frames", mockups.wipe_frames(args.assets, base + "_wipe.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
