#!/usr/bin/env python3
"""Writes the shipped layout files (assets/Layouts/*.lay) from the drawings below.

Each layout is drawn layer by layer in whole tiles: "#" is a tile, "." an empty
place, and a layer may be shifted by half a tile (one half-cell) right or down
so that its tiles sit across the ones below. A tool tile is drawn by its letter:
"S" swap, "C" change, "G" gather, "L" lightning (shows partners). A layout with
tools is its base drawing with tool letters put in at given places (with_tools).
The script places the drawing on the board's grid of half-cells so that the
tiles stand in the middle of the 1024 x 768 screen, and writes the file the game
reads: section "info" with the name and the counts, then one line
"layer;row;column;type+1;0" per tile, bottom layer first, each layer row by row
from the left.

Every layout is mirror-symmetric from left to right with no tile on the axis,
and the mirror image of a tool tile is a tool tile: the tiles free at any
moment of the deal's backwards game then come in mirror pairs, so each of its
passes frees an even number of ordinary tiles, no tile is left over, and every
deal can be cleared by a player who uses each tool tile once it is free. The
script refuses a drawing that breaks this, that leaves a tile lying on nothing,
or that does not fit the grid or the screen.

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


# The tile types of the tool letters: a layout line's fourth number is the type + 1.
TOOL_TYPES = {"S": 1, "C": 2, "G": 4, "L": 5}


def layer(level, drawing, right=0, down=0):
    """The tiles of one layer (0 the bottom) drawn in whole tiles, shifted right
    and down by a number of half-cells."""
    lines = [line.strip() for line in drawing.strip().splitlines()]
    return (level, lines, right, down)


def with_tools(base, marks):
    """The base layout's drawing with tool tiles: each mark (the index of a drawn
    layer in its list, a line of it, a place in the line, a tool letter) puts the
    tool there, over a tile or on an empty place, the line widened as needed."""
    title, drawn_layers = LAYOUTS_DRAWN[base]
    drawn = [(level, list(lines), right, down) for level, lines, right, down in drawn_layers]
    for index, line, place, letter in marks:
        if letter not in TOOL_TYPES:
            sys.exit(f"{base}: '{letter}' is no tool letter")
        lines = drawn[index][1]
        while len(lines) <= line:
            lines.append("")
        lines[line] = lines[line].ljust(place + 1, ".")
        lines[line] = lines[line][:place] + letter + lines[line][place + 1:]
    return title, drawn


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
    # Broad steps for the layer-by-layer modes: every layer holds few enough tiles for
    # each of its tiles to be dealt a kind of its own.
    "steps": ("Steps", [
        layer(0, """
            ########
            ########
            ########
            ########
            ########
        """),
        layer(1, """
            ######
            ######
            ######
            ######
        """, right=2, down=1),
        layer(2, """
            ####
            ####
            ####
        """, right=4, down=2),
        layer(3, """
            ##
            ##
        """, right=6, down=3),
        layer(4, "##", right=6, down=4),
    ]),
    # Rice terraces, each a tile higher than the one below, for the layer-by-layer modes.
    "terraces": ("Terraces", [
        layer(0, """
            .######.
            ########
            ########
            ########
            .######.
        """),
        layer(1, """
            ######
            ######
            ######
        """, right=2, down=2),
        layer(2, """
            ####
            ####
        """, right=4, down=3),
        layer(3, "##", right=6, down=4),
    ]),
}

# Layouts with tool tiles, for the levels that place them: a pair of mirror images each, in
# the open corners or on top where a new player meets them at once.
LAYOUTS_WITH_TOOLS = {
    # The first one met: two tools lying apart in the fan's lower corners, two on its pivot.
    "fan_tools": with_tools("fan", [(0, 4, 0, "S"), (0, 4, 11, "C"), (3, 0, 0, "G"), (3, 0, 1, "L")]),
    # The turtle's two end tiles and its top pair: the middle rows open only once the end
    # tools are used.
    "classic_tools": with_tools("classic", [(1, 0, 0, "C"), (1, 0, 13, "L"), (5, 0, 0, "G"), (5, 0, 1, "S")]),
    "lantern_tools": with_tools("lantern", [(3, 0, 0, "S"), (3, 0, 1, "C"), (3, 1, 0, "G"), (3, 1, 1, "L")]),
    "pagoda_tools": with_tools("pagoda", [(4, 0, 0, "L"), (4, 0, 1, "S"), (4, 1, 0, "C"), (4, 1, 1, "G")]),
}

# The layouts the layer-by-layer modes play, one layer at a time: each layer holds at
# least two tiles and at most one tile per kind of the deal (42), and no layer up to the
# highest is empty.
LAYER_BY_LAYER = {"steps", "terraces"}
DEAL_KINDS = 42


def tiles_of(drawn_layers):
    """(layer, row, column) of every tile in half-cells, before placing, and the
    types of the tool tiles among them."""
    tiles, types = [], {}
    for level, lines, right, down in drawn_layers:
        for line_number, line in enumerate(lines):
            for position, mark in enumerate(line):
                place = (level, down + 2 * line_number, right + 2 * position)
                if mark == "#":
                    tiles.append(place)
                elif mark in TOOL_TYPES:
                    tiles.append(place)
                    types[place] = TOOL_TYPES[mark]
                elif mark != ".":
                    sys.exit(f"layer {level}: '{mark}' is neither '#', '.' nor a tool letter")
    return tiles, types


def check_mirror(name, tiles, types):
    """Every tile has a mirror image on its layer, other than itself, and a tool
    tile's mirror image is a tool tile."""
    axis = min(c for _, _, c in tiles) + max(c for _, _, c in tiles)
    places = set(tiles)
    for layer_index, row, column in tiles:
        mirror = (layer_index, row, axis - column)
        if mirror not in places or mirror == (layer_index, row, column):
            sys.exit(f"{name}: the tile at {(layer_index, row, column)} has no mirror image apart from itself")
        if ((layer_index, row, column) in types) != (mirror in types):
            sys.exit(f"{name}: the tile at {(layer_index, row, column)} and its mirror image are not both tools")


def check_overlaps(name, tiles):
    covered = set()
    for layer_index, row, column in tiles:
        for cell in ((row, column), (row, column + 1), (row + 1, column), (row + 1, column + 1)):
            if (layer_index, *cell) in covered:
                sys.exit(f"{name}: two tiles cover half-cell {(layer_index, *cell)}")
            covered.add((layer_index, *cell))


def check_layers(name, tiles):
    """Every layer up to the highest holds 2 to DEAL_KINDS tiles."""
    counts = [0] * (max(l for l, _, _ in tiles) + 1)
    for layer_index, _, _ in tiles:
        counts[layer_index] += 1
    for layer_index, count in enumerate(counts):
        if not 2 <= count <= DEAL_KINDS:
            sys.exit(f"{name}: layer {layer_index} holds {count} tiles, not 2 to {DEAL_KINDS}")


def check_support(name, tiles):
    """Every tile above the bottom layer lies at least partly on a tile of the layer below."""
    covered = {(l, r + dr, c + dc) for l, r, c in tiles for dr in (0, 1) for dc in (0, 1)}
    for layer_index, row, column in tiles:
        if layer_index > 0 and not any((layer_index - 1, row + dr, column + dc) in covered
                                       for dr in (0, 1) for dc in (0, 1)):
            sys.exit(f"{name}: the tile at {(layer_index, row, column)} lies on nothing")


def place(name, tiles):
    """Shifts the tiles so that their pictures stand in the middle of the play area;
    the shift of rows and columns with them."""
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
    return placed, row_shift, column_shift


def layout_text(title, tiles, types):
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
    lines += [f"{i}={l};{r};{c};{types.get((l, r, c), 0) + 1};0" for i, (l, r, c) in enumerate(sorted(tiles))]
    return "\r\n".join(lines) + "\r\n"


def main():
    LAYOUTS.mkdir(parents=True, exist_ok=True)
    for name, (title, drawn_layers) in {**LAYOUTS_DRAWN, **LAYOUTS_WITH_TOOLS}.items():
        tiles, types = tiles_of(drawn_layers)
        if len(tiles) % 2 or len(tiles) > 144:
            sys.exit(f"{name}: {len(tiles)} tiles, not an even number up to 144")
        check_overlaps(name, tiles)
        check_mirror(name, tiles, types)
        check_support(name, tiles)
        if name in LAYER_BY_LAYER:
            if types:
                sys.exit(f"{name}: the layer-by-layer modes play no tool tiles")
            check_layers(name, tiles)
        placed, row_shift, column_shift = place(name, tiles)
        placed_types = {(l, r + row_shift, c + column_shift): t for (l, r, c), t in types.items()}
        text = layout_text(title, placed, placed_types)
        (LAYOUTS / f"{name}.lay").write_bytes(text.encode("ascii"))
        print(f"{name}.lay: {len(tiles)} tiles, {len(types)} of them tools")


if __name__ == "__main__":
    main()
