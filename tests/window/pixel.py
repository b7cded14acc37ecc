"""Prints the red, green and blue of one pixel of a PNG file: pixel.py FILE X Y; with a width and
height, pixel.py FILE X Y W H, the CRC-32 of that rectangle's colours, to tell whether it changed."""
import struct
import sys
import zlib


def unfilter(kind, line, prev, bpp):
    """Undoes a row's PNG filter in place; the filters look left and up only, so a row's leading
    part unfilters alone."""
    n = len(line)
    if kind == 1:
        for i in range(bpp, n):
            line[i] = (line[i] + line[i - bpp]) & 255
    elif kind == 2:
        line[:] = bytes((v + u) & 255 for v, u in zip(line, prev))
    elif kind == 3:
        for i in range(n):
            line[i] = (line[i] + ((line[i - bpp] if i >= bpp else 0) + prev[i]) // 2) & 255
    elif kind == 4:
        # Each colour apart: the predictor looks at the same colour only, and a loop over one
        # colour's bytes without index arithmetic takes half the time.
        for first in range(min(bpp, n)):
            out = []
            keep = out.append
            a = c = 0
            for v, b in zip(line[first::bpp], prev[first::bpp]):
                pa, pb = b - c, a - c
                pc = pa + pb
                if pa < 0:
                    pa = -pa
                if pb < 0:
                    pb = -pb
                if pc < 0:
                    pc = -pc
                a = (v + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
                keep(a)
                c = b
            line[first::bpp] = bytes(out)


def read_rows(path, count, width=None, colour_index=None):
    """The first `count` rows of an 8-bit RGB or RGBA PNG file, unfiltered, and its bytes per
    pixel; with a width, only each row's first `width` pixels. With a colour index (0 red, 1 green,
    2 blue), only that colour's byte of each pixel, a quarter of the work, and 1 byte per pixel."""
    data = open(path, 'rb').read()
    pos, chunks = 8, []
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            full, _, depth, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            chunks.append(body)
        pos += 12 + length
    idat = b''.join(chunks)
    assert depth == 8 and colour in (2, 6)
    bpp = 3 if colour == 2 else 4
    stride = full * bpp
    used = min(width, full) * bpp if width is not None else stride
    raw = zlib.decompressobj().decompress(idat, count * (stride + 1))
    # A filter looks at the bytes of the same colour only: one colour unfilters on its own.
    first, step = (colour_index, bpp) if colour_index is not None else (0, 1)
    prev = bytearray(len(range(first, used, step)))
    rows = []
    for row in range(count):
        start = row * (stride + 1) + 1
        line = bytearray(raw[start + first:start + used:step])
        unfilter(raw[start - 1], line, prev, bpp if colour_index is None else 1)
        prev = line
        rows.append(line)
    return rows, bpp if colour_index is None else 1


def main():
    path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    w, h = (int(sys.argv[4]), int(sys.argv[5])) if len(sys.argv) > 5 else (1, 1)
    rows, bpp = read_rows(path, y + h, x + w)
    if len(sys.argv) > 5:
        print(zlib.crc32(b''.join(bytes(line[x * bpp:(x + w) * bpp]) for line in rows[y:])))
    else:
        print(*rows[-1][x * bpp:x * bpp + 3])


if __name__ == '__main__':
    main()
