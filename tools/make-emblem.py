#!/usr/bin/env python3
"""Draws data/art/emblem.png: the small black circular emblem printed at the
top left of side 1 (a ringed seal with a compass star and a swept wing).

Greyscale, 8 bits, 108 x 93 pixels (three times the 36 x 31 of the page
design), anti-aliased by 4 x 4 supersampling. Pure Python, no imaging library.

Usage: tools/make-emblem.py [OUT.png]   (default: data/art/emblem.png)
"""

import math
import os
import struct
import sys
import zlib

W, H = 108, 93
SS = 4
CX, CY = W / 2, H / 2
R = H / 2 - 1.0


def star_contains(x, y, points, r_out, r_in, rot):
    """Point in a star polygon centred on (CX, CY)."""
    poly = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        poly.append((CX + r * math.sin(a), CY - r * math.cos(a)))
    inside = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def black(x, y):
    dx, dy = x - CX, y - CY
    d = math.hypot(dx, dy)
    if d > R:
        return False
    if d > R * 0.86:                 # outer ring
        return True
    if R * 0.80 < d <= R * 0.83:     # thin inner ring
        return True
    if d > R * 0.80:
        return False
    # Twelve dots on a circle inside the rings
    a = math.atan2(dy, dx)
    for k in range(12):
        ak = math.pi * k / 6
        px, py = CX + R * 0.70 * math.cos(ak), CY + R * 0.70 * math.sin(ak)
        if math.hypot(x - px, y - py) < R * 0.055:
            return True
    del a
    # Four-pointed compass star
    if star_contains(x, y, 4, R * 0.58, R * 0.14, 0.0):
        return True
    # Swept wing across the star: a band between two arcs
    wx, wy = x - CX, y - (CY + R * 0.95)
    dw = math.hypot(wx, wy)
    if R * 0.98 < dw < R * 1.08 and abs(wx) < R * 0.55:
        return True
    return False


def render():
    rows = []
    for py in range(H):
        row = bytearray([0])  # filter type 0
        for px in range(W):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    if black(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS):
                        hits += 1
            row.append(255 - round(255 * hits / (SS * SS)))
        rows.append(bytes(row))
    return b"".join(rows)


def png(raw):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", W, H, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "art", "emblem.png")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as f:
        f.write(png(render()))
