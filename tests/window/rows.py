"""Measures the rows of a grid in a shot of the looks: each row, told from its neighbours by the
paper of alternate rows (or the grey of the chosen one), must be at least 1.3 times as high as the
font's height, so that the rows grow with the text at every size. The font's height (DejaVu Sans:
ascent and descent, 1.164 em) comes from the ink of the grid's text, which reaches from the top of
its tall letters to the bottom of its descenders (0.996 em).
rows.py FILE GRID [even], GRID one of the grids of the looks (offers, accepted, transfers, messages,
load): prints the rows and the font's height found; prints what is wrong and exits with 1 when a row
is too low, or, with "even" (where one line holds every row's texts), when the rows differ in
height by more than a pixel. Only the grid's first rows are read (all of them with "even"), in a band
of its names and texts at its left end (the shot is read from its top left corner), so that a shot
takes a fraction of a second."""
import struct
import sys

from fill import screen_point
from pixel import read_rows

# Each grid: where it lies (in a screen's layout, drawn at 1044 x 726, or in the menus' square of
# 800 x 800, centred on the window and as high as it), its rectangle there, and the left and right
# ends of a band of text with tall letters and descenders.
GRIDS = {
    'offers': ('screen', (12, 102, 1018, 420), (14, 200)),
    'accepted': ('screen', (12, 66, 1018, 334), (14, 200)),
    'transfers': ('screen', (14, 132, 590, 712), (110, 300)),
    'messages': ('screen', (12, 40, 660, 714), (14, 240)),
    'load': ('menu', (16, 154, 784, 530), (115, 330)),
}
# The green of the rows' grounds: paper, alternate rows, the chosen row.
GROUNDS = (244, 234, 215)
EM_OF_INK = 0.996
EM_OF_FONT = 1.164
LEAST = 1.3
# The share of the grid read from its top: enough for several whole rows; all of it but its lower
# edge, where the last row shown may be cut.
READ = 0.4
ALL = 0.99


def window_point(place, width, height, x, y):
    if place == 'menu':
        s = height / 800
        return (width - height) / 2 + x * s, y * s
    return screen_point(width, height, x, y)


def measure(path, grid, share=READ):
    """The grid's whole rows (top, height) among those read, the ink's reach over them (from a row's
    top to the top of the highest letter and to the bottom of the lowest), and the height of the
    first row, of which the band may miss the pixel that rounding takes off its top (0 where the
    band begins on no row)."""
    with open(path, 'rb') as f:
        width, height = struct.unpack('>II', f.read(24)[16:24])
    place, (x0, y0, x1, y1), (b0, b1) = GRIDS[grid]
    left, top = window_point(place, width, height, b0, y0)
    right, bottom = window_point(place, width, height, b1, y0 + share * (y1 - y0))
    left, top, right, bottom = int(left), int(top) + 1, int(right), int(bottom)
    rows, bpp = read_rows(path, bottom + 1, right + 1)
    grounds, inked = [], []
    for y in range(top, bottom + 1):
        line = rows[y]
        green = line[left * bpp + 1:right * bpp:bpp]
        counts = [green.count(g) for g in GROUNDS]
        most = max(range(len(GROUNDS)), key=lambda k: counts[k])
        # Text and icons cover part of a line; its ground is the one it shows most of.
        grounds.append(GROUNDS[most] if counts[most] > len(green) // 10 else None)
        red, blue = line[left * bpp:right * bpp:bpp], line[left * bpp + 2:right * bpp:bpp]
        # Ink: black or grey text, not the icons' blue or amber.
        inked.append(any(r < 140 and g < 140 and b < 140 for r, g, b in zip(red, green, blue)))
    # Runs of one ground; the first and last may be cut by the band and are left out.
    runs, start = [], 0
    for i in range(1, len(grounds) + 1):
        if i == len(grounds) or grounds[i] != grounds[start]:
            runs.append((start, i - start, grounds[start]))
            start = i
    whole = [(s, h) for s, h, g in runs[1:-1] if g is not None]
    first = runs[0][1] if runs and runs[0][2] is not None else 0
    # Most rows have a tall letter, whose top is the ascent's; a capital with an umlaut would
    # reach higher and is left out. The lowest descender reaches the descent.
    tops, bottoms = [], []
    for s, h in whole:
        lines = [i - s for i in range(s, s + h) if inked[i]]
        if lines:
            tops.append(lines[0])
            # A long name goes on in a second line: the first line's ink ends at the first line
            # without ink.
            end = lines[0]
            while end + 1 < h and inked[s + end + 1]:
                end += 1
            bottoms.append(end + 1)
    if not tops:
        return [(top + s, h) for s, h in whole], None, None, first
    reach_top = max(sorted(set(tops)), key=tops.count)
    return [(top + s, h) for s, h in whole], reach_top, max(bottoms), first


def main():
    path, grid = sys.argv[1], sys.argv[2]
    even = sys.argv[3:] == ['even']
    rows, reach_top, reach_bottom, first = measure(path, grid, ALL if even else READ)
    if len(rows) < 2 or reach_top is None:
        print(f'{path}: the {grid} grid shows no rows of text ({len(rows)} rows)')
        sys.exit(1)
    font = (reach_bottom - reach_top) * EM_OF_FONT / EM_OF_INK
    heights = sorted(h for _, h in rows)
    print(f'{path}: the {grid} grid: {len(rows)} rows of {heights[0]} to {heights[-1]} px, its text\'s ink '
          f'{reach_bottom - reach_top} px high, the font {font:.1f} px')
    low = [(y, h) for y, h in rows if h < LEAST * font]
    if low:
        print(f'{path}: rows of the {grid} grid lower than {LEAST} times the font\'s height ({LEAST * font:.1f} px): '
              + ', '.join(f'{h} px at y {y}' for y, h in low[:4]))
        sys.exit(1)
    # The first row counts where it is taller than the others: a long text in two lines.
    if even and max(heights[-1], first) - heights[0] > 1:
        print(f'{path}: the {grid} grid\'s rows differ in height: the first {first} px, then '
              + ', '.join(f'{h} px at y {y}' for y, h in rows[:6]))
        sys.exit(1)


if __name__ == '__main__':
    main()
