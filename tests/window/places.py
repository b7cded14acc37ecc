"""The empty places of the game's window in a state, where a click must change nothing: the
window's corners and edges, the gaps between the side panel, the information bar and the screen
area, the paper beside and inside the menus, dialogs and screens. Prints "x y" pairs for a window
of that size: places.py WIDTH HEIGHT STATE, where STATE is menu, newgame, options, load, question,
panel or a screen's number (00 ... 51). places.py WIDTH HEIGHT moving STATE prints the rectangles
"X Y W H" of what moves by itself in the state: the information bar's date and time, which the
running clock changes, the panel's messages group, which pulses while a message is unread, the
screen's video and the statistics' curves, which take turns on top.
places.py WIDTH HEIGHT all prints one line for each state: "STATE:PLACES:MOVING"."""
import sys

from fill import screen_area, screen_point

# Paper inside each screen, as points of its layout (drawn at 1044 x 726): the screen's title bar,
# the frame's lower right corner, and the boxes' title bars and paper where no control lies.
SCREENS = {
    '00': [(500, 14), (1036, 720)],
    '01': [(500, 14), (1036, 720)],
    '10': [(500, 14), (1036, 720), (560, 446), (560, 548)],
    '11': [(500, 14), (1036, 720), (30, 362), (560, 458)],
    '20': [(500, 14), (1036, 720), (560, 416), (560, 548)],
    '21': [(500, 14), (1036, 720)],
    '22': [(500, 14), (1036, 720), (560, 428)],
    '30': [(500, 14), (1036, 720), (30, 344), (306, 344), (678, 344), (842, 704)],
    '31': [(500, 14), (1036, 720), (678, 56), (678, 152)],
    '40': [(500, 14), (1036, 720), (82, 644), (36, 92), (636, 56), (636, 176), (636, 296), (636, 416)],
    '41': [(500, 14), (1036, 720)],
    '50': [(500, 14), (1036, 720), (712, 400)],
    '51': [(500, 14), (1036, 720), (690, 56)],
}


def menu_places(width, height, state):
    """The menus' panels are drawn for 1280 x 800 in a square centred on the window."""
    s = height / 800

    def at(x, y):
        return width / 2 + (x - 640) * s, height / 2 + (y - 400) * s

    beside = [(1, 1), (width - 2, height - 2), (1, height - 2), (width - 2, 1), at(100, 100), at(1200, 700)]
    inside = {
        # The panel's title bar and its paper left of the entries.
        'menu': [at(640, 200), at(455, 400)],
        # Beside the dialog (where a player clicked), its title and its paper above the fields.
        'newgame': [at(855, 577), at(640, 240), at(460, 380)],
        'options': [at(640, 248), at(460, 538)],
        'load': [at(640, 120), at(250, 410), at(640, 596)],
        # Above the question's text, in the dialog's middle.
        'question': [at(790, 370)],
    }
    return beside + inside[state]


def game_places(width, height, state):
    s = height / 800
    if state == 'panel':
        # The panel brought in at 4:3 (the mouse must stay on it): its title, the gap between two
        # of its groups, its paper above the speed buttons.
        return [(100 * s, 14 * s), (100 * s, 135 * s), (100 * s, 720 * s)]
    x, y, w, h = screen_area(width, height)
    wide = width / height >= 1.4
    places = [(width - 2, height - 2), (x + w / 2, 4 * s), (x + w / 2, (44 * s + y) / 2)]
    if height - (y + h) >= 3:
        places.append((x + w / 2, (y + h + height) / 2))
    if width - (x + w) >= 3:
        places.append(((x + w + width) / 2, y + h / 2))
    if wide:
        # The panel's title and its foot; the gap between the panel and the screen area.
        places += [(1, 1), (1, height - 2), ((210 * s + x) / 2, y + h / 2)]
    return places + [screen_point(width, height, px, py) for px, py in SCREENS[state]]


MENUS = ('menu', 'newgame', 'options', 'load', 'question')

# What moves by itself on a screen, as a rectangle of its layout: the videos, and the statistics'
# diagram, whose curves take turns on top every two seconds.
MOVING_PARTS = {'00': (696, 40, 1032, 229), '20': (12, 402, 520, 688), '22': (12, 414, 520, 700),
                '41': (16, 78, 1028, 644)}


def moving(width, height, state, unread=True):
    """The left half of the information bar, above the screen area, the panel's messages group,
    which pulses while a message is unread (where the panel shows), and the screen's moving part."""
    if state in MENUS:
        return []
    s = height / 800
    x, _, w, _ = screen_area(width, height)
    rectangles = [(x, 8 * s, w / 2, 36 * s)]
    if unread and (state == 'panel' or width / height >= 1.4):
        rectangles.append((6 * s, 572 * s, 198 * s, 28 * s))
    if state in MOVING_PARTS:
        x0, y0, x1, y1 = MOVING_PARTS[state]
        left, top = screen_point(width, height, x0, y0)
        right, bottom = screen_point(width, height, x1, y1)
        rectangles.append((left - 2, top - 2, right - left + 4, bottom - top + 4))
    return rectangles


def places_text(width, height, state):
    places = menu_places(width, height, state) if state in MENUS else game_places(width, height, state)
    # Within the window, whose narrow shapes cut the menus' picture at its sides.
    return ' '.join(f'{round(min(max(px, 1), width - 2))} {round(min(max(py, 1), height - 2))}' for px, py in places)


def moving_text(width, height, state, unread=True):
    return ' '.join(str(round(v)) for rectangle in moving(width, height, state, unread) for v in rectangle)


def main():
    width, height, state = float(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    if state == 'moving':
        print(moving_text(width, height, sys.argv[4]))
    elif state == 'all':
        for each in MENUS + ('panel',) + tuple(SCREENS):
            # The looks' company has read its messages: its panel does not pulse.
            print(f'{each}:{places_text(width, height, each)}:{moving_text(width, height, each, False)}')
    else:
        print(places_text(width, height, state))


if __name__ == '__main__':
    main()
