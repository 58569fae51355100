#!/usr/bin/env python3
"""Generates the art of the demo's first scenes, where a new player learns the game: the ferry
landing (the ferryman, the gate, the luggage), the luggage seen close (the satchel's latch, the
suitcase key, the case's lock), the harbour office (its cluttered counter, the back-room door,
the street door to the wharf), the counter searched close (the card, the stamp, the bell, the
inkwell, the ticket, the knife and the parcel), the back room (the scales, their weight, the
chart on the wall) and the chart seen close. Also the panel's pictures of the suitcase key and
the weight, and the signs of the way on through the gate and of the way back out of the
counter and the back room. Shapes only, no words. Their models are described in
tools/demo/models/ and written by make_art.py.

  make_tutorial_art.py            write the textures under Data/Textures/
  make_tutorial_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import sys

from demo_art import Canvas, write_textures

INK = (30, 26, 22, 255)
WOOD = (118, 86, 56, 255)
WOOD_DARK = (72, 52, 34, 255)
BRASS = (200, 164, 74, 255)
LEATHER = (122, 64, 36, 255)
LEATHER_DARK = (82, 42, 24, 255)
PAPER = (226, 214, 180, 255)
SEA = (46, 84, 112, 255)
COAT = (48, 58, 80, 255)
SKIN = (214, 170, 132, 255)
RED = (176, 46, 40, 255)


def landing():
    # A quarter-size dawn: sky, sea, the ferry at the left, the jetty's planks and the fence
    # across with its gateway standing dark where the gate hangs.
    canvas = Canvas(320, 240)
    canvas.gradient((190, 170, 150, 255), (120, 130, 150, 255))
    canvas.fill(0, 90, 320, 60, SEA)
    for y in range(96, 150, 9):
        canvas.fill((y * 7) % 60, y, 40, 1, (90, 130, 160, 255))
    canvas.fill(10, 104, 70, 18, (92, 60, 42, 255))
    canvas.fill(24, 90, 30, 14, (200, 196, 186, 255))
    canvas.fill(36, 78, 4, 12, INK)
    canvas.fill(0, 150, 320, 90, WOOD)
    for y in range(156, 240, 10):
        canvas.fill(0, y, 320, 2, WOOD_DARK)
    for x in range(120, 320, 14):
        canvas.fill(x, 86, 6, 70, WOOD_DARK)
    canvas.fill(120, 96, 200, 4, WOOD_DARK)
    canvas.fill(160, 90, 40, 70, (34, 30, 28, 255))
    return canvas


def ferryman():
    canvas = Canvas(35, 65)
    canvas.fill(8, 18, 19, 34, COAT)
    canvas.fill(10, 52, 6, 13, INK)
    canvas.fill(19, 52, 6, 13, INK)
    canvas.disc(17, 11, 7, SKIN)
    canvas.fill(9, 2, 17, 5, INK)
    canvas.fill(4, 20, 5, 22, COAT)
    canvas.fill(26, 20, 5, 22, COAT)
    return canvas


def gate(opened):
    canvas = Canvas(40, 70)
    if opened:
        # The leaf swung back against the fence, seen edge on.
        canvas.fill(0, 4, 9, 66, WOOD)
        canvas.fill(2, 6, 2, 62, WOOD_DARK)
        canvas.fill(6, 30, 4, 6, BRASS)
        return canvas
    canvas.fill(0, 4, 40, 66, WOOD)
    for x in range(0, 40, 8):
        canvas.fill(x, 4, 1, 66, WOOD_DARK)
    canvas.fill(0, 14, 40, 4, WOOD_DARK)
    canvas.fill(0, 52, 40, 4, WOOD_DARK)
    canvas.fill(32, 34, 5, 6, BRASS)
    return canvas


def luggage():
    canvas = Canvas(40, 35)
    canvas.fill(2, 10, 24, 22, LEATHER)
    canvas.fill(10, 6, 8, 4, INK)
    canvas.fill(2, 20, 24, 2, LEATHER_DARK)
    canvas.fill(24, 16, 15, 17, (120, 100, 70, 255))
    canvas.fill(26, 18, 11, 3, LEATHER_DARK)
    return canvas


def luggage_close():
    # The satchel on the left, the suitcase on the right, on the jetty's planks.
    canvas = Canvas(200, 150)
    canvas.gradient((120, 92, 64, 255), (84, 62, 42, 255))
    for y in range(0, 150, 12):
        canvas.fill(0, y, 200, 1, WOOD_DARK)
    canvas.fill(20, 20, 70, 70, (120, 100, 70, 255))
    canvas.fill(20, 20, 70, 26, (100, 82, 56, 255))
    canvas.fill(100, 60, 90, 70, LEATHER)
    canvas.fill(100, 92, 90, 3, LEATHER_DARK)
    canvas.fill(135, 52, 20, 8, INK)
    return canvas


def latch():
    canvas = Canvas(25, 20)
    canvas.fill(9, 0, 7, 20, LEATHER_DARK)
    canvas.fill(5, 8, 15, 8, BRASS)
    canvas.fill(9, 10, 7, 4, INK)
    return canvas


def satchel_open():
    canvas = Canvas(35, 15)
    canvas.fill(0, 0, 35, 15, (64, 50, 34, 255))
    canvas.fill(0, 0, 35, 3, (100, 82, 56, 255))
    return canvas


def small_key():
    canvas = Canvas(32, 32)
    canvas.disc(9, 16, 7, BRASS)
    canvas.disc(9, 16, 3, (0, 0, 0, 0))
    canvas.fill(15, 14, 15, 4, BRASS)
    canvas.fill(24, 18, 3, 5, BRASS)
    canvas.fill(28, 18, 2, 4, BRASS)
    return canvas


def lock():
    canvas = Canvas(20, 20)
    canvas.fill(2, 2, 16, 16, BRASS)
    canvas.frame(1, INK)
    canvas.fill(8, 6, 4, 8, INK)
    return canvas


def case_open():
    canvas = Canvas(45, 35)
    canvas.fill(0, 0, 45, 35, (60, 34, 22, 255))
    canvas.fill(3, 3, 39, 29, (150, 40, 40, 255))
    canvas.fill(10, 12, 22, 12, PAPER)
    return canvas


def office():
    # The harbour office: panelled walls, a window on the harbour, the counter across.
    canvas = Canvas(320, 240)
    canvas.gradient((142, 118, 88, 255), (104, 84, 62, 255))
    canvas.fill(130, 40, 60, 50, (150, 180, 200, 255))
    canvas.fill(158, 40, 4, 50, WOOD_DARK)
    canvas.fill(130, 63, 60, 4, WOOD_DARK)
    canvas.fill(0, 160, 320, 80, (92, 70, 50, 255))
    for x in range(0, 320, 20):
        canvas.fill(x, 160, 1, 80, WOOD_DARK)
    canvas.fill(100, 110, 80, 34, WOOD)
    canvas.fill(100, 110, 80, 3, WOOD_DARK)
    return canvas


def counter_clutter():
    canvas = Canvas(70, 40)
    canvas.fill(4, 20, 24, 16, PAPER)
    canvas.fill(8, 16, 20, 6, (200, 190, 160, 255))
    canvas.fill(32, 12, 12, 24, (60, 80, 120, 255))
    canvas.disc(54, 26, 9, BRASS)
    canvas.fill(20, 6, 30, 4, INK)
    return canvas


def board(width, height, color=WOOD):
    # Planks of one colour in a dark wooden frame.
    canvas = Canvas(width, height)
    canvas.fill(0, 0, width, height, color)
    canvas.frame(2, WOOD_DARK)
    return canvas


def door(color):
    canvas = board(35, 75, color)
    canvas.fill(4, 6, 27, 28, WOOD_DARK)
    canvas.fill(4, 40, 27, 28, WOOD_DARK)
    canvas.fill(27, 38, 4, 4, BRASS)
    return canvas


def counter_close():
    canvas = Canvas(320, 240)
    canvas.gradient((132, 100, 70, 255), (96, 70, 48, 255))
    for y in range(20, 240, 24):
        canvas.fill(0, y, 320, 1, WOOD_DARK)
    canvas.fill(20, 30, 90, 60, PAPER)
    canvas.fill(200, 40, 80, 30, (180, 170, 140, 255))
    return canvas


def card():
    canvas = Canvas(20, 12)
    canvas.fill(0, 0, 20, 12, (220, 220, 230, 255))
    canvas.fill(2, 3, 6, 5, BRASS)
    canvas.fill(10, 8, 8, 1, INK)
    return canvas


def stamp():
    canvas = Canvas(16, 24)
    canvas.disc(8, 5, 5, LEATHER_DARK)
    canvas.fill(6, 8, 4, 10, WOOD)
    canvas.fill(1, 18, 14, 6, INK)
    return canvas


def bell():
    canvas = Canvas(20, 20)
    canvas.disc(10, 12, 8, BRASS)
    canvas.fill(2, 16, 16, 4, WOOD_DARK)
    canvas.fill(9, 1, 2, 4, INK)
    return canvas


def inkwell():
    canvas = Canvas(16, 16)
    canvas.fill(2, 5, 12, 11, (40, 40, 70, 255))
    canvas.fill(5, 2, 6, 3, INK)
    return canvas


def ticket():
    canvas = Canvas(24, 12)
    canvas.fill(0, 0, 24, 12, RED)
    canvas.fill(2, 2, 20, 8, PAPER)
    canvas.fill(16, 2, 1, 8, RED)
    return canvas


def knife():
    canvas = Canvas(32, 8)
    canvas.fill(0, 2, 12, 4, WOOD_DARK)
    canvas.fill(12, 2, 20, 3, (200, 204, 210, 255))
    canvas.fill(28, 3, 4, 2, (160, 164, 170, 255))
    return canvas


def parcel(opened):
    canvas = Canvas(40, 30)
    canvas.fill(0, 4, 40, 26, (168, 130, 86, 255))
    if opened:
        canvas.fill(4, 8, 32, 18, (90, 66, 44, 255))
        canvas.fill(0, 0, 12, 6, (168, 130, 86, 255))
        return canvas
    canvas.fill(18, 4, 3, 26, PAPER)
    canvas.fill(0, 15, 40, 3, PAPER)
    return canvas


def name_mark():
    canvas = Canvas(8, 8)
    canvas.fill(0, 0, 8, 8, (255, 255, 255, 255))
    return canvas


def back_room():
    canvas = Canvas(320, 240)
    canvas.gradient((110, 96, 80, 255), (70, 60, 50, 255))
    canvas.fill(0, 150, 320, 90, (80, 62, 44, 255))
    canvas.fill(40, 100, 110, 12, WOOD)
    return canvas


def scales():
    canvas = Canvas(30, 20)
    canvas.fill(13, 0, 4, 14, BRASS)
    canvas.fill(0, 2, 30, 2, BRASS)
    canvas.fill(0, 12, 12, 3, BRASS)
    canvas.fill(18, 12, 12, 3, BRASS)
    canvas.fill(8, 17, 14, 3, WOOD_DARK)
    return canvas


def weight():
    canvas = Canvas(32, 32)
    canvas.fill(6, 12, 20, 18, (70, 72, 78, 255))
    canvas.fill(11, 4, 10, 3, (70, 72, 78, 255))
    canvas.fill(11, 4, 3, 9, (70, 72, 78, 255))
    canvas.fill(18, 4, 3, 9, (70, 72, 78, 255))
    return canvas


def chart(width, height):
    # A coast drawn in brown on parchment: the shore, the islands and the lighthouse's cliff.
    canvas = Canvas(width, height)
    canvas.fill(0, 0, width, height, PAPER)
    canvas.frame(max(1, width // 60), WOOD_DARK)
    for i in range(width // 4, width - 2):
        y = height // 2 + ((i * 7) % 11) - 5 + (i * height) // (3 * width)
        canvas.fill(i, y, 1, height - y - 2, (200, 184, 140, 255))
        canvas.fill(i, y, 1, 2, LEATHER_DARK)
    canvas.disc(width // 5, height // 3, max(2, width // 20), (190, 170, 120, 255))
    canvas.disc(width * 4 // 5, height // 4, max(2, width // 30), RED)
    return canvas


def textures():
    return {
        "Data/Textures/tu_landing.png": landing(),
        "Data/Textures/tu_ferryman.png": ferryman(),
        "Data/Textures/tu_gate.png": gate(False),
        "Data/Textures/tu_gate_open.png": gate(True),
        "Data/Textures/tu_luggage.png": luggage(),
        "Data/Textures/tu_luggage_close.png": luggage_close(),
        "Data/Textures/tu_latch.png": latch(),
        "Data/Textures/tu_satchel_open.png": satchel_open(),
        "Data/Textures/tu_key.png": small_key(),
        "Data/Textures/tu_lock.png": lock(),
        "Data/Textures/tu_case_open.png": case_open(),
        "Data/Textures/tu_office.png": office(),
        "Data/Textures/tu_counter.png": counter_clutter(),
        "Data/Textures/tu_back_door.png": door(WOOD),
        "Data/Textures/tu_street_door.png": door((90, 110, 96, 255)),
        "Data/Textures/tu_counter_close.png": counter_close(),
        "Data/Textures/tu_card.png": card(),
        "Data/Textures/tu_stamp.png": stamp(),
        "Data/Textures/tu_bell.png": bell(),
        "Data/Textures/tu_inkwell.png": inkwell(),
        "Data/Textures/tu_ticket.png": ticket(),
        "Data/Textures/tu_knife.png": knife(),
        "Data/Textures/tu_parcel.png": parcel(False),
        "Data/Textures/tu_parcel_open.png": parcel(True),
        "Data/Textures/tu_name_mark.png": name_mark(),
        "Data/Textures/tu_back_room.png": back_room(),
        "Data/Textures/tu_scales.png": scales(),
        "Data/Textures/tu_weight.png": weight(),
        "Data/Textures/tu_chart.png": chart(60, 45),
        "Data/Textures/tu_chart_close.png": chart(200, 150),
    }


def main(argv):
    return write_textures(textures(), argv, "make_tutorial_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
