#!/usr/bin/env python3
"""Cuts the same rectangle out of several screenshots and lays the pieces in
a grid, left to right and top to bottom, in one PNG (for the docs' before
and after pictures). Reads and writes 8-bit RGB or RGBA PNGs with the
standard library alone.

    scripts/picture_grid.py OUT --crop X0 Y0 X1 Y1 [--columns N] [--scale N] IN...

The rectangle is in window pixels, top left origin, X1 and Y1 excluded;
--scale repeats every pixel N times each way (to show detail).
"""
import argparse
import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def read_png(path):
    """Rows of RGB bytes."""
    data = open(path, "rb").read()
    if data[:8] != PNG_SIGNATURE:
        raise SystemExit(f"{path}: not a PNG")
    at, chunks = 8, b""
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        at += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA pictures")
        elif kind == b"IDAT":
            chunks += body
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(chunks), width * step
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            line[x] = (line[x] + (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]) & 255
        rows.append(bytes(line) if step == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        previous = line
    return rows


def write_png(path, rows):
    width = len(rows[0]) // 3

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--crop", nargs=4, type=int, required=True, metavar=("X0", "Y0", "X1", "Y1"))
    parser.add_argument("--columns", type=int, default=2)
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()
    x0, y0, x1, y1 = args.crop
    pieces = []
    for path in args.pictures:
        rows = read_png(path)
        if y1 > len(rows) or x1 * 3 > len(rows[0]):
            raise SystemExit(f"{path}: smaller than the rectangle {args.crop}")
        piece = []
        for row in rows[y0:y1]:
            line = b"".join(row[x * 3:x * 3 + 3] * args.scale for x in range(x0, x1))
            piece.extend([line] * args.scale)
        pieces.append(piece)
    columns = min(args.columns, len(pieces))
    blank = [bytes(len(pieces[0][0])) for _ in pieces[0]]
    while len(pieces) % columns:
        pieces.append(blank)
    grid = []
    for first in range(0, len(pieces), columns):
        band = pieces[first:first + columns]
        grid.extend(b"".join(piece[y] for piece in band) for y in range(len(band[0])))
    write_png(args.out, grid)


if __name__ == "__main__":
    main()
