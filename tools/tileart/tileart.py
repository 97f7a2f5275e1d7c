#!/usr/bin/env python3
"""Writes the tile faces of the shipped tile sets as SVG drawings.

Every tile picture is 58 x 69 pixels: a face of 46.5 x 60.5 at the top right
and the tile's thickness along the left and bottom edges, extruded by
(-10, +7). Tiles stand 48 px apart in a row and 62 in a column and the board
draws each row from right to left, so a tile's face covers the thickness of
its right-hand neighbour and only the edges of a stack show. The body is
defined once here and is identical in every file; only the face's content
differs.

Run from anywhere: it reads the tile set files under assets/tilesets/ and
writes one drawing for every "sprite=" picture they name, refusing to write
anything when a picture has no drawing or a stroke thinner than 1.5 px (after
the transforms it is drawn through), which would break up at the tile's size.
The drawings are committed; the build turns them into PNG. "--out FOLDER"
writes them under FOLDER in place of assets/images/tiles/, so a check can
compare a fresh run with the committed drawings.

    python3 tools/tileart/tileart.py [--out FOLDER]
"""

import argparse
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # keep the source folder free of caches

from body import TILE_WIDTH, TILE_HEIGHT, FACE_CENTRE, body_svg, num
from faces import CLASSIC, PAIRS

REPO = pathlib.Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"
TILESETS = {"classic": (ASSETS / "tilesets" / "classic.txt", CLASSIC),
            "pairs": (ASSETS / "tilesets" / "pairs.txt", PAIRS)}


def sprite_names(tileset_file, set_name):
    """The picture names a tile set file lists, in file order."""
    prefix = f"images/tiles/{set_name}/"
    names = []
    for line in tileset_file.read_text(encoding="ascii").splitlines():
        match = re.fullmatch(r"sprite=(.*)\.png", line.strip())
        if not match:
            continue
        path = match.group(1)
        if not path.startswith(prefix):
            sys.exit(f"{tileset_file}: {path} lies outside {prefix}")
        names.append(path[len(prefix):])
    return names


def tile_svg(title, face):
    """One complete drawing: the shared body, then the face's content."""
    cx, cy = FACE_CENTRE
    plate, content = face
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{TILE_WIDTH}" '
        f'height="{TILE_HEIGHT}" viewBox="0 0 {TILE_WIDTH} {TILE_HEIGHT}">\n'
        f"<title>{title}</title>\n"
        f"{body_svg(plate)}"
        f'<g transform="translate({num(cx)} {num(cy)})">\n{content}</g>\n'
        "</svg>\n")


THINNEST_STROKE = 1.5
SVG = "{http://www.w3.org/2000/svg}"


def scale_of(transform):
    """How much a transform list scales a stroke (the smaller axis; rotations keep it)."""
    factor = 1.0
    for match in re.finditer(r"scale\(\s*([-\d.]+)(?:[\s,]+([-\d.]+))?\s*\)", transform or ""):
        sx = abs(float(match.group(1)))
        sy = abs(float(match.group(2))) if match.group(2) else sx
        factor *= min(sx, sy)
    return factor


def thin_strokes(svg_text):
    """The strokes narrower than the thinnest allowed, as drawn. Text is left out: its
    stroke only thickens the glyphs' own lines."""
    found = []

    def walk(element, scale):
        scale *= scale_of(element.get("transform"))
        if element.tag == SVG + "text":
            return
        width = element.get("stroke-width")
        if element.get("stroke") not in (None, "none") and width is not None:
            drawn = float(width) * scale
            if drawn < THINNEST_STROKE - 1e-9:
                found.append(f"{element.tag.removeprefix(SVG)} of {drawn:g} px")
        for child in element:
            walk(child, scale)

    walk(ElementTree.fromstring(svg_text.encode("utf-8")), 1.0)
    return found


def main():
    parser = argparse.ArgumentParser(description="Writes the tile faces as SVG drawings.")
    parser.add_argument("--out", type=pathlib.Path, default=ASSETS / "images" / "tiles",
                        help="the folder that gets one subfolder per tile set")
    out = parser.parse_args().out
    missing = []
    jobs = []
    for set_name, (tileset_file, drawings) in TILESETS.items():
        for name in sprite_names(tileset_file, set_name):
            if name not in drawings:
                missing.append(f"{set_name}/{name}")
                continue
            jobs.append((out / set_name / f"{name}.svg",
                         tile_svg(f"{set_name} tile: {name}", drawings[name]())))
    if missing:
        sys.exit("no drawing for: " + ", ".join(missing))
    thin = [f"{path.parent.name}/{path.stem}: {stroke}"
            for path, text in jobs for stroke in thin_strokes(text)]
    if thin:
        sys.exit(f"strokes thinner than {THINNEST_STROKE} px: " + "; ".join(thin))
    for path, text in jobs:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8", newline="\n")
    print(f"wrote {len(jobs)} tile drawings")


if __name__ == "__main__":
    main()
