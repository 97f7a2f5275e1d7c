"""Flowers, seasons, winds, dragons, the back, the preview and the spare faces."""

import math

from body import num
from shapes import (BLUE, BLUE_DARK, BROWN, BROWN_DARK, CJK_FONT, GOLD, GOLD_DARK,
                    GOLD_LIGHT, GREEN, GREEN_DARK, GREEN_LIGHT, INK, RED, RED_DARK,
                    circle, ellipse, group, line, path, polygon, rect, text)

PINK = "#E3879B"
PURPLE = "#8457B0"
PURPLE_DARK = "#4F2F72"
ORANGE = "#D9772B"


# Flowers share a stem and two leaves under the bloom, so the group reads as one.
def _flower_base():
    return (line(0, 2, 0, 27, GREEN_DARK, 2.5)
            + path("M0 20q-9 -10 -17 -7q6 9 17 7z", fill=GREEN, stroke=GREEN_DARK,
                   extra=' stroke-linejoin="round"')
            + path("M0 16q9 -10 17 -7q-6 9 -17 7z", fill=GREEN, stroke=GREEN_DARK,
                   extra=' stroke-linejoin="round"'))


def _petal_ring(count, distance, shape, turn=0):
    return "".join(group(shape, f"rotate({num(turn + i * 360 / count)}) "
                                f"translate(0 {num(-distance)})")
                   for i in range(count))


def plum():
    petal = circle(0, 0, 6.5, fill=PINK, stroke=RED, width=1.5)
    return "ivory", (_flower_base()
                     + group(_petal_ring(5, 7.5, petal)
                             + circle(0, 0, 4.5, fill=GOLD_LIGHT, stroke=GOLD_DARK),
                             "translate(0 -9)"))


def orchid():
    long_petal = path("M0 0q-5 -8 0 -17q5 9 0 17z", fill=PURPLE, stroke=PURPLE_DARK,
                      extra=' stroke-linejoin="round"')
    bloom = "".join(group(long_petal, f"rotate({angle})") for angle in (-100, 100, -35, 35, 0))
    bloom += ellipse(0, 3, 4, 5, fill=GOLD_LIGHT, stroke=PURPLE_DARK)
    return "ivory", _flower_base() + group(bloom, "translate(0 -6)")


def chrysanthemum():
    petal = ellipse(0, 0, 2.4, 7, fill=GOLD_LIGHT, stroke=GOLD_DARK)
    return "ivory", (_flower_base()
                     + group(_petal_ring(16, 9, petal)
                             + circle(0, 0, 5.5, fill=ORANGE, stroke=GOLD_DARK),
                             "translate(0 -9)"))


def lotus():
    petal = path("M0 0q-7 -9 0 -19q7 10 0 19z", fill=PINK, stroke=RED,
                 extra=' stroke-linejoin="round"')
    bloom = "".join(group(petal, f"rotate({angle})") for angle in (-62, 62, -31, 31, 0))
    return "ivory", (_flower_base() + group(bloom, "translate(0 3)"))


# Seasons share a gold-ringed medallion, so the group reads as one.
def _medallion(tint):
    return circle(0, 0, 19, fill=tint, stroke=GOLD, width=2.5)


def spring():
    sprout = (path("M0 12v-12", stroke=GREEN_DARK, width=2.5)
              + path("M0 0q-13 2 -14 -11q12 -2 14 11z", fill=GREEN_LIGHT, stroke=GREEN_DARK,
                     extra=' stroke-linejoin="round"')
              + path("M0 -2q9 -10 15 -5q-4 9 -15 5z", fill=GREEN, stroke=GREEN_DARK,
                     extra=' stroke-linejoin="round"')
              + path("M-11 12h22", stroke=BROWN_DARK, width=2.5, extra=' stroke-linecap="round"'))
    return "ivory", _medallion("#E4F0D5") + group(sprout, "translate(0 2)")


def summer():
    rays = "".join(group(polygon([(-2.5, -10), (2.5, -10), (0, -16)], fill=ORANGE,
                                 stroke=GOLD_DARK, width=1.5), f"rotate({i * 45})")
                   for i in range(8))
    return "ivory", (_medallion("#F7E6BC") + rays
                     + circle(0, 0, 8.5, fill=GOLD_LIGHT, stroke=GOLD_DARK))


def autumn():
    leaf = polygon([(0, -16), (3.5, -7), (11, -11), (8.5, -3), (15, -1), (7, 4),
                    (9, 9), (1.5, 7), (1.5, 15), (-1.5, 15), (-1.5, 7), (-9, 9),
                    (-7, 4), (-15, -1), (-8.5, -3), (-11, -11), (-3.5, -7)],
                   fill=ORANGE, stroke=RED_DARK)
    veins = (line(0, -10, 0, 9, RED_DARK, 1.5) + line(0, 4, -8, -2, RED_DARK, 1.5)
             + line(0, 4, 8, -2, RED_DARK, 1.5))
    return "ivory", _medallion("#F5DECB") + group(leaf + veins, "translate(0 -1)")


def winter():
    arm = (line(0, 0, 0, -14, BLUE, 2.5) + line(0, -8, -4.5, -12, BLUE, 2)
           + line(0, -8, 4.5, -12, BLUE, 2))
    flake = "".join(group(arm, f"rotate({i * 60})") for i in range(6))
    return "ivory", _medallion("#DCE6F3") + flake + circle(0, 0, 2.5, fill=BLUE_DARK)


# Winds and dragons: one large brush character each.
def _brush(character, colour, size=44, baseline=16):
    def draw():
        return "ivory", text(0, baseline, character, size, colour, CJK_FONT,
                             stroke=colour, width=1.0)
    return draw


def white_dragon():
    return "ivory", (rect(-15, -22, 30, 44, rx=2.5, stroke=BLUE, width=3.5)
                     + rect(-9.5, -16.5, 19, 33, rx=1.5, stroke=BLUE, width=1.5))


def back():
    """The back the memory mode shows: jade plate, a gold coin emblem."""
    return "jade", (rect(-19.5, -26, 39, 52, rx=3, stroke=GOLD, width=1.5)
                    + circle(0, 0, 12.5, stroke=GOLD, width=3)
                    + rect(-4.5, -4.5, 9, 9, stroke=GOLD, width=2.5)
                    + "".join(group(polygon([(0, -21.5), (2.5, -18), (0, -14.5), (-2.5, -18)],
                                            fill=GOLD), f"rotate({angle})")
                              for angle in (0, 180)))


def preview():
    """The level preview: a blank face, so only the layout's shape shows."""
    return "ivory", ""


# Spare faces: not dealt by any mode, ready for later sets.
def pine():
    tiers = "".join(polygon([(0, y - 10), (w, y + 4), (-w, y + 4)], fill=GREEN, stroke=GREEN_DARK)
                    for y, w in ((-12, 9), (-3, 12), (6, 15)))
    return "ivory", rect(-2.5, 10, 5, 12, fill=BROWN, stroke=BROWN_DARK) + tiers


def gourd():
    return "ivory", (path("M0 -17v-5", stroke=BROWN_DARK, width=2.5)
                     + circle(0, 9, 12, fill=ORANGE, stroke=BROWN_DARK)
                     + circle(0, -8, 8, fill=ORANGE, stroke=BROWN_DARK)
                     + rect(-5, -1.5, 10, 3, rx=1.5, fill=RED, stroke=RED_DARK))


def fan():
    ribs = "".join(line(0, 14, 20 * math.sin(math.radians(a)), 14 - 20 * math.cos(math.radians(a)),
                        RED_DARK, 1.5) for a in (-45, -15, 15, 45))
    return "ivory", (path("M0 14L-19.8 -5.8A28 28 0 0 1 19.8 -5.8Z", fill=RED, stroke=RED_DARK,
                          extra=' stroke-linejoin="round"')
                     + path("M-8.5 5.5A12 12 0 0 1 8.5 5.5", stroke=GOLD, width=2.5)
                     + ribs + circle(0, 14, 2.5, fill=GOLD, stroke=GOLD_DARK))


def cloud():
    return "ivory", path("M-16 8a7 7 0 0 1 2 -13.5a9 9 0 0 1 16 -5a8 8 0 0 1 12 8.5"
                         "a6 6 0 0 1 0 10z", fill="#DCE6F3", stroke=BLUE, width=2.5,
                         extra=' stroke-linejoin="round"')


def ingot():
    return "ivory", (path("M-19 -3q19 8 38 0l-5 12q-14 5 -28 0z", fill=GOLD, stroke=GOLD_DARK,
                          extra=' stroke-linejoin="round"')
                     + ellipse(0, -4, 8, 6, fill=GOLD_LIGHT, stroke=GOLD_DARK))


def knot():
    diamond = polygon([(0, -20), (14, -6), (0, 8), (-14, -6)], stroke=RED, width=3)
    lattice = (line(-7, -13, 7, 1, RED, 2.5) + line(7, -13, -7, 1, RED, 2.5))
    tassel = line(0, 8, 0, 14, RED, 2.5) + rect(-3, 14, 6, 10, rx=1.5, fill=RED, stroke=RED_DARK)
    return "ivory", diamond + lattice + tassel


HONOURS = {
    "flower_plum": plum, "flower_orchid": orchid,
    "flower_chrysanthemum": chrysanthemum, "flower_lotus": lotus,
    "wind_east": _brush("東", INK), "wind_south": _brush("南", INK),
    "wind_west": _brush("西", INK), "wind_north": _brush("北", INK),
    "season_spring": spring, "season_summer": summer,
    "season_autumn": autumn, "season_winter": winter,
    "dragon_red": _brush("中", RED, 44, 16), "dragon_green": _brush("發", GREEN, 42, 15),
    "dragon_white": white_dragon,
    "back": back, "preview": preview,
    "spare1": pine, "spare2": gourd, "spare3": fan,
    "spare4": cloud, "spare5": ingot, "spare6": knot,
}
