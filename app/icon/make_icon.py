#!/usr/bin/env python3
"""Draws the program's icon, a red tick on a dark blue square, 16 x 16 in 16 colours,
and writes it as quelvane.ico (for Windows) and quelvane.png (for Qt and Linux).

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


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(c for i in row for c in PALETTE[i]) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    pixels = indices()
    (here / "quelvane.ico").write_bytes(ico(pixels))
    (here / "quelvane.png").write_bytes(png(pixels))
