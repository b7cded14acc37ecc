"""Measures the road shields on a map in a screenshot: none is cut by the map's edge. Prints what
is cut and exits with 1; prints the shields it found otherwise.

shields.py FILE X0 Y0 X1 Y1: the map, a rectangle of the screen's layout (drawn at 1044 x 726).

A shield is found by the colours only shields have: the dark rim around a motorway's blue and the
yellow of a federal road's sign (the road itself is a paler, warmer yellow). A whole federal sign
is a piece of yellow as tall as a shield that ends in its black rim on both sides of its middle row; a
motorway's one-pixel rim falls apart at its rounded corners into four sides, none at the map's
edge. What the map's edge cuts leaves a piece of either colour reaching that edge."""
import sys

from fill import screen_point
from pixel import read_rows

MOTORWAY_RIM = (0x0a, 0x1e, 0x3c)
FEDERAL_SIGN = (255, 209, 0)
# The rows of a shield, its rim included, and of a federal sign's yellow inside its black rim.
HEIGHTS = {'motorway': (16, 18), 'federal': (14, 16)}


def near(rgb, colour, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))


def pieces(marked):
    """The 8-connected pieces of the marked pixels, as sets of (x, y)."""
    left = set(marked)
    found = []
    while left:
        stack = [left.pop()]
        piece = set(stack)
        while stack:
            x, y = stack.pop()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    p = (x + dx, y + dy)
                    if p in left:
                        left.remove(p)
                        piece.add(p)
                        stack.append(p)
        found.append(piece)
    return found


def main():
    path = sys.argv[1]
    x0, y0, x1, y1 = (float(v) for v in sys.argv[2:6])
    rows, bpp = read_rows(path, 1 << 16)
    height, width = len(rows), len(rows[0]) // bpp
    left, top = screen_point(width, height, x0, y0)
    right, bottom = screen_point(width, height, x1, y1)
    left, top, right, bottom = int(round(left)), int(round(top)), int(round(right)), int(round(bottom))
    marked = {'motorway': [], 'federal': []}
    for y in range(top, bottom):
        row = rows[y]
        for x in range(left, right):
            rgb = tuple(row[x * bpp:x * bpp + 3])
            if near(rgb, MOTORWAY_RIM, 5):
                marked['motorway'].append((x, y))
            elif near(rgb, FEDERAL_SIGN, 6):
                marked['federal'].append((x, y))
    whole, cut = [], []
    for kind, points in marked.items():
        low, high = HEIGHTS[kind]
        for piece in pieces(points):
            if len(piece) < 8:
                continue
            xs, ys = [x for x, _ in piece], [y for _, y in piece]
            box = (min(xs), min(ys), max(xs), max(ys))
            middle = (box[1] + box[3]) // 2
            # The yellow ends in the sign's black rim on both sides, inside the map.
            closed = all(
                left <= x < right and max(rows[middle][x * bpp:x * bpp + 3]) < 60 for x in (box[0] - 1, box[2] + 1))
            if closed and low <= box[3] - box[1] + 1 <= high:
                whole.append((kind, box))
                continue
            # What only looks like a piece of a shield, far from the map's edge, is not one cut by it.
            at_edge = box[0] <= left + 1 or box[1] <= top + 1 or box[2] >= right - 2 or box[3] >= bottom - 2
            if at_edge:
                cut.append((kind, box))
    if cut:
        print(f'{path}: shields cut by the map\'s edge ({left}, {top}, {right}, {bottom}): {cut}')
        sys.exit(1)
    rims = sum(1 for points in [marked['motorway']] for piece in pieces(points) if len(piece) >= 8)
    print(f'{path}: {len(whole)} whole federal signs and {rims} pieces of motorway rims on the map ({left}, {top}, '
          f'{right}, {bottom}), none cut by its edge')


if __name__ == '__main__':
    main()
