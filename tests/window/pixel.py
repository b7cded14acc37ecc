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
        for i in range(min(bpp, n)):
            line[i] = (line[i] + prev[i]) & 255
        for i in range(bpp, n):
            a, b, c = line[i - bpp], prev[i], prev[i - bpp]
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - c - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255


def read_rows(path, count, width=None):
    """The first `count` rows of an 8-bit RGB or RGBA PNG file, unfiltered, and its bytes per
    pixel; with a width, only each row's first `width` pixels."""
    data = open(path, 'rb').read()
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            full, _, depth, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6)
    bpp = 3 if colour == 2 else 4
    stride = full * bpp
    used = min(width, full) * bpp if width is not None else stride
    raw = zlib.decompress(idat)
    prev = bytearray(used)
    rows = []
    for row in range(count):
        start = row * (stride + 1)
        line = bytearray(raw[start + 1:start + 1 + used])
        unfilter(raw[start], line, prev, bpp)
        prev = line
        rows.append(line)
    return rows, bpp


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
