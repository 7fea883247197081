#!/usr/bin/env python3
"""Rewrites 8-bit RGBA PNG files in place with their image data stored
uncompressed and unfiltered: the same pixels, read at start-up without
inflating or unfiltering (the toolbar strip and the window icon)."""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        yield data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfiltered_rows(raw, width, height, bpp=4):
    stride = width * bpp
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][kind]
            line[i] = (line[i] + predictor) & 255
        yield bytes(line)
        previous = line


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def store(path):
    data = open(path, "rb").read()
    header, image, others = None, b"", []
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            image += body
        elif kind != b"IEND":
            others.append(chunk(kind, body))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: not a plain 8-bit RGBA PNG")
    rows = unfiltered_rows(zlib.decompress(image), width, height)
    stored = zlib.compress(b"".join(b"\0" + row for row in rows), 0)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + b"".join(others)
    open(path, "wb").write(out + chunk(b"IDAT", stored) + chunk(b"IEND", b""))


for name in sys.argv[1:]:
    store(name)
