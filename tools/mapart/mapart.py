#!/usr/bin/env python3
"""Writes the adventure map's stage pictures as SVG drawings.

Each adventure stage names its map picture ("MapImage") and one marker point
per level ("MapPos"). The map screen draws the picture with its corner on the
point "Paper" of ui/map.txt and each 40 x 40 level marker with its corner on
the level's point, so a marker's centre lies at the point + (20, 20) - Paper
in the picture. This tool reads those points and paints, on parchment, the
stage's land in watercolour washes with ink lines, and a winding road through
every marker centre: a sandy band with a solid ink line of #9E3B26 down its
middle (the data check looks for that ink under each marker).

The drawings are committed; the build turns them into PNG. Seeded, so a run
gives the same drawings every time.

    python3 tools/mapart/mapart.py
"""

import math
import pathlib
import random
import re
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"

WIDTH = 800
HEIGHT = 600
MARKER = 40
INK = "#9E3B26"


def num(value):
    """A coordinate as short text: whole numbers without a point."""
    text = f"{value:.1f}"
    return text[:-2] if text.endswith(".0") else text


def ini_values(path):
    values = {}
    section = None
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line[1:-1]
        elif "=" in line and not line.startswith(";"):
            key, value = line.split("=", 1)
            values[(section, key)] = value
    return values


def paper_corner():
    values = ini_values(ASSETS / "ui" / "map.txt")
    return int(values[("Paper", "X")]), int(values[("Paper", "Y")])


def stage_points(stage_file):
    """The map picture a stage names and its marker centres in the picture."""
    values = ini_values(ASSETS / stage_file)
    picture = values[("Main", "MapImage")]
    px, py = paper_corner()
    centres = []
    for piece in values[("Main", "MapPos")].split(";"):
        x, y = (int(v) for v in piece.split(","))
        centres.append((x + MARKER // 2 - px, y + MARKER // 2 - py))
    return picture, centres


# ---------------------------------------------------------------- shapes


def catmull_rom(points):
    """A smooth path through every point, as cubic Bezier segments."""
    d = f"M{num(points[0][0])} {num(points[0][1])}"
    padded = [points[0]] + points + [points[-1]]
    for i in range(1, len(padded) - 2):
        p0, p1, p2, p3 = padded[i - 1], padded[i], padded[i + 1], padded[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
    return d


def winding(points, sway, rng):
    """The points with a bend between each pair, alternately to either side."""
    out = [points[0]]
    side = 1
    for a, b in zip(points, points[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy) or 1
        bend = sway * side * (0.7 + 0.6 * rng.random())
        out.append((a[0] + dx / 2 - dy / length * bend, a[1] + dy / 2 + dx / length * bend))
        out.append(b)
        side = -side
    return out


def ridge(x0, x1, base, peaks, rng, jag=6):
    """A mountain range, peaks (x, height) joined by jagged slopes: the area down to the base
    and the ridge line alone."""
    pts = [(x0, base)]
    last = (x0, base)
    for px, h in peaks + [(x1, 0)]:
        for t in (0.35, 0.7):
            mx = last[0] + (px - last[0]) * t
            my = last[1] + (base - h - last[1]) * t + rng.uniform(-jag, jag)
            pts.append((mx, my))
        pts.append((px, base - h))
        last = (px, base - h)
    line = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts[:-1])
    return line + f" L{num(x1)} {num(base)} Z", line


def blob(cx, cy, rx, ry, rng, lumps=9, rough=0.18):
    """A soft irregular round shape."""
    pts = []
    for i in range(lumps):
        a = 2 * math.pi * i / lumps
        r = 1 + rng.uniform(-rough, rough)
        pts.append((cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r))
    return catmull_rom(pts + pts[:3]) + " Z"


def tree(x, y, size, rng, greens=("#5E8C4A", "#4C7A3C", "#6F9E57")):
    parts = [f'<path d="M{num(x)} {num(y)} l0 {num(-size * 0.9)}" stroke="#4A3423" stroke-width="2" stroke-linecap="round"/>']
    for i in range(3):
        ox = rng.uniform(-size * 0.35, size * 0.35)
        oy = -size * (0.9 + rng.uniform(0, 0.5))
        parts.append(f'<path d="{blob(x + ox, y + oy, size * 0.55, size * 0.45, rng)}" fill="{greens[i % 3]}" '
                     f'fill-opacity="0.85"/>')
    parts.append(f'<path d="{blob(x, y - size * 1.2, size * 0.75, size * 0.6, rng)}" fill="none" '
                 f'stroke="#2E4A26" stroke-width="1.5" stroke-opacity="0.55"/>')
    return '<g filter="url(#wash)">' + "".join(parts) + "</g>"


def pine(x, y, size, colour="#2F5B3E"):
    parts = [f'<path d="M{num(x)} {num(y)} l0 {num(-size * 0.4)}" stroke="#3A2A1E" stroke-width="2"/>']
    for i in range(3):
        w = size * (0.55 - i * 0.13)
        top = y - size * (0.35 + i * 0.28)
        parts.append(f'<path d="M{num(x - w)} {num(top)} L{num(x)} {num(top - size * 0.45)} '
                     f'L{num(x + w)} {num(top)} Z" fill="{colour}" stroke="#1E3A28" stroke-width="1.5" '
                     f'stroke-linejoin="round" fill-opacity="0.9"/>')
    return "<g>" + "".join(parts) + "</g>"


def bamboo(x, y, height, rng):
    parts = []
    for s in range(3):
        sx = x + s * 7 + rng.uniform(-2, 2)
        h = height * rng.uniform(0.75, 1.0)
        parts.append(f'<path d="M{num(sx)} {num(y)} q{num(rng.uniform(-4, 4))} {num(-h / 2)} '
                     f'{num(rng.uniform(-6, 6))} {num(-h)}" stroke="#5C8F3A" stroke-width="2.5" fill="none" '
                     f'stroke-linecap="round"/>')
        for n in range(1, 4):
            ny = y - h * n / 4
            parts.append(f'<path d="M{num(sx - 2)} {num(ny)} h4" stroke="#2F5A22" stroke-width="1.5"/>')
        for leaf in range(3):
            ly = y - h * rng.uniform(0.45, 1.0)
            side = 1 if leaf % 2 else -1
            parts.append(f'<path d="M{num(sx)} {num(ly)} q{num(side * 8)} -5 {num(side * 16)} 2 '
                         f'q{num(-side * 8)} 0 {num(-side * 16)} -2 Z" fill="#6FA34A" fill-opacity="0.9"/>')
    return "<g>" + "".join(parts) + "</g>"


def pagoda(x, y, storeys, scale, roof="#8E2F22", wall="#E9D6B0"):
    """A tiered pagoda standing on (x, y)."""
    parts = []
    w = 26 * scale
    level_h = 16 * scale
    top = y
    for i in range(storeys):
        ww = w * (1 - i * 0.14)
        base = y - i * level_h
        parts.append(f'<rect x="{num(x - ww * 0.55)}" y="{num(base - level_h * 0.75)}" width="{num(ww * 1.1)}" '
                     f'height="{num(level_h * 0.75)}" fill="{wall}" stroke="#3A2418" stroke-width="1.5"/>')
        parts.append(f'<path d="M{num(x - ww)} {num(base - level_h * 0.7)} Q{num(x)} {num(base - level_h * 1.15)} '
                     f'{num(x + ww)} {num(base - level_h * 0.7)} L{num(x + ww * 0.6)} {num(base - level_h * 1.05)} '
                     f'L{num(x - ww * 0.6)} {num(base - level_h * 1.05)} Z" fill="{roof}" stroke="#3A2418" '
                     f'stroke-width="1.5" stroke-linejoin="round"/>')
        top = base - level_h * 1.05
    parts.append(f'<path d="M{num(x)} {num(top)} v{num(-10 * scale)}" stroke="#C9A227" stroke-width="2"/>')
    return "<g>" + "".join(parts) + "</g>"


def gate(x, y, scale, roof="#2E7D5B"):
    """A paifang: two posts, a beam and a curved green roof."""
    w = 34 * scale
    h = 40 * scale
    return (f'<g stroke="#3A2418" stroke-width="1.5" stroke-linejoin="round">'
            f'<rect x="{num(x - w)}" y="{num(y - h)}" width="{num(6 * scale)}" height="{num(h)}" fill="#9E3B26"/>'
            f'<rect x="{num(x + w - 6 * scale)}" y="{num(y - h)}" width="{num(6 * scale)}" height="{num(h)}" fill="#9E3B26"/>'
            f'<rect x="{num(x - w)}" y="{num(y - h + 6 * scale)}" width="{num(2 * w)}" height="{num(5 * scale)}" fill="#C9A227"/>'
            f'<path d="M{num(x - w - 10 * scale)} {num(y - h)} Q{num(x)} {num(y - h - 12 * scale)} '
            f'{num(x + w + 10 * scale)} {num(y - h)} L{num(x + w)} {num(y - h - 14 * scale)} '
            f'L{num(x - w)} {num(y - h - 14 * scale)} Z" fill="{roof}"/></g>')


def pavilion(x, y, scale, roof="#1E5A41"):
    """A round-roofed open pavilion on a platform."""
    w = 26 * scale
    return (f'<g stroke="#3A2418" stroke-width="1.5" stroke-linejoin="round">'
            f'<rect x="{num(x - w - 4)}" y="{num(y - 5 * scale)}" width="{num(2 * w + 8)}" height="{num(5 * scale)}" fill="#D9C7A0"/>'
            f'<path d="M{num(x - w * 0.8)} {num(y - 5 * scale)} v{num(-22 * scale)} M{num(x + w * 0.8)} {num(y - 5 * scale)} '
            f'v{num(-22 * scale)} M{num(x)} {num(y - 5 * scale)} v{num(-22 * scale)}" stroke="#8E2F22" stroke-width="3"/>'
            f'<path d="M{num(x - w - 8)} {num(y - 26 * scale)} Q{num(x)} {num(y - 30 * scale)} {num(x + w + 8)} '
            f'{num(y - 26 * scale)} Q{num(x + w * 0.5)} {num(y - 34 * scale)} {num(x)} {num(y - 46 * scale)} '
            f'Q{num(x - w * 0.5)} {num(y - 34 * scale)} {num(x - w - 8)} {num(y - 26 * scale)} Z" fill="{roof}"/>'
            f'<circle cx="{num(x)}" cy="{num(y - 48 * scale)}" r="{num(2.5 * scale)}" fill="#C9A227"/></g>')


def willow(x, y, size, rng):
    """A weeping willow: a leaning trunk, a pale crown and strands hanging from it."""
    top = (x + 3, y - size)
    parts = [f'<path d="{blob(top[0], top[1] + size * 0.25, size * 0.55, size * 0.35, rng)}" fill="#A9C98A" '
             f'fill-opacity="0.7" filter="url(#wash)"/>',
             f'<path d="M{num(x)} {num(y)} Q{num(x - 4)} {num(y - size * 0.5)} {num(top[0])} {num(top[1])}" '
             f'fill="none" stroke="#4A3423" stroke-width="3" stroke-linecap="round"/>']
    for k in range(-5, 6):
        sx = top[0] + k * size * 0.06
        sy = top[1] + abs(k) * 1.5
        reach = size * rng.uniform(0.55, 0.85)
        parts.append(f'<path d="M{num(sx)} {num(sy)} q{num(k * size * 0.05)} {num(-size * 0.08)} '
                     f'{num(k * size * 0.09)} {num(reach)}" fill="none" stroke="#6E9A4A" stroke-width="1.5" '
                     f'stroke-linecap="round"/>')
    return "<g>" + "".join(parts) + "</g>"


def lantern(x, y):
    return (f'<g><path d="M{num(x)} {num(y - 9)} v-4" stroke="#3A2418" stroke-width="1.5"/>'
            f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="6" ry="8" fill="#D9472B" stroke="#6B1F14" stroke-width="1.5"/>'
            f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="2.5" ry="5" fill="#F6C453" fill-opacity="0.8"/></g>')


def lotus(x, y, rng):
    pad = (f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="{num(rng.uniform(9, 13))}" ry="{num(rng.uniform(4, 6))}" '
           f'fill="#4F8A46" fill-opacity="0.85" stroke="#2E5A2A" stroke-width="1.5"/>')
    if rng.random() < 0.45:
        pad += (f'<path d="M{num(x - 5)} {num(y - 2)} Q{num(x - 6)} {num(y - 10)} {num(x)} {num(y - 13)} '
                f'Q{num(x + 6)} {num(y - 10)} {num(x + 5)} {num(y - 2)} Z" fill="#E98AA0" stroke="#A84A60" '
                f'stroke-width="1.5"/>')
    return pad


def bridge(x, y, span, angle):
    """A stone arch bridge centred on (x, y), its deck turned by the angle."""
    half = span / 2
    return (f'<g transform="translate({num(x)} {num(y)}) rotate({num(angle)})" stroke="#3A2A22" '
            f'stroke-linejoin="round">'
            f'<path d="M{num(-half - 8)} 10 Q0 -22 {num(half + 8)} 10 L{num(half + 8)} 18 L{num(-half - 8)} 18 Z" '
            f'fill="#A89C8A" stroke-width="1.5"/>'
            f'<path d="M{num(-half * 0.55)} 18 Q0 -2 {num(half * 0.55)} 18 Z" fill="#3F6E86" stroke-width="1.5"/>'
            f'<path d="M{num(-half - 8)} 4 Q0 -28 {num(half + 8)} 4" fill="none" stroke-width="2"/></g>')


def compass(x, y, r):
    return (f'<g transform="translate({num(x)} {num(y)})" stroke="#4A3423" stroke-width="1.5" '
            f'stroke-linejoin="round">'
            f'<circle r="{num(r)}" fill="none" stroke-opacity="0.7"/>'
            f'<circle r="{num(r * 0.78)}" fill="none" stroke-opacity="0.5"/>'
            f'<path d="M0 {num(-r * 1.15)} L{num(r * 0.18)} 0 L0 {num(r * 1.15)} L{num(-r * 0.18)} 0 Z" fill="#9E3B26"/>'
            f'<path d="M{num(-r * 1.15)} 0 L0 {num(r * 0.18)} L{num(r * 1.15)} 0 L0 {num(-r * 0.18)} Z" fill="#C9A227"/>'
            f'<circle r="3" fill="#F4EBD9"/></g>')


# ---------------------------------------------------------------- the sheet


def defs(seed):
    return f"""  <defs>
    <radialGradient id="parchment" cx="0.45" cy="0.42" r="0.75">
      <stop offset="0" stop-color="#F3E7CC"/>
      <stop offset="0.7" stop-color="#E8D6B0"/>
      <stop offset="1" stop-color="#C9AD7C"/>
    </radialGradient>
    <linearGradient id="mist" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#F3E7CC" stop-opacity="0"/>
      <stop offset="0.5" stop-color="#F6EEDC" stop-opacity="0.85"/>
      <stop offset="1" stop-color="#F3E7CC" stop-opacity="0"/>
    </linearGradient>
    <filter id="grain" x="0" y="0" width="1" height="1">
      <feTurbulence type="fractalNoise" baseFrequency="0.75" numOctaves="2" seed="{seed}"/>
      <feColorMatrix values="0 0 0 0 0.42  0 0 0 0 0.30  0 0 0 0 0.16  0 0 0 -1.1 0.62"/>
      <feComposite in2="SourceGraphic" operator="in"/>
    </filter>
    <filter id="stains" x="0" y="0" width="1" height="1">
      <feTurbulence type="fractalNoise" baseFrequency="0.008" numOctaves="3" seed="{seed + 7}"/>
      <feColorMatrix values="0 0 0 0 0.55  0 0 0 0 0.40  0 0 0 0 0.20  0 0 0 -2.2 1.05"/>
      <feComposite in2="SourceGraphic" operator="in"/>
    </filter>
    <filter id="wash" x="-10%" y="-10%" width="120%" height="120%">
      <feTurbulence type="fractalNoise" baseFrequency="0.04" numOctaves="2" seed="{seed + 3}" result="noise"/>
      <feDisplacementMap in="SourceGraphic" in2="noise" scale="7" xChannelSelector="R" yChannelSelector="G"/>
      <feGaussianBlur stdDeviation="0.6"/>
    </filter>
    <filter id="soft" x="-20%" y="-20%" width="140%" height="140%">
      <feGaussianBlur stdDeviation="6"/>
    </filter>
    <filter id="shade" x="-10%" y="-10%" width="120%" height="120%">
      <feGaussianBlur stdDeviation="2.5"/>
    </filter>
    <linearGradient id="fade-gradient" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.8"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
    </linearGradient>
    <mask id="fade" maskContentUnits="objectBoundingBox">
      <rect width="1" height="1" fill="url(#fade-gradient)"/>
    </mask>
    <linearGradient id="hill-shade" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.25"/>
      <stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0"/>
      <stop offset="1" stop-color="#2E4A26" stop-opacity="0.3"/>
    </linearGradient>
    <radialGradient id="vignette" cx="0.5" cy="0.5" r="0.72">
      <stop offset="0.72" stop-color="#5A3A1C" stop-opacity="0"/>
      <stop offset="1" stop-color="#5A3A1C" stop-opacity="0.55"/>
    </radialGradient>
  </defs>
"""


def sheet(title, seed, land, road_points, decorations, rng):
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n',
             f"<!-- {title} -->\n",
             f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{WIDTH}" height="{HEIGHT}">\n',
             defs(seed),
             f'  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#parchment)"/>\n',
             f'  <rect width="{WIDTH}" height="{HEIGHT}" fill="#FFFFFF" filter="url(#stains)"/>\n']
    parts += ["  " + item + "\n" for item in land]
    d = catmull_rom(road_points)
    parts.append(f'  <path d="{d}" fill="none" stroke="#5A3A1C" stroke-opacity="0.35" stroke-width="20" '
                 f'stroke-linecap="round" stroke-linejoin="round" filter="url(#shade)"/>\n')
    parts.append(f'  <path d="{d}" fill="none" stroke="#E9D3A2" stroke-width="14" stroke-linecap="round" '
                 f'stroke-linejoin="round"/>\n')
    parts.append(f'  <path d="{d}" fill="none" stroke="#B89866" stroke-width="14" stroke-opacity="0.6" '
                 f'stroke-dasharray="2 9" stroke-linecap="round"/>\n')
    parts.append(f'  <path d="{d}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" '
                 f'stroke-linejoin="round"/>\n')
    parts += ["  " + item + "\n" for item in decorations]
    parts.append(f'  <rect width="{WIDTH}" height="{HEIGHT}" fill="#FFFFFF" filter="url(#grain)" opacity="0.5"/>\n')
    parts.append(f'  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#vignette)"/>\n')
    parts.append(f'  <rect x="12" y="12" width="{WIDTH - 24}" height="{HEIGHT - 24}" fill="none" stroke="#4A3423" '
                 f'stroke-width="2" stroke-opacity="0.8"/>\n')
    parts.append(f'  <rect x="18" y="18" width="{WIDTH - 36}" height="{HEIGHT - 36}" fill="none" stroke="#4A3423" '
                 f'stroke-width="1.5" stroke-opacity="0.5"/>\n')
    parts.append("</svg>\n")
    return "".join(parts)


def washed(d, fill, opacity, edge=None, shaded=False):
    """A watercolour area: a translucent fill with a darker pooled edge, both roughened; a
    shaded one is lit from above."""
    text = f'<path d="{d}" fill="{fill}" fill-opacity="{opacity}" filter="url(#wash)"/>'
    if shaded:
        text += f'<path d="{d}" fill="url(#hill-shade)" filter="url(#wash)"/>'
    if edge:
        text += (f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="2" stroke-opacity="0.55" '
                 f'filter="url(#wash)"/>')
    return text


def range_wash(area, line, colour, opacity=0.85, edge="#2F3B3A"):
    """A mountain range in ink wash: dark under the ridge, fading into mist below, the ridge
    inked with a pooled edge."""
    return (f'<g mask="url(#fade)"><path d="{area}" fill="{colour}" fill-opacity="{opacity}" filter="url(#wash)"/></g>'
            f'<path d="{line}" fill="none" stroke="{edge}" stroke-width="2" stroke-opacity="0.6" '
            f'stroke-linejoin="round" filter="url(#wash)"/>')


def mountains(rng, base, ranges, colours, span=(0, WIDTH)):
    out = []
    for (count, low, high), colour in zip(ranges, colours):
        peaks = []
        x = span[0] + rng.uniform(20, 60)
        while x < span[1] - 40:
            peaks.append((x, rng.uniform(low, high)))
            x += (span[1] - span[0]) / count * rng.uniform(0.7, 1.3)
        area, line = ridge(span[0] - 10, span[1] + 10, base, peaks, rng)
        out.append(range_wash(area, line, colour))
        base += 26
    return out


# ---------------------------------------------------------------- the stages


def jade_valley(centres, rng):
    m1, m2, m3, m4 = centres
    land = []
    land += mountains(rng, 140, [(7, 50, 95), (6, 40, 80)], ["#8FA7A0", "#6F9485"])
    # Rolling green hills.
    for cx, cy, rx, ry, colour in [(150, 560, 260, 110, "#9CBF7A"), (620, 590, 300, 120, "#8DB56E"),
                                   (420, 300, 240, 70, "#A9C98A"), (700, 330, 160, 60, "#9CBF7A"),
                                   (90, 320, 140, 60, "#B2CF92")]:
        land.append(washed(blob(cx, cy, rx, ry, rng, 11, 0.1), colour, 0.75, "#4E6E3A", True))
    # The river from the hills down past the stone bridge.
    river = [(585, 105), (545, 190), (520, 260), (540, 330), (m3[0] + 2, m3[1] - 30), (m3[0] - 6, m3[1] + 40), (440, 540),
             (470, 610)]
    d = catmull_rom(river)
    land.append(f'<path d="{d}" fill="none" stroke="#5D8FA8" stroke-width="26" stroke-linecap="round" '
                f'stroke-opacity="0.75" filter="url(#wash)"/>')
    land.append(f'<path d="{d}" fill="none" stroke="#A9CCDB" stroke-width="8" stroke-linecap="round" '
                f'stroke-opacity="0.6" stroke-dasharray="18 14"/>')
    land.append(f'<path d="{d}" fill="none" stroke="#2F5468" stroke-width="1.5" stroke-opacity="0.5" '
                f'transform="translate(13 0)"/>')
    # Morning mist over the pagoda's hill.
    land.append(f'<ellipse cx="{num(m1[0] - 10)}" cy="{num(m1[1] - 70)}" rx="150" ry="26" fill="#FFFFFF" '
                f'fill-opacity="0.55" filter="url(#soft)"/>')
    for _ in range(26):
        x, y = rng.uniform(40, 760), rng.uniform(200, 560)
        if min(math.hypot(x - cx, y - cy) for cx, cy in centres) > 55 and abs(x - 500) > 60:
            land.append(tree(x, y, rng.uniform(9, 14), rng))
    decorations = [pagoda(m1[0] - 62, m1[1] - 18, 5, 1.0),
                   f'<ellipse cx="{num(m1[0] - 40)}" cy="{num(m1[1] - 30)}" rx="90" ry="14" fill="#FFFFFF" '
                   f'fill-opacity="0.5" filter="url(#soft)"/>']
    # The bamboo grove the path runs through, both sides of the second level.
    for i in range(12):
        bx = m2[0] - 110 + i * 20 + rng.uniform(-4, 4)
        land.append(bamboo(bx, m2[1] + (-16 if i % 2 else 46) + rng.uniform(-4, 4), rng.uniform(55, 75), rng))
    land.append(bridge(m3[0], m3[1] + 2, 54, -8))
    # The jade gate stands across the road past the last level.
    gate_foot = (m4[0] + 70, m4[1] - 36)
    land.append(gate(gate_foot[0], gate_foot[1] + 8, 0.9))
    decorations.append(compass(705, 505, 34))
    road = winding([(0, 575)] + centres, 26, rng) + [gate_foot, (WIDTH, 130)]
    return land, road, decorations


def lotus_lake(centres, rng):
    m1, m2, m3, m4 = centres
    land = []
    land += mountains(rng, 110, [(6, 40, 80)], ["#9AAFB8"], span=(0, 520))
    land += mountains(rng, 150, [(4, 20, 45)], ["#A7B9B0"], span=(470, WIDTH))
    for cx, cy, rx, ry in [(690, 300, 130, 70), (120, 560, 170, 60), (720, 560, 120, 50)]:
        land.append(washed(blob(cx, cy, rx, ry, rng, 11, 0.1), "#A9C98A", 0.6, "#5D7A44", True))
    land.append(washed(blob(380, 385, 285, 150, rng, 13, 0.08), "#B9CF8F", 0.7, "#5D7A44", True))
    lake = blob(385, 395, 190, 110, rng, 12, 0.12)
    land.append(washed(lake, "#5F97B3", 0.8, "#2C5A72"))
    land.append(f'<path d="{lake}" fill="#CFE3EA" fill-opacity="0.18" transform="translate(30 -20) scale(0.9)"/>')
    # Reeds along the shore.
    for _ in range(40):
        a = rng.uniform(0, 2 * math.pi)
        rx, ry = 385 + math.cos(a) * 197, 395 + math.sin(a) * 116
        land.append(f'<path d="M{num(rx)} {num(ry)} l{num(rng.uniform(-3, 3))} -12 M{num(rx + 3)} {num(ry)} '
                    f'l{num(rng.uniform(-2, 4))} -9" stroke="#5E7A3A" stroke-width="1.5" stroke-linecap="round"/>')
    for i in range(6):
        y = 330 + i * 22
        land.append(f'<path d="M{num(262 + i * 9)} {num(y)} q24 -4 48 0 t48 0" fill="none" stroke="#E6F0F2" '
                    f'stroke-width="1.5" stroke-opacity="0.6"/>')
    # The moon's reflection on still water.
    land.append(f'<ellipse cx="{num(m2[0] + 70)}" cy="{num(m2[1] + 190)}" rx="20" ry="9" fill="#FFF6D8" '
                f'fill-opacity="0.75" filter="url(#shade)"/>')
    for _ in range(44):
        x, y = rng.uniform(30, 770), rng.uniform(150, 570)
        if min(math.hypot(x - cx, y - cy) for cx, cy in centres) > 50 and not (185 < x < 585 and 285 < y < 510):
            land.append(tree(x, y, rng.uniform(9, 13), rng))
    decorations = []
    for _ in range(16):
        decorations.append(lotus(rng.uniform(m1[0] + 30, m1[0] + 150), rng.uniform(m1[1] + 95, m1[1] + 150), rng))
    # Willows along the north shore.
    for wx in (m2[0] - 62, m2[0] + 58):
        decorations.append(willow(wx, m2[1] + 18, 52, rng))
    # Lanterns strung over the festival.
    string = f"M{num(m3[0] - 70)} {num(m3[1] - 40)} Q{num(m3[0])} {num(m3[1] - 10)} {num(m3[0] + 70)} {num(m3[1] - 40)}"
    decorations.append(f'<path d="{string}" fill="none" stroke="#3A2418" stroke-width="1.5"/>')
    for k in range(-3, 4):
        if k == 0:
            continue
        t = (k + 3) / 6
        lx = m3[0] - 70 + 140 * t
        ly = (1 - t) ** 2 * (m3[1] - 40) + 2 * t * (1 - t) * (m3[1] - 10) + t * t * (m3[1] - 40) + 10
        decorations.append(lantern(lx, ly))
    # The moon pavilion on its jetty.
    decorations.append(f'<path d="M{num(m4[0] - 70)} {num(m4[1] + 8)} h60" stroke="#7A5A3A" stroke-width="7"/>')
    decorations.append(pavilion(m4[0] - 80, m4[1] + 12, 0.9))
    decorations.append(f'<circle cx="690" cy="90" r="30" fill="#FFF3CF" fill-opacity="0.9" stroke="#C9A227" '
                       f'stroke-width="1.5"/>')
    decorations.append(compass(90, 510, 32))
    road = [(0, m1[1] + 40)] + winding(centres, 22, rng)[0:] + [(m4[0] + 60, m4[1] + 60), (WIDTH, 585)]
    return land, road, decorations


def peaks_to(base, tops):
    """Ridge peaks given by their tops' (x, y), as heights over the base."""
    return [(x, base - y) for x, y in tops]


def xiangyun(x, y, s, colour="#F8F4EC", ink="#8A949A"):
    """An auspicious cloud: two curls on a flat foot, with a trailing wisp."""
    d = (f"M{num(x - 2.2 * s)} {num(y)} H{num(x + 2.4 * s)} "
         f"Q{num(x + 2.6 * s)} {num(y - 1.2 * s)} {num(x + 1.5 * s)} {num(y - 1.3 * s)} "
         f"Q{num(x + 1.4 * s)} {num(y - 2.4 * s)} {num(x + 0.2 * s)} {num(y - 2.3 * s)} "
         f"Q{num(x - 0.8 * s)} {num(y - 2.3 * s)} {num(x - 1.0 * s)} {num(y - 1.3 * s)} "
         f"Q{num(x - 2.4 * s)} {num(y - 1.4 * s)} {num(x - 2.2 * s)} {num(y)} Z")
    curls = (f"M{num(x + 0.2 * s)} {num(y - 0.4 * s)} q{num(-0.6 * s)} {num(-0.2 * s)} {num(-0.5 * s)} "
             f"{num(-0.9 * s)} q{num(0.2 * s)} {num(-0.6 * s)} {num(0.8 * s)} {num(-0.4 * s)} "
             f"M{num(x + 1.6 * s)} {num(y - 0.3 * s)} q{num(-0.5 * s)} 0 {num(-0.5 * s)} {num(-0.5 * s)} "
             f"M{num(x - 2.2 * s)} {num(y)} q{num(-1.2 * s)} {num(0.3 * s)} {num(-2 * s)} {num(-0.3 * s)}")
    return (f'<g><path d="{d}" fill="{colour}" fill-opacity="0.95" stroke="{ink}" stroke-width="1.5" '
            f'stroke-linejoin="round"/><path d="{curls}" fill="none" stroke="{ink}" stroke-width="1.5" '
            f'stroke-linecap="round"/></g>')


def dragon(points, rng):
    """A jade dragon coiling through the sky: a scaled body along the points, spines, a horned head."""
    body = catmull_rom(points)
    head = points[-1]
    out = [f'<path d="{body}" fill="none" stroke="#1E5A41" stroke-width="11" stroke-linecap="round"/>',
           f'<path d="{body}" fill="none" stroke="#3C9A70" stroke-width="7" stroke-linecap="round"/>',
           f'<path d="{body}" fill="none" stroke="#C9A227" stroke-width="2" stroke-dasharray="3 5" '
           f'stroke-linecap="round"/>']
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        mx, my = (ax + bx) / 2, (ay + by) / 2
        out.append(f'<path d="M{num(mx - 4)} {num(my - 5)} l4 -7 l4 7" fill="#9E3B26" stroke="#5E1512" '
                   f'stroke-width="1.5" stroke-linejoin="round"/>')
    hx, hy = head
    out.append(f'<ellipse cx="{num(hx + 6)}" cy="{num(hy - 2)}" rx="11" ry="8" fill="#3C9A70" stroke="#1E5A41" '
               f'stroke-width="1.5"/>')
    out.append(f'<path d="M{num(hx + 2)} {num(hy - 9)} l-6 -10 M{num(hx + 8)} {num(hy - 9)} l2 -11" stroke="#C9A227" '
               f'stroke-width="2" stroke-linecap="round"/>')
    out.append(f'<path d="M{num(hx + 16)} {num(hy + 2)} q10 2 14 10 M{num(hx + 16)} {num(hy)} q12 -4 18 2" '
               f'fill="none" stroke="#9E3B26" stroke-width="1.5" stroke-linecap="round"/>')
    out.append(f'<circle cx="{num(hx + 10)}" cy="{num(hy - 4)}" r="2" fill="#F6C453" stroke="#1A1414" '
               f'stroke-width="1"/>')
    return "<g>" + "".join(out) + "</g>"


def cloud_peaks(centres, rng):
    m1, m2, m3, m4 = centres
    summit = (m4[0] + 40, 52)
    land = []
    # Three ranges, far to near: the summit towers in the far one behind the last level.
    ranges = [
        (380, [(60, 210), (170, 150), (310, 200), summit, (700, 140), (790, 190)], "#8C9AA6"),
        (480, [(40, 300), (150, 250), (m2[0] + 70, 300), (530, 262), (690, 236), (790, 290)], "#7C8F86"),
        (630, [(70, 420), (250, 400), (480, 440), (700, 392)], "#6E8A6A"),
    ]
    for base, tops, colour in ranges:
        area, line = ridge(-10, WIDTH + 10, base, peaks_to(base, tops), rng, 10)
        land.append(range_wash(area, line, colour, 0.9))
    # Snow on the summit.
    sx, sy = summit
    land.append(f'<path d="M{num(sx - 46)} {num(sy + 44)} L{num(sx)} {num(sy)} L{num(sx + 40)} {num(sy + 40)} '
                f'Q{num(sx + 10)} {num(sy + 26)} {num(sx - 10)} {num(sy + 40)} Q{num(sx - 26)} {num(sy + 30)} '
                f'{num(sx - 46)} {num(sy + 44)} Z" fill="#F8F4EC" fill-opacity="0.9" filter="url(#wash)"/>')
    # Bands of mist between the heights.
    for cx, cy, rx in [(180, 330, 170), (610, 300, 200), (390, 190, 160), (720, 210, 110), (130, 170, 110),
                       (470, 440, 150)]:
        land.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="18" fill="#FFFFFF" fill-opacity="0.65" '
                    f'filter="url(#soft)"/>')
    for _ in range(34):
        x, y = rng.uniform(30, 770), rng.uniform(440, 585)
        if min(math.hypot(x - cx, y - cy) for cx, cy in centres) > 45:
            land.append(pine(x, y, rng.uniform(14, 22)))
    # Thunder Ridge: a dark crag beside the second level.
    crag = (m2[0] + 50, m2[1] + 24)
    land.append(f'<path d="M{num(crag[0])} {num(crag[1])} l26 -72 l18 34 l16 -26 l24 64 Z" fill="#4A5552" '
                f'stroke="#1E2624" stroke-width="1.5" stroke-linejoin="round" filter="url(#wash)"/>')
    # The Cloud Garden's terraces and hall left of the third level.
    for k in range(3):
        land.append(f'<path d="M{num(m3[0] - 110 + k * 8)} {num(m3[1] + 34 - k * 12)} q45 -8 84 0" fill="none" '
                    f'stroke="#6F9E57" stroke-width="5" stroke-linecap="round" stroke-opacity="0.85"/>')
    decorations = [
        f'<path d="M{num(crag[0] + 44)} {num(crag[1] - 150)} l-14 30 h11 l-15 32 l30 -40 h-11 l12 -22 Z" '
        f'fill="#F6C453" stroke="#9C7C1A" stroke-width="1.5" stroke-linejoin="round"/>',
        pavilion(m3[0] - 70, m3[1] - 12, 0.7, "#8E2F22"),
        pagoda(sx + 30, sy + 40, 3, 0.75, "#2E7D5B"),
        xiangyun(110, 250, 12), xiangyun(640, 215, 10), xiangyun(250, 120, 9), xiangyun(470, 330, 8),
        dragon([(620, 150), (655, 110), (690, 135), (720, 95), (752, 112), (760, 75)], rng),
        compass(705, 528, 30),
    ]
    road = [(m1[0] - 70, HEIGHT)] + winding(centres, 34, rng) + [(sx + 24, sy + 44)]
    return land, road, decorations


STAGES = {
    "stages/stage01.txt": ("Jade Valley", jade_valley, 11),
    "stages/stage02.txt": ("Lotus Lake", lotus_lake, 23),
    "stages/stage03.txt": ("Cloud Peaks", cloud_peaks, 37),
}


def main():
    for stage_file, (name, paint, seed) in STAGES.items():
        picture, centres = stage_points(stage_file)
        match = re.fullmatch(r"images/map/([a-z0-9_]+)\.png", picture)
        if not match:
            sys.exit(f"{stage_file}: map picture {picture} is not images/map/<name>.png")
        rng = random.Random(seed)
        land, road, decorations = paint(centres, rng)
        title = (f"{name}'s map, {WIDTH} x {HEIGHT}: written by tools/mapart/mapart.py from the stage's "
                 f"MapPos; the road's ink line passes every marker centre.")
        out = ASSETS / picture.replace(".png", ".svg")
        out.write_text(sheet(title, seed, land, road, decorations, rng), encoding="utf-8")


if __name__ == "__main__":
    main()
