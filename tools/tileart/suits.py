"""The three suits: circles, bamboo and characters, 1 to 9 each."""

from shapes import (BLUE, BLUE_DARK, CJK_FONT, GREEN, GREEN_DARK, GREEN_LIGHT,
                    INK, RED, RED_DARK, circle, line, path, rect, text)

# Each suit's pieces, laid out per value: (x, y, colour or size).
_CIRCLE_LAYOUTS = {
    2: [(0, -14, BLUE), (0, 14, RED)],
    3: [(-12, -17, BLUE), (0, 0, RED), (12, 17, BLUE)],
    4: [(-10, -12, BLUE), (10, -12, RED), (-10, 12, RED), (10, 12, BLUE)],
    5: [(-11, -16, BLUE), (11, -16, BLUE), (0, 0, RED), (-11, 16, BLUE), (11, 16, BLUE)],
    6: [(-10, -18, BLUE), (10, -18, BLUE), (-10, 0, RED), (10, 0, RED),
        (-10, 18, RED), (10, 18, RED)],
    7: [(-13, -21, BLUE), (0, -16, BLUE), (13, -11, BLUE),
        (-9, 4, RED), (9, 4, RED), (-9, 19, RED), (9, 19, RED)],
    8: [(-9, -21, BLUE), (9, -21, BLUE), (-9, -7, BLUE), (9, -7, BLUE),
        (-9, 7, BLUE), (9, 7, BLUE), (-9, 21, BLUE), (9, 21, BLUE)],
    9: [(x, y, colour) for y, colour in ((-19, BLUE), (0, RED), (19, BLUE))
        for x in (-13, 0, 13)],
}
_CIRCLE_RADII = {2: 10.5, 3: 8, 4: 9, 5: 7.5, 6: 7.5, 7: 6.3, 8: 6.3, 9: 6.3}

_BAMBOO_LAYOUTS = {
    2: [(0, -13), (0, 13)],
    3: [(0, -13), (-9, 13), (9, 13)],
    4: [(-8, -13), (8, -13), (-8, 13), (8, 13)],
    5: [(-12, -13), (12, -13), (0, 0), (-12, 13), (12, 13)],
    6: [(x, y) for y in (-13, 13) for x in (-13, 0, 13)],
    7: [(0, -19)] + [(x, y) for y in (0, 19) for x in (-13, 0, 13)],
    8: [(x, y) for y in (-13, 13) for x in (-15, -5, 5, 15)],
    9: [(x, y) for y in (-19, 0, 19) for x in (-13, 0, 13)],
}
_BAMBOO_SIZES = {2: (7, 23), 3: (7, 23), 4: (7, 23), 5: (6.5, 23), 6: (6.5, 23),
                 7: (6.5, 17), 8: (6, 23), 9: (6.5, 17)}

_NUMERALS = "一二三四五六七八九"


def ring(x, y, radius, colour):
    """One circle: a thick ring round a dot, the suit's shape."""
    dark = BLUE_DARK if colour == BLUE else RED_DARK
    width = max(2.2, radius * 0.36)
    return (circle(x, y, radius - width / 2, stroke=colour, width=width)
            + circle(x, y, radius, stroke=dark, width=1.5, extra=' stroke-opacity="0.5"')
            + circle(x, y, radius * 0.3, fill=dark))


def circles(value):
    def draw():
        if value == 1:
            content = (circle(0, 0, 18, stroke=BLUE, width=4)
                       + circle(0, 0, 11.5, stroke=RED, width=3.5)
                       + circle(0, 0, 5, fill=BLUE_DARK))
            for i in range(8):
                angle = i * 45
                content += (f'<g transform="rotate({angle})">'
                            + circle(0, -14.7, 1.6, fill=RED).strip() + "</g>\n")
            return "ivory", content
        radius = _CIRCLE_RADII[value]
        return "ivory", "".join(ring(x, y, radius, colour)
                                for x, y, colour in _CIRCLE_LAYOUTS[value])
    return draw


def stalk(x, y, width, height):
    """One bamboo stalk: a rounded green rod with dark nodes at its ends and middle."""
    top, bottom = y - height / 2, y + height / 2
    content = rect(x - width / 2, top, width, height, rx=width / 2,
                   fill=GREEN, stroke=GREEN_DARK, width=1.5)
    content += line(x - width / 4, top + 2.5, x - width / 4, bottom - 2.5,
                    GREEN_LIGHT, 1.5)
    for node in (top + 1.6, y, bottom - 1.6):
        content += rect(x - width / 2 - 0.6, node - 1.1, width + 1.2, 2.2, rx=1.1,
                        fill=GREEN_DARK)
    return content


def _leaf(x, y, size, mirror):
    sign = -1 if mirror else 1
    return path(f"M{x} {y}q{sign * size * 0.5} {-size * 0.9} {sign * size} {-size * 0.75}"
                f"q{-sign * size * 0.3} {size * 0.6} {-sign * size} {size * 0.75}z",
                fill=GREEN, stroke=GREEN_DARK, width=1.5, extra=' stroke-linejoin="round"')


def bamboo(value):
    def draw():
        if value == 1:
            content = (_leaf(2, -6, 17, False) + _leaf(-2, 8, 16, True)
                       + stalk(0, 0, 10, 52))
            content += rect(-5.6, -13.1 - 1.1, 11.2, 2.2, rx=1.1, fill=GREEN_DARK)
            content += rect(-5.6, 13.1 - 1.1, 11.2, 2.2, rx=1.1, fill=GREEN_DARK)
            return "ivory", content
        width, height = _BAMBOO_SIZES[value]
        return "ivory", "".join(stalk(x, y, width, height)
                                for x, y in _BAMBOO_LAYOUTS[value])
    return draw


def character(value):
    def draw():
        numeral = _NUMERALS[value - 1]
        return "ivory", (text(0, -4, numeral, 28, INK, CJK_FONT, stroke=INK, width=0.9)
                         + text(0, 26, "萬", 28, RED, CJK_FONT, stroke=RED, width=0.6))
    return draw


SUITS = {}
for _value in range(1, 10):
    SUITS[f"circle{_value}"] = circles(_value)
    SUITS[f"bamboo{_value}"] = bamboo(_value)
    SUITS[f"character{_value}"] = character(_value)
