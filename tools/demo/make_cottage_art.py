#!/usr/bin/env python3
"""Generates the art of the demo's keeper's cottage and the headland beyond it: the cottage's
room with its hearth, window, oil-store door and the door out to the headland; the three keys
that float in the hearth's fire, the key's shadow and the sparkle; the dark oil store with its
lamp, the match and the candle flame's three frames; the window's close-up frame; the storm
over the bay with its three lightning bolts, the glass shards and the flash; the headland and
its cliff edge under snow with the cairn, and the snow flake of the gusts. Shapes only, no
words. Their models are described in tools/demo/models/ and written by make_art.py; the clips
come from make_cottage_media.sh.

  make_cottage_art.py            write the textures under Data/Textures/
  make_cottage_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import sys

from demo_art import Canvas, write_textures

INK = (28, 22, 18, 255)
WOOD = (110, 74, 44, 255)
WOOD_DARK = (70, 46, 28, 255)
STONE = (120, 112, 104, 255)
STONE_DARK = (70, 64, 60, 255)
BRASS = (200, 164, 70, 255)
NIGHT = (18, 24, 44, 255)
SNOW = (236, 240, 248, 255)


def room():
    # Plank walls, the stone hearth in the middle, the window up right; a quarter size.
    canvas = Canvas(320, 240)
    canvas.gradient((130, 96, 62, 255), (84, 58, 36, 255))
    for x in range(0, 320, 20):
        canvas.fill(x, 0, 1, 180, WOOD_DARK)
    canvas.fill(0, 180, 320, 60, (96, 70, 46, 255))
    canvas.fill(96, 110, 80, 70, STONE)
    canvas.fill(104, 130, 64, 50, INK)
    canvas.fill(90, 104, 92, 8, STONE_DARK)
    canvas.fill(200, 40, 60, 50, (150, 180, 210, 255))
    canvas.frame(1, INK)
    return canvas


def door(fill):
    canvas = Canvas(40, 100)
    canvas.fill(0, 0, 40, 100, INK)
    canvas.fill(3, 3, 34, 97, fill)
    canvas.disc(32, 52, 3, BRASS)
    return canvas


def key(colour):
    # A key seen side on in the hearth's fire: a dark outline round the ring of its bow, its
    # shank and its two bits, so it reads as a key against the flames; a light line along the
    # shank, and the bow's hole open onto the fire behind.
    canvas = Canvas(96, 40)
    light = tuple(min(255, c + 60) for c in colour[:3]) + (255,)

    def shape(grow, fill):
        canvas.disc(20, 20, 17 + grow, fill)
        canvas.fill(34 - grow, 16 - grow, 58 + 2 * grow, 8 + 2 * grow, fill)
        canvas.fill(70 - grow, 22 - grow, 7 + 2 * grow, 13 + 2 * grow, fill)
        canvas.fill(82 - grow, 22 - grow, 7 + 2 * grow, 9 + 2 * grow, fill)

    shape(2, INK)
    shape(0, colour)
    canvas.fill(36, 17, 52, 2, light)
    canvas.disc(20, 20, 9, INK)
    canvas.disc(20, 20, 7, (0, 0, 0, 0))
    return canvas


def china_pig():
    # The china pig on the sill, side on and facing right: body, legs, ear, snout, eye and
    # the coin slot on its back.
    pink, rim, dark = (236, 176, 186, 255), (170, 100, 116, 255), (60, 30, 36, 255)
    canvas = Canvas(48, 24)
    for x in (12, 20, 28, 34):
        canvas.fill(x, 16, 4, 7, rim)
    for dx in range(-15, 16):
        half = int(8 * (1 - (dx / 16) ** 2) ** 0.5)
        canvas.fill(24 + dx, 12 - half, 1, 2 * half + 1, pink)
        canvas.fill(24 + dx, 12 - half, 1, 1, rim)
        canvas.fill(24 + dx, 12 + half, 1, 1, rim)
    canvas.disc(40, 12, 5, pink)
    canvas.fill(43, 10, 4, 5, rim)
    canvas.fill(45, 11, 1, 1, dark)
    canvas.fill(45, 13, 1, 1, dark)
    canvas.fill(37, 3, 4, 5, rim)
    canvas.fill(40, 9, 2, 2, dark)
    canvas.fill(20, 5, 8, 1, dark)
    canvas.fill(6, 9, 3, 2, rim)
    return canvas


def shadow():
    canvas = Canvas(60, 16)
    for r in range(8, 0, -1):
        canvas.fill(30 - r * 3, 8 - r // 2, r * 6, r, (0, 0, 0, 30 + (8 - r) * 12))
    return canvas


def spark():
    canvas = Canvas(16, 16)
    canvas.disc(8, 8, 7, (255, 240, 160, 90))
    canvas.disc(8, 8, 3, (255, 255, 230, 255))
    return canvas


def store():
    canvas = Canvas(320, 240)
    canvas.gradient((40, 34, 30, 255), (16, 14, 12, 255))
    for y in (60, 120):
        canvas.fill(20, y, 280, 6, WOOD_DARK)
    for x in range(30, 290, 40):
        canvas.fill(x, 36, 22, 24, (60, 70, 50, 255))
        if x != 230:
            canvas.fill(x + 4, 96, 16, 24, (80, 60, 40, 255))
    canvas.fill(0, 190, 320, 50, (30, 26, 22, 255))
    # The unlit lamp on the lower shelf, where its record (shown only under the pointer) and
    # the lit lamp are drawn (design 900, 380, 80 x 120).
    canvas.fill(232, 115, 6, 10, BRASS)
    canvas.disc(235, 109, 6, (90, 90, 96, 255))
    canvas.fill(233, 99, 4, 5, INK)
    return canvas


def lamp(lit):
    canvas = Canvas(40, 60)
    canvas.fill(14, 40, 12, 20, BRASS)
    canvas.disc(20, 28, 12, (255, 220, 120, 255) if lit else (90, 90, 96, 255))
    canvas.fill(16, 8, 8, 10, INK)
    return canvas


def cairn():
    # A heap of stones, the top one flat where the key lies under it.
    canvas = Canvas(40, 60)
    for cx, cy, r, color in ((10, 50, 9, STONE_DARK), (29, 50, 9, STONE_DARK), (20, 46, 9, STONE),
                             (13, 34, 8, STONE), (27, 34, 7, STONE_DARK), (20, 24, 7, STONE)):
        canvas.disc(cx, cy, r, INK)
        canvas.disc(cx, cy, r - 1, color)
    canvas.fill(10, 13, 20, 5, INK)
    canvas.fill(11, 14, 18, 3, (150, 142, 132, 255))
    return canvas


def match():
    canvas = Canvas(40, 10)
    canvas.fill(0, 3, 34, 4, (214, 184, 130, 255))
    canvas.disc(35, 5, 4, (170, 30, 24, 255))
    return canvas


def flame(frame):
    canvas = Canvas(16, 24)
    lean = frame - 1
    canvas.disc(8, 17, 6, (255, 150, 40, 255))
    canvas.disc(8 + lean, 11, 4, (255, 200, 80, 255))
    canvas.disc(8 + lean * 2, 6, 2, (255, 240, 170, 255))
    return canvas


def mark():
    canvas = Canvas(8, 8)
    canvas.disc(4, 4, 2, (220, 210, 190, 120))
    return canvas


def window_close():
    # The glass starts below a deep lintel: on a 1280 x 800 screen the tip box at the top
    # leaves the panes where the night falls in sight.
    canvas = Canvas(320, 240)
    canvas.fill(0, 0, 320, 240, WOOD)
    canvas.fill(20, 36, 280, 184, INK)
    canvas.fill(24, 40, 272, 176, (60, 80, 110, 255))
    canvas.fill(156, 36, 8, 184, WOOD)
    canvas.fill(20, 116, 280, 8, WOOD)
    return canvas


def bay():
    canvas = Canvas(320, 240)
    canvas.gradient((30, 34, 60, 255), (10, 14, 28, 255))
    canvas.fill(0, 170, 320, 70, (20, 40, 60, 255))
    for x in range(0, 320, 16):
        canvas.fill(x, 172 + (x // 16) % 3, 10, 2, (60, 90, 120, 255))
    return canvas


def bolt(shift):
    canvas = Canvas(40, 160)
    x = 20
    for y in range(0, 160, 16):
        step = ((y // 16 + shift) % 3 - 1) * 6
        canvas.fill(min(x, x + step), y, abs(step) + 3, 3, (240, 240, 255, 255))
        x += step
        canvas.fill(x, y, 3, 16, (220, 230, 255, 255))
    return canvas


def shards():
    canvas = Canvas(60, 40)
    for n in range(6):
        canvas.fill(4 + n * 9, 6 + (n * 7) % 24, 5, 3, (200, 220, 240, 200))
    return canvas


def flash():
    canvas = Canvas(32, 24)
    canvas.fill(0, 0, 32, 24, (200, 210, 255, 70))
    return canvas


def headland(edge):
    canvas = Canvas(320, 240)
    canvas.gradient((120, 130, 150, 255), (200, 206, 216, 255))
    top = 140 if not edge else 110
    for x in range(320):
        height = top + (x * 7 % 23) // 4 if not edge or x < 220 else 240
        canvas.fill(x, height, 1, 240 - height, SNOW)
    canvas.fill(0, 230, 320, 10, (180, 186, 200, 255))
    if edge:
        canvas.fill(220, 160, 100, 80, (50, 70, 96, 255))
    return canvas


def flake():
    canvas = Canvas(16, 16)
    canvas.disc(8, 8, 6, (255, 255, 255, 180))
    canvas.disc(8, 8, 3, (255, 255, 255, 255))
    return canvas


def textures():
    out = {
        "Data/Textures/ck_cottage.png": room(),
        "Data/Textures/ck_door_back.png": door(WOOD),
        "Data/Textures/ck_door_store.png": door(WOOD_DARK),
        "Data/Textures/ck_door_headland.png": door((150, 160, 176, 255)),
        "Data/Textures/ck_spyglass.png": door(BRASS),
        "Data/Textures/ck_key2.png": key(BRASS),
        "Data/Textures/ck_key3.png": key((180, 184, 190, 255)),
        "Data/Textures/ck_key4.png": key((170, 100, 60, 255)),
        "Data/Textures/ck_pig.png": china_pig(),
        "Data/Textures/ck_shadow.png": shadow(),
        "Data/Textures/ck_spark.png": spark(),
        "Data/Textures/ck_store.png": store(),
        "Data/Textures/ck_lamp_dark.png": lamp(False),
        "Data/Textures/ck_lamp_lit.png": lamp(True),
        "Data/Textures/ck_match.png": match(),
        "Data/Textures/ck_cairn.png": cairn(),
        "Data/Textures/ck_mark.png": mark(),
        # The dust marks the classes draw at show nothing themselves.
        "Data/Textures/ck_none.png": Canvas(2, 2),
        "Data/Textures/ck_window.png": window_close(),
        "Data/Textures/ck_bay.png": bay(),
        "Data/Textures/ck_shards.png": shards(),
        "Data/Textures/ck_flash.png": flash(),
        "Data/Textures/ck_headland.png": headland(False),
        "Data/Textures/ck_cliff_edge.png": headland(True),
        "Data/Textures/ck_flake.png": flake(),
        "Data/Textures/ck_door_boathouse.png": door((96, 80, 60, 255)),
    }
    for frame in range(3):
        out[f"Data/Textures/ck_flame_{frame + 1:02d}.png"] = flame(frame)
        out[f"Data/Textures/ck_bolt_{frame + 1:02d}.png"] = bolt(frame)
    return out


def main(argv):
    return write_textures(textures(), argv, "make_cottage_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
