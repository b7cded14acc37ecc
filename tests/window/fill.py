"""Measures a screenshot of an in-game screen: the side panel (or, at 4:3 and 5:4, the strip it
hides behind) and the screen area with the information bar above it fill their places, from the
left edge to the right one less the margins the layout has at 1280 x 800, and nothing lies beyond
the window. Prints what is wrong and exits with 1: fill.py FILE [panel]; with "panel", the panel
must be shown at 4:3 too (the mouse brought it in); without it, the strip at 4:3 must show its
tab with the arrow (see handle). With "place X0 Y0 X1 Y1", a rectangle of the screen's layout
(drawn at 1044 x 726) whose paper, a grid's, must reach its bottom and right ends as the screen
area is placed on the window: fill.py FILE place X0 Y0 X1 Y1. screen_point gives the window point
of a layout point: fill.py point WIDTH HEIGHT X Y. With "band X0 Y0 X1 Y1 MOST", a rectangle of the
layout in which no band of bare paper, rows of nothing but the paper across it, is taller than MOST
points of the layout: fill.py FILE band X0 Y0 X1 Y1 MOST (an empty half)."""
import struct
import sys

from pixel import read_rows


def kind(rgb):
    """The colour class of a pixel: the screen's title bar, the information bar, the paper of the
    panels, or the dark backdrop behind them."""
    r, g, b = rgb
    if min(r, g, b) > 225:
        return 'paper'
    if b >= 150 and r < 90:
        return 'title'
    if b >= 110 and r < 60:
        return 'bar'
    if b < 110 and r < 40:
        return 'backdrop'
    return 'other'


def blue(rgb):
    """A blue of the side panel: its blue, the darker edge, or the lighter top of a tab."""
    r, g, b = rgb
    return r < 90 and g < b and b >= 120


def handle(path, width, height):
    """What is wrong with the strip the hidden panel leaves at 4:3: the panel's blue down its
    height, and in the middle of the window's height a tab, a lighter blue than the strip, with a
    lighter arrow pointing right (its left end taller than its tip), the arrow in proportion to
    the strip and nothing of it beyond the strip (12 px wide at 1280 x 800, scaled with the
    window's width)."""
    strip = 12 * width / 1280
    inside = int(strip + 0.5)
    rows, bpp = read_rows(path, height, inside + 3)

    def rgb(x, y):
        return tuple(rows[y][x * bpp:x * bpp + 3])

    wrong = [f'the strip at ({inside // 2}, {y}): {rgb(inside // 2, y)}, not the panel\'s blue'
             for y in (int(height * f) for f in (0.1, 0.3, 0.7, 0.9)) if not blue(rgb(inside // 2, y))]
    lit = [(x, y) for y in range(height) for x in range(inside + 3) if min(rgb(x, y)) > 170]
    beyond = [(x, y) for x, y in lit if x >= inside]
    if beyond:
        wrong.append(f'light pixels right of the strip, the first at {beyond[0]}')
    lit = [(x, y) for x, y in lit if x < inside]
    if not lit:
        return wrong + ['no lighter arrow on the strip']
    top, bottom = min(y for _, y in lit), max(y for _, y in lit)
    if abs((top + bottom + 1) / 2 - height / 2) > 2:
        wrong.append(f'the arrow ({top} to {bottom}) is not centred on the height {height}')
    if not 0.4 * strip <= bottom - top + 1 <= 1.5 * strip:
        return wrong + [f'the arrow is {bottom - top + 1} px tall on a strip {strip:.1f} px wide']
    left, right = min(x for x, _ in lit), max(x for x, _ in lit)

    def extent(column):
        ys = [y for x, y in lit if x == column]
        return max(ys) - min(ys) + 1

    if right - left < 2 or extent(left) <= extent(right):
        wrong.append(f'the arrow does not point right (columns {left} to {right})')
    strip_rgb = rgb(inside // 2, int(height * 0.3))
    for y in (top - 3, bottom + 3):
        tab = rgb(inside // 2, y)
        if not blue(tab) or sum(tab) < sum(strip_rgb) + 30:
            wrong.append(f'the tab around the arrow at ({inside // 2}, {y}): {tab}, not a blue lighter than the '
                         f'strip\'s {strip_rgb}')
    return wrong


def screen_area(width, height):
    """The screen area's window rectangle (x, y, w, h), as the UI scaler places it for the window's
    shape."""
    s = height / 800
    sw, sh = 1044.0, 726.0
    x, y, w, h = 218 * s, 56 * s, sw * s, sh * s
    if width / height > 1.61:
        y = max((height - h) / 2, 56 * s)
        w = width - x - 18 * s
    elif width / height < 1.4:
        w = width - 36 * s
        h = w / (sw / sh)
        x = (width - w) / 2
        y = max((height - h) / 2, 56 * s)
    elif width / height < 1.59:
        w = width - 210 / 800 * height - 18 * s
        h = w / (sw / sh)
    return x, y, w, h


def screen_point(width, height, px, py):
    """The window point of a point of a screen's layout."""
    x, y, w, h = screen_area(width, height)
    return x + px * w / 1044.0, y + py * h / 726.0


def place(path, width, height, x0, y0, x1, y1):
    """The paper of a layout rectangle reaches its bottom and right ends: paper two pixels inside
    each, none two pixels beyond."""
    left, top = screen_point(width, height, x0, y0)
    right, bottom = screen_point(width, height, x1, y1)
    rows, bpp = read_rows(path, int(bottom) + 3)

    def at(x, y):
        x, y = int(x), int(y)
        return kind(rows[y][x * bpp:x * bpp + 3])

    middle, low = (left + right) / 2, top + 3 * (bottom - top) / 4
    checks = [
        ('above its bottom end', middle, bottom - 2, 'paper', True),
        ('below its bottom end', middle, bottom + 2, 'paper', False),
        ('left of its right end', right - 2, low, 'paper', True),
        ('right of its right end', right + 2, low, 'paper', False),
    ]
    wrong = [f'{what} ({int(x)}, {int(y)}): {at(x, y)}' for what, x, y, expected, wanted in checks
             if (at(x, y) == expected) != wanted]
    if wrong:
        print(f'{path} ({width}x{height}): the place {x0} {y0} {x1} {y1} at {int(left)} {int(top)} {int(right)} '
              f'{int(bottom)} is not filled: ' + '; '.join(wrong))
        sys.exit(1)


PAPER = bytes((246, 244, 239, 255))


def band(path, width, height, x0, y0, x1, y1, most):
    """The tallest band of rows that are bare paper from the rectangle's left end to its right one
    is no taller than `most` points of the layout, scaled as the screen area is."""
    left, top = screen_point(width, height, x0, y0)
    right, bottom = screen_point(width, height, x1, y1)
    rows, bpp = read_rows(path, int(bottom) + 1)
    first, last = int(left + 0.5), int(right - 0.5)
    bare = PAPER * (last - first)
    tallest, start, run = 0, 0, 0
    for y in range(int(top + 0.5), int(bottom - 0.5)):
        run = run + 1 if rows[y][first * bpp:last * bpp] == bare else 0
        if run > tallest:
            tallest, start = run, y - run + 1
    scale = screen_area(width, height)[3] / 726.0
    if tallest > most * scale:
        print(f'{path} ({width}x{height}): {tallest} rows of bare paper from y {start} across {x0} {y0} {x1} {y1} '
              f'(at {first} to {last}), more than {most} points of the layout ({most * scale:.0f} rows)')
        sys.exit(1)


def main():
    if sys.argv[1] == 'point':
        print(*(round(v) for v in screen_point(*(float(v) for v in sys.argv[2:6]))))
        return
    path = sys.argv[1]
    panel_shown = len(sys.argv) > 2 and sys.argv[2] == 'panel'
    with open(path, 'rb') as f:
        width, height = struct.unpack('>II', f.read(24)[16:24])
    if len(sys.argv) > 2 and sys.argv[2] == 'place':
        place(path, width, height, *(float(v) for v in sys.argv[3:7]))
        return
    if len(sys.argv) > 2 and sys.argv[2] == 'band':
        band(path, width, height, *(float(v) for v in sys.argv[3:8]))
        return
    s = height / 800
    narrow = width / height < 1.4
    rows, bpp = read_rows(path, int(100 * s) + 1)

    def at(x, y):
        x, y = int(x), int(y)
        return kind(rows[y][x * bpp:x * bpp + 3])

    title_y, bar_y, panel_y = 70 * s, 26 * s, 100 * s
    # The screen area's left end; at 4:3 with the panel brought in over it, the first place
    # right of the panel (and of the texts in the bars).
    left = (300 * s if panel_shown else 18 * s) if narrow else 218 * s
    right = width - 18 * s
    checks = [
        ('the screen area\'s title bar at its left end', left + 8, title_y, {'title'}),
        ('the screen area\'s title bar at the right edge', right - 8, title_y, {'title'}),
        ('the information bar at its left end', left + 8, bar_y, {'bar'}),
        ('the information bar at the right edge', right - 8, bar_y, {'bar'}),
        ('the margin right of the screen area (nothing beyond the window)', width - 9 * s, title_y, {'backdrop'}),
    ]
    if narrow and not panel_shown:
        checks += [
            ('the strip of the hidden panel at the left edge', 3, panel_y, {'title'}),
            ('the screen area where the hidden panel would lie', 205 * s, title_y, {'title'}),
        ]
    else:
        checks += [
            ('the side panel at the left edge', 4, panel_y, {'paper'}),
            ('the side panel at its right end', 205 * s, title_y, {'paper'}),
        ]
    wrong = handle(path, width, height) if narrow and not panel_shown else []
    for what, x, y, expected in checks:
        found = at(x, y)
        if found not in expected:
            wrong.append(f'{what} ({int(x)}, {int(y)}): {found}, not {"/".join(sorted(expected))}')
    if wrong:
        print(f'{path} ({width}x{height}): ' + '; '.join(wrong))
        sys.exit(1)


if __name__ == '__main__':
    main()
