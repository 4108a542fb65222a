#!/usr/bin/env python3
"""Draws the home-screen icons of the web build: a gold coin with a star on the carnival's night
purple, as PNG files of the sizes asked for. Pure Python (zlib for the PNG), so the build needs
nothing beyond the interpreter.

usage: draw_icons.py OUT_FOLDER SIZE...   writes OUT_FOLDER/icon-SIZE.png for each SIZE

The picture fills the whole square (a launcher cuts its own shape out of it) and keeps the coin
inside the middle 80 %, the circle every launcher's mask leaves whole ("maskable"). Edges are
anti-aliased from the distance to each shape, so one pass per pixel draws them smooth.
"""
import math
import pathlib
import struct
import sys
import zlib

NIGHT = (0x12, 0x0A, 0x1E)        # the page's background
NIGHT_GLOW = (0x3A, 0x1E, 0x5C)   # behind the coin
RIM = (0xC2, 0x7C, 0x0A)
RIM_LIGHT = (0xFF, 0xD9, 0x5A)
FACE = (0xF7, 0xB5, 0x1E)
FACE_LIGHT = (0xFF, 0xE6, 0x8A)
STAR = (0xD8, 0x8A, 0x06)
STAR_LIGHT = (0xFF, 0xF2, 0xB8)
SHADOW = (0x05, 0x02, 0x0A)

# In units of the icon's half size, centre at 0: the mask-safe circle has radius 0.8.
COIN_RADIUS = 0.62
RIM_WIDTH = 0.09
STAR_OUTER = 0.36
STAR_INNER = 0.155


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def coverage(distance, pixel):
    """The share of a pixel inside a shape whose signed distance (negative inside) is given."""
    return min(1.0, max(0.0, 0.5 - distance / pixel))


def star_points():
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        r = STAR_OUTER if i % 2 == 0 else STAR_INNER
        points.append((r * math.cos(angle), r * math.sin(angle)))
    return points


def polygon_distance(x, y, points):
    """Signed distance to a closed polygon: negative inside (even-odd rule)."""
    best = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        dx, dy = x - ax - ex * t, y - ay - ey * t
        best = min(best, dx * dx + dy * dy)
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
            inside = not inside
    d = math.sqrt(best)
    return -d if inside else d


def pixel_colour(x, y, pixel, star):
    r = math.hypot(x, y)
    colour = mix(NIGHT_GLOW, NIGHT, r / 1.3)
    # A soft shadow under the coin, a little below it.
    shadow_r = math.hypot(x, y - 0.06)
    colour = mix(colour, SHADOW, 0.55 * coverage(shadow_r - COIN_RADIUS, 0.12))
    # The rim: light from the top left, darker towards the bottom right.
    light = 0.5 - 0.5 * (x * 0.6 + y * 0.8) / max(r, 1e-6) if r > 0 else 0.5
    rim = mix(RIM, RIM_LIGHT, light)
    colour = mix(colour, rim, coverage(r - COIN_RADIUS, pixel))
    face_r = COIN_RADIUS - RIM_WIDTH
    if r < face_r + pixel:
        face = mix(FACE_LIGHT, FACE, (x + y + 1.0) / 1.6)
        colour = mix(colour, face, coverage(r - face_r, pixel))
        # A fine groove just inside the rim, as on a struck coin.
        groove = abs(r - (face_r - 0.035)) - 0.008
        colour = mix(colour, RIM, 0.6 * coverage(groove, pixel))
    if r < STAR_OUTER + pixel:
        d = polygon_distance(x, y, star)
        star_colour = mix(STAR_LIGHT, STAR, (x + y + 0.5) / 0.9)
        colour = mix(colour, star_colour, coverage(d, pixel))
    return colour


def draw(size):
    pixel = 2.0 / size
    star = star_points()
    rows = bytearray()
    for j in range(size):
        rows.append(0)  # PNG filter type: none
        y = (j + 0.5) * pixel - 1.0
        for i in range(size):
            x = (i + 0.5) * pixel - 1.0
            c = pixel_colour(x, y, pixel, star)
            rows += bytes((round(c[0]), round(c[1]), round(c[2]), 255))
    return png(size, size, bytes(rows))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-6])
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in (int(s) for s in sys.argv[2:]):
        (out / f"icon-{size}.png").write_bytes(draw(size))


if __name__ == "__main__":
    main()
