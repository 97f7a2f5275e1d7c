"""Small SVG writers the faces are drawn with. Coordinates are relative to the
face's centre; the face reaches about 23 px left and right and 30 up and down."""

import math

from body import num

# Palette of the art direction.
BLUE = "#2B5C9E"
RED = "#B3322D"
GREEN = "#3C8A3C"
GOLD = "#C9A227"
JADE = "#2E7D5B"
INK = "#2B2420"
IVORY = "#F4EBD9"
WHITE = "#FFFFFF"

# Darker and lighter companions used for outlines and lights.
BLUE_DARK = "#1D3F6E"
RED_DARK = "#7E1F1B"
GREEN_DARK = "#22582A"
GREEN_LIGHT = "#8CC47A"
GOLD_DARK = "#8A6D12"
GOLD_LIGHT = "#EBCB5A"
BROWN = "#8A5A2B"
BROWN_DARK = "#553518"
GREY = "#8C8F94"
GREY_DARK = "#4E5258"

# The exact family: the build refuses to substitute another font.
CJK_FONT = "AR PL UKai CN"

OUTLINE = 1.5


def _attrs(fill=None, stroke=None, width=None, extra=""):
    text = ""
    text += f' fill="{fill}"' if fill is not None else ' fill="none"'
    if stroke is not None:
        text += f' stroke="{stroke}" stroke-width="{num(width or OUTLINE)}"'
    return text + extra


def circle(x, y, r, fill=None, stroke=None, width=None, extra=""):
    return (f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r)}"'
            f'{_attrs(fill, stroke, width, extra)}/>\n')


def ellipse(x, y, rx, ry, fill=None, stroke=None, width=None, extra=""):
    return (f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="{num(rx)}" ry="{num(ry)}"'
            f'{_attrs(fill, stroke, width, extra)}/>\n')


def rect(x, y, w, h, rx=0, fill=None, stroke=None, width=None, extra=""):
    corner = f' rx="{num(rx)}"' if rx else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"'
            f'{corner}{_attrs(fill, stroke, width, extra)}/>\n')


def path(d, fill=None, stroke=None, width=None, extra=""):
    return f'<path d="{d}"{_attrs(fill, stroke, width, extra)}/>\n'


def line(x1, y1, x2, y2, stroke, width, cap="round"):
    return (f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
            f'stroke="{stroke}" stroke-width="{num(width)}" stroke-linecap="{cap}"/>\n')


def polygon(points, fill=None, stroke=None, width=None, extra=""):
    text = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return (f'<polygon points="{text}"{_attrs(fill, stroke, width, extra)}'
            ' stroke-linejoin="round"/>\n')


def group(content, transform):
    return f'<g transform="{transform}">\n{content}</g>\n'


def text(x, baseline, characters, size, fill, family=CJK_FONT, weight=None,
         stroke=None, width=None):
    """Centred text. A stroke of the fill's colour thickens thin brush lines."""
    bold = f' font-weight="{weight}"' if weight else ""
    outline = (f' stroke="{stroke}" stroke-width="{num(width)}" stroke-linejoin="round"'
               if stroke else "")
    return (f'<text x="{num(x)}" y="{num(baseline)}" font-family="{family}"'
            f'{bold} font-size="{num(size)}" text-anchor="middle" fill="{fill}"'
            f"{outline}>{characters}</text>\n")


def star_points(x, y, outer, inner, count=5, turn=-90):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / count)
        points.append((x + radius * math.cos(angle), y + radius * math.sin(angle)))
    return points


def arrow(x1, y1, x2, y2, colour, width, head):
    """A straight arrow from (x1, y1) to a triangular head at (x2, y2)."""
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    bx, by = x2 - ux * head, y2 - uy * head
    half = head * 0.75
    shaft = line(x1, y1, bx + ux * 0.5, by + uy * 0.5, colour, width, cap="butt")
    return shaft + polygon([(x2, y2), (bx - uy * half, by + ux * half),
                            (bx + uy * half, by - ux * half)], fill=colour,
                           stroke=colour, width=1.5)
