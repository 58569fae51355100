#!/usr/bin/env python3
"""Generates the chips and glow of the demo's two chip puzzles: the chips-on-tracks board
("Back_9_MG.xml") and the cabinet of rotating chips ("Back_35_reg_2.xml"). The board, the
cabinet's doors and buttons are drawn from SVG sources by make_scene_art.py. Their models are
described in tools/demo/models/ and written by make_art.py.

  make_puzzle_art.py            write the textures under Data/Textures/
  make_puzzle_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import sys

from demo_art import Canvas, write_textures

# The chips' kinds, as the cabinet's doors mark the places that want them.
KIND_COLOURS = [(60, 110, 200, 255), (70, 170, 80, 255), (200, 60, 50, 255)]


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


def textures():
    return {
        "Data/Textures/mg9_chip.png": chip((200, 160, 60, 255)),
        "Data/Textures/mg9_glow.png": glow(),
        "Data/Textures/b35r2_chip_0.png": chip(KIND_COLOURS[0], 3),
        "Data/Textures/b35r2_chip_1.png": chip(KIND_COLOURS[1], 2),
        "Data/Textures/b35r2_chip_2.png": chip(KIND_COLOURS[2], 1),
    }


def main(argv):
    return write_textures(textures(), argv, "make_puzzle_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
