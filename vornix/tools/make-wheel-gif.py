#!/usr/bin/env python3
"""Draws the terminal's prompt icon, a small wheel, and writes it as a GIF.

Usage: make-wheel-gif.py OUTPUT.gif

The image is 16 by 16 pixels with a transparent background: a rim, six
spokes and a hub, in the prompt colour of the page's style sheet.
"""
import math
import struct
import sys

SIZE = 16
# Palette: 0 transparent, 1 rim and spokes, 2 hub, 3 unused.
PALETTE = [(255, 255, 255), (0x2a, 0x6f, 0x97), (0x1b, 0x3a, 0x4b), (0, 0, 0)]


def draw():
    pixels = [[0] * SIZE for _ in range(SIZE)]
    c = (SIZE - 1) / 2.0
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - c, y - c)
            if 5.6 <= d <= 7.4:
                pixels[y][x] = 1
            elif d <= 1.9:
                pixels[y][x] = 2
            elif d < 5.6:
                angle = math.degrees(math.atan2(y - c, x - c)) % 60.0
                if angle < 11 or angle > 49:
                    pixels[y][x] = 1
    return pixels


def lzw(indices, min_code_size):
    """GIF's variable-width LZW, restarting the table before it fills."""
    clear = 1 << min_code_size
    end = clear + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, width):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {(i,): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = fresh()
    emit(clear, width)
    prefix = ()
    for value in indices:
        candidate = prefix + (value,)
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = fresh()
        prefix = (value,)
    if prefix:
        emit(table[prefix], width)
    emit(end, width)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels):
    header = b"GIF89a" + struct.pack("<HHBBB", SIZE, SIZE, 0x81, 0, 0)
    colours = b"".join(bytes(rgb) for rgb in PALETTE)
    transparency = b"\x21\xf9\x04\x01\x00\x00\x00\x00"
    image = b"\x2c" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
    data = lzw([v for row in pixels for v in row], 2)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                      for i in range(0, len(data), 255))
    return header + colours + transparency + image + b"\x02" + blocks + b"\x00\x3b"


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(gif(draw()))
