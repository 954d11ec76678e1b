#!/usr/bin/env python3
"""Writes res/Orvane.ico: a small day grid (grey lived cells, light blue
remaining ones, white lines on navy) at 16, 32 and 48 pixels, 32 bits each."""
import struct
import sys

NAVY, GREY, BLUE, WHITE = (0, 0, 128), (192, 192, 192), (173, 216, 230), (255, 255, 255)


def pixels(size):
    cells = 4 if size <= 16 else 6
    step = size / cells
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            col, line = int(x / step), int(y / step)
            on_edge = x == int(col * step) or y == int(line * step) or x == size - 1 or y == size - 1
            if on_edge:
                row.append(WHITE)
            elif line * cells + col < cells * cells * 5 // 8:
                row.append(GREY)
            else:
                row.append(BLUE)
        rows.append(row)
    return rows


def image(size):
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    data = bytearray()
    for row in reversed(pixels(size)):
        for r, g, b in row:
            data += bytes((b, g, r, 255))
    mask_row = ((size + 31) // 32) * 4
    return header + bytes(data) + bytes(mask_row * size)


def main(path):
    sizes = (16, 32, 48)
    images = [image(s) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'res/Orvane.ico')
