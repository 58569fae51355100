#!/usr/bin/env python3
"""Generates the game panel's and the cut-scene overlay's placeholder textures (PNG, and
the two arrow textures as TGA). Their models are described in tools/demo/models/.

  make_panel_art.py            write everything under Data/
  make_panel_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import struct
import sys

from art_files import write_or_check
from demo_art import Canvas, pngs
from make_art import labelled


def tga(canvas):
    """Uncompressed 32-bit TGA, rows from the top."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, canvas.width, canvas.height,
                         32, 0x28)
    body = bytearray(len(canvas.pixels))
    for i in range(0, len(canvas.pixels), 4):
        r, g, b, a = canvas.pixels[i:i + 4]
        body[i:i + 4] = bytes((b, g, r, a))
    return header + bytes(body)


def arrows(fill):
    canvas = Canvas(32, 16)
    for x in range(8):
        canvas.fill(x, 8 - x, 1, 2 * x, fill)
        canvas.fill(31 - x, 8 - x, 1, 2 * x, fill)
    return canvas


def way_sign():
    """The sign a way out shows in its scene: the portal pointer's two arrows on a board."""
    canvas = Canvas(64, 32)
    canvas.gradient((95, 70, 45, 235), (55, 38, 26, 235))
    canvas.frame(2, (200, 160, 80, 255))
    brass = (230, 200, 120, 255)
    for x in range(10):
        canvas.fill(8 + x, 16 - x, 1, 2 * x, brass)
        canvas.fill(55 - x, 16 - x, 1, 2 * x, brass)
    return canvas


def way_plate():
    """The plate behind a close view's way back: a framed dark board that reads as the view's
    own button, where a picture of the room's door, stair or hatch would look like a way out
    of the room drawn into the puzzle."""
    canvas = Canvas(16, 16)
    canvas.gradient((70, 52, 36, 210), (40, 28, 20, 210))
    canvas.frame(1, (200, 160, 80, 230))
    return canvas


def spark(star):
    """A soft glow for particles; with `star`, the four rays of a twinkle."""
    canvas = Canvas(32, 32, (0, 0, 0, 0))
    canvas.disc(16, 16, 10, (255, 230, 160, 90))
    canvas.disc(16, 16, 5, (255, 250, 220, 230))
    if star:
        canvas.fill(15, 1, 2, 30, (255, 245, 200, 200))
        canvas.fill(1, 15, 30, 2, (255, 245, 200, 200))
    return canvas


def panel_textures():
    brass, wood, ink = (200, 160, 80, 255), (80, 55, 35, 240), (255, 245, 220, 255)
    bar = Canvas(64, 16)
    bar.gradient((95, 70, 45, 245), (50, 35, 25, 245))
    bar.frame(1, brass)
    side = Canvas(32, 32)
    side.gradient((110, 80, 50, 250), (60, 40, 28, 250))
    side.frame(2, brass)
    glow = Canvas(32, 32)
    glow.disc(16, 16, 15, (255, 220, 120, 120))
    glow.disc(16, 16, 9, (255, 240, 180, 200))
    # The skip's recharge fill: opaque all over, so while it covers the button the waiting
    # picture shows whole and the ready one comes in from the sides as the fill shrinks.
    fill = Canvas(8, 8, (255, 255, 255, 255))
    # The collection window hides the scene behind it. Its close cross stands in its top
    # right corner, where its close area's corner lies (a click anywhere on it closes it).
    ghost = Canvas(64, 48)
    ghost.gradient((40, 50, 80, 255), (20, 25, 45, 255))
    ghost.frame(2, brass)
    ghost.fill(54, 3, 8, 8, (70, 50, 35, 255))
    for i in range(6):
        ghost.fill(55 + i, 4 + i, 1, 1, brass)
        ghost.fill(60 - i, 4 + i, 1, 1, brass)
    # The strip under the hidden-object list and the mini-game's task: opaque paper, two
    # pixels a texel on the panel, so the list's dark inks read and no inventory shows through.
    paper = Canvas(340, 35, (238, 226, 196, 255))
    paper.frame(1, brass)
    return {
        "Data/Textures/gp_bar.png": bar,
        "Data/Textures/gp_side.png": side,
        "Data/Textures/gp_rim.png": Canvas(16, 4, brass),
        "Data/Textures/gp_slot.png": labelled(32, 16, wood, "", ink=brass),
        "Data/Textures/gp_strip.png": paper,
        "Data/Textures/gp_glow.png": glow,
        "Data/Textures/gp_fill.png": fill,
        "Data/Textures/gp_arrow.png": labelled(16, 32, wood, "", ink=brass),
        "Data/Textures/gp_line.png": Canvas(16, 2, (180, 40, 30, 255)),
        "Data/Textures/gp_dirka.png": labelled(32, 32, (0, 0, 0, 0), "", ink=(255, 255, 255, 90)),
        "Data/Textures/gp_ghost.png": ghost,
        "Data/Textures/gp_morph.png": labelled(32, 32, (255, 255, 255, 80), ""),
        "Data/Textures/rolik_bar.png": Canvas(4, 4, (0, 0, 0, 255)),
        "Data/Textures/rolik_skip.png": labelled(64, 24, (40, 40, 40, 255), "", ink=ink),
        "Data/Textures/way_sign.png": way_sign(),
        "Data/Textures/way_plate.png": way_plate(),
        "Data/Textures/predmet_back.png": labelled(64, 64, (40, 45, 70, 255), "", ink=brass),
    }


def outputs():
    files = pngs(panel_textures())
    files["Data/Textures/Strelki.tga"] = tga(arrows((230, 200, 120, 255)))
    files["Data/Textures/Strelki_system.tga"] = tga(arrows((255, 255, 255, 255)))
    # Particle sprites: the zone sparkle's twinkle and the effects' round spark.
    files["Data/Textures/A_ZonaBlesk.tga"] = tga(spark(True))
    files["Data/Textures/E_part_01.tga"] = tga(spark(False))
    return files


def main(argv):
    return write_or_check(outputs(), argv, "make_panel_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
