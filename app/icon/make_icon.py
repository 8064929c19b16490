#!/usr/bin/env python3
"""Draws the program's icon, a red tick on a dark blue square, 16 x 16 in 16 colours,
and writes it as quelvane.ico (for Windows), as the freedesktop hicolor sizes
hicolor/<n>x<n>/apps/org.example.quelvane.png (for Qt and Linux), and as the sizes a web
app's manifest asks for, web/quelvane-<n>.png (for the browser).

Every size is the one design enlarged by a whole factor, each design pixel a square
block with nothing smoothed. 24 is no whole multiple of 16, so that size holds the
design at 16 pixels in a transparent border of 4.

Run it from anywhere; it writes next to itself. Standard library only."""

import struct
import zlib
from pathlib import Path

# The 16-colour palette of the classic Windows system colours.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
KEY = {"B": 4, "R": 9, "r": 1, "w": 8}  # navy, red, dark red shade, grey edge

PICTURE = [
    "wwwwwwwwwwwwwwww",
    "wBBBBBBBBBBBBBBw",
    "wBBBBBBBBBBBBRBw",
    "wBBBBBBBBBBBRRBw",
    "wBBBBBBBBBBRRrBw",
    "wBBBBBBBBBRRrBBw",
    "wBBBBBBBBRRrBBBw",
    "wBRBBBBBRRrBBBBw",
    "wBRRBBBRRrBBBBBw",
    "wBrRRBRRrBBBBBBw",
    "wBBrRRRrBBBBBBBw",
    "wBBBrRrBBBBBBBBw",
    "wBBBBrBBBBBBBBBw",
    "wBBBBBBBBBBBBBBw",
    "wBBBBBBBBBBBBBBw",
    "wwwwwwwwwwwwwwww",
]
SIZE = 16
ICON_NAME = "org.example.quelvane"
HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256)
WEB_SIZES = (192, 512)


def indices():
    assert len(PICTURE) == SIZE and all(len(row) == SIZE for row in PICTURE)
    return [[KEY[c] for c in row] for row in PICTURE]


def ico(pixels):
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor = b"".join(
        bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)) for row in reversed(pixels))
    mask = bytes(4 * SIZE)  # every pixel opaque; rows padded to 32 bits
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + image


def png(pixels, size):
    """The picture enlarged by the largest whole factor that fits `size`, centred on a
    transparent square of that size."""
    scale = size // SIZE
    border = (size - SIZE * scale) // 2
    clear = (0, 0, 0, 0)
    rows = []
    for y in range(size):
        design_y = (y - border) // scale if border <= y < border + SIZE * scale else None
        row = []
        for x in range(size):
            inside = design_y is not None and border <= x < border + SIZE * scale
            row.append(PALETTE[pixels[design_y][(x - border) // scale]] + (255,) if inside
                       else clear)
        rows.append(b"\0" + bytes(c for pixel in row for c in pixel))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    pixels = indices()
    (here / "quelvane.ico").write_bytes(ico(pixels))
    for size in HICOLOR_SIZES:
        folder = here / "hicolor" / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"{ICON_NAME}.png").write_bytes(png(pixels, size))
    (here / "web").mkdir(exist_ok=True)
    for size in WEB_SIZES:
        (here / "web" / f"quelvane-{size}.png").write_bytes(png(pixels, size))
