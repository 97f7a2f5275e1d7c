"""The companion pictures of the logical-pair mode: one picture per face."""

import math

from shapes import (BLUE, BLUE_DARK, BROWN, BROWN_DARK, CJK_FONT, GOLD, GOLD_DARK,
                    GOLD_LIGHT, GREEN, GREEN_DARK, GREEN_LIGHT, GREY, GREY_DARK, INK,
                    IVORY, RED, RED_DARK, WHITE, circle, ellipse, group, line, path, polygon,
                    rect, text)

ORANGE = "#D9772B"
PINK = "#F0AFC0"
SKY = "#CFE0EE"
WATER = "#6F9FD8"
SILVER = "#C9CDD2"
SLATE = "#3D4650"
PAPER = "#FBF6EA"
WOOD = "#B98A52"

JOIN = ' stroke-linejoin="round"'
ROUND = ' stroke-linecap="round" stroke-linejoin="round"'


def rod_line(d, colour, dark, width):
    """A thick line with a dark rim: the dark stroke under a narrower colour."""
    return (path(d, stroke=dark, width=width + 3, extra=ROUND)
            + path(d, stroke=colour, width=width, extra=ROUND))


def sun():
    rays = "".join(group(polygon([(-3, -12), (3, -12), (0, -20)], fill=ORANGE, stroke=RED_DARK),
                         f"rotate({i * 30})") for i in range(12))
    return "ivory", rays + circle(0, 0, 11, fill=GOLD_LIGHT, stroke=RED_DARK, width=2)


def moon():
    crescent = path("M4 -17A17 17 0 1 0 4 17A22 22 0 0 1 4 -17Z", fill=BLUE,
                    stroke=BLUE_DARK, width=2, extra=JOIN)
    return "ivory", group(crescent, "translate(4 0) rotate(-15)")


def key():
    content = circle(0, -14, 7.5, stroke=GOLD_DARK, width=7)
    content += circle(0, -14, 7.5, stroke=GOLD_LIGHT, width=4)
    content += rod_line("M0 -6V21M0 14H7M0 20H6", GOLD_LIGHT, GOLD_DARK, 4)
    return "ivory", content


def lock():
    return "ivory", (rod_line("M-8 -3V-12A8 8 0 0 1 8 -12V-3", SILVER, GREY_DARK, 3.5)
                     + rect(-14, -4, 28, 24, rx=3.5, fill=GOLD_LIGHT, stroke=GOLD_DARK, width=2)
                     + circle(0, 5, 3.5, fill=INK) + polygon([(-2, 6), (2, 6), (3, 14), (-3, 14)],
                                                          fill=INK))


def brush():
    tool = (rect(-2.8, -27, 5.6, 29, rx=2, fill=WOOD, stroke=BROWN_DARK)
            + rect(-4, 1, 8, 5, rx=1, fill=GOLD, stroke=GOLD_DARK)
            + path("M-4 6q-1 11 4 20q5 -9 4 -20z", fill=INK, stroke=INK, extra=JOIN))
    return "ivory", group(tool, "rotate(-30)")


def inkstone():
    return "ivory", (rect(-17, -21, 34, 42, rx=6, fill=SLATE, stroke=INK, width=2)
                     + rect(-12, -16, 24, 16, rx=4, fill="#5D6976", stroke=INK)
                     + ellipse(0, 10, 10, 6, fill="#101214", stroke="#7C8794"))


def bow():
    return "ivory", (line(-7, -23, -7, 23, INK, 1.5)
                     + rod_line("M-7 -23Q23 0 -7 23", WOOD, BROWN_DARK, 3.5)
                     + rect(4.5, -5, 4, 10, rx=1.5, fill=RED, stroke=RED_DARK))


def arrow_shaft():
    shaft = (rod_line("M0 -18V22", WOOD, BROWN_DARK, 2.5)
             + polygon([(0, -27), (6, -16), (-6, -16)], fill=SILVER, stroke=GREY_DARK, width=1.7)
             + polygon([(0, 12), (6, 17), (6, 26), (0, 21)], fill=RED, stroke=RED_DARK,
                       width=1.7)
             + polygon([(0, 12), (-6, 17), (-6, 26), (0, 21)], fill=RED, stroke=RED_DARK,
                       width=1.7))
    return "ivory", group(shaft, "rotate(40) scale(0.92)")


def teapot():
    return "ivory", (rod_line("M11 3L18 -8", BLUE, BLUE_DARK, 3.5)
                     + path("M-12 -3c-10 -2 -10 15 0 13", stroke=BLUE_DARK, width=3.5, extra=ROUND)
                     + ellipse(0, 4, 14, 11.5, fill=BLUE, stroke=BLUE_DARK, width=2)
                     + path("M-12 4h24", stroke=IVORY, width=2)
                     + ellipse(0, -7.5, 8, 2.5, fill=BLUE, stroke=BLUE_DARK)
                     + circle(0, -11, 2.5, fill=GOLD, stroke=GOLD_DARK))


def teacup():
    steam = "".join(path(f"M{x} -9q-4 -4 0 -8t0 -8", stroke=GREY, width=1.8, extra=ROUND)
                    for x in (-4.5, 4.5))
    return "ivory", (steam
                     + ellipse(0, 15, 18, 4, fill=BLUE_DARK, stroke=INK)
                     + path("M-14 -5H14Q14 15 0 15Q-14 15 -14 -5Z", fill=BLUE, stroke=BLUE_DARK,
                            width=2, extra=JOIN)
                     + path("M-11 1H11", stroke=IVORY, width=2))


def needle():
    shape = (polygon([(-3.4, -23), (3.4, -23), (2.6, 17), (0, 27), (-2.6, 17)],
                     fill=SILVER, stroke=GREY_DARK, width=2)
             + ellipse(0, -16.5, 1.6, 4, fill=IVORY, stroke=GREY_DARK))
    return "ivory", group(shape, "rotate(35)")


def thread():
    turns = "".join(path(d, stroke=RED_DARK, width=2.2, extra=ROUND) for d in
                    ("M-12 -4q12 -6 23 3", "M-11 4q12 -9 21 -11", "M-5 12q0 -14 12 -22",
                     "M4 13q-4 -15 -12 -24"))
    return "ivory", (path("M10 10q8 6 4 13q-3 5 -10 3", stroke=RED_DARK, width=4.5, extra=ROUND)
                     + path("M10 10q8 6 4 13q-3 5 -10 3", stroke=RED, width=2.5, extra=ROUND)
                     + circle(-1, 0, 14, fill=RED, stroke=RED_DARK, width=2) + turns)


def lantern():
    ribs = (ellipse(0, 2, 7, 15, stroke=RED_DARK, width=1.5) + line(0, -13, 0, 17, RED_DARK, 1.5))
    return "ivory", (line(0, -25, 0, -17, INK, 2)
                     + ellipse(0, 2, 15, 16, fill=RED, stroke=RED_DARK, width=2) + ribs
                     + rect(-7, -17, 14, 4.5, rx=1.5, fill=GOLD, stroke=GOLD_DARK)
                     + rect(-7, 16.5, 14, 4.5, rx=1.5, fill=GOLD, stroke=GOLD_DARK)
                     + rod_line("M0 22V27", GOLD_LIGHT, GOLD_DARK, 2))


def candle():
    return "ivory", (rect(-7, -5, 14, 27, rx=2, fill=RED, stroke=RED_DARK, width=2)
                     + line(-3.5, 0, -3.5, 17, "#D9605A", 2)
                     + line(0, -5, 0, -9, INK, 2)
                     + path("M0 -26q8 10 0 17q-8 -7 0 -17z", fill=GOLD_LIGHT, stroke=ORANGE,
                            width=2, extra=JOIN)
                     + ellipse(0, 22, 11, 3, fill=GOLD, stroke=GOLD_DARK))


def rod():
    return "ivory", (rod_line("M-16 24L15 -24", WOOD, BROWN_DARK, 3)
                     + line(15, -24, 15, 9, INK, 2.4)
                     + path("M15 9v5a3.5 3.5 0 0 1 -7 0", stroke=INK, width=2.4, extra=ROUND)
                     + circle(-10, 15, 3.5, fill=SILVER, stroke=GREY_DARK))


def fish():
    body = (polygon([(11, 0), (21, -9), (19, 0), (21, 9)], fill=ORANGE, stroke=RED_DARK)
            + path("M-19 0Q-5 -15 13 0Q-5 15 -19 0Z", fill=ORANGE, stroke=RED_DARK, width=2,
                   extra=JOIN)
            + path("M-3 -9q4 -6 9 -3", fill=ORANGE, stroke=RED_DARK)
            + path("M-7 -6q-2 6 0 12", stroke=RED_DARK, width=1.5)
            + circle(-12, -2, 1.8, fill=INK))
    return "ivory", group(body, "translate(-2 0) rotate(-20)")


def bird():
    return "ivory", (polygon([(-8, 4), (-21, 0), (-19, 8)], fill=BLUE_DARK, stroke=BLUE_DARK)
                     + ellipse(-1, 5, 13, 9.5, fill=BLUE, stroke=BLUE_DARK, width=2)
                     + circle(9, -7, 7, fill=BLUE, stroke=BLUE_DARK, width=2)
                     + polygon([(15, -9), (22, -6), (15, -4)], fill=GOLD, stroke=GOLD_DARK)
                     + path("M-8 2q8 -2 12 7q-9 3 -12 -7z", fill=BLUE_DARK, stroke=BLUE_DARK,
                            extra=JOIN)
                     + circle(10, -8, 1.8, fill=INK)
                     + line(-3, 14, -4, 21, GOLD_DARK, 1.8) + line(3, 14, 4, 21, GOLD_DARK, 1.8))


def nest():
    eggs = "".join(ellipse(x, y, 5, 6.5, fill=SKY, stroke=BLUE_DARK) for x, y in
                   ((-7, -3), (7, -3), (0, -6)))
    weave = "".join(path(d, stroke=BROWN_DARK, width=1.5) for d in
                    ("M-17 5q17 7 34 0", "M-14 11q14 6 28 0"))
    return "ivory", (eggs + path("M-19 1Q-18 18 0 18Q18 18 19 1Z", fill=WOOD, stroke=BROWN_DARK,
                                 width=2, extra=JOIN) + weave)


def bee():
    def stripe(y):
        half = 9 * math.sqrt(max(0.0, 1 - ((y - 4) / 12) ** 2))
        return line(-half + 0.8, y, half - 0.8, y, INK, 3.5, cap="butt")
    return "ivory", (ellipse(-8, -9, 7, 4.5, fill="#E6EEF6", stroke=BLUE_DARK,
                             extra=' transform="rotate(30 -8 -9)"')
                     + ellipse(8, -9, 7, 4.5, fill="#E6EEF6", stroke=BLUE_DARK,
                               extra=' transform="rotate(-30 8 -9)"')
                     + ellipse(0, 5, 9, 12, fill=GOLD_LIGHT, stroke=INK, width=2)
                     + stripe(1) + stripe(8.5)
                     + circle(0, -10, 5, fill=INK)
                     + path("M-2 -14q-3 -6 -7 -7M2 -14q3 -6 7 -7", stroke=INK, width=1.5,
                            extra=ROUND))


def blossom():
    petal = path("M0 0c-7 -3 -8 -12 -3 -15l3 3l3 -3c5 3 4 12 -3 15z", fill=PINK, stroke=RED,
                 extra=JOIN)
    petals = "".join(group(petal, f"rotate({i * 72})") for i in range(5))
    return "ivory", petals + circle(0, 0, 4, fill=GOLD_LIGHT, stroke=GOLD_DARK)


def drum():
    studs = "".join(circle(x, -6, 1.3, fill=GOLD) for x in (-10, -5, 0, 5, 10))
    return "ivory", (path("M-16 -8V10A16 5 0 0 0 16 10V-8", fill=RED, stroke=RED_DARK, width=2)
                     + ellipse(0, -8, 16, 5, fill="#E6D3A8", stroke=RED_DARK, width=2)
                     + path("M-16 4A16 5 0 0 0 16 4", stroke=GOLD, width=1.5)
                     + studs)


def drumstick():
    stick = rod_line("M-12 20L9 -14", WOOD, BROWN_DARK, 3) + circle(10, -16, 4.5, fill=RED,
                                                                     stroke=RED_DARK)
    return "ivory", stick + group(stick, "scale(-1 1)")


def boat():
    return "ivory", (line(0, 7, 0, -24, BROWN_DARK, 2.5)
                     + polygon([(2, -22), (16, 3), (2, 3)], fill=RED, stroke=RED_DARK)
                     + polygon([(-2, -17), (-13, 3), (-2, 3)], fill=RED, stroke=RED_DARK)
                     + line(2, -9, 9, -9, RED_DARK, 1.5) + line(-2, -7, -7, -7, RED_DARK, 1.5)
                     + polygon([(-20, 5), (20, 5), (13, 15), (-13, 15)], fill=WOOD,
                               stroke=BROWN_DARK, width=2)
                     + path("M-20 21q5 -3 10 0t10 0t10 0t10 0", stroke=WATER, width=2,
                            extra=ROUND))


def oar():
    blade = (rod_line("M0 -26V2", WOOD, BROWN_DARK, 3)
             + rod_line("M0 -26V-19", BROWN, BROWN_DARK, 3)
             + path("M-2 0Q-5.5 4 -5.5 10V22Q0 28 5.5 22V10Q5.5 4 2 0Z", fill=WOOD,
                    stroke=BROWN_DARK, width=2, extra=JOIN))
    return "ivory", group(blade, "rotate(35)")


def bowl():
    return "ivory", (path("M-16 -3Q0 -19 16 -3Z", fill=PAPER, stroke=GREY, width=1.5, extra=JOIN)
                     + rect(-7, 13, 14, 5, rx=1.5, fill=BLUE_DARK, stroke=BLUE_DARK)
                     + path("M-19 -3H19Q17 16 0 16Q-17 16 -19 -3Z", fill=BLUE, stroke=BLUE_DARK,
                            width=2, extra=JOIN)
                     + path("M-16 4H16", stroke=IVORY, width=2))


def chopsticks():
    stick = (rod_line("M0 -24L0 24", RED, RED_DARK, 3) + rect(-2.5, -14, 5, 3, fill=GOLD))
    return "ivory", (group(stick, "translate(-5 0) rotate(-8)")
                     + group(stick, "translate(5 0) rotate(8)"))


def kite():
    bows = "".join(polygon([(x - 3, y - 2), (x + 3, y + 2), (x + 3, y - 2), (x - 3, y + 2)],
                           fill=GOLD, stroke=GOLD_DARK) for x, y in ((3, 17), (-1, 24)))
    return "ivory", (path("M0 10q6 5 2 8t1 8", stroke=INK, width=1.5, extra=ROUND) + bows
                     + polygon([(0, -24), (15, -8), (0, 10), (-15, -8)], fill=RED,
                               stroke=RED_DARK, width=2)
                     + line(0, -24, 0, 10, RED_DARK, 1.5) + line(-15, -8, 15, -8, RED_DARK, 1.5))


def spool():
    windings = "".join(line(-8, y, 8, y, GREY, 2) for y in (-8, -3, 2, 7))
    return "ivory", (rect(-8, -13, 16, 26, fill=PAPER, stroke=GREY_DARK) + windings
                     + path("M8 6q10 4 9 18", stroke=GREY_DARK, width=2, extra=ROUND)
                     + rect(-14, -19, 28, 6, rx=2, fill=WOOD, stroke=BROWN_DARK)
                     + rect(-14, 13, 28, 6, rx=2, fill=WOOD, stroke=BROWN_DARK))


def scroll():
    marks = "".join(line(x, -13, x, 13 - abs(x) * 0.8, INK, 2.2) for x in (-5, 0, 5))
    return "ivory", (rect(-12, -21, 24, 42, fill=PAPER, stroke=GREY_DARK)
                     + marks
                     + rect(-16, -25, 32, 5, rx=2.5, fill=BROWN, stroke=BROWN_DARK)
                     + rect(-16, 20, 32, 5, rx=2.5, fill=BROWN, stroke=BROWN_DARK))


def seal():
    return "ivory", (rect(-16, -16, 32, 32, rx=3, fill=RED, stroke=RED_DARK, width=2)
                     + rect(-12.5, -12.5, 25, 25, rx=1, stroke=IVORY, width=1.5)
                     + text(0, 8.5, "印", 22, IVORY, CJK_FONT, stroke=IVORY, width=0.8))


def umbrella():
    ribs = "".join(line(0, -17, x, 1, RED_DARK, 1.5) for x in (-12, -4, 4, 12))
    return "ivory", (path("M0 -17V20q0 5 -4.5 5t-4.5 -4.5", stroke=BROWN_DARK, width=2.5,
                          extra=ROUND)
                     + path("M-21 1A21 18 0 0 1 21 1Q16.5 -2 12 1Q8 -2 4 1Q0 -2 -4 1Q-8 -2 -12 1"
                            "Q-16.5 -2 -21 1Z", fill=RED, stroke=RED_DARK, width=2, extra=JOIN)
                     + ribs + circle(0, -18, 2, fill=GOLD, stroke=GOLD_DARK))


def raincloud():
    drops = "".join(path(f"M{x} {y}q4 6 0 8q-4 -2 0 -8z", fill=WATER, stroke=BLUE_DARK, extra=JOIN)
                    for x, y in ((-9, 7), (1, 12), (11, 7)))
    return "ivory", (drops
                     + path("M-15 4a7 7 0 0 1 1 -13.5a9 9 0 0 1 16 -5a8 8 0 0 1 12 8.5"
                            "a5.5 5.5 0 0 1 0 10z", fill="#A9B6C6", stroke=BLUE_DARK, width=2,
                            extra=JOIN))


def mountain():
    return "ivory", (polygon([(-21, 18), (-6, -8), (6, 18)], fill="#6E8FB4", stroke=BLUE_DARK)
                     + polygon([(-9, 18), (6, -20), (21, 18)], fill=GREEN, stroke=GREEN_DARK,
                               width=2)
                     + polygon([(6, -20), (11, -7), (7.5, -9.5), (4, -6), (1, -7)],
                               fill=IVORY, stroke=GREEN_DARK))


def waterfall():
    streams = "".join(line(x, -17, x, 14, IVORY, 1.5) for x in (-3, 2))
    return "ivory", (rect(-7, -22, 14, 38, fill=WATER, stroke=BLUE_DARK)
                     + streams
                     + polygon([(-20, -22), (-7, -22), (-7, 12), (-20, 18)], fill="#7C8794",
                               stroke=GREY_DARK)
                     + polygon([(20, -22), (7, -22), (7, 12), (20, 18)], fill="#7C8794",
                               stroke=GREY_DARK)
                     + ellipse(0, 19, 17, 5, fill=WATER, stroke=BLUE_DARK))


def dragon():
    body = "M13 23C-6 24 -19 15 -11 5S14 1 7 -12"
    head = (path("M5 -10Q2 -22 13 -23L20 -17Q17 -10 8 -8Z", fill=GREEN, stroke=GREEN_DARK,
                 width=1.8, extra=JOIN)
            + path("M9 -22l-2 -5M13 -23l1 -5", stroke=GOLD_DARK, width=2, extra=ROUND)
            + path("M19 -16q5 1 5 6", stroke=RED, width=1.5, extra=ROUND)
            + circle(12, -17, 1.8, fill=GOLD_LIGHT, stroke=INK))
    return "ivory", (path(body, stroke=RED, width=14, extra=' stroke-dasharray="2.5 3"')
                     + path(body, stroke=GREEN_DARK, width=9, extra=ROUND)
                     + path(body, stroke=GREEN, width=6, extra=ROUND)
                     + path(body, stroke=GREEN_LIGHT, width=1.5,
                            extra=' stroke-dasharray="2 3"') + head)


def pearl():
    # Drawn at 0.85: the outline is widened to stay 1.5 px as drawn.
    flame = path("M0 -12q-6 -6 -1 -14q1 6 6 6q-1 5 -5 8z", fill=ORANGE, stroke=RED_DARK,
                 width=1.8, extra=JOIN)
    flames = "".join(group(flame, f"rotate({i * 72}) scale(0.85)") for i in range(5))
    return "ivory", (flames + circle(0, 0, 11, fill="#EEF1F7", stroke=BLUE_DARK, width=2)
                     + circle(-3.5, -3.5, 3, fill=WHITE))


def egg():
    return "ivory", (ellipse(0, 15, 14, 4, fill=WOOD, stroke=BROWN_DARK)
                     + path("M0 -22C11 -22 15 -2 15 4C15 14 8 19 0 19C-8 19 -15 14 -15 4"
                            "C-15 -2 -11 -22 0 -22Z", fill=PAPER, stroke=BROWN, width=2, extra=JOIN)
                     + ellipse(-6, -6, 3, 5, fill=WHITE, extra=' transform="rotate(20 -6 -6)"'))


def chick():
    return "ivory", (polygon([(-14, 6), (-22, 2), (-18, 11)], fill=GOLD, stroke=GOLD_DARK)
                     + ellipse(-2, 8, 15, 12, fill=GOLD_LIGHT, stroke=GOLD_DARK, width=2)
                     + circle(6, -10, 9, fill=GOLD_LIGHT, stroke=GOLD_DARK, width=2)
                     + path("M-9 6q6 -2 10 5q-7 3 -10 -5z", fill=GOLD, stroke=GOLD_DARK, extra=JOIN)
                     + polygon([(14, -12), (21, -9), (14, -6)], fill=ORANGE, stroke=RED_DARK)
                     + circle(8, -12, 1.8, fill=INK)
                     + line(-5, 19, -6, 25, ORANGE, 2) + line(2, 19, 3, 25, ORANGE, 2))


def mirror():
    return "ivory", (rod_line("M0 8V25", WOOD, BROWN_DARK, 4)
                     + circle(0, -7, 16, fill=GOLD, stroke=GOLD_DARK, width=2)
                     + circle(0, -7, 12, fill="#DCE6EE", stroke=GOLD_DARK)
                     + path("M-7 -12q3 -6 9 -7", stroke=WHITE, width=2.5, extra=ROUND))


def comb():
    teeth = "".join(line(x, -1, x, 14, BROWN_DARK, 2.5, cap="round") for x in range(-15, 17, 5))
    return "ivory", (teeth
                     + path("M-19 1Q-19 -16 0 -16Q19 -16 19 1Z", fill=WOOD, stroke=BROWN_DARK,
                            width=2, extra=JOIN)
                     + path("M-12 -5Q0 -12 12 -5", stroke=GOLD, width=1.5, extra=ROUND))


def leaf():
    veins = "".join(path(d, stroke=GREEN_DARK, width=1.5, extra=ROUND) for d in
                    ("M-2 -6L-10 -13", "M0 2L-10 -3", "M1 -6L8 -14", "M2 2L11 -4", "M2 10L10 5"))
    shape = (path("M0 -26C16 -14 16 10 0 20C-16 10 -16 -14 0 -26Z", fill=GREEN, stroke=GREEN_DARK,
                  width=2, extra=JOIN)
             + path("M0 -22V26", stroke=GREEN_DARK, width=2, extra=ROUND) + veins)
    return "ivory", group(shape, "rotate(20)")


def caterpillar():
    segments = "".join(circle(x, y, 6, fill=GREEN_LIGHT, stroke=GREEN_DARK)
                       for x, y in ((-16, 10), (-9, 5), (-2, 8), (5, 4)))
    feet = "".join(line(x, y + 5, x, y + 9, GREEN_DARK, 1.5) for x, y in ((-16, 10), (-9, 5),
                                                                          (-2, 8), (5, 4)))
    return "ivory", (feet + segments
                     + circle(13, -2, 7.5, fill=GREEN, stroke=GREEN_DARK, width=2)
                     + path("M11 -9l-3 -8M16 -9l3 -8", stroke=INK, width=1.5, extra=ROUND)
                     + circle(15, -3, 1.8, fill=INK))


PAIR_FACES = {
    "sun": sun, "moon": moon, "key": key, "lock": lock, "brush": brush,
    "inkstone": inkstone, "bow": bow, "arrow": arrow_shaft, "teapot": teapot,
    "teacup": teacup, "needle": needle, "thread": thread, "lantern": lantern,
    "candle": candle, "rod": rod, "fish": fish, "bird": bird, "nest": nest,
    "bee": bee, "blossom": blossom, "drum": drum, "drumstick": drumstick,
    "boat": boat, "oar": oar, "bowl": bowl, "chopsticks": chopsticks,
    "kite": kite, "spool": spool, "scroll": scroll, "seal": seal,
    "umbrella": umbrella, "raincloud": raincloud, "mountain": mountain,
    "waterfall": waterfall, "dragon": dragon, "pearl": pearl, "egg": egg, "chick": chick,
    "mirror": mirror, "comb": comb, "leaf": leaf, "caterpillar": caterpillar,
}
