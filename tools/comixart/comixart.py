#!/usr/bin/env python3
"""Writes the comic of the campaign's start as SVG drawings.

The comic screen fades in "images/comix/back2" (the valley of Zentaria at dusk, over the
whole window) and "images/loc/comix3" (the traveller at the pass, map in hand), then the
1024 x 768 page "images/comix/image" zooms up over them: the traveller arrives at the gate
of the valley, the old master hands over his tile set, the tiles in their box and the map of
the journey. "images/comix/back1" (the valley at dawn), "images/loc/comix1" (the road up to
the gate) and "images/loc/comix2" (the master's gift) complete the set the screen loads.

The drawings are committed; the build turns them into PNG. Seeded, so a run gives the same
drawings every time.

    python3 tools/comixart/comixart.py
"""

import math
import pathlib
import random

REPO = pathlib.Path(__file__).resolve().parents[2]
IMAGES = REPO / "assets" / "images"

INK = "#2A1E1A"
PAPER = "#F4EBD9"
JADE = "#2F8A63"
LACQUER = "#C8333A"
GOLD = "#C9A227"
SKIN = "#E8C39E"


def num(value):
    text = f"{value:.1f}"
    return text[:-2] if text.endswith(".0") else text


def path(d, fill="none", stroke=None, width=1.5, extra=""):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{num(width)}" stroke-linejoin="round" stroke-linecap="round"'
    return s + f"{extra}/>"


def poly(points):
    return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + " Z"


def smooth(points, closed=False):
    """A smooth path through the points (Catmull-Rom as cubic Beziers)."""
    pts = points + points[:3] if closed else [points[0]] + points + [points[-1]]
    d = f"M{num(pts[1][0] if closed else pts[0][0])} {num(pts[1][1] if closed else pts[0][1])}"
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
    return d + (" Z" if closed else "")


def gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
    for offset, colour, *opacity in stops:
        s += f'<stop offset="{offset}" stop-color="{colour}"'
        if opacity:
            s += f' stop-opacity="{opacity[0]}"'
        s += "/>"
    return s + "</linearGradient>"


def radial(gid, stops):
    s = f'<radialGradient id="{gid}">'
    for offset, colour, opacity in stops:
        s += f'<stop offset="{offset}" stop-color="{colour}" stop-opacity="{opacity}"/>'
    return s + "</radialGradient>"


# ------------------------------------------------------------------------ landscape pieces


def ridge(x0, x1, base, top, rng, count, jag, floor=None):
    """A mountain range between x0 and x1: peaks up to `top` above the base, filled down to
    the floor (the base when none is given)."""
    pts = [(x0, base)]
    step = (x1 - x0) / count
    for i in range(count + 1):
        x = x0 + i * step + rng.uniform(-step * 0.2, step * 0.2)
        high = i % 2 == 0
        h = top * (rng.uniform(0.75, 1.0) if high else rng.uniform(0.35, 0.6))
        pts.append((x, base - h))
        if high:
            pts.append((x + step * 0.25, base - h + rng.uniform(jag * 0.4, jag)))
    pts.append((x1, base))
    if floor is not None:
        pts = [(x0, floor)] + pts + [(x1, floor)]
    return poly(pts)


def pine(x, y, size, colour):
    parts = [path(f"M{num(x)} {num(y)} l0 {num(-size * 0.35)}", stroke="#3A2A1E", width=max(1, size * 0.06))]
    for i in range(4):
        w = size * (0.5 - i * 0.1)
        ty = y - size * (0.25 + i * 0.2)
        parts.append(path(poly([(x - w, ty), (x, ty - size * 0.35), (x + w, ty)]), fill=colour))
    return "".join(parts)


def cloud(x, y, w, colour, opacity):
    return (f'<g fill="{colour}" fill-opacity="{opacity}">'
            f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="{num(w * 0.5)}" ry="{num(w * 0.12)}"/>'
            f'<ellipse cx="{num(x - w * 0.15)}" cy="{num(y - w * 0.08)}" rx="{num(w * 0.22)}" ry="{num(w * 0.12)}"/>'
            f'<ellipse cx="{num(x + w * 0.12)}" cy="{num(y - w * 0.1)}" rx="{num(w * 0.18)}" ry="{num(w * 0.14)}"/></g>')


def pagoda(x, y, s, lit=False):
    """A three-roofed temple standing on (x, y), s pixels per unit (about 60 units high)."""
    parts = []
    wall = "#E9DCC0"
    for i, (w, h) in enumerate([(18, 14), (14, 12), (10, 10)]):
        base = y - sum(hh + 5 for _, hh in [(18, 14), (14, 12), (10, 10)][:i]) * s
        parts.append(path(poly([(x - w * s, base), (x - w * s, base - h * s), (x + w * s, base - h * s), (x + w * s, base)]),
                          fill=wall, stroke=INK, width=max(0.8, s * 0.8)))
        if lit:
            parts.append(f'<rect x="{num(x - 3 * s)}" y="{num(base - h * s * 0.75)}" width="{num(6 * s)}" '
                         f'height="{num(h * s * 0.55)}" fill="#FFD36B"/>')
        else:
            parts.append(f'<rect x="{num(x - 3 * s)}" y="{num(base - h * s * 0.75)}" width="{num(6 * s)}" '
                         f'height="{num(h * s * 0.55)}" fill="{LACQUER}"/>')
        roof_y = base - h * s
        rw = (w + 9) * s
        parts.append(path(f"M{num(x - rw)} {num(roof_y - 3 * s)} Q{num(x - w * s)} {num(roof_y)} {num(x)} {num(roof_y - 6 * s)} "
                          f"Q{num(x + w * s)} {num(roof_y)} {num(x + rw)} {num(roof_y - 3 * s)} "
                          f"L{num(x + w * s)} {num(roof_y + 1 * s)} L{num(x - w * s)} {num(roof_y + 1 * s)} Z",
                          fill="#7A2A24", stroke=INK, width=max(0.8, s * 0.8)))
    top = y - (14 + 12 + 10 + 15) * s
    parts.append(path(f"M{num(x)} {num(top + 1 * s)} l0 {num(-8 * s)}", stroke=GOLD, width=max(1, 1.5 * s)))
    parts.append(f'<circle cx="{num(x)}" cy="{num(top - 8 * s)}" r="{num(1.8 * s)}" fill="{GOLD}"/>')
    return "".join(parts)


def gate(x, y, s):
    """A red paifang arch standing on (x, y)."""
    parts = []
    for px in (-30, 30):
        parts.append(f'<rect x="{num(x + (px - 3) * s)}" y="{num(y - 60 * s)}" width="{num(6 * s)}" height="{num(60 * s)}" '
                     f'fill="{LACQUER}" stroke="{INK}" stroke-width="{num(s)}"/>')
        parts.append(f'<rect x="{num(x + (px - 5) * s)}" y="{num(y - 6 * s)}" width="{num(10 * s)}" height="{num(6 * s)}" '
                     f'fill="#5A4636"/>')
    parts.append(f'<rect x="{num(x - 36 * s)}" y="{num(y - 50 * s)}" width="{num(72 * s)}" height="{num(5 * s)}" '
                 f'fill="{LACQUER}" stroke="{INK}" stroke-width="{num(s)}"/>')
    parts.append(f'<rect x="{num(x - 12 * s)}" y="{num(y - 58 * s)}" width="{num(24 * s)}" height="{num(9 * s)}" '
                 f'fill="{JADE}" stroke="{GOLD}" stroke-width="{num(s)}"/>')
    parts.append(path(f"M{num(x - 46 * s)} {num(y - 60 * s)} Q{num(x)} {num(y - 66 * s)} {num(x + 46 * s)} {num(y - 60 * s)} "
                      f"L{num(x + 40 * s)} {num(y - 70 * s)} Q{num(x)} {num(y - 74 * s)} {num(x - 40 * s)} {num(y - 70 * s)} Z",
                      fill="#2E2A2A", stroke=INK, width=s))
    return "".join(parts)


def lantern(x, y, s, glow=True):
    parts = []
    if glow:
        parts.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(14 * s)}" fill="url(#lanternGlow)"/>')
    parts.append(f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="{num(5 * s)}" ry="{num(6.5 * s)}" fill="{LACQUER}" '
                 f'stroke="{INK}" stroke-width="{num(0.6 * s)}"/>')
    parts.append(f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="{num(2.5 * s)}" ry="{num(5 * s)}" fill="#FF8A4C" fill-opacity="0.7"/>')
    parts.append(f'<rect x="{num(x - 2.5 * s)}" y="{num(y - 8 * s)}" width="{num(5 * s)}" height="{num(2 * s)}" fill="{GOLD}"/>')
    return "".join(parts)


# ------------------------------------------------------------------------ figures


def figure_axes(x, y, s, facing):
    """A figure's drawing units when it stands on (x, y) at scale s: X and Y turn its own
    coordinates (drawn facing right, -1 mirrors) into the picture's, and w is the outline
    width that suits its size."""
    return (lambda u: num(x + u * s * facing)), (lambda v: num(y + v * s)), max(1.0, 1.6 * s)


def traveller(x, y, s, facing=1, back=False, holding_map=False):
    """The young traveller standing on (x, y), about 100 s high: a wide straw hat, a jade
    cloak, a pack with a rolled mat and a staff. Facing 1 walks right, -1 left; `back`
    shows the figure from behind."""
    X, Y, w = figure_axes(x, y, s, facing)
    parts = []
    # staff
    if not holding_map:
        parts.append(path(f"M{X(20)} {Y(-78)} L{X(26)} {Y(0)}", stroke="#6B4A2E", width=3 * s))
    # legs
    parts.append(path(f"M{X(-8)} {Y(-30)} L{X(-12)} {Y(-3)} L{X(-4)} {Y(-3)} L{X(-1)} {Y(-30)} Z", fill="#3C3A46", stroke=INK, width=w))
    parts.append(path(f"M{X(2)} {Y(-30)} L{X(8)} {Y(-3)} L{X(15)} {Y(-3)} L{X(9)} {Y(-30)} Z", fill="#3C3A46", stroke=INK, width=w))
    parts.append(path(f"M{X(-13)} {Y(-4)} L{X(-3)} {Y(-4)} L{X(-1)} {Y(0)} L{X(-15)} {Y(0)} Z", fill="#4A3423"))
    parts.append(path(f"M{X(7)} {Y(-4)} L{X(16)} {Y(-4)} L{X(19)} {Y(0)} L{X(6)} {Y(0)} Z", fill="#4A3423"))
    # pack behind
    if not back:
        parts.append(path(f"M{X(-24)} {Y(-70)} L{X(-8)} {Y(-72)} L{X(-7)} {Y(-40)} L{X(-25)} {Y(-42)} Z",
                          fill="#8A5A34", stroke=INK, width=w))
        parts.append(f'<ellipse cx="{X(-16)}" cy="{Y(-75)}" rx="{num(11 * s)}" ry="{num(4.5 * s)}" fill="#C9A66B" stroke="{INK}" stroke-width="{num(w)}"/>')
    if holding_map and back:
        parts.append(path(f"M{X(-36)} {Y(-62)} L{X(36)} {Y(-62)} L{X(34)} {Y(-44)} L{X(-34)} {Y(-44)} Z",
                          fill="#E8D3A3", stroke=INK, width=w))
        for side in (-1, 1):
            parts.append(f'<ellipse cx="{X(side * 36)}" cy="{Y(-53)}" rx="{num(3 * s)}" ry="{num(10 * s)}" fill="#C9A66B" stroke="{INK}" stroke-width="{num(w * 0.7)}"/>')
    # cloak
    parts.append(path(f"M{X(-10)} {Y(-72)} Q{X(-18)} {Y(-50)} {X(-17)} {Y(-26)} Q{X(0)} {Y(-20)} {X(17)} {Y(-27)} "
                      f"Q{X(14)} {Y(-50)} {X(9)} {Y(-72)} Q{X(0)} {Y(-76)} {X(-10)} {Y(-72)} Z",
                      fill=JADE, stroke=INK, width=w))
    parts.append(path(f"M{X(-15)} {Y(-44)} Q{X(0)} {Y(-40)} {X(14)} {Y(-45)}", stroke=GOLD, width=2.2 * s))
    if back:
        parts.append(path(f"M{X(-13)} {Y(-70)} L{X(12)} {Y(-70)} L{X(11)} {Y(-38)} L{X(-12)} {Y(-38)} Z",
                          fill="#8A5A34", stroke=INK, width=w))
        parts.append(f'<ellipse cx="{X(0)}" cy="{Y(-72)}" rx="{num(13 * s)}" ry="{num(4.5 * s)}" fill="#C9A66B" stroke="{INK}" stroke-width="{num(w)}"/>')
        parts.append(path(f"M{X(-5)} {Y(-60)} L{X(5)} {Y(-60)}", stroke="#5A3A22", width=1.5 * s))
    # scarf
    parts.append(path(f"M{X(-8)} {Y(-73)} Q{X(0)} {Y(-69)} {X(8)} {Y(-73)} L{X(7)} {Y(-77)} Q{X(0)} {Y(-74)} {X(-7)} {Y(-77)} Z",
                      fill=LACQUER, stroke=INK, width=w * 0.7))
    parts.append(path(f"M{X(-7)} {Y(-74)} Q{X(-20)} {Y(-70)} {X(-26)} {Y(-62)}", stroke=LACQUER, width=3 * s))
    # arm and hand
    if holding_map and back:
        parts.append(path(f"M{X(-13)} {Y(-66)} Q{X(-24)} {Y(-60)} {X(-28)} {Y(-54)}", stroke=JADE, width=6 * s))
        parts.append(path(f"M{X(12)} {Y(-66)} Q{X(24)} {Y(-60)} {X(28)} {Y(-54)}", stroke=JADE, width=6 * s))
    elif holding_map:
        parts.append(path(f"M{X(-14)} {Y(-64)} Q{X(-22)} {Y(-52)} {X(-20)} {Y(-46)}", stroke=JADE, width=6 * s))
        parts.append(path(f"M{X(13)} {Y(-64)} Q{X(22)} {Y(-52)} {X(20)} {Y(-46)}", stroke=JADE, width=6 * s))
        parts.append(path(f"M{X(-26)} {Y(-56)} L{X(26)} {Y(-56)} L{X(26)} {Y(-36)} L{X(-26)} {Y(-36)} Z",
                          fill="#E8D3A3", stroke=INK, width=w))
        parts.append(path(f"M{X(-20)} {Y(-40)} Q{X(-6)} {Y(-52)} {X(4)} {Y(-44)} T{X(20)} {Y(-50)}",
                          stroke=LACQUER, width=1.2 * s, extra=' stroke-dasharray="3 2"'))
    elif not back:
        parts.append(path(f"M{X(8)} {Y(-66)} Q{X(16)} {Y(-58)} {X(21)} {Y(-54)}", stroke=JADE, width=6 * s))
        parts.append(f'<circle cx="{X(21)}" cy="{Y(-54)}" r="{num(3 * s)}" fill="{SKIN}" stroke="{INK}" stroke-width="{num(w * 0.6)}"/>')
    # head
    if not back:
        parts.append(f'<circle cx="{X(1)}" cy="{Y(-82)}" r="{num(7 * s)}" fill="{SKIN}" stroke="{INK}" stroke-width="{num(w)}"/>')
        parts.append(f'<circle cx="{X(5)}" cy="{Y(-82)}" r="{num(0.9 * s)}" fill="{INK}"/>')
    else:
        parts.append(f'<circle cx="{X(0)}" cy="{Y(-82)}" r="{num(7 * s)}" fill="#2E2320" stroke="{INK}" stroke-width="{num(w)}"/>')
    # hat
    parts.append(path(f"M{X(-24)} {Y(-85)} Q{X(0)} {Y(-108)} {X(24)} {Y(-85)} Q{X(0)} {Y(-80)} {X(-24)} {Y(-85)} Z",
                      fill="#D9B45A", stroke=INK, width=w))
    parts.append(path(f"M{X(-12)} {Y(-89)} Q{X(0)} {Y(-100)} {X(12)} {Y(-89)}", stroke="#A8842F", width=1 * s))
    parts.append(path(f"M{X(0)} {Y(-98)} L{X(0)} {Y(-84)}", stroke="#A8842F", width=0.8 * s))
    return "<g>" + "".join(parts) + "</g>"


def tile(x, y, w, h, kind, rng_seed=0):
    """A mahjong tile, corner (x, y): ivory face with jade back edge and a symbol."""
    parts = [f'<rect x="{num(x + w * 0.08)}" y="{num(y + h * 0.06)}" width="{num(w)}" height="{num(h)}" rx="{num(w * 0.14)}" fill="{JADE}"/>',
             f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="{num(w * 0.14)}" fill="#FBF4E4" stroke="{INK}" stroke-width="{num(max(0.6, w * 0.03))}"/>']
    cx, cy = x + w / 2, y + h / 2
    if kind == "dots":
        for dx, dy in ((-0.22, -0.25), (0.22, -0.25), (0, 0), (-0.22, 0.25), (0.22, 0.25)):
            parts.append(f'<circle cx="{num(cx + dx * w)}" cy="{num(cy + dy * h)}" r="{num(w * 0.13)}" fill="none" '
                         f'stroke="{JADE if dy else LACQUER}" stroke-width="{num(w * 0.06)}"/>')
            parts.append(f'<circle cx="{num(cx + dx * w)}" cy="{num(cy + dy * h)}" r="{num(w * 0.05)}" fill="{LACQUER if dy else JADE}"/>')
    elif kind == "bamboo":
        for dx in (-0.24, 0, 0.24):
            for sy in (-1, 1):
                yy = cy + sy * h * 0.2
                parts.append(f'<rect x="{num(cx + dx * w - w * 0.06)}" y="{num(yy - h * 0.15)}" width="{num(w * 0.12)}" '
                             f'height="{num(h * 0.3)}" rx="{num(w * 0.05)}" fill="{JADE if dx else LACQUER}"/>')
                parts.append(path(f"M{num(cx + dx * w - w * 0.07)} {num(yy)} l{num(w * 0.14)} 0", stroke="#FBF4E4", width=max(0.5, w * 0.03)))
    elif kind == "dragon":
        parts.append(path(smooth([(cx - w * 0.28, cy + h * 0.2), (cx - w * 0.1, cy - h * 0.25), (cx + w * 0.12, cy + h * 0.05),
                                  (cx + w * 0.28, cy - h * 0.22)]), stroke=LACQUER, width=w * 0.1))
        parts.append(f'<circle cx="{num(cx + w * 0.28)}" cy="{num(cy - h * 0.22)}" r="{num(w * 0.08)}" fill="{LACQUER}"/>')
        parts.append(f'<rect x="{num(cx - w * 0.3)}" y="{num(cy + h * 0.28)}" width="{num(w * 0.6)}" height="{num(h * 0.06)}" fill="{GOLD}"/>')
    elif kind == "flower":
        for i in range(5):
            a = i * 2 * math.pi / 5 - math.pi / 2
            parts.append(f'<ellipse cx="{num(cx + math.cos(a) * w * 0.16)}" cy="{num(cy + math.sin(a) * w * 0.16)}" '
                         f'rx="{num(w * 0.12)}" ry="{num(w * 0.12)}" fill="#E07A8A"/>')
        parts.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(w * 0.09)}" fill="{GOLD}"/>')
        parts.append(path(f"M{num(cx)} {num(cy + w * 0.2)} Q{num(cx - w * 0.1)} {num(cy + h * 0.35)} {num(cx + w * 0.05)} {num(cy + h * 0.42)}",
                          stroke=JADE, width=w * 0.05))
    elif kind == "wind":
        parts.append(path(smooth([(cx - w * 0.3, cy - h * 0.1), (cx - w * 0.05, cy - h * 0.22), (cx + w * 0.2, cy - h * 0.05),
                                  (cx, cy + h * 0.1), (cx - w * 0.15, cy - h * 0.02)]), stroke="#2E5C8A", width=w * 0.08))
        parts.append(path(smooth([(cx - w * 0.28, cy + h * 0.2), (cx, cy + h * 0.14), (cx + w * 0.3, cy + h * 0.26)]),
                          stroke="#2E5C8A", width=w * 0.06))
    return "".join(parts)


def master(x, y, s, facing=-1, box=True):
    """The old master standing on (x, y), about 110 s high: a long ochre robe with wide
    sleeves, a white beard and topknot; with `box` he holds the lacquered tile box out."""
    f = facing
    X, Y, w = figure_axes(x, y, s, facing)
    parts = []
    parts.append(path(f"M{X(-14)} {Y(-80)} Q{X(-24)} {Y(-40)} {X(-26)} {Y(0)} L{X(24)} {Y(0)} Q{X(20)} {Y(-40)} {X(14)} {Y(-80)} "
                      f"Q{X(0)} {Y(-86)} {X(-14)} {Y(-80)} Z", fill="#B8632E", stroke=INK, width=w))
    parts.append(path(f"M{X(-2)} {Y(-82)} L{X(4)} {Y(0)}", stroke="#7A3A1C", width=1.2 * s))
    parts.append(path(f"M{X(-24)} {Y(-8)} L{X(24)} {Y(-8)}", stroke=GOLD, width=2.5 * s))
    parts.append(path(f"M{X(-16)} {Y(-52)} L{X(16)} {Y(-52)}", stroke="#6B2A1C", width=4 * s))
    # sleeves reaching forward
    parts.append(path(f"M{X(8)} {Y(-76)} Q{X(26)} {Y(-66)} {X(34)} {Y(-56)} L{X(32)} {Y(-44)} Q{X(20)} {Y(-50)} {X(8)} {Y(-56)} Z",
                      fill="#C8763A", stroke=INK, width=w))
    parts.append(path(f"M{X(-10)} {Y(-76)} Q{X(6)} {Y(-62)} {X(26)} {Y(-58)} L{X(26)} {Y(-48)} Q{X(4)} {Y(-50)} {X(-12)} {Y(-60)} Z",
                      fill="#C8763A", stroke=INK, width=w))
    if box:
        parts.append(path(poly([(x + 24 * s * f, y - 70 * s), (x + 62 * s * f, y - 70 * s), (x + 62 * s * f, y - 52 * s), (x + 24 * s * f, y - 52 * s)]),
                          fill="#8E1F24", stroke=INK, width=w))
        parts.append(path(poly([(x + 24 * s * f, y - 70 * s), (x + 62 * s * f, y - 70 * s), (x + 58 * s * f, y - 76 * s), (x + 28 * s * f, y - 76 * s)]),
                          fill=LACQUER, stroke=INK, width=w))
        parts.append(path(f"M{X(43)} {Y(-70)} L{X(43)} {Y(-52)}", stroke=GOLD, width=1.6 * s))
        parts.append(f'<circle cx="{X(43)}" cy="{Y(-61)}" r="{num(2.2 * s)}" fill="{GOLD}"/>')
        for i in range(3):
            parts.append(f'<rect x="{num(x + (30 + i * 9) * s * f - (6 * s if f < 0 else 0))}" y="{num(y - 82 * s)}" '
                         f'width="{num(6 * s)}" height="{num(8 * s)}" rx="{num(s)}" fill="#FBF4E4" stroke="{JADE}" stroke-width="{num(s)}"/>')
    parts.append(f'<circle cx="{X(30)}" cy="{Y(-52)}" r="{num(3.2 * s)}" fill="{SKIN}" stroke="{INK}" stroke-width="{num(w * 0.6)}"/>')
    # head, beard, brows, topknot
    parts.append(f'<circle cx="{X(2)}" cy="{Y(-92)}" r="{num(9 * s)}" fill="{SKIN}" stroke="{INK}" stroke-width="{num(w)}"/>')
    parts.append(path(f"M{X(-4)} {Y(-88)} Q{X(4)} {Y(-60)} {X(12)} {Y(-66)} Q{X(12)} {Y(-80)} {X(10)} {Y(-88)} Q{X(3)} {Y(-84)} {X(-4)} {Y(-88)} Z",
                      fill="#F2EEE6", stroke=INK, width=w * 0.7))
    parts.append(path(f"M{X(3)} {Y(-96)} l{num(6 * s * f)} {num(-1.5 * s)}", stroke="#F2EEE6", width=2.4 * s))
    parts.append(path(f"M{X(4)} {Y(-93)} l{num(3 * s * f)} 0", stroke=INK, width=1.2 * s))
    parts.append(f'<circle cx="{X(-3)}" cy="{Y(-103)}" r="{num(4 * s)}" fill="#F2EEE6" stroke="{INK}" stroke-width="{num(w * 0.7)}"/>')
    parts.append(path(f"M{X(-7)} {Y(-100)} L{X(1)} {Y(-100)}", stroke=LACQUER, width=1.6 * s))
    return "<g>" + "".join(parts) + "</g>"


# ------------------------------------------------------------------------ scenes


def defs_common():
    return ("<defs>"
            + radial("lanternGlow", [(0, "#FFD98A", 0.8), (1, "#FFB84A", 0)])
            + radial("sunGlow", [(0, "#FFF4C8", 1), (0.3, "#FFD98A", 0.6), (1, "#FF9A5A", 0)])
            + gradient("dusk", [(0, "#1E2248"), (0.45, "#5A3F74"), (0.75, "#D0707A"), (1, "#F2B06A")])
            + gradient("dawn", [(0, "#7FA8D0"), (0.5, "#CFDDE6"), (0.8, "#F6D8A8"), (1, "#FBE9C6")])
            + gradient("noon", [(0, "#8DB8DA"), (0.7, "#D9E8EE"), (1, "#F4EBD9")])
            + gradient("river", [(0, "#F2B06A"), (1, "#5A6F9A")])
            + gradient("riverDay", [(0, "#BFE0E8"), (1, "#5E9AB8")])
            + gradient("parchment", [(0, "#F2E2BC"), (1, "#E1C891")])
            + gradient("wood", [(0, "#6B4A2E"), (1, "#4A3423")])
            + gradient("mist", [(0, "#FFFFFF", 0), (0.5, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)])
            + "</defs>")


def stars(w, h, rng, count):
    return "".join(f'<circle cx="{num(rng.uniform(0, w))}" cy="{num(rng.uniform(0, h))}" r="{num(rng.uniform(0.6, 1.6))}" '
                   f'fill="#FFF6DA" fill-opacity="{num(rng.uniform(0.4, 0.95))}"/>' for _ in range(count))


def valley(w, h, rng, mood):
    """The valley of Zentaria: layered mountains, the river winding down from the temple on
    its peak, terraced fields and pines. `mood` is "dusk" or "dawn"."""
    dusk = mood == "dusk"
    layers = (["#3E3560", "#4C3A5E", "#3A2E44", "#2B2333"] if dusk else ["#9DB3C8", "#7F9CB0", "#5E7D7A", "#46604E"])
    out = [f'<rect width="{w}" height="{h}" fill="url(#{mood})"/>']
    if dusk:
        out.append(stars(w, h * 0.4, rng, 90))
        out.append(f'<circle cx="{num(w * 0.78)}" cy="{num(h * 0.13)}" r="{num(h * 0.035)}" fill="#F6EFD8"/>')
        out.append(f'<circle cx="{num(w * 0.785)}" cy="{num(h * 0.125)}" r="{num(h * 0.033)}" fill="#4A3A6A"/>')
        sun = (w * 0.3, h * 0.56)
    else:
        sun = (w * 0.82, h * 0.3)
    out.append(f'<circle cx="{num(sun[0])}" cy="{num(sun[1])}" r="{num(h * 0.3)}" fill="url(#sunGlow)"/>')
    out.append(f'<circle cx="{num(sun[0])}" cy="{num(sun[1])}" r="{num(h * 0.05)}" fill="#FFF1C2"/>')
    out.append(cloud(w * 0.2, h * 0.22, w * 0.22, "#F6C9B0" if dusk else "#FFFFFF", 0.45))
    out.append(cloud(w * 0.6, h * 0.28, w * 0.18, "#E9A6A0" if dusk else "#FFFFFF", 0.4))
    # far range and the temple peak
    out.append(path(ridge(-20, w + 20, h * 0.62, h * 0.28, rng, 9, 12, floor=h), fill=layers[0]))
    peak_x = w * 0.58
    out.append(path(poly([(peak_x - w * 0.16, h * 0.62), (peak_x - w * 0.03, h * 0.3), (peak_x + w * 0.02, h * 0.27),
                          (peak_x + w * 0.06, h * 0.31), (peak_x + w * 0.2, h * 0.62)]), fill=layers[1]))
    out.append(pagoda(peak_x, h * 0.285, h / 768 * 1.2, lit=dusk))
    out.append(f'<rect x="0" y="{num(h * 0.5)}" width="{w}" height="{num(h * 0.08)}" fill="url(#mist)"/>')
    out.append(path(ridge(-20, w + 20, h * 0.74, h * 0.22, rng, 7, 18, floor=h), fill=layers[2]))
    # river from the peak's foot to the foreground
    river = [(peak_x - w * 0.01, h * 0.6), (w * 0.5, h * 0.68), (w * 0.62, h * 0.76), (w * 0.42, h * 0.86), (w * 0.55, h + 10)]
    left = [(px - (8 + i * 26) * w / 1024, py) for i, (px, py) in enumerate(river)]
    right = [(px + (8 + i * 26) * w / 1024, py) for i, (px, py) in enumerate(river)]
    out.append(f'<rect x="0" y="{num(h * 0.66)}" width="{w}" height="{num(h * 0.34 + 1)}" fill="{layers[3]}"/>')
    # terraced fields
    for i in range(6):
        ty = h * (0.7 + i * 0.05)
        out.append(path(smooth([(w * 0.02, ty), (w * 0.15, ty - h * 0.015), (w * 0.3, ty + h * 0.01)]),
                        stroke="#7C8F4A" if not dusk else "#5B4C3C", width=3, extra=' stroke-opacity="0.7"'))
        out.append(path(smooth([(w * 0.7, ty + h * 0.01), (w * 0.84, ty - h * 0.012), (w * 0.98, ty + h * 0.005)]),
                        stroke="#7C8F4A" if not dusk else "#5B4C3C", width=3, extra=' stroke-opacity="0.7"'))
    out.append(path(smooth(left) + " L" + " L".join(f"{num(x)} {num(y)}" for x, y in reversed(right)) + " Z",
                    fill="url(#river)" if dusk else "url(#riverDay)"))
    out.append(path(smooth(river), stroke="#FFF1C2", width=2, extra=' stroke-opacity="0.5" stroke-dasharray="14 18"'))
    # a bridge over the river
    bx, by = w * 0.455, h * 0.865
    out.append(path(f"M{num(bx - w * 0.07)} {num(by)} Q{num(bx)} {num(by - h * 0.05)} {num(bx + w * 0.07)} {num(by)}",
                    stroke=LACQUER, width=max(3, w * 0.007)))
    for i in range(-3, 4):
        px = bx + i * w * 0.018
        py = by - h * 0.05 * (1 - (i / 3.6) ** 2) + 2
        out.append(path(f"M{num(px)} {num(py)} l0 {num(-h * 0.018)}", stroke=LACQUER, width=2))
    # village roofs and lanterns beside the river
    for vx, vy in ((w * 0.22, h * 0.8), (w * 0.3, h * 0.83), (w * 0.72, h * 0.84), (w * 0.8, h * 0.8)):
        s = h / 768
        out.append(f'<rect x="{num(vx - 18 * s)}" y="{num(vy - 14 * s)}" width="{num(36 * s)}" height="{num(14 * s)}" fill="#E9DCC0" stroke="{INK}" stroke-width="1"/>')
        out.append(path(f"M{num(vx - 28 * s)} {num(vy - 12 * s)} Q{num(vx)} {num(vy - 18 * s)} {num(vx + 28 * s)} {num(vy - 12 * s)} L{num(vx + 16 * s)} {num(vy - 26 * s)} L{num(vx - 16 * s)} {num(vy - 26 * s)} Z",
                        fill="#4A2E2A", stroke=INK, width=1))
        out.append(f'<rect x="{num(vx - 4 * s)}" y="{num(vy - 10 * s)}" width="{num(8 * s)}" height="{num(10 * s)}" fill="{"#FFD36B" if dusk else "#6B4A2E"}"/>')
        if dusk:
            out.append(lantern(vx + 24 * s, vy - 8 * s, s * 0.8))
    # pines in the foreground
    for i in range(16):
        px = rng.uniform(0, w * 0.33) if i % 2 else rng.uniform(w * 0.67, w)
        py = h * rng.uniform(0.86, 1.0)
        out.append(pine(px, py, h * rng.uniform(0.07, 0.12), "#1E3A2A" if dusk else "#2F5B3E"))
    # birds
    for i in range(5):
        bx2, by2 = w * (0.35 + i * 0.035), h * (0.2 + (i % 2) * 0.02)
        out.append(path(f"M{num(bx2 - 6)} {num(by2)} q3 -4 6 0 q3 -4 6 0", stroke=INK if not dusk else "#201830", width=1.4))
    return "".join(out)


def panel_frame(w, h, inset=0):
    return (f'<rect x="{num(inset + 3)}" y="{num(inset + 3)}" width="{num(w - 2 * inset - 6)}" height="{num(h - 2 * inset - 6)}" '
            f'fill="none" stroke="{INK}" stroke-width="6"/>'
            f'<rect x="{num(inset + 8)}" y="{num(inset + 8)}" width="{num(w - 2 * inset - 16)}" height="{num(h - 2 * inset - 16)}" '
            f'fill="none" stroke="{GOLD}" stroke-width="1.5" stroke-opacity="0.8"/>')


def scene_road(w, h, rng):
    """The traveller climbs the mountain road to the red gate of the valley."""
    s = h / 320
    out = [f'<rect width="{w}" height="{h}" fill="url(#noon)"/>',
           cloud(w * 0.25, h * 0.18, w * 0.3, "#FFFFFF", 0.8), cloud(w * 0.75, h * 0.12, w * 0.22, "#FFFFFF", 0.7),
           path(ridge(-10, w + 10, h * 0.62, h * 0.4, rng, 6, 10), fill="#9DB3C8"),
           path(ridge(-10, w + 10, h * 0.72, h * 0.28, rng, 5, 14), fill="#7F9CB0"),
           f'<rect x="0" y="{num(h * 0.56)}" width="{w}" height="{num(h * 0.08)}" fill="url(#mist)"/>',
           path(f"M-10 {num(h * 0.7)} Q{num(w * 0.4)} {num(h * 0.58)} {num(w + 10)} {num(h * 0.5)} L{num(w + 10)} {num(h + 10)} L-10 {num(h + 10)} Z", fill="#6F8F52"),
           path(f"M{num(w * 0.05)} {num(h + 10)} Q{num(w * 0.35)} {num(h * 0.78)} {num(w * 0.74)} {num(h * 0.57)} "
                f"L{num(w * 0.8)} {num(h * 0.56)} Q{num(w * 0.5)} {num(h * 0.8)} {num(w * 0.4)} {num(h + 10)} Z", fill="#D8C08A", stroke="#A88D5A", width=1.5),
           ]
    for i in range(9):
        sx = w * (0.12 + i * 0.07)
        sy = h * (0.98 - i * 0.045)
        out.append(path(f"M{num(sx - 14 * s)} {num(sy)} l{num(28 * s)} {num(-3 * s)}", stroke="#A88D5A", width=1.2))
    out.append(gate(w * 0.78, h * 0.565, s * 0.9))
    for i in range(7):
        out.append(pine(w * rng.uniform(0.82, 1.0), h * rng.uniform(0.6, 0.85), h * rng.uniform(0.12, 0.2), "#2F5B3E"))
        out.append(pine(w * rng.uniform(0.0, 0.2), h * rng.uniform(0.6, 0.8), h * rng.uniform(0.12, 0.2), "#3C6B48"))
    out.append(traveller(w * 0.4, h * 0.86, s * 1.15, facing=1))
    out.append(path(f"M{num(w * 0.28)} {num(h * 0.87)} q{num(8 * s)} {num(-4 * s)} {num(16 * s)} 0", stroke="#A88D5A", width=1.5))
    return "".join(out)


def scene_gift(w, h, rng):
    """Inside the master's pavilion: through the moon window the mountains; the old master
    holds out the lacquered box of tiles to the traveller."""
    s = h / 320
    out = [f'<rect width="{w}" height="{h}" fill="#7A4A2C"/>',
           f'<rect x="0" y="{num(h * 0.78)}" width="{w}" height="{num(h * 0.22 + 1)}" fill="url(#wood)"/>']
    for i in range(8):
        out.append(path(f"M{num(i * w / 8)} {num(h * 0.78)} L{num(i * w / 8 - w * 0.1)} {num(h)}", stroke="#3A2418", width=1.2))
    cx, cy, r = w * 0.5, h * 0.42, h * 0.3
    out.append(f'<clipPath id="moon"><circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"/></clipPath>')
    out.append(f'<g clip-path="url(#moon)"><rect x="{num(cx - r)}" y="{num(cy - r)}" width="{num(2 * r)}" height="{num(2 * r)}" fill="url(#dawn)"/>'
               + path(ridge(cx - r, cx + r, cy + r * 0.5, r * 0.8, rng, 4, 8), fill="#7F9CB0")
               + pagoda(cx + r * 0.2, cy - r * 0.05, s * 0.55)
               + path(ridge(cx - r, cx + r, cy + r, r * 0.6, rng, 3, 8), fill="#5E7D7A") + "</g>")
    out.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="none" stroke="#3A2418" stroke-width="{num(10 * s)}"/>')
    out.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r + 6 * s)}" fill="none" stroke="{GOLD}" stroke-width="{num(1.5 * s)}"/>')
    for px in (w * 0.06, w * 0.94):
        out.append(f'<rect x="{num(px - 8 * s)}" y="0" width="{num(16 * s)}" height="{num(h * 0.8)}" fill="{LACQUER}" stroke="{INK}" stroke-width="1.5"/>')
    out.append(lantern(w * 0.2, h * 0.2, s * 1.6))
    out.append(lantern(w * 0.8, h * 0.2, s * 1.6))
    out.append(path(f"M{num(w * 0.2)} 0 L{num(w * 0.2)} {num(h * 0.2 - 10 * s)}", stroke=INK, width=1))
    out.append(path(f"M{num(w * 0.8)} 0 L{num(w * 0.8)} {num(h * 0.2 - 10 * s)}", stroke=INK, width=1))
    out.append(master(w * 0.68, h * 0.93, s * 1.9, facing=-1))
    out.append(traveller(w * 0.26, h * 0.93, s * 1.75, facing=1))
    # a glow over the box: the gift
    out.append(f'<circle cx="{num(w * 0.68 - 43 * s * 1.9)}" cy="{num(h * 0.93 - 70 * s * 1.9)}" r="{num(40 * s)}" fill="url(#lanternGlow)" fill-opacity="0.6"/>')
    return "".join(out)


def scene_pass(w, h, rng):
    """From behind: the traveller on the rock at the pass, the map open, the valley below."""
    s = h / 340
    out = [valley(w, h, rng, "dusk")]
    out.append(path(f"M{num(w * 0.35)} {num(h + 10)} Q{num(w * 0.42)} {num(h * 0.8)} {num(w * 0.6)} {num(h * 0.78)} "
                    f"Q{num(w * 0.8)} {num(h * 0.8)} {num(w * 0.9)} {num(h + 10)} Z", fill="#231A22", stroke=INK, width=2))
    out.append(traveller(w * 0.62, h * 0.8, s * 1.55, facing=1, back=True, holding_map=True))
    return "".join(out)


def scene_tiles(w, h, rng):
    """The open box of tiles on the table, a hand lifting the red dragon."""
    out = [f'<rect width="{w}" height="{h}" fill="url(#wood)"/>']
    for i in range(12):
        y = h * i / 12 + rng.uniform(-4, 4)
        out.append(path(smooth([(0, y), (w * 0.3, y + rng.uniform(-6, 6)), (w * 0.7, y + rng.uniform(-6, 6)), (w, y)]),
                        stroke="#3A2418", width=1, extra=' stroke-opacity="0.5"'))
    bx, by, bw, bh = w * 0.1, h * 0.22, w * 0.8, h * 0.66
    out.append(f'<rect x="{num(bx + 8)}" y="{num(by + 10)}" width="{num(bw)}" height="{num(bh)}" rx="10" fill="#000" fill-opacity="0.35"/>')
    out.append(f'<rect x="{num(bx)}" y="{num(by)}" width="{num(bw)}" height="{num(bh)}" rx="10" fill="#8E1F24" stroke="{INK}" stroke-width="3"/>')
    out.append(f'<rect x="{num(bx + 14)}" y="{num(by + 14)}" width="{num(bw - 28)}" height="{num(bh - 28)}" rx="6" fill="#5A1418" stroke="{GOLD}" stroke-width="2"/>')
    out.append(path(f"M{num(bx)} {num(by)} L{num(bx + bw * 0.1)} {num(by - h * 0.18)} L{num(bx + bw * 0.9)} {num(by - h * 0.18)} L{num(bx + bw)} {num(by)} Z",
                    fill=LACQUER, stroke=INK, width=3))
    out.append(path(f"M{num(bx + bw * 0.3)} {num(by - h * 0.09)} Q{num(bx + bw * 0.5)} {num(by - h * 0.16)} {num(bx + bw * 0.7)} {num(by - h * 0.09)}",
                    stroke=GOLD, width=3))
    kinds = ["dots", "bamboo", "wind", "flower", "dots", "bamboo", "dragon", "wind", "flower", "bamboo", "dots", "wind"]
    kinds += ["flower", "dots", "dragon", "bamboo", "wind", "dots"]
    cols, rows = 6, 3
    tw = (bw - 60) / cols - 6
    th = tw * 1.35
    for r in range(rows):
        for c in range(cols):
            if r == 0 and c == 3:
                continue
            tx = bx + 30 + c * (tw + 6)
            ty = by + 26 + r * (th + 8)
            out.append(tile(tx, ty, tw, th, kinds[r * cols + c]))
    # the lifted dragon tile, held by a hand
    lx, ly = bx + 30 + 3 * (tw + 6) + 8, by - h * 0.08
    out.append(f'<g transform="rotate(-12 {num(lx + tw / 2)} {num(ly + th / 2)})">' + tile(lx, ly, tw, th, "dragon") + "</g>")
    out.append(path(f"M{num(lx + tw * 1.1)} {num(ly + th * 0.3)} Q{num(lx + tw * 1.8)} {num(ly + th * 0.1)} {num(w + 10)} {num(ly - th * 0.3)} "
                    f"L{num(w + 10)} {num(ly + th * 0.4)} Q{num(lx + tw * 1.7)} {num(ly + th * 0.6)} {num(lx + tw * 1.05)} {num(ly + th * 0.65)} Z",
                    fill=SKIN, stroke=INK, width=2))
    out.append(path(f"M{num(lx + tw * 1.6)} {num(ly + th * 0.15)} L{num(w + 10)} {num(ly - th * 0.45)} L{num(w + 10)} {num(ly + th * 0.55)} L{num(lx + tw * 1.6)} {num(ly + th * 0.62)} Z",
                    fill=JADE, stroke=INK, width=2))
    for k in range(4):
        out.append(f'<circle cx="{num(rng.uniform(0, w))}" cy="{num(rng.uniform(0, h * 0.15))}" r="{num(rng.uniform(2, 4))}" fill="#FFE9A8" fill-opacity="0.8"/>')
    return "".join(out)


def scene_map(w, h, rng):
    """The map of the journey: mountains, forest, lake and the summit temple, the red road
    from the valley gate through them."""
    out = [f'<rect width="{w}" height="{h}" fill="url(#wood)"/>']
    mx, my, mw, mh = w * 0.06, h * 0.1, w * 0.88, h * 0.8
    out.append(f'<rect x="{num(mx + 6)}" y="{num(my + 8)}" width="{num(mw)}" height="{num(mh)}" fill="#000" fill-opacity="0.35"/>')
    out.append(f'<rect x="{num(mx)}" y="{num(my)}" width="{num(mw)}" height="{num(mh)}" fill="url(#parchment)" stroke="#8A6A3A" stroke-width="2"/>')
    for ex in (mx, mx + mw):
        out.append(f'<rect x="{num(ex - 9)}" y="{num(my - 8)}" width="18" height="{num(mh + 16)}" rx="8" fill="#7A2A24" stroke="{INK}" stroke-width="2"/>')
        out.append(f'<rect x="{num(ex - 5)}" y="{num(my - 16)}" width="10" height="10" rx="3" fill="{GOLD}"/>')
        out.append(f'<rect x="{num(ex - 5)}" y="{num(my + mh + 6)}" width="10" height="10" rx="3" fill="{GOLD}"/>')
    # the land: lake, forest, mountains
    out.append(f'<ellipse cx="{num(mx + mw * 0.3)}" cy="{num(my + mh * 0.3)}" rx="{num(mw * 0.12)}" ry="{num(mh * 0.12)}" fill="#8FB9C0" stroke="#4E7A86" stroke-width="2"/>')
    for i in range(14):
        out.append(pine(mx + mw * rng.uniform(0.5, 0.7), my + mh * rng.uniform(0.55, 0.85), mh * 0.09, "#4C7A3C"))
    for i in range(5):
        px = mx + mw * (0.62 + i * 0.07)
        py = my + mh * (0.35 - (i % 2) * 0.06)
        out.append(path(poly([(px - mw * 0.05, py + mh * 0.08), (px, py - mh * 0.08), (px + mw * 0.05, py + mh * 0.08)]), fill="#B7A27A", stroke="#6B5536", width=1.5))
        out.append(path(poly([(px - mw * 0.014, py - mh * 0.04), (px, py - mh * 0.08), (px + mw * 0.014, py - mh * 0.04)]), fill="#FFFFFF"))
    out.append(pagoda(mx + mw * 0.88, my + mh * 0.2, mh / 330 * 0.9))
    out.append(gate(mx + mw * 0.1, my + mh * 0.92, mh / 330 * 0.5))
    route = [(mx + mw * 0.1, my + mh * 0.86), (mx + mw * 0.22, my + mh * 0.7), (mx + mw * 0.16, my + mh * 0.52),
             (mx + mw * 0.3, my + mh * 0.5), (mx + mw * 0.46, my + mh * 0.62), (mx + mw * 0.6, my + mh * 0.75),
             (mx + mw * 0.75, my + mh * 0.62), (mx + mw * 0.72, my + mh * 0.48), (mx + mw * 0.84, my + mh * 0.4),
             (mx + mw * 0.88, my + mh * 0.24)]
    out.append(path(smooth(route), stroke="#9E3B26", width=3.5, extra=' stroke-dasharray="10 7"'))
    for i, (px, py) in enumerate(route[1:-1:2]):
        out.append(f'<circle cx="{num(px)}" cy="{num(py)}" r="7" fill="{PAPER}" stroke="#9E3B26" stroke-width="3"/>')
        out.append(f'<circle cx="{num(px)}" cy="{num(py)}" r="2.5" fill="#9E3B26"/>')
    # compass rose
    cx, cy, r = mx + mw * 0.08, my + mh * 0.16, mh * 0.09
    out.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="none" stroke="#6B5536" stroke-width="1.5"/>')
    out.append(path(poly([(cx, cy - r * 1.2), (cx + r * 0.2, cy), (cx, cy + r * 1.2), (cx - r * 0.2, cy)]), fill="#9E3B26"))
    out.append(path(poly([(cx - r * 1.2, cy), (cx, cy - r * 0.2), (cx + r * 1.2, cy), (cx, cy + r * 0.2)]), fill="#6B5536"))
    # a finger pointing at the summit
    fx, fy = mx + mw * 0.86, my + mh * 0.3
    out.append(path(f"M{num(fx)} {num(fy)} Q{num(fx + 20)} {num(fy + 30)} {num(fx + 22)} {num(fy + 70)} L{num(w + 10)} {num(fy + 110)} "
                    f"L{num(w + 10)} {num(fy + 170)} Q{num(fx + 10)} {num(fy + 130)} {num(fx - 10)} {num(fy + 60)} Q{num(fx - 12)} {num(fy + 20)} {num(fx)} {num(fy)} Z",
                    fill=SKIN, stroke=INK, width=2))
    out.append(path(f"M{num(fx + 40)} {num(fy + 90)} L{num(w + 10)} {num(fy + 80)} L{num(w + 10)} {num(fy + 190)} L{num(fx + 30)} {num(fy + 150)} Z",
                    fill="#B8632E", stroke=INK, width=2))
    return "".join(out)


# ------------------------------------------------------------------------ drawings


def svg(w, h, comment, body):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">\n' + defs_common() + "\n" + body + "\n</svg>\n")


def framed(w, h, scene, rng):
    return f'<rect width="{w}" height="{h}" fill="{PAPER}"/>' + scene(w, h, rng) + panel_frame(w, h)


def page(rng):
    """The comic page: four panels on ink with cream gutters."""
    w, h = 1024, 768
    panels = [(20, 20, 600, 356, scene_road), (636, 20, 368, 356, scene_gift),
              (20, 392, 368, 356, scene_tiles), (404, 392, 600, 356, scene_map)]
    out = [f'<rect width="{w}" height="{h}" fill="{PAPER}"/>']
    for i in range(40):
        out.append(f'<circle cx="{num(rng.uniform(0, w))}" cy="{num(rng.uniform(0, h))}" r="{num(rng.uniform(20, 60))}" fill="#E9DCC0" fill-opacity="0.25"/>')
    for i, (x, y, pw, ph, scene) in enumerate(panels):
        out.append(f'<clipPath id="panel{i}"><rect width="{pw}" height="{ph}"/></clipPath>')
        out.append(f'<g transform="translate({x} {y})"><g clip-path="url(#panel{i})">{scene(pw, ph, rng)}</g>{panel_frame(pw, ph)}</g>')
    # seal in the corner of the page
    out.append(f'<rect x="978" y="722" width="30" height="30" rx="4" fill="{LACQUER}" transform="rotate(-6 993 737)"/>')
    out.append(path("M985 730 l16 0 M993 730 l0 16 M986 744 l14 0", stroke=PAPER, width=2.5))
    return "".join(out)


def main():
    drawings = {
        "comix/back1.svg": (1024, 768, "The comic's first backdrop, over the whole window: the valley of Zentaria at dawn, the temple on its peak, the river, the village and the bridge.",
                            lambda rng: valley(1024, 768, rng, "dawn")),
        "comix/back2.svg": (1024, 768, "The comic's opening backdrop, over the whole window: the valley of Zentaria at dusk, lanterns lit in the village, the temple glowing on its peak under the first stars.",
                            lambda rng: valley(1024, 768, rng, "dusk")),
        "loc/comix1.svg": (420, 320, "A comic panel: the traveller climbs the mountain road towards the red gate of the valley.",
                           lambda rng: framed(420, 320, scene_road, rng)),
        "loc/comix2.svg": (420, 320, "A comic panel: in his pavilion the old master holds out his lacquered box of tiles to the traveller.",
                           lambda rng: framed(420, 320, scene_gift, rng)),
        "loc/comix3.svg": (460, 340, "A comic panel: seen from behind, the traveller stands on the rock at the pass with the map open, the valley at dusk below.",
                           lambda rng: framed(460, 340, scene_pass, rng)),
        "comix/image.svg": (1024, 768, "The comic page that zooms up to fill the window: the road to the valley's gate, the master's gift, the tiles in their box and the map of the journey to the summit temple.",
                            page),
    }
    for name, (w, h, comment, draw) in drawings.items():
        rng = random.Random(name)
        target = IMAGES / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(svg(w, h, comment, draw(rng)), encoding="utf-8")


if __name__ == "__main__":
    main()
