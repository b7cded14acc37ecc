"""Measures the proportions of the pictures in a shot of the looks: a picture keeps the shape of its
file (a photo's size, a clip's frame) within 2 % at every window size. proportions.py SHOT WHAT
FILE..., WHAT one of:
  staff, applicants  the photo of the staff or applicants screen, the FILEs the staff photos (JPEG);
  fleet, dealer      the vehicle clip in the screen's video window, the FILEs the clips (Ogg Theora);
  menu               the menus' picture, which covers the window, the FILE that picture (JPEG).
The FILEs must share one size. A photo is found from just outside its window, as placed by the UI
scaler (fill.py), inwards over the paper and the motorway blue around it (a frame's edge) to its
first pixel. The photos of both screens have one frame: the motorway blue edge just outside the
photo's left and top edges. The menus' picture is cut at the
window's edges: its road's right edge runs 0.43 of the picture's width over the rows from the
horizon (760 of 1200, as tools/splashart draws it) to its foot, and a stretched picture tilts it.
A vehicle clip covers its window, cut at two edges: no bar of the motorway blue wider than 10 px
stands beside it on the window's middle row, and as it is cut, its shape shows in the top of the
road's near edge, which the motorway clips draw at 0.925 of their height (tools/videoclips): the
row of that edge below the window's middle gives the height the clip is drawn at, which must be
the height that covering the window in the clip's own shape gives, within 2 %.
Prints what is wrong and exits with 1."""
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree

from fill import screen_point
from pixel import read_rows

LAYOUTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'gui', 'layouts')
# The window that shows the picture, in its screen's layout.
PLACES = {'staff': ('screen30', '30_staff_img'), 'applicants': ('screen31', '31_staff_img'),
          'fleet': ('screen20', '20_video'), 'dealer': ('screen22', '22_video')}
PAPER = (246, 244, 239)
BLUE = (29, 95, 167)
TOLERANCE = 0.02
# The widest bar of the blue beside a vehicle clip, and the top of the road's near edge in the
# motorway clips, as a part of their height.
SIDE_BAR = 10
NEAR_EDGE = 0.925


def jpeg_size(path):
    """The width and height in a JPEG file's frame header."""
    data = open(path, 'rb').read()
    pos = 2
    while pos + 9 <= len(data):
        marker, length = data[pos + 1], struct.unpack('>H', data[pos + 2:pos + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack('>HH', data[pos + 5:pos + 9])
            return width, height
        pos += 2 + length
    raise ValueError(f'{path}: no frame header')


def theora_size(path):
    """The picture width and height in an Ogg Theora file's identification header."""
    data = open(path, 'rb').read(4096)
    at = data.find(b'\x80theora')
    if at < 0:
        raise ValueError(f'{path}: no Theora header')
    header = data[at + 7:]
    return int.from_bytes(header[7:10], 'big'), int.from_bytes(header[10:13], 'big')


def file_size(paths):
    """The one size of the files; an error when they differ."""
    sizes = {(jpeg_size if path.endswith('.jpg') else theora_size)(path) for path in paths}
    if len(sizes) != 1:
        raise ValueError(f'the pictures differ in size: {sorted(sizes)}')
    return sizes.pop()


def layout_rect(layout, name):
    """The window's rectangle (x0, y0, x1, y1) in its screen's layout, drawn at 1044 x 726."""
    def area(window, parent):
        text = window.find("Property[@name='Area']").get('value')
        dims = [tuple(float(v) for v in dim.split(',')) for dim in text.strip('{}').split('},{')]
        x0, y0, x1, y1 = parent
        w, h = x1 - x0, y1 - y0
        return (x0 + dims[0][0] * w + dims[0][1], y0 + dims[1][0] * h + dims[1][1],
                x0 + dims[2][0] * w + dims[2][1], y0 + dims[3][0] * h + dims[3][1])

    def find(window, parent):
        rect = area(window, parent) if window.find("Property[@name='Area']") is not None else parent
        if window.get('name') == name:
            return rect
        for child in window.findall('Window'):
            found = find(child, rect)
            if found:
                return found
        return None

    root = ElementTree.parse(os.path.join(LAYOUTS, layout + '.layout')).getroot().find('Window')
    return find(root, (0.0, 0.0, 1044.0, 726.0))


def near(rgb, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))


def surroundings(rgb):
    """The screen's paper, also darkened in a frame's shadow, or the motorway blue of a frame's edge
    or of the bars beside a fitted clip."""
    shade = sum(rgb) / sum(PAPER)
    return 0.6 <= shade <= 1.02 and near(rgb, [c * shade for c in PAPER], 6) or near(rgb, BLUE, 8)


def picture_rect(path, what, width, height, picture):
    """The picture's rectangle in the shot (left, top, right, bottom, edges included): from just
    outside its window, as the UI scaler places it, inwards over the surroundings to the first pixel
    of the picture, along a row near its top and a column near its left edge (a photo's ground).
    Photos hold the paper's colour and the motorway blue themselves, so they are not crossed."""
    x0, y0, x1, y1 = layout_rect(*PLACES[what])
    left, top = screen_point(width, height, x0, y0)
    right, bottom = screen_point(width, height, x1, y1)
    scale = min((right - left) / picture[0], (bottom - top) / picture[1])
    w, h = picture[0] * scale, picture[1] * scale
    row = int(top + (bottom - top - h) / 2 + 0.05 * h)
    column = int(left + (right - left - w) / 2 + 0.025 * w)
    rows, bpp = read_rows(path, height)

    def inwards(start, step, at):
        while surroundings(at(start)):
            start += step
        return start

    return (inwards(int(left) - 1, 1, lambda x: tuple(rows[row][x * bpp:x * bpp + 3])),
            inwards(int(top) - 1, 1, lambda y: tuple(rows[y][column * bpp:column * bpp + 3])),
            inwards(int(right) + 1, -1, lambda x: tuple(rows[row][x * bpp:x * bpp + 3])),
            inwards(int(bottom) + 1, -1, lambda y: tuple(rows[y][column * bpp:column * bpp + 3])))


def unframed(path, height, rect):
    """The places just outside the photo's left and top edges, in the middle of each, that do not
    show the frame's blue edge."""
    left, top, right, bottom = rect
    rows, bpp = read_rows(path, height)
    middle_row, middle_column = (top + bottom) // 2, (left + right) // 2
    places = ((left - 1, middle_row), (middle_column, top - 1))
    return [(x, y) for x, y in places if not near(tuple(rows[y][x * bpp:x * bpp + 3]), BLUE, 8)]


def road_slope(path, width, height):
    """The slope (columns per row) of the road's right edge in the menus' picture, fitted through the
    rows between 80 and 90 % of the window's height (below the menu's panel, above the version
    caption, inside the window also at 5:4): on each row the place where the brightness falls from
    the road's to the land's."""
    rows, bpp = read_rows(path, height)

    def value(x, y):
        return sum(rows[y][x * bpp:x * bpp + 3])

    points = []
    for y in range(int(height * 0.8), int(height * 0.9) + 1):
        start = int(width * 0.55)
        middle = (value(start, y) + value(width - 3, y)) / 2
        for x in range(start + 1, width - 2):
            if value(x, y) <= middle:
                before, after = value(x - 1, y), value(x, y)
                points.append((y, x - 1 + (before - middle) / (before - after)))
                break
    n = len(points)
    mean_y, mean_x = sum(y for y, _ in points) / n, sum(x for _, x in points) / n
    return sum((y - mean_y) * (x - mean_x) for y, x in points) / sum((y - mean_y) ** 2 for y, _ in points)


def window_rect(what, width, height):
    """The picture's window in the shot, as the UI scaler places it (left, top, right, bottom)."""
    x0, y0, x1, y1 = layout_rect(*PLACES[what])
    return screen_point(width, height, x0, y0) + screen_point(width, height, x1, y1)


def side_bars(path, what, width, height):
    """The widths of the blue bars at the left and right of the clip's window on its middle row:
    the pixels of the motorway blue from the window's edge inwards."""
    left, top, right, bottom = window_rect(what, width, height)
    rows, bpp = read_rows(path, height)
    row = rows[int((top + bottom) / 2)]

    def bar(start, step):
        x = start
        while near(tuple(row[x * bpp:x * bpp + 3]), BLUE, 8):
            x += step
        return abs(x - start)

    return bar(int(left + 0.5), 1), bar(int(right + 0.5) - 1, -1)


def covering_height(path, what, width, height):
    """The height a motorway clip that covers its window is drawn at, from the top of the road's
    near edge: the last step from the road's dark to the marking's light on a column near the
    window's left edge, below the window's middle."""
    left, top, right, bottom = window_rect(what, width, height)
    rows, bpp = read_rows(path, height)
    column, middle = int(left + 0.025 * (right - left)), (top + bottom) / 2

    def light(y):
        return min(rows[y][column * bpp:column * bpp + 3]) > 150

    edge = None
    for y in range(int(middle) + 1, int(bottom + 0.5)):
        if light(y) and not light(y - 1):
            edge = y
    return None if edge is None else (edge - middle) / (NEAR_EDGE - 0.5)


def covered(path, what, width, height, picture):
    """What is wrong with a vehicle clip that should cover its window."""
    left, top, right, bottom = window_rect(what, width, height)
    bars = side_bars(path, what, width, height)
    where = f'{path} ({width}x{height})'
    if max(bars) > SIDE_BAR:
        return (f'{where}: bars of {bars[0]} and {bars[1]} px beside the {what} clip on the middle row of its '
                f'window ({left:.0f} to {right:.0f}), more than {SIDE_BAR}')
    expected = max((right - left) / picture[0], (bottom - top) / picture[1]) * picture[1]
    found = covering_height(path, what, width, height)
    if found is None:
        return f'{where}: no near edge of the road in the lower half of the {what} clip'
    ratio = found / expected
    if abs(ratio - 1) > TOLERANCE:
        return (f'{where}: the {what} clip is drawn {found:.0f} px high where covering its window in its '
                f'own shape ({picture[0]} x {picture[1]}) makes it {expected:.0f}: {abs(ratio - 1) * 100:.1f} % '
                f'{"taller" if ratio > 1 else "lower"}')
    return None


def main():
    path, what, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    picture = file_size(files)
    with open(path, 'rb') as shot:
        width, height = struct.unpack('>II', shot.read(24)[16:24])
    if what in ('fleet', 'dealer'):
        wrong = covered(path, what, width, height, picture)
        if wrong:
            print(wrong)
            return 1
        return 0
    if what == 'menu':
        expected = 0.43 * picture[0] / (picture[1] * (1 - 760 / 1200))
        found = road_slope(path, width, height)
        ratio = found / expected
        described = f'the road\'s edge in the menus\' picture runs {found:.3f} columns a row, not {expected:.3f}'
    else:
        left, top, right, bottom = picture_rect(path, what, width, height, picture)
        w, h = right - left + 1, bottom - top + 1
        ratio = (w / h) / (picture[0] / picture[1])
        described = (f'the {what} picture is {w} x {h} px at ({left}, {top}), its file {picture[0]} x '
                     f'{picture[1]}')
        if what in ('staff', 'applicants'):
            bare = unframed(path, height, (left, top, right, bottom))
            if bare:
                print(f'{path} ({width}x{height}): {described}: no frame at {bare}')
                return 1
    if abs(ratio - 1) > TOLERANCE:
        print(f'{path} ({width}x{height}): {described}: {abs(ratio - 1) * 100:.1f} % '
              f'{"wider" if ratio > 1 else "narrower"} than its own shape')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
