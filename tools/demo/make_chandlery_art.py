#!/usr/bin/env python3
"""Generates the art of the demo's ship chandler's shop on the wharf: the shop with its snake
box (shut, and open once solved), whale's spine (and laid straight once solved) and two doors; the strip lock's six pattern strips, its frame and eight
buttons; the snake box's ring of tracks and three snake figures; the spine's three vertebrae;
the signal box's ten wires, broken and whole, and their end highlights; and the wharf's shop
door. Shapes only, no words. Their models are described in tools/demo/models/ and written by
make_art.py.

  make_chandlery_art.py            write the textures under Data/Textures/
  make_chandlery_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import sys

import demo_art
from demo_art import Canvas, planks, write_textures

INK = (40, 26, 16, 255)
WOOD = (120, 84, 52, 255)
WOOD_DARK = (84, 58, 36, 255)
BRASS = (196, 160, 72, 255)
BONE = (226, 214, 186, 255)
COPPER = (184, 104, 56, 255)
CLEAR = (0, 0, 0, 0)
# The strips' four cells, home first: the home cells make one gold band across the lock.
CELL_COLORS = ((214, 176, 70, 255), (70, 110, 160, 255), (150, 60, 60, 255), (70, 130, 80, 255))


def shop():
    # Shelves of rope, lanterns and tins behind a counter; drawn at a quarter size.
    canvas = Canvas(320, 240)
    planks(canvas, 0, 0, 320, 150, (96, 80, 62, 255), (70, 58, 44, 255), 20)
    for y in (40, 80, 120):
        canvas.fill(150, y, 150, 4, WOOD_DARK)
        for x in range(156, 296, 18):
            canvas.disc(x + 6, y - 7, 6, ((x * 7) % 200 + 40, 120, 90, 255))
    for y in range(150, 240):
        shade = 64 + (y - 150) // 5
        canvas.fill(0, y, 320, 1, (shade, shade - 12, shade - 24, 255))
    canvas.fill(0, 148, 320, 3, INK)
    canvas.fill(30, 120, 110, 28, WOOD)
    canvas.fill(30, 118, 110, 3, WOOD_DARK)
    return canvas


def thing(width, height, fill, inner):
    canvas = Canvas(width, height)
    canvas.fill(0, 0, width, height, fill)
    canvas.fill(3, 3, width - 6, height - 6, inner)
    canvas.frame(1, INK)
    return canvas


def snakebox_open():
    # The solved box as the shop shows it: the same body, its lid swung up behind it on the
    # hinge, the three figures seen inside on their places.
    canvas = Canvas(40, 40)
    canvas.fill(2, 0, 36, 8, WOOD_DARK)
    canvas.fill(4, 2, 32, 4, (150, 110, 60, 255))
    canvas.fill(2, 8, 36, 2, INK)
    canvas.fill(0, 10, 40, 30, WOOD_DARK)
    canvas.fill(3, 13, 34, 24, (150, 110, 60, 255))
    canvas.fill(5, 12, 30, 9, (30, 20, 14, 255))
    for k, color in enumerate(SNAKE_COLORS):
        canvas.disc(11 + 9 * k, 16, 3, color)
    return canvas


def spine_straight():
    # The solved spine as the shop shows it: its three vertebrae laid straight along the
    # counter, each centred on the cord that links them.
    canvas = Canvas(60, 24)
    canvas.fill(2, 10, 56, 4, BONE)
    for x in (12, 30, 48):
        canvas.disc(x, 12, 7, INK)
        canvas.disc(x, 12, 6, BONE)
        canvas.disc(x, 12, 3, (120, 100, 80, 255))
    return canvas


def door(mark):
    canvas = Canvas(30, 52)
    canvas.fill(0, 0, 30, 52, WOOD_DARK)
    planks(canvas, 3, 3, 24, 49, WOOD, WOOD_DARK, 6)
    canvas.disc(23, 28, 2, BRASS)
    if mark == "strips":
        for n, color in enumerate(CELL_COLORS):
            canvas.fill(7 + n * 4, 8, 3, 14, color)
    elif mark == "wires":
        for n in range(4):
            canvas.fill(8 + n * 4, 8, 2, 16, COPPER)
    canvas.frame(1, INK)
    return canvas


def close_up(fill, inner):
    return demo_art.close_up((56, 46, 36, 255), (34, 28, 22, 255), fill, inner)


def signal_box():
    # The signal box seen close, whole screen at a fifth of the design size: its door's
    # panel right of the way back to the shop, so the way out stands beside the wires' box,
    # not on it.
    canvas = Canvas(256, 192)
    canvas.gradient((56, 46, 36, 255), (34, 28, 22, 255))
    canvas.fill(50, 19, 180, 154, (50, 56, 60, 255))
    canvas.fill(55, 24, 170, 144, (70, 78, 84, 255))
    return canvas


def strip(k):
    # Four cells of 77 design units in a strip 60 x 308; each cell a colour and k's marks.
    canvas = Canvas(30, 154)
    for c, color in enumerate(CELL_COLORS):
        canvas.fill(0, c * 38 + c // 2, 30, 39, color)
        for n in range((k + c) % 3 + 1):
            canvas.disc(8 + n * 7, c * 38 + 19, 2, INK)
    return canvas


def strip_frame():
    # The lock's plate, whole screen at a quarter size, with the six windows cut out and the
    # doorway back to the shop left open, so the way out shows beside the plate.
    canvas = Canvas(320, 240)
    canvas.gradient((70, 56, 40, 255), (44, 34, 24, 255))
    canvas.fill(80, 84, 150, 30, (30, 22, 16, 255))
    for k in range(6):
        canvas.fill(85 + k * 25, 90, 15, 20, CLEAR)
    canvas.fill(32, 75, 24, 43, CLEAR)
    return canvas


def lock_button(fill, big):
    canvas = Canvas(28, 28)
    canvas.disc(14, 14, 13, INK)
    canvas.disc(14, 14, 11, fill)
    if big:
        canvas.fill(6, 13, 16, 2, INK)
    return canvas


# The snake box's places in design units, and the grooves between them along the figures'
# tracks (Back_35_reg_1.QMXP.txt): place n's groove runs to place n + 1, the last one back to
# the first below the others.
RING_PLACES = ((468, 488), (524, 420), (579, 493), (698, 492))
RING_GROOVES = (((468, 488), (490, 450), (524, 420)), ((524, 420), (560, 450), (579, 493)),
                ((579, 493), (640, 520), (698, 492)),
                ((698, 492), (640, 580), (520, 580), (468, 488)))
SNAKE_COLORS = ((60, 150, 80, 255), (190, 70, 50, 255), (70, 110, 190, 255))
# The place each snake belongs on (figures 1, 2, 3 on places 2, 3, 4): ringed in its colour.
SNAKE_HOMES = (2, 3, 4)


def ring_box():
    # The snake box's floor at a quarter of the design size (the box is 800 x 600 at 240, 180):
    # four places joined by grooves where the figures run, each snake's home ringed in its
    # colour.
    canvas = close_up((90, 70, 50, 255), (130, 100, 66, 255))

    def at(point):
        return (point[0] - 240) // 4, (point[1] - 180) // 4

    for groove in RING_GROOVES:
        for (x0, y0), (x1, y1) in zip(map(at, groove), map(at, groove[1:])):
            for t in range(11):
                canvas.disc(x0 + (x1 - x0) * t // 10, y0 + (y1 - y0) * t // 10, 1, INK)
    for n, place in enumerate(RING_PLACES, 1):
        x, y = at(place)
        ring = INK
        if n in SNAKE_HOMES:
            ring = SNAKE_COLORS[SNAKE_HOMES.index(n)]
        canvas.disc(x, y, 9, ring)
        canvas.disc(x, y, 6, (70, 52, 34, 255))
    return canvas


def rim():
    canvas = Canvas(100, 10)
    canvas.fill(0, 0, 100, 10, BRASS)
    canvas.frame(1, INK)
    return canvas


def snake(color, lit):
    canvas = Canvas(22, 22)
    canvas.disc(11, 11, 10, INK)
    canvas.disc(11, 11, 8, color if not lit else tuple(min(255, v + 60) for v in color[:3]) + (255,))
    canvas.disc(11, 11, 3, INK)
    return canvas


def vertebra(lit):
    canvas = Canvas(45, 30)
    fill = (255, 240, 200, 255) if lit else BONE
    canvas.fill(4, 8, 37, 14, fill)
    canvas.disc(22, 15, 10, fill)
    canvas.disc(22, 15, 4, (120, 100, 80, 255))
    return canvas


def wire_half(color):
    canvas = Canvas(6, 60)
    canvas.fill(1, 0, 4, 60, color)
    return canvas


def wire_whole(color):
    canvas = Canvas(6, 130)
    canvas.fill(1, 0, 4, 130, color)
    canvas.fill(0, 60, 6, 10, BRASS)
    return canvas


def end_glow():
    canvas = Canvas(16, 16)
    canvas.disc(8, 8, 7, (255, 230, 120, 200))
    return canvas


WIRE_COLORS = ((184, 104, 56, 255), (200, 60, 50, 255), (60, 120, 190, 255), (220, 200, 60, 255),
               (60, 160, 80, 255), (150, 80, 170, 255), (230, 140, 50, 255), (230, 230, 230, 255),
               (40, 40, 40, 255), (120, 200, 210, 255))


def textures():
    out = {
        "Data/Textures/cd_shop.png": shop(),
        "Data/Textures/cd_snakebox.png": thing(40, 30, WOOD_DARK, (150, 110, 60, 255)),
        "Data/Textures/cd_snakebox_open.png": snakebox_open(),
        "Data/Textures/cd_spine.png": thing(60, 24, BONE, (200, 186, 160, 255)),
        "Data/Textures/cd_spine_solved.png": spine_straight(),
        "Data/Textures/cd_door_strips.png": door("strips"),
        "Data/Textures/cd_door_wires.png": door("wires"),
        "Data/Textures/cd_door_exit.png": door("exit"),
        "Data/Textures/wf_chandlery_door.png": door("shop"),
        "Data/Textures/b35_frame.png": strip_frame(),
        "Data/Textures/b35_button.png": lock_button((150, 40, 34, 255), False),
        "Data/Textures/b35_button_over.png": lock_button((210, 80, 60, 255), False),
        "Data/Textures/b35_button_down.png": lock_button((90, 24, 20, 255), False),
        "Data/Textures/b35_button_big.png": lock_button((40, 80, 150, 255), True),
        "Data/Textures/b35_button_big_over.png": lock_button((80, 130, 210, 255), True),
        "Data/Textures/b35_button_big_down.png": lock_button((20, 44, 90, 255), True),
        "Data/Textures/b35r1_box.png": ring_box(),
        "Data/Textures/b35r1_rim.png": rim(),
        "Data/Textures/b37r1_spine.png": close_up((40, 50, 60, 255), (60, 74, 88, 255)),
        "Data/Textures/b37r1_vertebra.png": vertebra(False),
        "Data/Textures/b37r1_vertebra_lit.png": vertebra(True),
        "Data/Textures/b47_box.png": signal_box(),
        "Data/Textures/b47_end_glow.png": end_glow(),
    }
    for k in range(1, 7):
        out[f"Data/Textures/b35_strip_{k}.png"] = strip(k)
    for k, color in enumerate(SNAKE_COLORS, 1):
        out[f"Data/Textures/b35r1_snake_{k}.png"] = snake(color, False)
        out[f"Data/Textures/b35r1_snake_{k}_over.png"] = snake(color, True)
    for n, color in enumerate(WIRE_COLORS, 1):
        out[f"Data/Textures/b47_wire_{n}_half.png"] = wire_half(color)
        out[f"Data/Textures/b47_wire_{n}.png"] = wire_whole(color)
    return out


def main(argv):
    return write_textures(textures(), argv, "make_chandlery_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
