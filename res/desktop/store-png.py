#!/usr/bin/env python3
"""Rewrites 8-bit RGBA PNGs with unfiltered rows in stored (uncompressed)
deflate blocks: the same pixels and chunks, but a reader has nothing to
inflate or unfilter. Usage: store-png.py IN.png OUT.png"""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        yield data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prior, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prior[i]
            c = prior[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        rows.append(bytes(line))
        prior = line
    return rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main(source, target):
    data = open(source, "rb").read()
    parts = list(chunks(data))
    header = dict(parts)[b"IHDR"]
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{source}: not an 8-bit RGBA PNG without interlacing")
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    rows = unfilter(raw, width, height, 4)
    idat = zlib.compress(b"".join(b"\0" + row for row in rows), 0)
    out = [data[:8]]
    for kind, body in parts:
        if kind == b"IDAT":
            if idat:
                out.append(chunk(b"IDAT", idat))
                idat = b""
        else:
            out.append(chunk(kind, body))
    open(target, "wb").write(b"".join(out))


if __name__ == "__main__":
    main(*sys.argv[1:])
