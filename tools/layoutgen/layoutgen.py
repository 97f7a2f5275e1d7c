#!/usr/bin/env python3
"""Writes the shipped layout files (assets/Layouts/*.lay) from the drawings below.

Each layout is drawn layer by layer in whole tiles: "#" is a tile, "." an empty
place, and a layer may be shifted by half a tile (one half-cell) right or down
so that its tiles sit across the ones below. The script places the drawing on
the board's grid of half-cells so that the tiles stand in the middle of the
1024 x 768 screen, and writes the file the game reads: section "info" with the
name and the counts, then one line "layer;row;column;1;0" per tile, bottom
layer first, each layer row by row from the left.

Every layout is mirror-symmetric from left to right with no tile on the axis:
the tiles free at any moment of the deal's backwards game then come in mirror
pairs, so each of its passes frees an even number of tiles, no tile is left
over, and every deal can be cleared. The script refuses a drawing that breaks
this, that leaves a tile lying on nothing, or that does not fit the grid or the
screen.

Run from anywhere; the files are committed:

    python3 tools/layoutgen/layoutgen.py
"""

import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
LAYOUTS = REPO / "assets" / "Layouts"

GRID_LAYERS, GRID_ROWS, GRID_COLUMNS = 10, 24, 40
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
# The screen place of a half-cell, and a tile picture's size.
LEFT, TOP, HALF_WIDTH, HALF_HEIGHT, SHIFT_X, SHIFT_Y = 14, 85, 24, 31, 6, 5
TILE_WIDTH, TILE_HEIGHT = 58, 69
# The play area the board is centred in: below the top bar of the play screen.
AREA_TOP, AREA_BOTTOM = 85, 740


def layer(level, drawing, right=0, down=0):
    """The tiles of one layer (0 the bottom) drawn in whole tiles, shifted right
    and down by a number of half-cells."""
    lines = [line.strip() for line in drawing.strip().splitlines()]
    return (level, lines, right, down)


LAYOUTS_DRAWN = {
    # The classic turtle: a wide shell with a tile at each end, layers
    # narrowing to its top, where two tiles sit across the four below.
    "classic": ("Classic", [
        layer(0, """
            .############.
            ...########...
            ..##########..
            .############.
            .############.
            ..##########..
            ...########...
            .############.
        """),
        layer(0, "#............#", down=7),
        layer(1, """
            ######
            ######
            ######
            ######
            ######
            ######
        """, right=8, down=2),
        layer(2, """
            ####
            ####
            ####
            ####
        """, right=10, down=4),
        layer(3, """
            ##
            ##
        """, right=12, down=6),
        layer(4, "##", right=12, down=7),
    ]),
    # A stepped tower, each storey across the one below.
    "pagoda": ("Pagoda", [
        layer(0, """
            ..######..
            .########.
            ##########
            ##########
            .########.
            ..######..
        """),
        layer(1, """
            .######.
            ########
            ########
            ########
            .######.
        """, right=2, down=1),
        layer(2, """
            ######
            ######
            ######
            ######
        """, right=4, down=2),
        layer(3, """
            ####
            ####
            ####
        """, right=6, down=3),
        layer(4, """
            ##
            ##
        """, right=8, down=4),
    ]),
    # A folding fan: rows narrowing from its rim to its pivot, its middle raised.
    "fan": ("Fan", [
        layer(0, """
            ############
            .##########.
            ..########..
            ...######...
            ....####....
            .....##.....
        """),
        layer(1, """
            ##########
            .########.
            ..######..
            ...####...
        """, right=2, down=1),
        layer(2, """
            ######
            .####.
        """, right=6, down=2),
        layer(3, "##", right=10, down=3),
    ]),
    # A paper lantern: a round body with a cap and a tassel.
    "lantern": ("Lantern", [
        layer(0, """
            ....##....
            ..######..
            .########.
            ##########
            ##########
            ##########
            .########.
            ..######..
            ....##....
        """),
        layer(1, """
            ..####..
            .######.
            ########
            ########
            .######.
            ..####..
        """, right=2, down=3),
        layer(2, """
            .####.
            ######
            ######
            .####.
        """, right=4, down=5),
        layer(3, """
            ##
            ##
        """, right=8, down=7),
    ]),
    # Two mountains with a raised pass between them.
    "twinpeaks": ("Twin Peaks", [
        layer(0, """
            ####....####
            ####....####
            ############
            ############
            ####....####
        """),
        layer(1, """
            ###.....###
            ###.....###
            ###.....###
            ###.....###
        """, right=1, down=1),
        layer(1, """
            ####
            ####
        """, right=8, down=4),
        layer(2, """
            ##......##
            ##......##
            ##......##
        """, right=2, down=2),
        layer(3, """
            #.......#
            #.......#
        """, right=3, down=3),
        layer(4, "#.......#", right=3, down=4),
    ]),
    # A crane with its wings spread.
    "crane": ("Crane", [
        layer(0, """
            ##..........##
            ###........###
            .###..##..###.
            ..####..####..
            ...########...
            .....####.....
            ....##..##....
        """),
        layer(1, """
            #..........#
            .##......##.
            ..###..###..
            ....####....
        """, right=2, down=1),
        layer(2, """
            ##
            ##
        """, right=12, down=6),
    ]),
    # Two towers joined by a long span.
    "bridge": ("Bridge", [
        layer(0, """
            ###..........###
            ###..........###
            ################
            ################
            ###..........###
            ###..........###
        """),
        layer(1, """
            ##..........##
            ##..........##
            ##############
            ##..........##
            ##..........##
        """, right=2, down=1),
        layer(2, """
            ##..........##
            ##..........##
            ##..........##
        """, right=2, down=2),
        layer(3, "#...........#", right=3, down=3),
    ]),
    # Four streams through one flat field: a single layer on whole-tile places.
    "river": ("River", [
        layer(0, """
            ####..####..####
            ################
            ###..######..###
            ################
            ################
            ###..######..###
            ################
            ####..####..####
        """),
    ]),
}


def tiles_of(drawn_layers):
    """(layer, row, column) of every tile in half-cells, before placing."""
    tiles = []
    for level, lines, right, down in drawn_layers:
        for line_number, line in enumerate(lines):
            for position, mark in enumerate(line):
                if mark == "#":
                    tiles.append((level, down + 2 * line_number, right + 2 * position))
                elif mark != ".":
                    sys.exit(f"layer {level}: '{mark}' is neither '#' nor '.'")
    return tiles


def check_mirror(name, tiles):
    """Every tile has a mirror image on its layer, other than itself."""
    axis = min(c for _, _, c in tiles) + max(c for _, _, c in tiles)
    places = set(tiles)
    for layer_index, row, column in tiles:
        mirror = (layer_index, row, axis - column)
        if mirror not in places or mirror == (layer_index, row, column):
            sys.exit(f"{name}: the tile at {(layer_index, row, column)} has no mirror image apart from itself")


def check_overlaps(name, tiles):
    covered = set()
    for layer_index, row, column in tiles:
        for cell in ((row, column), (row, column + 1), (row + 1, column), (row + 1, column + 1)):
            if (layer_index, *cell) in covered:
                sys.exit(f"{name}: two tiles cover half-cell {(layer_index, *cell)}")
            covered.add((layer_index, *cell))


def check_support(name, tiles):
    """Every tile above the bottom layer lies at least partly on a tile of the layer below."""
    covered = {(l, r + dr, c + dc) for l, r, c in tiles for dr in (0, 1) for dc in (0, 1)}
    for layer_index, row, column in tiles:
        if layer_index > 0 and not any((layer_index - 1, row + dr, column + dc) in covered
                                       for dr in (0, 1) for dc in (0, 1)):
            sys.exit(f"{name}: the tile at {(layer_index, row, column)} lies on nothing")


def place(name, tiles):
    """Shifts the tiles so that their pictures stand in the middle of the play area."""
    def extent(shifted):
        xs = [LEFT + HALF_WIDTH * c + SHIFT_X * l for l, _, c in shifted]
        ys = [TOP + HALF_HEIGHT * r - SHIFT_Y * l for l, r, _ in shifted]
        return min(xs), max(xs) + TILE_WIDTH, min(ys), max(ys) + TILE_HEIGHT

    left, right, top, bottom = extent(tiles)
    # Whole tiles: the drawing's tiles stay on even half-cells.
    column_shift = 2 * round((SCREEN_WIDTH / 2 - (left + right) / 2) / (2 * HALF_WIDTH))
    row_shift = 2 * round(((AREA_TOP + AREA_BOTTOM) / 2 - (top + bottom) / 2) / (2 * HALF_HEIGHT))
    placed = [(l, r + row_shift, c + column_shift) for l, r, c in tiles]
    left, right, top, bottom = extent(placed)
    if left < 0 or right > SCREEN_WIDTH or top < AREA_TOP or bottom > SCREEN_HEIGHT:
        sys.exit(f"{name}: the tiles do not fit the screen ({left}, {top}) - ({right}, {bottom})")
    if min(r for _, r, _ in placed) < 0 or min(c for _, _, c in placed) < 0:
        sys.exit(f"{name}: the tiles do not fit the grid")
    return placed


def layout_text(title, tiles):
    layers = max(l for l, _, _ in tiles) + 1
    rows = max(r for _, r, _ in tiles) + 2
    columns = max(c for _, _, c in tiles) + 2
    if layers > GRID_LAYERS or rows > GRID_ROWS or columns > GRID_COLUMNS:
        sys.exit(f"{title}: {layers} layers, {rows} rows and {columns} columns do not fit the grid")
    for l, r, c in tiles:
        # The draw order reaches a tile only while its row is at most COLCOUNT + 1 below its column.
        if r - c > columns + 1:
            sys.exit(f"{title}: the tile at {(l, r, c)} would never be drawn")
    lines = [f"; {title}: {len(tiles)} tiles on {layers} layers, written by tools/layoutgen/layoutgen.py.",
             "[info]",
             f"LAYOUTNAME={title}",
             f"ITEMSCOUNT={len(tiles)}",
             f"LAYERCOUNT={layers}",
             f"ROWCOUNT={rows}",
             f"COLCOUNT={columns}"]
    lines += [f"{i}={l};{r};{c};1;0" for i, (l, r, c) in enumerate(sorted(tiles))]
    return "\r\n".join(lines) + "\r\n"


def main():
    LAYOUTS.mkdir(parents=True, exist_ok=True)
    for name, (title, drawn_layers) in LAYOUTS_DRAWN.items():
        tiles = tiles_of(drawn_layers)
        if len(tiles) % 2 or len(tiles) > 144:
            sys.exit(f"{name}: {len(tiles)} tiles, not an even number up to 144")
        check_overlaps(name, tiles)
        check_mirror(name, tiles)
        check_support(name, tiles)
        text = layout_text(title, place(name, tiles))
        (LAYOUTS / f"{name}.lay").write_bytes(text.encode("ascii"))
        print(f"{name}.lay: {len(tiles)} tiles")


if __name__ == "__main__":
    main()
