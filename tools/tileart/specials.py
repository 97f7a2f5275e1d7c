"""The special tiles: tools, the special tile and the goal. A gold frame sets
them apart from the tiles the deal hands out; both tile sets share them."""

from shapes import (BLUE, BROWN_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK,
                    INK, RED, RED_DARK, arrow, circle, group, line, path, polygon, rect,
                    star_points)


def _framed(content):
    return "ivory", rect(-19.5, -26, 39, 52, rx=3, stroke=GOLD, width=2) + content


def swap():
    return _framed(arrow(-13, -8, 14, -8, BLUE, 4, 9) + arrow(13, 8, -14, 8, RED, 4, 9))


def change():
    head = polygon([(0, -4.5), (6, 0), (0, 4.5)], fill=GREEN, stroke=GREEN, width=1.5)
    return _framed(path("M-12 -3A12.5 12.5 0 0 1 9 -8", stroke=GREEN, width=3.5)
                   + group(head, "translate(9 -8) rotate(50)")
                   + path("M12 3A12.5 12.5 0 0 1 -9 8", stroke=GREEN, width=3.5)
                   + group(head, "translate(-9 8) rotate(230)"))


def special():
    return _framed(polygon(star_points(0, 1, 17, 7), fill=GOLD_LIGHT, stroke=GOLD_DARK, width=2))


def gather():
    pointer = arrow(0, -19, 0, -7.5, GREEN, 3.5, 7.5)
    return _framed("".join(group(pointer, f"rotate({angle})") for angle in (0, 90, 180, 270))
                   + circle(0, 0, 3.5, fill=GREEN_DARK))


def instant():
    return _framed(polygon([(4, -21), (-11, 3), (-1, 3), (-5, 21), (11, -4), (1, -4), (6, -21)],
                           fill=GOLD_LIGHT, stroke=RED_DARK, width=2))


def goal():
    return _framed(line(-9, -19, -9, 18, BROWN_DARK, 3)
                   + path("M-7.5 -18q8 -3 13 1t12 0v16q-7 3 -12 -1t-13 1z", fill=RED,
                          stroke=RED_DARK, extra=' stroke-linejoin="round"')
                   + circle(-9, -20, 2.5, fill=GOLD, stroke=GOLD_DARK)
                   + rect(-14, 17, 10, 3.5, rx=1.5, fill=INK))


SPECIALS = {
    "tool_swap": swap, "tool_change": change, "special": special,
    "tool_gather": gather, "tool_instant": instant, "goal": goal,
}
