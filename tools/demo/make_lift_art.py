#!/usr/bin/env python3
"""Generates the art of the demo's lighthouse lift: the cage with its two buttons, the hatch
up to the gallery, the trapdoor down to the rock cellar and the gate back to the lamp room;
the gallery round the lantern with a spyglass left on its rail; the rock cellar with its
brake lever and a gear shaken loose; the lamp room's lift door; and the frame the ride's
clips play in. Shapes only, no words. Their models
are described in tools/demo/models/ and written by make_art.py; the ride's clips and sounds
come from make_lift_media.sh.

  make_lift_art.py            write the textures under Data/Textures/
  make_lift_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import sys

from demo_art import Canvas, write_textures

INK = (30, 24, 20, 255)
IRON = (70, 74, 80, 255)
IRON_DARK = (44, 46, 52, 255)
BRASS = (196, 160, 72, 255)
ROCK = (92, 84, 76, 255)
ROCK_DARK = (58, 52, 48, 255)
NIGHT = (22, 30, 56, 255)


def cage():
    # Iron bars round a plank floor, a brass panel on the right with the buttons and, left of
    # them, the ride's small clips; a quarter size.
    canvas = Canvas(320, 240)
    canvas.gradient((48, 50, 58, 255), (26, 28, 34, 255))
    for x in range(10, 320, 22):
        canvas.fill(x, 0, 4, 240, IRON)
    canvas.fill(0, 196, 320, 44, (96, 72, 48, 255))
    for x in range(0, 320, 24):
        canvas.fill(x, 196, 1, 44, (70, 52, 34, 255))
    canvas.fill(0, 30, 320, 4, IRON_DARK)
    canvas.fill(206, 80, 74, 80, BRASS)
    canvas.fill(209, 83, 68, 74, (150, 120, 54, 255))
    return canvas


def button(up, pressed=False):
    # Pressed, the button sits deeper in its rim and its face and arrow are darker.
    canvas = Canvas(30, 30)
    canvas.disc(15, 15, 14, INK)
    face = (170, 40, 34, 255) if up else (40, 90, 160, 255)
    arrow = (240, 230, 210, 255)
    if pressed:
        face = tuple(c // 2 for c in face[:3]) + (255,)
        arrow = (150, 140, 120, 255)
    canvas.disc(15, 15, 10 if pressed else 12, face)
    for row in range(8):
        width = row * 2 + 1
        y = 11 + row if up else 18 - row
        canvas.fill(15 - row, y, width, 1, arrow)
    return canvas


def hatch(fill):
    canvas = Canvas(70, 30)
    canvas.fill(0, 0, 70, 30, INK)
    canvas.fill(2, 2, 66, 26, fill)
    for x in range(8, 70, 12):
        canvas.fill(x, 2, 2, 26, IRON_DARK)
    return canvas


def gate():
    canvas = Canvas(40, 100)
    canvas.fill(0, 0, 40, 100, IRON_DARK)
    for x in range(3, 40, 8):
        canvas.fill(x, 0, 3, 100, IRON)
    canvas.frame(2, INK)
    return canvas


def clip_frame():
    canvas = Canvas(40, 30)
    canvas.fill(0, 0, 40, 30, (16, 16, 20, 255))
    canvas.frame(2, BRASS)
    return canvas


def gallery():
    # Night sky over the sea, the lantern's glass in the middle, the rail in front.
    canvas = Canvas(320, 240)
    canvas.gradient(NIGHT, (40, 60, 96, 255))
    for n in range(30):
        canvas.disc((n * 53) % 320, (n * 29) % 110, 1, (230, 230, 200, 255))
    canvas.fill(0, 150, 320, 90, (24, 40, 64, 255))
    canvas.fill(110, 40, 100, 130, (60, 56, 40, 255))
    canvas.fill(116, 46, 88, 118, (230, 200, 110, 255))
    for x in range(116, 204, 22):
        canvas.fill(x, 46, 2, 118, (60, 56, 40, 255))
    canvas.fill(0, 170, 320, 4, IRON)
    for x in range(0, 320, 16):
        canvas.fill(x, 170, 3, 50, IRON)
    canvas.fill(0, 218, 320, 22, IRON_DARK)
    return canvas


def spyglass():
    canvas = Canvas(40, 14)
    canvas.fill(0, 3, 40, 8, BRASS)
    canvas.fill(0, 2, 10, 10, (150, 120, 54, 255))
    canvas.fill(30, 1, 10, 12, (220, 190, 100, 255))
    canvas.frame(1, INK)
    return canvas


def cellar():
    # Rough rock walls round a pit where the lift's shaft ends.
    canvas = Canvas(320, 240)
    canvas.gradient(ROCK_DARK, (34, 30, 28, 255))
    for n in range(40):
        canvas.disc((n * 71) % 320, (n * 37) % 240, 6 + n % 9, ROCK if n % 2 else ROCK_DARK)
    canvas.fill(110, 150, 100, 60, (20, 18, 16, 255))
    canvas.fill(110, 0, 4, 150, IRON)
    canvas.fill(206, 0, 4, 150, IRON)
    return canvas


def lever():
    canvas = Canvas(20, 50)
    canvas.fill(8, 6, 4, 44, IRON)
    canvas.disc(10, 6, 6, (170, 40, 34, 255))
    canvas.fill(2, 42, 16, 8, IRON_DARK)
    return canvas


def lever_pulled():
    # Pulled down: the handle leans low beside its foot.
    canvas = Canvas(20, 50)
    for step in range(10):
        canvas.fill(8 - step * 2 // 3, 42 - step * 2, 4, 3, IRON)
    canvas.disc(5, 24, 6, (170, 40, 34, 255))
    canvas.fill(2, 42, 16, 8, IRON_DARK)
    return canvas


def gear():
    canvas = Canvas(30, 30)
    canvas.disc(15, 15, 14, INK)
    canvas.disc(15, 15, 12, BRASS)
    for x, y in ((15, 1), (15, 29), (1, 15), (29, 15)):
        canvas.disc(x, y, 3, BRASS)
    canvas.disc(15, 15, 4, INK)
    return canvas


def textures():
    return {
        "Data/Textures/lift_cage.png": cage(),
        "Data/Textures/lift_button_up.png": button(True),
        "Data/Textures/lift_button_down.png": button(False),
        "Data/Textures/lift_button_up_pressed.png": button(True, pressed=True),
        "Data/Textures/lift_button_down_pressed.png": button(False, pressed=True),
        "Data/Textures/lift_hatch.png": hatch((110, 86, 60, 255)),
        "Data/Textures/lift_trapdoor.png": hatch((80, 62, 44, 255)),
        "Data/Textures/lift_gate.png": gate(),
        "Data/Textures/lift_clip_frame.png": clip_frame(),
        "Data/Textures/lift_gallery.png": gallery(),
        "Data/Textures/lift_spyglass.png": spyglass(),
        "Data/Textures/lift_cellar.png": cellar(),
        "Data/Textures/lift_lever.png": lever(),
        "Data/Textures/lift_lever_pulled.png": lever_pulled(),
        "Data/Textures/lift_gear.png": gear(),
        "Data/Textures/lamp_lift_door.png": gate(),
    }


def main(argv):
    return write_textures(textures(), argv, "make_lift_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
