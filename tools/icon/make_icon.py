#!/usr/bin/env python3
"""Draws the game's icon, a target under a sight, as packaging/marksman.svg and packaging/marksman.png, and
at 128 pixels as assets/icons/window.png for the window (an X server refuses SDL a 256-pixel one).

Both come from the same shapes below; the PNG is drawn with 4x4 samples a pixel, so its edges are smooth.
Run it again after changing a shape and commit both files: the output is the same on every run.
"""
import os
import struct
import zlib

SIZE = 256
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")

# Discs from the back to the front: (radius, colour).
DISCS = [
    (124, "#1d2733"),  # the dark face the target sits on
    (104, "#f3ede2"),
    (86, "#d4422f"),
    (68, "#f3ede2"),
    (50, "#d4422f"),
    (32, "#f3ede2"),
    (16, "#d4422f"),
]
SIGHT = "#1d2733"
SIGHT_HALF_WIDTH = 3.5
SIGHT_GAP = 24  # the sight's arms stop short of the centre, so the bullseye shows
SIGHT_REACH = 116


def rgb(colour):
    return tuple(int(colour[i : i + 2], 16) for i in (1, 3, 5))


def colour_at(x, y):
    """The colour at a point (pixels from the top left), or None outside the icon."""
    dx, dy = x - SIZE / 2, y - SIZE / 2
    inside = None
    for radius, colour in DISCS:
        if dx * dx + dy * dy <= radius * radius:
            inside = colour
    if inside is None:
        return None
    for along, across in ((dx, dy), (dy, dx)):
        if abs(across) <= SIGHT_HALF_WIDTH and SIGHT_GAP <= abs(along) <= SIGHT_REACH:
            return SIGHT
    return inside


def png(size):
    samples = 4
    scale = SIZE / size
    rows = bytearray()
    for py in range(size):
        rows.append(0)  # no filter
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) * scale, (py + (sy + 0.5) / samples) * scale)
                    if c is not None:
                        cr, cg, cb = rgb(c)
                        r, g, b, a = r + cr, g + cg, b + cb, a + 1
            if a:
                rows += bytes((r // a, g // a, b // a, 255 * a // (samples * samples)))
            else:
                rows += bytes(4)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def svg():
    c = SIZE / 2
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">']
    parts += [f'  <circle cx="{c:g}" cy="{c:g}" r="{r}" fill="{colour}"/>' for r, colour in DISCS]
    w = SIGHT_HALF_WIDTH * 2
    length = SIGHT_REACH - SIGHT_GAP
    for x, y, width, height in (
        (c - SIGHT_REACH, c - SIGHT_HALF_WIDTH, length, w),
        (c + SIGHT_GAP, c - SIGHT_HALF_WIDTH, length, w),
        (c - SIGHT_HALF_WIDTH, c - SIGHT_REACH, w, length),
        (c - SIGHT_HALF_WIDTH, c + SIGHT_GAP, w, length),
    ):
        parts.append(f'  <rect x="{x:g}" y="{y:g}" width="{width:g}" height="{height:g}" fill="{SIGHT}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


if __name__ == "__main__":
    with open(os.path.join(ROOT, "packaging", "marksman.png"), "wb") as f:
        f.write(png(SIZE))
    with open(os.path.join(ROOT, "assets", "icons", "window.png"), "wb") as f:
        f.write(png(128))
    with open(os.path.join(ROOT, "packaging", "marksman.svg"), "w") as f:
        f.write(svg())
