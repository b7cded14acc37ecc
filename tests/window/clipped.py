"""Measures a screenshot of an in-game screen for texts that are cut. Prints what is cut and exits
with 1.

clipped.py FILE grid X0 Y0 X1 Y1 [EM]: the rows of a grid, a rectangle of the screen's layout (drawn
at 1044 x 726), show no text that ends in "…" (a cell shortens a text too wide for it so); EM is the
size of the grid's type at 800 rows, 13 px unless given (the messages' large type: 17).

clipped.py FILE statement X0 Y0 X1 Y1 XV: the statement's texts in that rectangle, its amounts
right of XV: its last line is one with an amount (no line below it is hidden) and ends above the
rectangle's bottom, nothing of it cut off there.

Only the red of each pixel is read: the texts are black on light paper."""
import math
import re
import struct
import sys

from fill import screen_point
from pixel import read_rows

# A pixel of a letter's stroke, black or the secondary grey on the light paper of a grid or panel.
INK = 128
INKED = bytes(1 if v < INK else 0 for v in range(256))


def em(height, size=13.0):
    """The pixels of a font's em at the window's height (the interface font's 13 px at 800 rows)."""
    return size * height / 800.0


def components(rows, x0, y0, x1, y1):
    """The ink's 8-connected pieces in the rectangle, as boxes (left, top, right, bottom), inclusive:
    each row's runs of ink, joined with the runs of the row above that touch them."""
    parent = []

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    runs, above = [], []
    for y in range(y0, y1):
        marks = bytes(rows[y][x0:x1]).translate(INKED)
        here = []
        # The runs of both rows go left to right: the first run above that may touch this one.
        first = 0
        for run in re.finditer(b'\x01+', marks):
            left, right = x0 + run.start(), x0 + run.end() - 1
            n = len(runs)
            parent.append(n)
            runs.append((left, y, right))
            here.append(n)
            while first < len(above) and runs[above[first]][2] < left - 1:
                first += 1
            for other in above[first:]:
                if runs[other][0] > right + 1:
                    break
                parent[root(other)] = root(n)
        above = here
    boxes = {}
    for i, (left, y, right) in enumerate(runs):
        box = boxes.get(root(i), (left, y, right, y))
        boxes[root(i)] = (min(box[0], left), min(box[1], y), max(box[2], right), max(box[3], y))
    return list(boxes.values())


def ellipses(boxes, size, bottom):
    """The places of "…": three dots of one size on one line, evenly apart, nothing between them. A
    full stop between letters or digits has no two like it beside it. The last row, which the grid's
    end may cut through, shows the tops of its letters as dots: pieces at the bottom are left out."""
    largest = max(2, round(0.25 * size))
    dots = sorted((b for b in boxes if b[2] - b[0] < largest and b[3] - b[1] < largest and b[3] < bottom - 2),
                  key=lambda b: (b[3], b[0]))
    found = []
    for i, first in enumerate(dots):
        line = [d for d in dots[i + 1:] if abs(d[3] - first[3]) <= 1 and abs(d[1] - first[1]) <= 1]
        line = [d for d in line if d[0] > first[0]][:2]
        if len(line) < 2:
            continue
        second, third = line
        step, again = second[0] - first[0], third[0] - second[0]
        if not (0.2 * size <= step <= 0.6 * size and abs(step - again) <= 1):
            continue
        # Nothing else of the line between the three dots: no letter, no digit.
        top = first[1] - round(0.8 * size)
        between = [b for b in boxes if b not in (first, second, third) and b[0] <= third[2] and b[2] >= first[0]
                   and b[3] >= top and b[1] <= first[3]]
        if not between:
            found.append((first[0], first[3]))
    return found


def measure_grid(path, width, height, x0, y0, x1, y1, size=13.0):
    left, top = (round(v) for v in screen_point(width, height, x0, y0))
    right, bottom = (round(v) for v in screen_point(width, height, x1, y1))
    rows, _ = read_rows(path, bottom, right, 0)
    cut = ellipses(components(rows, left, top, right, bottom), em(height, size), bottom)
    return [f'a text in the grid ends in "…" at ({x}, {y})' for x, y in cut]


def measure_statement(path, width, height, x0, y0, x1, y1, xv):
    left, top = (round(v) for v in screen_point(width, height, x0, y0))
    right, bottom = screen_point(width, height, x1, y1)
    right, end = round(right), int(bottom)
    amounts = round(screen_point(width, height, xv, y0)[0])
    rows, _ = read_rows(path, end + 1, right, 0)
    inked = [y for y in range(top, end + 1) if min(rows[y][left:right]) < INK]
    if not inked:
        return ['the statement shows no text']
    # The last line: its rows of ink from the last one up to the blank row above them.
    last = inked[-1]
    first = last
    while first - 1 in inked:
        first -= 1
    wrong = []
    # A line the place's end cuts has ink down to the place's last row of pixels.
    if last >= math.ceil(bottom) - 1:
        wrong.append(f'its last line reaches the bottom of its place ({last} of {bottom:.1f}): cut off')
    if min(min(rows[y][amounts:right]) for y in range(first, last + 1)) >= INK:
        wrong.append(f'its last line ({first} to {last}) has no amount: the line below it is hidden')
    return wrong


def main():
    path, kind = sys.argv[1], sys.argv[2]
    values = [float(v) for v in sys.argv[3:]]
    with open(path, 'rb') as f:
        width, height = struct.unpack('>II', f.read(24)[16:24])
    if kind == 'grid':
        wrong = measure_grid(path, width, height, *values)
    else:
        wrong = measure_statement(path, width, height, *values)
    if wrong:
        print(f'{path} ({width}x{height}): ' + '; '.join(wrong))
        sys.exit(1)


if __name__ == '__main__':
    main()
