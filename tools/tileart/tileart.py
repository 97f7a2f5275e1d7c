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
anything when a picture has no drawing. The drawings are committed; the build
turns them into PNG.

    python3 tools/tileart/tileart.py
"""

import pathlib
import re
import sys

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


def main():
    missing = []
    jobs = []
    for set_name, (tileset_file, drawings) in TILESETS.items():
        for name in sprite_names(tileset_file, set_name):
            if name not in drawings:
                missing.append(f"{set_name}/{name}")
                continue
            jobs.append((ASSETS / "images" / "tiles" / set_name / f"{name}.svg",
                         f"{set_name} tile: {name}", drawings[name]))
    if missing:
        sys.exit("no drawing for: " + ", ".join(missing))
    for path, title, make in jobs:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(tile_svg(title, make()), encoding="utf-8", newline="\n")
    print(f"wrote {len(jobs)} tile drawings")


if __name__ == "__main__":
    main()
