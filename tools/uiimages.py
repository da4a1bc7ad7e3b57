#!/usr/bin/env python3
"""Draws the UI's pictures into PNG files (content/ui/images/).

Every picture is white with soft, anti-aliased edges, so an image's colour tints it; shapes come from
signed distances (rounded rectangles, circles), nothing is copied from elsewhere. The borders to keep when
sliced are listed beside each picture and in the content that uses it.

    Panel     rounded card with a darker lip along its bottom (slice border 24 on every side)
    Frame     the outline of Panel, 5 texels wide, clear inside (slice border 24)
    Pill      a disc that slices into bars and badges with round ends (slice border 16)
    Vignette  clear in the middle, growing opaque towards the edges and corners (stretched over a screen)
    Flash     a lighter vignette for the damage flash: at its peak it only reddens the edges, since every
              hit flashes the same however small it is

Run it from anywhere: python3 tools/uiimages.py. The output is deterministic.
"""

import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui", "images")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) floats in 0..1, y = 0 the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(max(0, min(255, round(c * 255))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_box(px, py, half_w, half_h, radius):
    """Signed distance from a point to a rounded rectangle centred on the origin (negative inside)."""
    qx = abs(px) - half_w + radius
    qy = abs(py) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def smoothstep(a, b, x):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def panel(size=64, radius=20, lip=6):
    half = size / 2

    def pixel(x, y):
        cx, cy = x + 0.5 - half, y + 0.5 - half
        d = rounded_box(cx, cy, half - 1, half - 1, radius)
        # The lip: the lowest texels of the card, a shade darker, as if it stood off the screen.
        lip_d = rounded_box(cx, cy + lip, half - 1, half - 1, radius)
        shade = 0.74 + 0.26 * coverage(lip_d)
        return (shade, shade, shade, coverage(d))

    return size, size, pixel


def frame(size=64, radius=20, width=5):
    half = size / 2

    def pixel(x, y):
        cx, cy = x + 0.5 - half, y + 0.5 - half
        d = rounded_box(cx, cy, half - 1, half - 1, radius)
        ring = max(d, -(d + width))
        return (1.0, 1.0, 1.0, coverage(ring))

    return size, size, pixel


def pill(size=32):
    half = size / 2

    def pixel(x, y):
        d = math.hypot(x + 0.5 - half, y + 0.5 - half) - (half - 1)
        return (1.0, 1.0, 1.0, coverage(d))

    return size, size, pixel


def vignette(size=128, inner=0.55, outer=1.15, strength=1.0):
    half = size / 2

    def pixel(x, y):
        u, v = (x + 0.5 - half) / half, (y + 0.5 - half) / half
        # Between a circle and a square, so the edges' middles darken too and not only the corners.
        r = (abs(u) ** 3 + abs(v) ** 3) ** (1 / 3)
        return (1.0, 1.0, 1.0, strength * smoothstep(inner, outer, r) ** 1.4)

    return size, size, pixel


def flash():
    return vignette(inner=0.7, outer=1.2, strength=0.5)


PICTURES = {"Panel": panel, "Frame": frame, "Pill": pill, "Vignette": vignette, "Flash": flash}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in PICTURES.items():
        width, height, pixel = make()
        write_png(os.path.join(OUT, name + ".png"), width, height, pixel)


if __name__ == "__main__":
    main()
