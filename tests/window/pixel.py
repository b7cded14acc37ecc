"""Prints the red, green and blue of one pixel of a PNG file: pixel.py FILE X Y; with a width and
height, pixel.py FILE X Y W H, the CRC-32 of that rectangle's colours, to tell whether it changed."""
import ctypes
import sys
import zlib


class PngImage(ctypes.Structure):
    """libpng's png_image, the control block of its simplified reading."""
    _fields_ = [('opaque', ctypes.c_void_p), ('version', ctypes.c_uint32), ('width', ctypes.c_uint32),
                ('height', ctypes.c_uint32), ('format', ctypes.c_uint32), ('flags', ctypes.c_uint32),
                ('colormap_entries', ctypes.c_uint32), ('warning_or_error', ctypes.c_uint32),
                ('message', ctypes.c_char * 64)]


PNG_IMAGE_VERSION = 1
PNG_FORMAT_RGBA = 3


def read_rows(path, count, width=None, colour_index=None):
    """The first `count` rows of a PNG file as red, green, blue and alpha bytes, and the bytes per
    pixel (4); with a width, only each row's first `width` pixels; with a colour index (0 red, 1
    green, 2 blue), only that colour's byte of each pixel, and 1 byte per pixel. Decoded by the
    system's libpng, as the window test's C++ checks read the shots: unfiltering in Python took
    seconds for a full-HD shot."""
    png = ctypes.CDLL('libpng16.so.16')
    image = PngImage(version=PNG_IMAGE_VERSION)
    if not png.png_image_begin_read_from_file(ctypes.byref(image), path.encode()):
        raise OSError(f'{path}: {image.message.decode()}')
    image.format = PNG_FORMAT_RGBA
    stride = image.width * 4
    pixels = ctypes.create_string_buffer(stride * image.height)
    if not png.png_image_finish_read(ctypes.byref(image), None, pixels, 0, None):
        raise OSError(f'{path}: {image.message.decode()}')
    used = min(width, image.width) * 4 if width is not None else stride
    data = pixels.raw
    rows = range(min(count, image.height))
    if colour_index is not None:
        return [bytearray(data[row * stride + colour_index:row * stride + used:4]) for row in rows], 1
    return [bytearray(data[row * stride:row * stride + used]) for row in rows], 4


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
