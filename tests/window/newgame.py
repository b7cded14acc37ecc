"""Measures a shot of the new-game menu: which of its two name boxes shows typed text, and whether
its start button is lit. newgame.py FILE BOX LIT, where BOX is "player", "company", "both" or
"none" (the boxes that must show text; the others show at most the caret) and LIT is "lit" or
"grey". Prints what is wrong, in one line, and exits with 1. The menus' panels are drawn for
1280 x 800 in a square centred on the window (places.py); the boxes and the button are those of
the layout's "menu_newgame" there."""
import sys

from pixel import read_rows

# The paper inside each box, a few pixels in from its frame, and a patch of the button's face left
# of its caption, as rectangles of the window at 1280 x 800.
BOXES = {'company': (478, 318, 802, 342), 'player': (478, 398, 802, 422)}
BUTTON = (478, 472, 490, 484)


def scaled(width, height, rectangle):
    s = height / 800
    x0, y0, x1, y1 = rectangle
    return (round(width / 2 + (x0 - 640) * s), round(height / 2 + (y0 - 400) * s),
            round(width / 2 + (x1 - 640) * s), round(height / 2 + (y1 - 400) * s))


def inked_columns(rows, bpp, rectangle):
    """The columns of the rectangle that hold a dark pixel: the glyphs of a text, or the caret."""
    x0, y0, x1, y1 = rectangle
    return sum(1 for x in range(x0, x1)
               if any(max(rows[y][x * bpp:x * bpp + 3]) < 100 for y in range(y0, y1)))


def main():
    path, wanted, lit = sys.argv[1], sys.argv[2], sys.argv[3] == 'lit'
    rows, bpp = read_rows(path, 100000)
    height = len(rows)
    width = len(rows[0]) // bpp
    with_text = {'both': ('company', 'player'), 'none': ()}.get(wanted, (wanted,))
    wrong = []
    for box, rectangle in BOXES.items():
        columns = inked_columns(rows, bpp, scaled(width, height, rectangle))
        # A name of four letters inks a dozen columns at the smallest size; the caret two or three.
        if box in with_text and columns < 12:
            wrong.append(f'no typed text in the {box} box ({columns} inked columns)')
        if box not in with_text and columns > 4:
            wrong.append(f'text in the {box} box ({columns} inked columns)')
    x0, y0, x1, y1 = scaled(width, height, BUTTON)
    patch = [tuple(rows[y][x * bpp:x * bpp + 3]) for y in range(y0, y1) for x in range(x0, x1)]
    red, green, blue = (sorted(c[i] for c in patch)[len(patch) // 2] for i in range(3))
    # Lit: the motorway blue; greyed: the same at 40 % over the panel's paper.
    button_lit = red < 90 and blue >= 120
    if button_lit != lit:
        wrong.append(f'the start button is {"lit" if button_lit else "grey"} ({red} {green} {blue})')
    if wrong:
        print(f'{path} ({width}x{height}): ' + '; '.join(wrong))
        sys.exit(1)


if __name__ == '__main__':
    main()
