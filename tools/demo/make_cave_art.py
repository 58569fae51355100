#!/usr/bin/env python3
"""Generates the art of the demo's sea cave puzzles: the skull ring (a stone skull, its glow),
the column hall (sixteen frames of a turning section, each a sixteenth of a turn on, and
the palm that marks where the sections are drawn) and the mirror grotto (a mirror in four
orientations, its lit look, the ray, the lamp mount and the crystal); and the cave itself
under the wharf (its hall, the way back up, the skull alcove, the column arch, the mirror
niche) with the wharf's steps down to it. Shapes only, no words. Their models are described in tools/demo/models/ and written by make_art.py.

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


def skull():
    canvas = Canvas(48, 48)
    canvas.disc(24, 20, 17, INK)
    canvas.disc(24, 20, 15, BONE)
    canvas.fill(14, 30, 20, 12, BONE)
    canvas.disc(18, 20, 4, INK)
    canvas.disc(30, 20, 4, INK)
    for x in range(16, 34, 4):
        canvas.fill(x, 36, 2, 6, INK)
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


def palm():
    canvas = Canvas(40, 60)
    canvas.fill(14, 40, 12, 20, (120, 70, 40, 255))
    canvas.fill(18, 14, 4, 28, (100, 80, 50, 255))
    for dx in (-14, -7, 0, 7, 14):
        canvas.fill(20 + dx - 2, 8 + abs(dx) // 2, 5, 4, (60, 130, 60, 255))
    return canvas


def mirror(orientation):
    canvas = Canvas(40, 40)
    canvas.disc(20, 20, 19, ROCK_DARK)
    angle = math.pi / 4 * orientation
    for t in range(-15, 16):
        x = 20 + math.cos(angle) * t
        y = 20 - math.sin(angle) * t
        canvas.fill(int(x) - 2, int(y) - 2, 4, 4, (200, 220, 235, 255))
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
        "Data/Textures/sc24_cave.png": cave((52, 60, 70, 255), (28, 34, 42, 255),
                                            [(160, 130, 60)]),
        "Data/Textures/sc24_skull.png": skull(),
        "Data/Textures/sc24_glow.png": glow(),
        "Data/Textures/sc25_hall.png": cave((60, 56, 52, 255), (34, 30, 28, 255), []),
        "Data/Textures/sc25_palm.png": palm(),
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
    for orientation in range(4):
        out[f"Data/Textures/sc26_mirror_{orientation}.png"] = mirror(orientation)
    return out


def main(argv):
    return write_textures(textures(), argv, "make_cave_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
