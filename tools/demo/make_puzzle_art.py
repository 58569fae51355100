#!/usr/bin/env python3
"""Generates the placeholder art of the demo's two chip puzzles: the chips-on-tracks board
("Back_9_MG.xml") and the cabinet of rotating chips ("Back_35_reg_2.xml"): its doors, chips and
buttons (the cabinet's inside and the warehouse's door and cabinet are drawn from SVG sources
by make_scene_art.py). Their models are described in tools/demo/models/ and
written by make_art.py.

  make_puzzle_art.py            write the textures under Data/Textures/
  make_puzzle_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from art_files import write_or_check  # noqa: E402
from qmxpng import Canvas  # noqa: E402

# The board's tracks as the level class builds them, in board units (x right, z up, the
# screen's centre at 0, 0); the picture is drawn at a quarter of the design size.
TRACKS = [
    (False, [(5, 345), (5, 260), (5, 160), (5, 60), (5, -40), (5, -135), (5, -225)]),
    (False, [(254, 186), (183, 151), (101, 105), (4, 54), (-91, 10), (-176, -34), (-253, -76)]),
    (False, [(254, -72), (186, -33), (101, 10), (5, 54), (-94, 110), (-179, 145), (-258, 180)]),
    (True, [(5, 264), (184, 152), (187, -34), (5, -142), (-177, -35), (-179, 144)]),
    (True, [(5, 165), (102, 106), (102, 11), (6, -49), (-91, 10), (-94, 110)]),
]
# The crossings the chips must cover (the centre and the inner ring), then the others.
TARGETS = [(5, 54), (5, 162), (101, 105), (101, 10), (5, -45), (-91, 10), (-94, 110)]
OTHER_NODES = [(5, 262), (183, 151), (186, -33), (5, -138), (-176, -34), (-179, 144)]
SCALE = 4


def board_pixel(x, z):
    return round((x + 640) / SCALE), round((480 - z) / SCALE)


def line(canvas, a, b, width, color):
    (x0, y0), (x1, y1) = board_pixel(*a), board_pixel(*b)
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        canvas.fill(x - width // 2, y - width // 2, width, width, color)


def board():
    canvas = Canvas(320, 240)
    canvas.gradient((40, 55, 50, 255), (20, 30, 28, 255))
    canvas.fill(72, 10, 176, 200, (95, 70, 45, 255))
    canvas.fill(74, 12, 172, 196, (120, 90, 60, 255))
    track_ink = (60, 40, 25, 255)
    for closed, points in TRACKS:
        pairs = list(zip(points, points[1:]))
        if closed:
            pairs.append((points[-1], points[0]))
        for a, b in pairs:
            line(canvas, a, b, 3, track_ink)
    for x, z in OTHER_NODES:
        cx, cy = board_pixel(x, z)
        canvas.disc(cx, cy, 4, track_ink)
    for x, z in TARGETS:
        cx, cy = board_pixel(x, z)
        canvas.disc(cx, cy, 6, (230, 190, 70, 255))
        canvas.disc(cx, cy, 4, track_ink)
    return canvas


def chip(fill, dots=0):
    # A chip of a kind: its colour, and as many white dots as its kind's number, no letter.
    canvas = Canvas(40, 40)
    canvas.disc(20, 20, 19, (30, 20, 15, 255))
    canvas.disc(20, 20, 16, fill)
    for dot in range(dots):
        canvas.disc(int(20 + (dot - (dots - 1) / 2) * 9), 20, 3, (255, 255, 255, 255))
    return canvas


def glow():
    # A bright ring round a chip; its middle stays clear so the chip shows through.
    canvas = Canvas(56, 56)
    canvas.disc(28, 28, 27, (255, 240, 120, 255))
    canvas.disc(28, 28, 21, (0, 0, 0, 0))
    return canvas


def doors():
    # The doors carry the five places: under each a dot of the kind it wants.
    canvas = Canvas(150, 60)
    canvas.fill(0, 0, 150, 60, (90, 60, 35, 255))
    canvas.frame(2, (50, 30, 15, 255))
    canvas.fill(74, 0, 2, 60, (50, 30, 15, 255))
    for place, kind in enumerate((2, 2, 1, 0, 0)):
        canvas.disc(20 + place * 27, 48, 4, KIND_COLOURS[kind])
    return canvas


KIND_COLOURS = [(60, 110, 200, 255), (70, 170, 80, 255), (200, 60, 50, 255)]


def button(fill, text):
    canvas = Canvas(64, 32)
    canvas.fill(0, 0, 64, 32, fill)
    canvas.frame(2, (30, 20, 15, 255))
    canvas.label(text, 32 - Canvas.label_width(text, 3) // 2, 9, 3, (255, 255, 255, 255))
    return canvas


def textures():
    return {
        "Data/Textures/mg9_board.png": board(),
        "Data/Textures/mg9_chip.png": chip((200, 160, 60, 255)),
        "Data/Textures/mg9_glow.png": glow(),
        "Data/Textures/b35r2_doors.png": doors(),
        "Data/Textures/b35r2_chip_0.png": chip(KIND_COLOURS[0], 3),
        "Data/Textures/b35r2_chip_1.png": chip(KIND_COLOURS[1], 2),
        "Data/Textures/b35r2_chip_2.png": chip(KIND_COLOURS[2], 1),
        # Each button names the places whose chips it turns round.
        "Data/Textures/b35r2_button_1.png": button((110, 80, 50, 255), "1-3"),
        "Data/Textures/b35r2_button_1_over.png": button((160, 120, 70, 255), "1-3"),
        "Data/Textures/b35r2_button_1_down.png": button((70, 50, 30, 255), "1-3"),
        "Data/Textures/b35r2_button_2.png": button((110, 80, 50, 255), "3-5"),
        "Data/Textures/b35r2_button_2_over.png": button((160, 120, 70, 255), "3-5"),
        "Data/Textures/b35r2_button_2_down.png": button((70, 50, 30, 255), "3-5"),
    }


def outputs():
    return {path: canvas.png() for path, canvas in textures().items()}


def main(argv):
    return write_or_check(outputs(), argv, "make_puzzle_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
