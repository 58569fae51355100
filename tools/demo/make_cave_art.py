#!/usr/bin/env python3
"""Generates the art of the demo's sea cave puzzles: the skull ring (ten stone skulls and
their ten places, each pair marked alike, and the glow), the column hall (sixteen frames of a
turning section, each a sixteenth of a turn on, and the stalagmite that marks where the
sections are drawn) and the mirror grotto (a mirror that its models turn into each orientation, its
lit look, the ray, the lamp mount and the crystal); and the cave itself under the wharf (its
hall, the way back up, the skull alcove, the column arch, the mirror niche) with the wharf's
steps down to it. Shapes only, no words. Their models are described in tools/demo/models/
and written by make_art.py.

  make_cave_art.py            write the textures under Data/Textures/
  make_cave_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import math
import sys

from demo_art import Canvas, write_textures

ROCK = (64, 70, 78, 255)
ROCK_DARK = (38, 42, 50, 255)
BONE = (208, 200, 176, 255)
INK = (24, 22, 20, 255)
WATER = (30, 60, 80, 255)
LIGHT = (255, 236, 150, 255)


def cave(top, bottom, pools):
    canvas = Canvas(320, 240)
    canvas.gradient(top, bottom)
    for x, y, r in pools:
        canvas.disc(x, y, r, WATER)
    for x in range(0, 320, 23):
        canvas.fill(x, 0, 3, 10 + (x * 7) % 23, ROCK_DARK)
    return canvas


# Each skull's mark, painted on its brow and on the rim of its own place: a shape and a
# colour, so that a player can tell which place is whose without any words.
MARKS = [
    ("disc", (220, 60, 50, 255)), ("square", (240, 150, 40, 255)),
    ("triangle", (240, 220, 60, 255)), ("diamond", (70, 190, 80, 255)),
    ("ring", (70, 200, 220, 255)), ("cross", (60, 100, 230, 255)),
    ("crescent", (170, 80, 210, 255)), ("star", (240, 110, 180, 255)),
    ("saltire", (245, 245, 245, 255)), ("hourglass", (150, 150, 170, 255)),
]


def in_shape(shape, u, v):
    # (u, v) from -1 to 1 across the mark's box, v down.
    r = math.hypot(u, v)
    if shape == "disc":
        return r <= 1
    if shape == "square":
        return abs(u) <= 0.8 and abs(v) <= 0.8
    if shape == "triangle":
        return -0.9 <= v <= 0.8 and abs(u) <= (v + 0.9) * 0.6
    if shape == "diamond":
        return abs(u) + abs(v) <= 1
    if shape == "ring":
        return 0.5 <= r <= 1
    if shape == "cross":
        return abs(u) <= 1 and abs(v) <= 1 and (abs(u) <= 0.32 or abs(v) <= 0.32)
    if shape == "crescent":
        return r <= 1 and math.hypot(u - 0.5, v - 0.15) > 0.8
    if shape == "star":
        if r > 1:
            return False
        # Five points: the radius allowed swings between 0.45 and 1 with the angle.
        a = (math.atan2(u, -v) % (2 * math.pi / 5)) - math.pi / 5
        return r <= 0.45 + 0.55 * (1 - abs(a) / (math.pi / 5)) ** 2
    if shape == "saltire":
        return abs(u) <= 0.9 and abs(v) <= 0.9 and (abs(u - v) <= 0.4 or abs(u + v) <= 0.4)
    if shape == "hourglass":
        return abs(v) <= 0.9 and abs(u) <= abs(v) + 0.08
    raise ValueError(shape)


def paint_mark(canvas, number, cx, cy, half):
    # The mark of skull `number` (1..10) centred at (cx, cy), `half` pixels from the centre
    # to its box's sides, on an ink outline so it reads on bone and on rock alike.
    shape, color = MARKS[number - 1]
    outline = half + 2
    for y in range(cy - outline, cy + outline + 1):
        for x in range(cx - outline, cx + outline + 1):
            u, v = (x - cx) / half, (y - cy) / half
            if in_shape(shape, u, v):
                canvas.fill(x, y, 1, 1, color)
            elif any(in_shape(shape, (x + dx - cx) / half, (y + dy - cy) / half)
                     for dx in (-2, 0, 2) for dy in (-2, 0, 2)):
                canvas.fill(x, y, 1, 1, INK)


def skull(number):
    # A stone skull a design unit a pixel, its mark on its brow above the eyes.
    canvas = Canvas(72, 72)
    canvas.disc(36, 30, 26, INK)
    canvas.disc(36, 30, 24, BONE)
    canvas.fill(21, 44, 30, 20, BONE)
    canvas.disc(27, 36, 6, INK)
    canvas.disc(45, 36, 6, INK)
    for x in range(24, 50, 6):
        canvas.fill(x, 54, 3, 9, INK)
    paint_mark(canvas, number, 36, 15, 7)
    return canvas


def place(number):
    # A skull's own place, drawn at half size: a dark socket in the rock whose rim is the
    # skull's colour, and its mark at the front, where a skull standing on it leaves it seen.
    _, color = MARKS[number - 1]
    canvas = Canvas(56, 56)
    canvas.disc(28, 28, 27, INK)
    canvas.disc(28, 28, 26, color)
    canvas.disc(28, 28, 22, ROCK_DARK)
    canvas.disc(28, 28, 20, (30, 33, 40, 255))
    paint_mark(canvas, number, 28, 45, 7)
    return canvas


def glow():
    canvas = Canvas(64, 64)
    for r in range(30, 0, -3):
        alpha = 30 + (30 - r) * 5
        canvas.disc(32, 32, r, (120, 230, 200, min(alpha, 200)))
    return canvas


def section(frame):
    # A stone drum seen from the front: its mark slides round one sixteenth a frame; at
    # frame 0 the mark faces the player.
    canvas = Canvas(60, 44)
    canvas.fill(0, 0, 60, 44, ROCK)
    canvas.fill(0, 0, 60, 3, ROCK_DARK)
    canvas.fill(0, 41, 60, 3, ROCK_DARK)
    angle = 2 * math.pi * frame / 16
    x = 30 + math.sin(angle) * 24
    depth = math.cos(angle)
    if depth > -0.2:
        width = max(2, int(10 * depth) + 2)
        canvas.fill(int(x - width / 2), 10, width, 24, (200, 170, 80, 255))
    return canvas


def stalagmite():
    # The marker where the sections are drawn: a stub of cave rock rising from the floor, wide
    # at its foot, wet on its lit side; nothing that grows in the sun.
    canvas = Canvas(40, 60)
    for y in range(60):
        half = 2 + (y * 17) // 59
        canvas.fill(20 - half, y, 2 * half, 1, ROCK if y % 9 else ROCK_DARK)
        canvas.fill(20 - half, y, max(1, half // 3), 1, ROCK_DARK)
        canvas.fill(20 + half // 3, y, 2, 1, (120, 130, 140, 255))
    return canvas


def mirror():
    # A mirror on its round rock, lying along the texture's width: its silvered face looks
    # up the texture and its dark back down. Each orientation is this picture turned by its
    # model, so the plate drawn is the surface the ray is turned by.
    canvas = Canvas(40, 40)
    canvas.disc(20, 20, 19, ROCK_DARK)
    canvas.fill(3, 14, 34, 12, INK)
    canvas.fill(4, 15, 32, 4, (200, 220, 235, 255))
    canvas.fill(4, 19, 32, 1, (140, 160, 175, 255))
    canvas.fill(4, 20, 32, 5, (92, 60, 38, 255))
    for x in range(6, 36, 5):
        canvas.fill(x, 21, 2, 3, (60, 40, 26, 255))
    canvas.disc(20, 29, 3, (110, 100, 90, 255))
    return canvas


def lit():
    canvas = Canvas(40, 40)
    for r in range(19, 0, -4):
        canvas.disc(20, 20, r, (255, 236, 150, 60 + (19 - r) * 8))
    return canvas


def ray():
    canvas = Canvas(70, 4)
    canvas.fill(0, 0, 70, 4, (255, 240, 170, 180))
    canvas.fill(0, 1, 70, 2, LIGHT)
    return canvas


def mount():
    canvas = Canvas(32, 32)
    canvas.fill(4, 8, 24, 16, (90, 80, 60, 255))
    canvas.disc(26, 16, 6, LIGHT)
    return canvas


def crystal():
    canvas = Canvas(32, 40)
    for y in range(40):
        half = 16 - abs(20 - y) * 16 // 20
        canvas.fill(16 - half, y, 2 * half, 1, (150, 200, 255, 230))
    return canvas


def exit_arch():
    canvas = Canvas(24, 40)
    canvas.fill(0, 0, 24, 40, ROCK_DARK)
    canvas.disc(12, 12, 10, (10, 10, 14, 255))
    canvas.fill(2, 12, 20, 28, (10, 10, 14, 255))
    return canvas


def sea_cave():
    # The hall under the wharf, drawn at a quarter size: dripping rock above, a tide pool
    # below, the daylight of the steps falling in from the left.
    canvas = cave((46, 58, 66, 255), (20, 26, 34, 255), [(170, 214, 70), (250, 228, 40)])
    for y in range(60, 200):
        width = max(0, 40 - abs(y - 130) // 2)
        canvas.fill(0, y, width, 1, (70, 84, 90, 255))
    for x in range(40, 320, 37):
        canvas.fill(x, 150 + (x * 11) % 17, 30, 4, ROCK_DARK)
    return canvas


def steps_up():
    canvas = Canvas(24, 40)
    canvas.fill(0, 0, 24, 40, (90, 104, 110, 255))
    for n in range(6):
        canvas.fill(0, 6 + n * 6, 24 - n * 3, 4, (60, 66, 72, 255))
    canvas.frame(1, INK)
    return canvas


def opening(width, height):
    canvas = Canvas(width, height)
    canvas.fill(0, 0, width, height, ROCK_DARK)
    canvas.disc(width // 2, height // 3, width // 2 - 3, (12, 12, 16, 255))
    canvas.fill(3, height // 3, width - 6, height - height // 3, (12, 12, 16, 255))
    return canvas


def skull_alcove():
    canvas = opening(40, 36)
    for x in (10, 20, 30):
        canvas.disc(x, 24, 4, BONE)
        canvas.disc(x - 1, 23, 1, INK)
        canvas.disc(x + 1, 23, 1, INK)
    return canvas


def column_arch():
    canvas = opening(40, 44)
    for x in (9, 27):
        canvas.fill(x, 12, 5, 30, ROCK)
        canvas.fill(x, 20, 5, 2, (200, 170, 80, 255))
    return canvas


def mirror_niche():
    canvas = opening(36, 36)
    canvas.disc(18, 20, 8, (200, 220, 235, 255))
    canvas.fill(6, 19, 24, 2, LIGHT)
    return canvas


def wharf_steps():
    # A gap in the quay's planks with stone steps going down to the water.
    canvas = Canvas(30, 24)
    canvas.fill(0, 0, 30, 24, (22, 18, 16, 255))
    for n in range(5):
        shade = 120 - n * 16
        canvas.fill(2 + n, 3 + n * 4, 26 - 2 * n, 3, (shade, shade, shade + 6, 255))
    canvas.frame(1, (70, 50, 30, 255))
    return canvas


def textures():
    out = {
        # The pool sits in the middle of the ring of places.
        "Data/Textures/sc24_cave.png": cave((52, 60, 70, 255), (28, 34, 42, 255),
                                            [(160, 108, 60)]),
        "Data/Textures/sc24_glow.png": glow(),
        "Data/Textures/sc25_hall.png": cave((60, 56, 52, 255), (34, 30, 28, 255), []),
        "Data/Textures/sc25_palm.png": stalagmite(),
        "Data/Textures/sc26_grotto.png": cave((34, 40, 56, 255), (16, 20, 30, 255),
                                              [(60, 210, 40), (260, 220, 50)]),
        "Data/Textures/sc26_lit.png": lit(),
        "Data/Textures/sc26_ray.png": ray(),
        "Data/Textures/sc26_mount.png": mount(),
        "Data/Textures/sc26_crystal.png": crystal(),
        "Data/Textures/sc_cave_exit.png": exit_arch(),
        "Data/Textures/sv_cave.png": sea_cave(),
        "Data/Textures/sv_steps_up.png": steps_up(),
        "Data/Textures/sv_skulls.png": skull_alcove(),
        "Data/Textures/sv_columns.png": column_arch(),
        "Data/Textures/sv_mirrors.png": mirror_niche(),
        "Data/Textures/wf_sea_steps.png": wharf_steps(),
    }
    for frame in range(16):
        out[f"Data/Textures/sc25_sec_{frame + 1:02d}.png"] = section(frame)
    out["Data/Textures/sc26_mirror.png"] = mirror()
    for number in range(1, len(MARKS) + 1):
        out[f"Data/Textures/sc24_skull_{number:02d}.png"] = skull(number)
        out[f"Data/Textures/sc24_place_{number:02d}.png"] = place(number)
    return out


def main(argv):
    return write_textures(textures(), argv, "make_cave_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
