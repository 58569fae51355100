#!/usr/bin/env python3
"""Generates the art of the demo's harbour master's house and its six puzzles: the house's
room (its door out, two round charts on the wall, the parchment on the desk, the bookshelf,
the compass rose on the floor, the clock lock and the middle gear lying about), the house
seen from the wharf; the eighteen sectors of each chart, the eighteen parchment pieces, the
twelve books with their shadows, the compass rose's seventeen ring pieces, the clock lock's
crosses, gears, chips and glows, and the gear as an item. Shapes only, no words. Their
models are described in tools/demo/models/ and written by make_art.py.

  make_harbour_art.py            write the textures under Data/Textures/
  make_harbour_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import math
import sys

from demo_art import Canvas, back_arrow, write_textures

WOOD = (110, 74, 44, 255)
WOOD_DARK = (62, 40, 24, 255)
PLASTER = (196, 180, 150, 255)
SEA = (46, 98, 140, 255)
LAND = (190, 170, 110, 255)
PARCHMENT = (226, 206, 160, 255)
INK = (60, 44, 30, 255)
BRASS = (214, 172, 76, 255)
BRASS_DARK = (140, 104, 40, 255)
SHADOW = (0, 0, 0, 110)
CLEAR = (0, 0, 0, 0)

# A round chart or the rose is drawn on a square canvas of this many pixels; its sprite
# scales it to the design size given in the model descriptions.
ROUND = 150


def painted(width, height, colour_at):
    canvas = Canvas(width, height)
    for y in range(height):
        for x in range(width):
            c = colour_at(x + 0.5, y + 0.5)
            if c is not None:
                canvas._put(x, y, c)
    return canvas


def polar(x, y):
    # Angle clockwise from straight up and the distance from the canvas's centre, both on
    # the round canvas (radius 1 at its edge).
    dx = (x - ROUND / 2) / (ROUND / 2)
    dy = (y - ROUND / 2) / (ROUND / 2)
    return math.degrees(math.atan2(dx, -dy)) % 360.0, math.hypot(dx, dy)


def chart_colour(angle, r, east):
    # A sea chart: land to one side, rhumb lines every 20 degrees, a ring of depth marks and
    # a bright compass point, so a sector shows which way it faces.
    if r > 0.98:
        return None
    if r > 0.93:
        return BRASS_DARK
    coast = 0.55 + 0.2 * math.sin(math.radians(angle * 3 + (40 if east else 0)))
    base = LAND if r > coast and (angle < 180) != east else SEA
    if abs((angle + 10) % 20 - 10) < 0.8 and r > 0.15:
        return INK
    if 0.78 < r < 0.81:
        return PARCHMENT
    if r < 0.15:
        return BRASS if angle < 180 else BRASS_DARK
    if angle < 12 and r > 0.6:
        return (220, 60, 50, 255)
    return base


def sector(n, east, glow=False):
    # Sector n (1..18) covers the angles 20 (n - 1) to 20 n clockwise from straight up.
    lo, hi = 20.0 * (n - 1), 20.0 * n

    def colour(x, y):
        angle, r = polar(x, y)
        if not lo <= angle < hi or r > 0.98:
            return None
        if glow:
            edge = min(angle - lo, hi - angle) < 1.2 or r > 0.93
            return (255, 240, 150, 200) if edge else (255, 240, 150, 60)
        return chart_colour(angle, r, east)

    return painted(ROUND, ROUND, colour)


def chart_frame():
    def colour(x, y):
        _, r = polar(x, y)
        return WOOD_DARK if r <= 1.0 else None

    return painted(ROUND, ROUND, colour)


# The compass rose's three rings: their inner and outer radii and piece counts; piece k of
# a ring starts k of its steps counter-clockwise from straight up.
RINGS = [(0.12, 0.42, 3), (0.42, 0.7, 6), (0.7, 0.98, 8)]
ROSE_COLOURS = [(170, 60, 50, 255), (230, 210, 160, 255), (50, 80, 120, 255)]


def rose_colour(angle, r):
    # An eight-pointed star over three coloured bands; the star's points say which way each
    # piece faces.
    band = 0 if r < 0.42 else 1 if r < 0.7 else 2
    c = ROSE_COLOURS[band]
    point = abs((angle + 22.5) % 45 - 22.5)
    if point < 12 * (1.0 - r) + 1:
        c = BRASS if int((angle + 22.5) // 45) % 2 == 0 else INK
    if angle < 6 and r > 0.2:
        c = (230, 50, 40, 255)
    return c


def ring_piece(ring, k, glow=False):
    inner, outer, count = RINGS[ring]
    step = 360.0 / count
    # Counter-clockwise from straight up: as a clockwise angle, from -step (k + 1) to -step k.
    lo = (-step * (k + 1)) % 360.0
    hi = lo + step

    def colour(x, y):
        angle, r = polar(x, y)
        if not inner <= r < outer:
            return None
        a = angle if angle >= lo else angle + 360.0
        if not lo <= a < hi:
            return None
        if glow:
            edge = min(a - lo, hi - a) < 2.0 or r - inner < 0.03 or outer - r < 0.03
            return (255, 250, 180, 220) if edge else (255, 250, 180, 50)
        return rose_colour(angle, r)

    return painted(ROUND, ROUND, colour)


def rose_base():
    def colour(x, y):
        _, r = polar(x, y)
        if r > 1.0:
            return None
        return WOOD_DARK if r > 0.98 or r < 0.12 else (80, 60, 40, 255)

    return painted(ROUND, ROUND, colour)


# The parchment: 6 x 3 pieces of 25 x 25 pixels (100 design units).
def parchment_colour(x, y):
    # An old harbour plan: a coastline, a quay, soundings and a compass star.
    c = PARCHMENT
    coast = 40 + 12 * math.sin(x / 11.0) + 6 * math.sin(x / 4.0)
    if y > coast:
        c = (170, 190, 200, 255)
    if 100 < x < 140 and 30 < y < 44:
        c = (150, 120, 80, 255)
    if (int(x) % 17 == 5 and int(y) % 13 == 7 and y > coast + 3):
        c = INK
    if math.hypot(x - 125, y - 16) < 9 and abs(x - 125) + abs(y - 16) < 11:
        c = (180, 60, 40, 255)
    if abs(x - y * 2.0 - 10) < 0.8 and y < coast:
        c = (120, 90, 60, 255)
    if x < 1.5 or y < 1.5 or x > 148.5 or y > 73.5:
        c = (150, 120, 80, 255)
    return c


def parchment_piece(n):
    col, row = (n - 1) % 6, (n - 1) // 6
    return painted(25, 25, lambda x, y: parchment_colour(x + 25 * col, y + 25 * row))


def parchment_ghost():
    # Where the parchment goes: its outline on the desk.
    canvas = Canvas(150, 75, (90, 62, 40, 255))
    canvas.frame(1, (150, 120, 80, 255))
    return canvas


BOOK_COLOURS = [(140, 40, 40, 255), (40, 90, 60, 255), (40, 60, 120, 255), (120, 90, 40, 255),
                (90, 40, 100, 255), (30, 30, 30, 255), (160, 110, 60, 255), (60, 110, 120, 255),
                (150, 70, 30, 255), (80, 80, 40, 255), (110, 40, 70, 255), (50, 50, 90, 255)]


def book(n):
    # Twelve spines told apart by colour and by the number of gold bands.
    canvas = Canvas(16, 52, BOOK_COLOURS[n - 1])
    canvas.frame(1, WOOD_DARK)
    bands = 1 + (n - 1) % 4
    for b in range(bands):
        canvas.fill(2, 6 + 5 * b, 12, 2, BRASS)
    canvas.fill(4, 40, 8, 6, PARCHMENT)
    return canvas


def book_shadow():
    return Canvas(16, 52, SHADOW)


def book_overlay():
    canvas = Canvas(16, 52, (255, 240, 160, 90))
    canvas.frame(1, (255, 240, 160, 230))
    return canvas


def shelf():
    canvas = Canvas(320, 240)
    canvas.gradient((70, 50, 34, 255), (44, 30, 20, 255))
    canvas.fill(30, 60, 260, 90, (40, 26, 16, 255))
    canvas.fill(30, 150, 260, 8, WOOD)
    return canvas


def shelf_lip():
    canvas = Canvas(260, 6, WOOD)
    canvas.fill(0, 0, 260, 1, (150, 110, 70, 255))
    return canvas


def chip(pair, glow=False):
    colours = [(200, 60, 50, 255), (60, 150, 80, 255), (60, 100, 190, 255), (220, 190, 70, 255)]
    canvas = Canvas(24, 24)
    if glow:
        canvas.disc(12, 12, 11, (255, 250, 200, 120))
        canvas.disc(12, 12, 8, (255, 250, 200, 220))
        return canvas
    canvas.disc(12, 12, 11, WOOD_DARK)
    canvas.disc(12, 12, 9, colours[pair - 1])
    canvas.disc(12, 12, 3, PARCHMENT)
    return canvas


def cross(shadow=False):
    # An X of two brass arms reaching the four slots round its gear.
    canvas = Canvas(76, 76)
    colour = SHADOW if shadow else BRASS_DARK
    for t in range(6, 70):
        canvas.fill(t - 3, t - 3, 6, 6, colour)
        canvas.fill(t - 3, 76 - t - 3, 6, 6, colour)
    return canvas


def gear(shadow=False, item=False):
    size = 40
    canvas = Canvas(size, size)
    body = SHADOW if shadow else BRASS
    # Teeth rounded to the nearest pixel and clear of the canvas's edge, so none is cut flat
    # and the shadow's teeth lie under the gear's whichever way it has turned.
    for k in range(10):
        a = 2 * math.pi * k / 10
        canvas.disc(round(20 + 15 * math.cos(a)), round(20 + 15 * math.sin(a)), 4, body)
    canvas.disc(20, 20, 14, body)
    if not shadow:
        canvas.disc(20, 20, 10, BRASS_DARK)
        canvas.disc(20, 20, 4, WOOD_DARK if not item else INK)
    return canvas


def centre_glow():
    canvas = Canvas(24, 24)
    canvas.disc(12, 12, 11, (255, 240, 160, 70))
    canvas.disc(12, 12, 6, (255, 240, 160, 160))
    return canvas


def socket():
    canvas = Canvas(40, 40)
    canvas.disc(20, 20, 17, (40, 30, 22, 255))
    canvas.disc(20, 20, 4, BRASS_DARK)
    return canvas


def clock_back():
    canvas = Canvas(320, 240)
    canvas.gradient((92, 70, 50, 255), (54, 40, 28, 255))
    # The clock's case behind the lock, raised with it clear of the panel's task line on a
    # 1280 x 800 screen.
    canvas.fill(110, 8, 100, 200, (70, 52, 36, 255))
    canvas.frame(3, WOOD_DARK)
    return canvas


def plain_back(top, bottom):
    canvas = Canvas(320, 240)
    canvas.gradient(top, bottom)
    return canvas


def room():
    # The harbour master's front room: plastered walls, a plank floor, a window on the
    # harbour, a desk and a tall clock.
    canvas = Canvas(320, 240)
    canvas.gradient((120, 104, 84, 255), (80, 66, 52, 255))
    canvas.fill(0, 170, 320, 70, (96, 66, 40, 255))
    for x in range(0, 320, 22):
        canvas.fill(x, 170, 1, 70, WOOD_DARK)
    canvas.fill(130, 20, 60, 44, WOOD_DARK)
    canvas.fill(133, 23, 54, 38, (70, 110, 150, 255))
    canvas.fill(159, 23, 2, 38, WOOD_DARK)
    return canvas


def house_outside():
    # The harbour master's house on the hill: a gabled front with a lit window and a lamp
    # by its door, seen from the quay.
    canvas = Canvas(60, 17)
    canvas.fill(6, 6, 48, 11, PLASTER)
    for y in range(6):
        canvas.fill(9 - y, y, 42 + 2 * y, 1, (120, 50, 40, 255))
    canvas.fill(14, 9, 6, 5, (250, 210, 110, 255))
    canvas.fill(40, 9, 6, 5, (250, 210, 110, 255))
    canvas.fill(28, 9, 5, 8, WOOD_DARK)
    canvas.disc(35, 10, 1, (255, 240, 170, 255))
    return canvas


def small_round(colour):
    canvas = Canvas(32, 32)
    canvas.disc(16, 16, 15, WOOD_DARK)
    canvas.disc(16, 16, 12, colour)
    return canvas


def books_small():
    canvas = Canvas(40, 48, WOOD_DARK)
    for i, c in enumerate(BOOK_COLOURS[:6]):
        canvas.fill(3 + 6 * i, 6, 5, 16, c)
        canvas.fill(3 + 6 * i, 28, 5, 16, BOOK_COLOURS[6 + i])
    return canvas


def parchment_small():
    canvas = Canvas(40, 24, PARCHMENT)
    canvas.frame(1, (150, 120, 80, 255))
    canvas.fill(6, 12, 28, 6, (170, 190, 200, 255))
    return canvas


def clock_small():
    canvas = Canvas(28, 64, WOOD)
    canvas.frame(2, WOOD_DARK)
    canvas.disc(14, 14, 10, PARCHMENT)
    canvas.fill(13, 6, 2, 9, INK)
    canvas.fill(10, 32, 8, 26, WOOD_DARK)
    return canvas


def textures():
    out = {
        "Data/Textures/hm_room.png": room(),
        "Data/Textures/hm_exit.png": back_arrow(WOOD_DARK, PARCHMENT),
        "Data/Textures/hm_chart_west.png": small_round(SEA),
        "Data/Textures/hm_chart_east.png": small_round((70, 120, 110, 255)),
        "Data/Textures/hm_parchment.png": parchment_small(),
        "Data/Textures/hm_books.png": books_small(),
        "Data/Textures/hm_compass.png": small_round((170, 60, 50, 255)),
        "Data/Textures/hm_clock.png": clock_small(),
        "Data/Textures/hm_gear.png": gear(item=True),
        "Data/Textures/wf_hm_house.png": house_outside(),
        "Data/Textures/c32_back.png": plain_back((50, 64, 80, 255), (30, 38, 50, 255)),
        "Data/Textures/c33_back.png": plain_back((54, 76, 70, 255), (30, 44, 40, 255)),
        "Data/Textures/c32_frame.png": chart_frame(),
        "Data/Textures/c12_back.png": plain_back((96, 66, 40, 255), (70, 48, 30, 255)),
        "Data/Textures/c12_ghost.png": parchment_ghost(),
        "Data/Textures/c28_back.png": shelf(),
        "Data/Textures/c28_lip.png": shelf_lip(),
        "Data/Textures/c28_shadow.png": book_shadow(),
        "Data/Textures/c28_overlay.png": book_overlay(),
        "Data/Textures/c36_back.png": plain_back((88, 78, 64, 255), (58, 50, 40, 255)),
        "Data/Textures/c36_base.png": rose_base(),
        "Data/Textures/c27_back.png": clock_back(),
        "Data/Textures/c27_cross.png": cross(),
        "Data/Textures/c27_cross_shadow.png": cross(shadow=True),
        "Data/Textures/c27_gear.png": gear(),
        "Data/Textures/c27_gear_shadow.png": gear(shadow=True),
        "Data/Textures/c27_centre.png": centre_glow(),
        "Data/Textures/c27_socket.png": socket(),
        "Data/Textures/c27_chip_glow.png": chip(1, glow=True),
    }
    for n in range(1, 19):
        out[f"Data/Textures/c32_sector_{n:02d}.png"] = sector(n, False)
        out[f"Data/Textures/c33_sector_{n:02d}.png"] = sector(n, True)
        out[f"Data/Textures/c12_piece_{n:02d}.png"] = parchment_piece(n)
        out[f"Data/Textures/c32_glow_{n:02d}.png"] = sector(n, False, glow=True)
    for n in range(1, 13):
        out[f"Data/Textures/c28_book_{n:02d}.png"] = book(n)
    number = 2
    for ring in range(3):
        for k in range(RINGS[ring][2]):
            out[f"Data/Textures/c36_piece_{number:02d}.png"] = ring_piece(ring, k)
            out[f"Data/Textures/c36_glow_{number:02d}.png"] = ring_piece(ring, k, glow=True)
            number += 1
    for pair in range(1, 5):
        out[f"Data/Textures/c27_chip_{pair}.png"] = chip(pair)
    return out


def main(argv):
    return write_textures(textures(), argv, "make_harbour_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
