#!/usr/bin/env python3
"""Lays pictures of the game's window side by side: the same rectangle cut
from each, halved, in rows of COLUMNS (a clip as one picture for the docs).

    scripts/frame_strip.py OUT COLUMNS X Y WIDTH HEIGHT FRAME.png...

X, Y, WIDTH and HEIGHT (even) are window pixels, from the top left. Reads and
writes 8-bit RGB or RGBA PNGs with the standard library only.
"""
import argparse
import struct
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[x] for x in range(stride) if x % channels < 3) if channels == 4 else bytes(line))
        previous = line
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def halved(rows, x0, y0, width, height):
    out = []
    for y in range(y0, y0 + height, 2):
        top, bottom, line = rows[y], rows[y + 1], bytearray()
        for x in range(x0, x0 + width, 2):
            for k in range(3):
                i = 3 * x + k
                line.append((top[i] + top[i + 3] + bottom[i] + bottom[i + 3] + 2) // 4)
        out.append(bytes(line))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("columns", type=int)
    for name in ("x", "y", "width", "height"):
        parser.add_argument(name, type=int)
    parser.add_argument("frames", nargs="+")
    args = parser.parse_args()
    if args.width % 2 or args.height % 2 or args.columns < 1:
        parser.error("WIDTH and HEIGHT must be even and COLUMNS at least 1")
    tiles = []
    for path in args.frames:
        width, height, rows = read_png(path)
        if args.x < 0 or args.y < 0 or args.x + args.width > width or args.y + args.height > height:
            raise SystemExit(f"{path}: the rectangle is not inside its {width}x{height} pixels")
        tiles.append(halved(rows, args.x, args.y, args.width, args.height))
    tile_w, tile_h = args.width // 2, args.height // 2
    count_rows = (len(tiles) + args.columns - 1) // args.columns
    blank = bytes(3 * tile_w)
    out = []
    for r in range(count_rows):
        for y in range(tile_h):
            out.append(b"".join(tiles[r * args.columns + c][y] if r * args.columns + c < len(tiles) else blank
                                for c in range(args.columns)))
    write_png(args.out, tile_w * args.columns, tile_h * count_rows, out)


if __name__ == "__main__":
    main()
