#!/usr/bin/env python3
"""Generates the main menu's placeholder textures (PNG, and the logo's light line as TGA).
Their models are described in tools/demo/models/V_MM.qmxm.txt.

  make_menu_art.py            write everything under Data/
  make_menu_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import sys

from art_files import write_or_check
from demo_art import Canvas, pngs
from make_art import labelled
from make_panel_art import tga


def wings(picture, reach=1):
    # The wide-screen margins around the 1024 x 768 middle, at the middle picture's own four
    # units a texel: each row carries on the picture's row beside it (its first or last row
    # above and below), so a screen taller or wider than the middle shows one picture and no
    # border. A reach of 1 makes it 1280 x 960; more makes it that many times as wide and
    # high. The middle is clear but for a texel round its edge, which lies over the picture's
    # own edge in its colour, so the filtered seam does not show.
    width, height = 320 * reach, 240 * reach
    left, top = (width - picture.width) // 2, (height - picture.height) // 2
    canvas = Canvas(width, height)
    for y in range(height):
        row = min(max(y - top, 0), picture.height - 1)
        at = row * picture.width * 4
        canvas.fill(0, y, left + 1, 1, picture.pixels[at:at + 4])
        end = at + (picture.width - 1) * 4
        canvas.fill(left + picture.width - 1, y, width, 1, picture.pixels[end:end + 4])
        if y <= top or y >= top + picture.height - 1:
            canvas.fill(left, y, picture.width, 1, picture.pixels[at:at + 4])
        else:
            # Clear, but in the row's colour: the filter blends no black into the seam.
            clear = bytes(picture.pixels[at:at + 3]) + b"\0"
            canvas.fill(left + 1, y, picture.width - 2, 1, clear)
    return canvas


def menu_textures():
    ink, brass = (255, 245, 220, 255), (200, 160, 80, 255)
    back = Canvas(256, 192)
    back.gradient((20, 30, 60, 255), (90, 60, 50, 255))
    back.fill(0, 150, 256, 42, (40, 30, 25, 255))
    start = Canvas(256, 192)
    start.gradient((10, 10, 20, 255), (40, 35, 60, 255))
    # The logo's box is filled with the night sky's top colour: the falling embers drawn
    # before it pass behind it, never over its letters.
    logo = labelled(200, 72, (22, 32, 62, 255), "LANTERN WHARF", ink=(250, 220, 140, 255))
    glint = labelled(200, 72, (0, 0, 0, 0), "LANTERN WHARF", ink=(255, 255, 255, 255))
    leaf1 = Canvas(24, 16)
    leaf1.disc(12, 8, 7, (190, 110, 40, 255))
    leaf2 = Canvas(20, 20)
    leaf2.disc(10, 10, 8, (210, 160, 50, 255))
    ray = Canvas(16, 64)
    ray.gradient((255, 240, 200, 150), (255, 240, 200, 0))
    chain = Canvas(8, 32)
    for y in range(0, 32, 8):
        chain.fill(2, y, 4, 6, (150, 150, 160, 255))
    # The play menu's bonus chapter: Gull Isle in its sea, framed like the menu's panels.
    isle = Canvas(50, 50)
    isle.gradient((70, 120, 170, 255), (30, 60, 110, 255))
    isle.disc(25, 34, 13, (200, 180, 120, 255))
    isle.disc(25, 30, 7, (90, 130, 70, 255))
    for x, y in ((12, 12), (30, 8)):
        isle.fill(x, y, 3, 1, ink)
        isle.fill(x + 3, y + 1, 2, 1, ink)
        isle.fill(x + 5, y, 3, 1, ink)
    isle.frame(2, brass)
    return {
        "Data/Textures/play_bonus.png": isle,
        "Data/Textures/mm_back.png": back,
        # Drawn over the leaves and rays, which cross the middle's edges: it hides them outside
        # the middle on any screen, however wide.
        "Data/Textures/mm_wings.png": wings(back, reach=3),
        "Data/Textures/mm_start.png": start,
        # The start screen hides the menu: its frame and picture leave no gap between them.
        "Data/Textures/mm_start_wings.png": wings(start),
        "Data/Textures/mm_logo.png": logo,
        "Data/Textures/mm_logo_glint.png": glint,
        "Data/Textures/mm_loader_frame.png": labelled(64, 8, (0, 0, 0, 0), "", ink=brass),
        "Data/Textures/mm_loader_mask.png": Canvas(16, 4, (0, 0, 0, 255)),
        "Data/Textures/mm_loader_fill.png": Canvas(16, 4, (90, 200, 120, 255)),
        "Data/Textures/mm_click.png": labelled(120, 20, (0, 0, 0, 0), "CLICK", ink=ink),
        "Data/Textures/mm_chain.png": chain,
        "Data/Textures/mm_panel.png": labelled(64, 72, (40, 35, 50, 220), "", ink=brass),
        "Data/Textures/mm_leaf1.png": leaf1,
        "Data/Textures/mm_leaf2.png": leaf2,
        "Data/Textures/mm_ray.png": ray,
    }


def outputs():
    files = pngs(menu_textures())
    # A soft bright band in the middle of U: the sweep over the logo.
    line = Canvas(64, 8)
    for x in range(64):
        line.fill(x, 0, 1, 8, (255, 255, 255, max(0, 255 - abs(x - 32) * 24)))
    files["Data/Textures/MM_Start_Screenline.tga"] = tga(line)
    return files


def main(argv):
    return write_or_check(outputs(), argv, "make_menu_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
