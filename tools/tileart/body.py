"""The tile body every face sits on: jade thickness, ivory band, face plate."""

import math

TILE_WIDTH, TILE_HEIGHT = 58, 69

# Half the outline's width: the outline stays inside the picture.
INSET = 0.75
# Where the tile's underside lies relative to its face (down and to the left,
# the way the board's layer offset shows a stack's edges).
DEPTH = (-10.0, 7.0)
# The face plate: x0, y0, x1, y1.
FACE = (10.0 + INSET, INSET, TILE_WIDTH - INSET, TILE_HEIGHT - 7.0 - INSET)
FACE_CENTRE = ((FACE[0] + FACE[2]) / 2, (FACE[1] + FACE[3]) / 2)
RADIUS = 4.5
# The ivory top layer's share of the thickness; the rest is jade.
IVORY_SHARE = 0.3

JADE = "#2E7D5B"
JADE_SHADOW = "#1E5A41"
JADE_OUTLINE = "#143D2C"
IVORY_LIGHT = "#F4EBD9"
IVORY_SHADE = "#E8DCC4"
IVORY_SIDE = "#DDCFB2"
IVORY_SIDE_SHADOW = "#C7B590"
FACE_EDGE = "#CDBD9A"


def num(value):
    """A coordinate written short and the same on every run."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def _extruded_outline(depth_share):
    """Outline of the face plate swept down to depth_share of the thickness:
    the convex hexagon of corner centres, grown by the corner radius."""
    x0, y0, x1, y1 = FACE
    r = RADIUS
    dx, dy = DEPTH[0] * depth_share, DEPTH[1] * depth_share
    top_left, top_right = (x0 + r, y0 + r), (x1 - r, y0 + r)
    bottom_right, bottom_left = (x1 - r, y1 - r), (x0 + r, y1 - r)
    if depth_share == 0:
        centres = [top_left, top_right, bottom_right, bottom_left]
    else:
        centres = [top_left, top_right, bottom_right,
                   (bottom_right[0] + dx, bottom_right[1] + dy),
                   (bottom_left[0] + dx, bottom_left[1] + dy),
                   (top_left[0] + dx, top_left[1] + dy)]
    normals = []
    for i, (ax, ay) in enumerate(centres):
        bx, by = centres[(i + 1) % len(centres)]
        length = math.hypot(bx - ax, by - ay)
        normals.append(((by - ay) / length, -(bx - ax) / length))

    def point(centre, normal):
        return f"{num(centre[0] + r * normal[0])} {num(centre[1] + r * normal[1])}"

    parts = [f"M{point(centres[0], normals[0])}"]
    for i in range(len(centres)):
        following = centres[(i + 1) % len(centres)]
        parts.append(f"L{point(following, normals[i])}")
        parts.append(f"A{num(r)} {num(r)} 0 0 1 "
                     f"{point(following, normals[(i + 1) % len(centres)])}")
    return "".join(parts) + "Z"


def _left_side():
    """Everything on the lit (left) side of the crease that runs from the
    face's bottom-left corner along the depth direction."""
    x0, _, _, y1 = FACE
    slope = DEPTH[1] / DEPTH[0]
    right, left = x0 + 3, -1.0
    return (f"-1,-1 {num(right)},-1 {num(right)},{num(y1 + slope * (right - x0))} "
            f"{num(left)},{num(y1 + slope * (left - x0))}")


def _face_rect(**attributes):
    x0, y0, x1, y1 = FACE
    extra = "".join(f' {key.replace("_", "-")}="{value}"'
                    for key, value in attributes.items())
    return (f'<rect x="{num(x0)}" y="{num(y0)}" width="{num(x1 - x0)}" '
            f'height="{num(y1 - y0)}" rx="{num(RADIUS)}"{extra}/>')


def _highlight():
    """The soft top-left light: a pale line just inside the left and top."""
    x0, y0, x1, y1 = FACE
    inner = 1.6
    r = RADIUS - inner
    left, top = x0 + inner, y0 + inner
    return (f'<path d="M{num(left)} {num(y1 - RADIUS - 2)}V{num(top + r)}'
            f'A{num(r)} {num(r)} 0 0 1 {num(left + r)} {num(top)}'
            f'H{num(x1 - RADIUS - 2)}" fill="none" stroke="#FFFFFF" '
            'stroke-opacity="0.7" stroke-width="1.5" stroke-linecap="round"/>')


IVORY_PLATE = "ivory"
JADE_PLATE = "jade"

_PLATE_STOPS = {
    IVORY_PLATE: (IVORY_LIGHT, IVORY_SHADE, FACE_EDGE),
    JADE_PLATE: ("#3B9470", JADE, JADE_SHADOW),
}


def body_svg(plate):
    """The shared body and the face plate, IVORY_PLATE or JADE_PLATE."""
    light, shade, edge = _PLATE_STOPS[plate]
    whole, band = _extruded_outline(1.0), _extruded_outline(IVORY_SHARE)
    return (
        "<defs>\n"
        '<linearGradient id="plate" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{light}"/>'
        f'<stop offset="1" stop-color="{shade}"/></linearGradient>\n'
        f'<clipPath id="lit"><polygon points="{_left_side()}"/></clipPath>\n'
        "</defs>\n"
        f'<path d="{whole}" fill="{JADE_SHADOW}"/>\n'
        f'<path d="{whole}" fill="{JADE}" clip-path="url(#lit)"/>\n'
        f'<path d="{band}" fill="{IVORY_SIDE_SHADOW}"/>\n'
        f'<path d="{band}" fill="{IVORY_SIDE}" clip-path="url(#lit)"/>\n'
        f'<path d="{whole}" fill="none" stroke="{JADE_OUTLINE}" stroke-width="1.5"/>\n'
        f'{_face_rect(fill="url(#plate)", stroke=edge, stroke_width="1.5")}\n'
        f"{_highlight()}\n")
