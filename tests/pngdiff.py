"""Reads the 8-bit RGB/RGBA PNGs the game's screenshots write and compares two of them (standard
library only). Also a command: pngdiff.py A.png B.png prints the mean and largest channel difference."""

import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, rows of bytes) of a non-interlaced 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(path + ": only 8-bit RGB/RGBA without interlace")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def compare(path_a, path_b):
    """(mean absolute difference per colour channel in 0..255, largest difference, share of pixels
    that differ by more than 8 in any channel)."""
    wa, ha, ca, ra = read_png(path_a)
    wb, hb, cb, rb = read_png(path_b)
    if (wa, ha) != (wb, hb):
        raise ValueError("sizes differ: %dx%d and %dx%d" % (wa, ha, wb, hb))
    total, largest, differing = 0, 0, 0
    for row_a, row_b in zip(ra, rb):
        for x in range(wa):
            d = max(abs(row_a[x * ca + k] - row_b[x * cb + k]) for k in range(3))
            total += sum(abs(row_a[x * ca + k] - row_b[x * cb + k]) for k in range(3))
            largest = max(largest, d)
            differing += d > 8
    return total / (wa * ha * 3), largest, differing / (wa * ha)


if __name__ == "__main__":
    mean, largest, share = compare(sys.argv[1], sys.argv[2])
    print("mean %.3f largest %d differing(>8) %.4f%%" % (mean, largest, share * 100))
