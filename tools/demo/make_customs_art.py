#!/usr/bin/env python3
"""Generates the art of the demo's customs house behind the warehouse: the house itself with
its strongbox, harmonium, safe, doors and notes; the strongbox's four buttons, the
harmonium's seven keys and the safe's keypad with its digit windows (close-ups); the signal
stones, the carved vine of grapes and the bell ropes (levels of their own); and the
warehouse's side door. Shapes only, no words; the keypad's digits are drawn as segments.
Their models are described in tools/demo/models/ and written by make_art.py.

  make_customs_art.py            write the textures under Data/Textures/
  make_customs_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import sys

import demo_art
from demo_art import Canvas, digit, paste, planks, stamp, write_textures

INK = (40, 26, 16, 255)
WOOD = (120, 84, 52, 255)
WOOD_DARK = (84, 58, 36, 255)
IRON = (80, 84, 92, 255)
IRON_DARK = (48, 50, 56, 255)
BRASS = (196, 160, 72, 255)
PAPER = (232, 220, 184, 255)
CLEAR = (0, 0, 0, 0)


def house():
    # Plank walls, a floor, a long customs counter and a lamp; drawn at a quarter size.
    canvas = Canvas(320, 240)
    planks(canvas, 0, 0, 320, 150, (110, 92, 70, 255), (80, 66, 50, 255), 16)
    canvas.fill(0, 26, 320, 3, WOOD_DARK)
    for y in range(150, 240):
        shade = 70 + (y - 150) // 6
        canvas.fill(0, y, 320, 1, (shade, shade - 14, shade - 26, 255))
    for y in range(160, 240, 14):
        canvas.fill(0, y, 320, 1, (50, 36, 24, 255))
    canvas.fill(0, 148, 320, 3, INK)
    # A high window and the counter along the back wall.
    canvas.fill(136, 6, 48, 18, (70, 90, 120, 255))
    canvas.fill(158, 6, 2, 18, INK)
    canvas.fill(40, 128, 250, 20, WOOD)
    canvas.fill(40, 126, 250, 3, WOOD_DARK)
    canvas.disc(300, 40, 6, (250, 220, 140, 255))
    canvas.fill(299, 26, 2, 10, INK)
    return canvas


def strongbox(size=(36, 28)):
    w, h = size
    canvas = Canvas(w, h)
    canvas.fill(0, 4, w, h - 4, IRON)
    canvas.fill(0, 0, w, 6, IRON_DARK)
    canvas.frame(1, INK)
    canvas.fill(w // 2 - 2, h // 2, 4, 5, BRASS)
    return canvas


def strongbox_open():
    # The strongbox with its lid lifted off: the dark, empty inside where the lid was (the box
    # keeps its size: the way out's click area ends just above it). Nothing lies in it that
    # could be taken: a paper there read as one more note to find.
    canvas = strongbox()
    canvas.fill(1, 1, 34, 6, (14, 14, 18, 255))
    canvas.fill(1, 6, 34, 1, IRON_DARK)
    return canvas


def harmonium():
    canvas = Canvas(50, 36)
    canvas.fill(0, 8, 50, 28, WOOD)
    canvas.fill(2, 2, 46, 8, WOOD_DARK)
    canvas.fill(4, 12, 42, 6, (236, 228, 208, 255))
    for x in range(4, 46, 6):
        canvas.fill(x, 12, 1, 6, INK)
    canvas.fill(6, 24, 38, 10, WOOD_DARK)
    canvas.frame(1, INK)
    return canvas


def harmonium_open():
    # The harmonium with its lid raised behind the keys: the lid's inner side above it.
    canvas = Canvas(50, 44)
    canvas.fill(2, 0, 46, 8, WOOD_DARK)
    canvas.fill(2, 0, 46, 1, INK)
    canvas.fill(2, 0, 1, 8, INK)
    canvas.fill(47, 0, 1, 8, INK)
    paste(canvas, harmonium(), 0, 8)
    canvas.fill(2, 10, 46, 8, (30, 22, 16, 255))
    return canvas


def safe():
    canvas = Canvas(38, 50)
    canvas.fill(0, 0, 38, 50, IRON)
    canvas.fill(4, 4, 30, 42, IRON_DARK)
    canvas.fill(8, 10, 22, 6, (20, 30, 20, 255))
    for row in range(3):
        for col in range(3):
            canvas.fill(10 + col * 7, 20 + row * 7, 5, 5, (190, 190, 180, 255))
    canvas.frame(1, INK)
    return canvas


def safe_open():
    # The safe with its door swung out to the left (the bell ropes' door stands on the
    # right): the dark, empty inside with its shelf (nothing on it that could be taken), and
    # the door's inner side seen almost edge on, its far edge shorter.
    canvas = Canvas(50, 50)
    body = Canvas(38, 50)
    body.fill(0, 0, 38, 50, IRON)
    body.frame(1, INK)
    body.fill(4, 4, 30, 42, (14, 14, 18, 255))
    body.fill(4, 26, 30, 2, IRON_DARK)
    paste(canvas, body, 12, 0)
    for x in range(12):
        lift = (11 - x) * 3 // 10
        canvas.fill(x, lift, 1, 50 - 2 * lift, IRON_DARK)
        canvas.fill(x, lift, 1, 1, INK)
        canvas.fill(x, 49 - lift, 1, 1, INK)
    canvas.fill(11, 0, 1, 50, INK)
    canvas.fill(0, 4, 1, 42, INK)
    for y in (12, 24, 36):
        canvas.fill(2, y, 4, 3, BRASS)
    return canvas


def door(mark):
    # A door in a frame; what is painted on it says where it leads.
    canvas = Canvas(30, 52)
    canvas.fill(0, 0, 30, 52, WOOD_DARK)
    planks(canvas, 3, 3, 24, 49, WOOD, WOOD_DARK, 6)
    canvas.disc(23, 28, 2, BRASS)
    if mark == "stones":
        for n, color in enumerate(((80, 190, 90, 255), (190, 60, 50, 255), (80, 190, 90, 255))):
            canvas.disc(9 + n * 6, 14, 3, color)
    elif mark == "vine":
        for x, y in ((12, 10), (17, 10), (14, 15), (19, 15), (16, 20)):
            canvas.disc(x, y, 3, (110, 60, 130, 255))
        canvas.fill(14, 5, 2, 5, (60, 110, 50, 255))
    elif mark == "bells":
        canvas.disc(15, 12, 6, BRASS)
        canvas.fill(9, 14, 13, 4, BRASS)
        canvas.fill(14, 18, 2, 22, (170, 140, 90, 255))
    canvas.frame(1, INK)
    return canvas


def note():
    canvas = Canvas(24, 24)
    canvas.fill(3, 5, 18, 14, PAPER)
    for y in (8, 11, 14):
        canvas.fill(6, y, 12, 1, (120, 100, 80, 255))
    canvas.fill(3, 5, 18, 1, (180, 160, 120, 255))
    return canvas


def side_door():
    canvas = Canvas(22, 44)
    canvas.fill(0, 0, 22, 44, (60, 40, 26, 255))
    planks(canvas, 2, 2, 18, 42, (104, 74, 46, 255), (70, 50, 30, 255), 5)
    canvas.disc(16, 24, 2, BRASS)
    return canvas


def close_up(fill, inner):
    return demo_art.close_up((60, 48, 36, 255), (36, 28, 20, 255), fill, inner)


def button(fill, dots):
    # The strongbox's buttons tell their places by dots, one to four.
    canvas = Canvas(24, 24)
    canvas.disc(12, 12, 11, INK)
    canvas.disc(12, 12, 9, fill)
    for n in range(dots):
        canvas.disc(12 + int((n - (dots - 1) / 2) * 5), 12, 1, (250, 245, 230, 255))
    return canvas


def key(fill):
    canvas = Canvas(16, 48)
    canvas.fill(0, 0, 16, 48, INK)
    canvas.fill(1, 1, 14, 46, fill)
    canvas.fill(1, 42, 14, 5, (200, 190, 170, 255))
    return canvas


def slots():
    # The dark holes under the harmonium's keys.
    canvas = Canvas(128, 56)
    canvas.fill(0, 0, 128, 56, (24, 18, 14, 255))
    return canvas


def keypad_key(value):
    canvas = Canvas(32, 32)
    canvas.fill(0, 0, 32, 32, INK)
    canvas.fill(2, 2, 28, 28, (170, 170, 160, 255))
    if value == "back":
        canvas.fill(10, 14, 14, 4, (160, 50, 40, 255))
        for n in range(5):
            canvas.fill(6 + n, 16 - n, 1, 2 * n + 1, (160, 50, 40, 255))
    elif value == "enter":
        canvas.fill(2, 2, 28, 28, (90, 160, 90, 255))
        canvas.disc(16, 16, 7, (40, 90, 40, 255))
    else:
        stamp(canvas, digit(value, (12, 20), INK), 10, 6, INK)
    return canvas


def keypad_shadows():
    # At a quarter size, a little right of and below the keys (68 wide, 76 apart).
    canvas = Canvas(55, 74)
    for row in range(4):
        for col in range(3):
            canvas.fill(col * 19, row * 19, 17, 17, (20, 20, 24, 160))
    return canvas


def stone(fill):
    canvas = Canvas(24, 24)
    canvas.disc(12, 12, 11, INK)
    canvas.disc(12, 12, 9, fill)
    canvas.disc(9, 9, 3, tuple(min(255, c + 50) for c in fill[:3]) + (255,))
    return canvas


def shadow():
    canvas = Canvas(24, 12)
    canvas.disc(12, 6, 5, (0, 0, 0, 110))
    canvas.fill(2, 4, 20, 4, (0, 0, 0, 110))
    return canvas


def stones_wall():
    canvas = Canvas(320, 240)
    canvas.gradient((70, 66, 60, 255), (40, 38, 34, 255))
    for row in range(0, 240, 20):
        offset = 0 if (row // 20) % 2 == 0 else 15
        for x in range(-offset, 320, 30):
            canvas.fill(x, row, 1, 20, (50, 46, 40, 255))
        canvas.fill(0, row, 320, 1, (50, 46, 40, 255))
    canvas.fill(60, 60, 200, 100, (56, 50, 44, 255))
    for n in range(12):
        cx, cy = STONE_SOCKETS[n]
        canvas.disc(cx // 4, cy // 4, 8, (30, 28, 26, 255))
    return canvas


def vine_panel():
    canvas = Canvas(320, 240)
    planks(canvas, 0, 0, 320, 240, (130, 96, 60, 255), (100, 72, 44, 255), 20)
    canvas.fill(80, 40, 160, 160, (110, 80, 50, 255))
    for x in range(90, 230, 6):
        canvas.fill(x, 60 + (x % 12), 5, 3, (60, 110, 50, 255))
    canvas.fill(158, 44, 4, 30, (70, 50, 30, 255))
    return canvas


def grape(fill, ring):
    canvas = Canvas(24, 24)
    canvas.disc(12, 12, 11, ring)
    canvas.disc(12, 12, 9, fill)
    canvas.disc(8, 8, 2, (220, 200, 230, 255))
    return canvas


# Design centres of the five ropes (tools/demo/models/Back_5.qmxm.txt); each hangs from its
# bell.
ROPE_X = [400, 530, 660, 790, 920]


def belfry():
    # Drawn at half size. The beam and the bells hang low enough that a 1024 x 768 screen,
    # which shows the design's rows from 96, shows every bell whole with its hanger above
    # its rope.
    canvas = Canvas(640, 480)
    canvas.gradient((50, 44, 40, 255), (28, 24, 22, 255))
    canvas.fill(0, 0, 640, 68, WOOD_DARK)
    canvas.fill(0, 64, 640, 4, INK)
    canvas.fill(80, 380, 480, 100, WOOD)
    for x in ROPE_X:
        x //= 2
        canvas.fill(x - 2, 68, 4, 4, INK)
        canvas.disc(x, 84, 12, BRASS)
        canvas.fill(x - 12, 84, 24, 8, BRASS)
        canvas.fill(x - 16, 92, 32, 5, BRASS)
        canvas.fill(x - 16, 96, 32, 1, INK)
    return canvas


def rope():
    canvas = Canvas(12, 80)
    for y in range(0, 68):
        canvas.fill(4, y, 4, 1, (190, 160, 110, 255) if (y // 3) % 2 else (150, 120, 80, 255))
    canvas.disc(6, 72, 5, (120, 40, 40, 255))
    return canvas


# Design centres of the stones, in two rows of six; used by the wall and the models.
STONE_SOCKETS = [(320 + 128 * (n % 6), 380 + 150 * (n // 6)) for n in range(12)]


def textures():
    out = {
        "Data/Textures/ch_house.png": house(),
        "Data/Textures/ch_strongbox.png": strongbox(),
        "Data/Textures/ch_harmonium.png": harmonium(),
        "Data/Textures/ch_strongbox_open.png": strongbox_open(),
        "Data/Textures/ch_harmonium_open.png": harmonium_open(),
        "Data/Textures/ch_safe.png": safe(),
        "Data/Textures/ch_safe_open.png": safe_open(),
        "Data/Textures/ch_door_exit.png": door("exit"),
        "Data/Textures/ch_door_stones.png": door("stones"),
        "Data/Textures/ch_door_vine.png": door("vine"),
        "Data/Textures/ch_door_bells.png": door("bells"),
        "Data/Textures/ch_note.png": note(),
        "Data/Textures/wh_side_door.png": side_door(),
        "Data/Textures/b30_strongbox.png": close_up(IRON, IRON_DARK),
        "Data/Textures/b45_harmonium.png": close_up(WOOD, WOOD_DARK),
        "Data/Textures/b45_slots.png": slots(),
        "Data/Textures/b45_key.png": key((236, 228, 208, 255)),
        "Data/Textures/b55_safe.png": close_up(IRON, (60, 64, 70, 255)),
        "Data/Textures/b55_shadows.png": keypad_shadows(),
        "Data/Textures/b55_key_back.png": keypad_key("back"),
        "Data/Textures/b55_key_enter.png": keypad_key("enter"),
        "Data/Textures/b08_wall.png": stones_wall(),
        "Data/Textures/b08_green.png": stone((70, 180, 80, 255)),
        "Data/Textures/b08_red.png": stone((190, 60, 50, 255)),
        "Data/Textures/b08_shadow.png": shadow(),
        "Data/Textures/b42_vine.png": vine_panel(),
        "Data/Textures/b42_grape_out.png": grape((120, 60, 140, 255), INK),
        "Data/Textures/b42_grape_in.png": grape((70, 34, 84, 255), (20, 12, 8, 255)),
        "Data/Textures/b5_belfry.png": belfry(),
        "Data/Textures/b5_rope.png": rope(),
    }
    for dots in range(1, 5):
        out[f"Data/Textures/b30_button_{dots}.png"] = button((150, 40, 34, 255), dots)
        out[f"Data/Textures/b30_button_{dots}_over.png"] = button((210, 80, 60, 255), dots)
        out[f"Data/Textures/b30_button_{dots}_down.png"] = button((90, 24, 20, 255), dots)
    for value in range(10):
        out[f"Data/Textures/b55_key_{value}.png"] = keypad_key(value)
        out[f"Data/Textures/b55_digit_{value}.png"] = digit(value, (16, 28), (120, 240, 120, 255),
                                                              (10, 24, 10, 255))
    return out


def main(argv):
    return write_textures(textures(), argv, "make_customs_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
