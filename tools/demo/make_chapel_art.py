#!/usr/bin/env python3
"""Generates the art of the demo's seamen's chapel and its three puzzles: the chapel's nave
(its door out, the two paintings, the carved panel, the window), the chapel seen from the
wharf; the two paintings with their fifteen differences, the highlight ring, the counter
shell and the hit and miss marks; the carved panel's eight animals, their glow and the
little doors; the window's six symbols and four buttons. Shapes only, no words. Their
models are described in tools/demo/models/ and written by make_art.py.

  make_chapel_art.py            write the textures under Data/Textures/
  make_chapel_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import math
import sys

from demo_art import Canvas, back_arrow, write_textures

WOOD = (96, 64, 40, 255)
WOOD_DARK = (58, 38, 24, 255)
STONE = (150, 144, 132, 255)
WHITE = (236, 232, 220, 255)
INK = (24, 22, 20, 255)
SEA = (40, 90, 130, 255)
SKY = (150, 190, 220, 255)
GOLD = (230, 190, 80, 255)

# The fifteen spots of the paintings (quarter-size pixels in a 130 x 135 picture) and how
# the right picture differs at each: another colour or a missing thing.
SPOTS = [(15 + 25 * (i % 5), 22 + 42 * (i // 5)) for i in range(15)]


def nave():
    canvas = Canvas(320, 240)
    canvas.gradient((84, 74, 66, 255), (44, 36, 30, 255))
    canvas.fill(0, 200, 320, 40, (70, 52, 36, 255))
    for x in range(10, 320, 40):
        canvas.fill(x, 180, 24, 14, WOOD_DARK)
    # The arched window on the back wall, under the window's own picture (design 560..720 x
    # 96..296): clear of the rows a 1280 x 800 screen leaves out (the design's top 80).
    canvas.disc(160, 44, 20, (120, 150, 190, 255))
    canvas.fill(140, 44, 40, 30, (120, 150, 190, 255))
    return canvas


def chapel_outside():
    # A small white chapel with a bell cote, seen from across the quay.
    canvas = Canvas(30, 54)
    canvas.fill(3, 20, 24, 34, WHITE)
    for y in range(10):
        canvas.fill(15 - y - 3, 10 + y, 2 * (y + 3), 1, (120, 60, 50, 255))
    canvas.fill(12, 2, 6, 9, WHITE)
    canvas.fill(14, 4, 2, 4, INK)
    canvas.fill(11, 38, 8, 16, WOOD_DARK)
    canvas.disc(15, 28, 3, (120, 150, 190, 255))
    return canvas


def door():
    canvas = Canvas(24, 40)
    canvas.fill(0, 0, 24, 40, WOOD_DARK)
    canvas.disc(12, 10, 10, WOOD)
    canvas.fill(2, 10, 20, 30, WOOD)
    canvas.fill(17, 24, 3, 3, GOLD)
    return canvas


def painting_frame(width, height):
    canvas = Canvas(width, height)
    canvas.fill(0, 0, width, height, GOLD)
    canvas.fill(3, 3, width - 6, height - 6, SEA)
    canvas.fill(3, 3, width - 6, (height - 6) // 2, SKY)
    return canvas


def carved_panel():
    canvas = Canvas(40, 32)
    canvas.fill(0, 0, 40, 32, WOOD)
    canvas.frame(2, WOOD_DARK)
    for x, y in ((10, 10), (20, 8), (30, 10), (14, 22), (26, 22)):
        canvas.disc(x, y, 3, WOOD_DARK)
    return canvas


def window_small():
    canvas = Canvas(32, 40)
    canvas.disc(16, 14, 14, (70, 60, 50, 255))
    canvas.fill(2, 14, 28, 26, (70, 60, 50, 255))
    canvas.disc(16, 14, 11, (120, 150, 190, 255))
    canvas.fill(5, 14, 22, 23, (120, 150, 190, 255))
    for x, y, c in ((12, 12, (200, 60, 60, 255)), (20, 20, GOLD), (12, 28, (60, 160, 90, 255))):
        canvas.disc(x, y, 3, c)
    return canvas


def painting(right):
    # A harbour at dusk: sky, sea, a chapel on the shore, boats, gulls and a sun. The
    # right picture changes each of the fifteen spots.
    canvas = Canvas(130, 135)
    canvas.gradient((240, 200, 150, 255), (150, 180, 210, 255))
    canvas.fill(0, 70, 130, 65, SEA)
    canvas.fill(0, 100, 130, 35, (200, 180, 130, 255))
    for i, (x, y) in enumerate(SPOTS):
        shapes = (
            lambda c: canvas.disc(x, y, 5, c),
            lambda c: canvas.fill(x - 5, y - 3, 10, 6, c),
            lambda c: canvas.fill(x - 2, y - 6, 4, 12, c),
        )
        colours = [(200, 60, 60, 255), (60, 120, 60, 255), (240, 220, 90, 255),
                   (90, 60, 140, 255), (250, 250, 250, 255)]
        colour = colours[i % 5]
        shape = shapes[i % 3]
        if not right:
            shape(colour)
        elif i % 2 == 0:
            shape(colours[(i + 2) % 5])
        else:
            # Missing on the right: only a smaller stub remains.
            canvas.disc(x, y, 1, colour)
    return canvas


def ring(size, colour, thickness):
    canvas = Canvas(size, size)
    canvas.disc(size // 2, size // 2, size // 2 - 1, colour)
    canvas.disc(size // 2, size // 2, size // 2 - 1 - thickness, (0, 0, 0, 0))
    return canvas


def counter_shell(filled):
    canvas = Canvas(16, 16)
    canvas.disc(8, 8, 7, WOOD_DARK)
    canvas.disc(8, 8, 5, GOLD if filled else (60, 44, 30, 255))
    return canvas


def hit_mark(frame):
    canvas = Canvas(32, 32)
    r = 6 + 3 * frame
    canvas.disc(16, 16, r, (120, 230, 120, 200))
    canvas.disc(16, 16, max(1, r - 3), (0, 0, 0, 0))
    canvas.disc(16, 16, 3, (80, 200, 80, 255))
    return canvas


def miss_mark(frame):
    canvas = Canvas(32, 32)
    half = 6 + 2 * frame
    for t in range(-half, half + 1):
        canvas.fill(16 + t - 1, 16 + t - 1, 3, 3, (220, 60, 50, 230))
        canvas.fill(16 + t - 1, 16 - t - 1, 3, 3, (220, 60, 50, 230))
    return canvas


def panel_back():
    # The carved panel at half size: nine round cells joined by grooves, the same layout as
    # the scene's cells, and beside each home (where its little door opens) the carving of
    # the animal that lives there.
    canvas = Canvas(640, 480)
    canvas.gradient((90, 62, 40, 255), (60, 40, 26, 255))
    cells = CELLS
    for a, b in LINKS:
        (x0, y0), (x1, y1) = cells[a - 1], cells[b - 1]
        steps = int(max(abs(x1 - x0), abs(y1 - y0)))
        for s in range(steps + 1):
            canvas.fill(int(x0 + (x1 - x0) * s / steps) // 2 - 4,
                        int(y0 + (y1 - y0) * s / steps) // 2 - 4, 8, 8, WOOD_DARK)
    for x, y in cells:
        canvas.disc(x // 2, y // 2, 24, WOOD_DARK)
        canvas.disc(x // 2, y // 2, 20, (110, 78, 50, 255))
    for k, (x, y) in enumerate(cells[:8]):
        door_x, door_y = (x + HOME_DOOR[0]) // 2, (y + HOME_DOOR[1]) // 2
        canvas.fill(door_x - 14, door_y - 14, 28, 28, (30, 22, 14, 255))
        carving = animal(k)
        for v in range(24):
            for u in range(24):
                i = ((2 * v) * carving.width + 2 * u) * 4
                pixel = tuple(carving.pixels[i:i + 4])
                if pixel[3]:
                    canvas._put(door_x - 12 + u, door_y - 12 + v, pixel)
    return canvas


# The nine cells' design points: cells 1..8 are the animals' homes, cell 9 the scene point
# (-92, -67).
# Cell 6 sits high enough that its animal shows above the panel's task line on a 1280 x 800
# screen (from design row 780).
CELLS = [(380, 260), (640, 200), (900, 260), (980, 470), (860, 680), (640, 700), (700, 450),
         (330, 500), (548, 547)]
# A home's little door, from its cell's centre.
HOME_DOOR = (50, -50)
LINKS = [(1, 2), (1, 8), (2, 3), (2, 7), (3, 4), (4, 5), (5, 6), (5, 7), (6, 9), (7, 9), (8, 9)]

ANIMAL_COLOURS = [(150, 110, 60, 255), (110, 70, 40, 255), (150, 150, 160, 255),
                  (200, 140, 70, 255), (60, 90, 140, 255), (30, 30, 40, 255),
                  (210, 170, 100, 255), (70, 120, 60, 255)]


def animal(k):
    # Eight carved animals told apart by shape and colour: eagle, bear, elephant,
    # kangaroo, whale, penguin, camel, crocodile.
    canvas = Canvas(48, 48)
    canvas.disc(24, 24, 23, (120, 86, 56, 255))
    c = ANIMAL_COLOURS[k]
    if k == 0:
        canvas.fill(6, 20, 36, 6, c)
        canvas.disc(24, 24, 7, c)
    elif k == 1:
        canvas.disc(24, 28, 12, c)
        canvas.disc(16, 14, 4, c)
        canvas.disc(32, 14, 4, c)
    elif k == 2:
        canvas.disc(26, 24, 12, c)
        canvas.fill(10, 24, 6, 14, c)
        canvas.disc(40, 18, 5, c)
    elif k == 3:
        canvas.disc(24, 30, 10, c)
        canvas.fill(20, 8, 6, 16, c)
        canvas.fill(30, 36, 12, 4, c)
    elif k == 4:
        canvas.fill(8, 22, 32, 12, c)
        canvas.fill(36, 16, 6, 8, c)
    elif k == 5:
        canvas.fill(18, 10, 12, 30, c)
        canvas.fill(21, 18, 6, 18, WHITE)
    elif k == 6:
        canvas.disc(18, 24, 6, c)
        canvas.disc(30, 24, 6, c)
        canvas.fill(12, 26, 24, 6, c)
        canvas.fill(38, 12, 4, 16, c)
    else:
        canvas.fill(4, 24, 40, 6, c)
        canvas.fill(34, 20, 10, 4, c)
    return canvas


def animal_glow():
    return ring(56, (255, 230, 140, 220), 4)


def little_door():
    canvas = Canvas(20, 20)
    canvas.fill(0, 0, 20, 20, (30, 22, 14, 255))
    canvas.fill(2, 2, 5, 16, WOOD)
    canvas.disc(10, 10, 4, GOLD)
    return canvas


def ellipse(canvas, cx, cy, rx, ry, colour):
    for y in range(max(0, int(cy - ry)), min(canvas.height, int(cy + ry) + 1)):
        for x in range(max(0, int(cx - rx)), min(canvas.width, int(cx + rx) + 1)):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                canvas._put(x, y, colour)


def window_back():
    # At a quarter size: the window's glass round the six places (design 140..1140 x
    # 110..750), and below the places the sill that carries the four buttons (design
    # 340..940 x 664..740); all of it above the panel's task line on a 4:3 screen.
    canvas = Canvas(320, 240)
    canvas.gradient((56, 48, 44, 255), (30, 26, 24, 255))
    ellipse(canvas, 160, 107.5, 129, 84, (70, 60, 50, 255))
    ellipse(canvas, 160, 107.5, 125, 80, (100, 130, 170, 255))
    canvas.fill(85, 166, 150, 19, (70, 60, 50, 255))
    canvas.fill(87, 168, 146, 15, (96, 84, 72, 255))
    return canvas


def window_lead():
    # The leading between the six places, drawn over the glass.
    canvas = Canvas(220, 220)
    for x, y in PLACES:
        canvas.disc(x // 4 - 50, y // 4 - 10, 16, (40, 36, 34, 200))
        canvas.disc(x // 4 - 50, y // 4 - 10, 13, (0, 0, 0, 0))
    return canvas


# The six places' design points: Q1..Q6.
PLACES = [(640, 621), (996, 621), (822, 440), (640, 250), (459, 438), (287, 620)]


def symbol(k):
    # Cloud, ship, dolphin, boat, palm, gull.
    canvas = Canvas(48, 48)
    canvas.disc(24, 24, 23, (220, 210, 180, 255))
    if k == 0:
        # A dark rim round the puffs: the glow of a symbol on its place whitens the light
        # cloud, and the rim still draws its shape.
        puffs = ((16, 26, 8), (26, 22, 10), (34, 28, 7))
        for x, y, r in puffs:
            canvas.disc(x, y, r, (60, 70, 100, 255))
        for x, y, r in puffs:
            canvas.disc(x, y, r - 2, (200, 210, 230, 255))
    elif k == 1:
        canvas.fill(10, 30, 28, 6, WOOD_DARK)
        canvas.fill(22, 10, 3, 20, WOOD_DARK)
        canvas.fill(12, 12, 10, 14, WHITE)
        canvas.fill(25, 14, 10, 12, WHITE)
    elif k == 2:
        canvas.disc(22, 26, 9, (80, 120, 170, 255))
        canvas.fill(28, 22, 12, 5, (80, 120, 170, 255))
        canvas.fill(20, 14, 4, 6, (80, 120, 170, 255))
    elif k == 3:
        canvas.fill(12, 28, 24, 6, (150, 80, 40, 255))
        canvas.fill(23, 14, 2, 14, WOOD_DARK)
        canvas.fill(25, 16, 8, 10, (200, 60, 60, 255))
    elif k == 4:
        canvas.fill(22, 18, 4, 22, (120, 80, 40, 255))
        for dx in (-10, -5, 0, 5, 10):
            canvas.fill(22 + dx, 12 + abs(dx) // 2, 5, 4, (60, 140, 60, 255))
    else:
        for t in range(-12, 13):
            canvas.fill(24 + t, 22 + abs(t) // 2 - 6 * (abs(t) < 6), 2, 3, INK)
    return canvas




def button(state):
    canvas = Canvas(32, 32)
    edge = {"up": (90, 80, 70, 255), "sel": GOLD, "down": (50, 44, 40, 255)}[state]
    face = {"up": (140, 120, 100, 255), "sel": (190, 160, 110, 255),
            "down": (100, 86, 72, 255)}[state]
    canvas.disc(16, 16, 15, edge)
    canvas.disc(16, 16 + (2 if state == "down" else 0), 11, face)
    canvas.disc(16, 16 + (2 if state == "down" else 0), 3, edge)
    return canvas


def textures():
    out = {
        "Data/Textures/ch_nave.png": nave(),
        "Data/Textures/ch_door.png": door(),
        "Data/Textures/ch_paintings.png": painting_frame(40, 24),
        "Data/Textures/ch_panel.png": carved_panel(),
        "Data/Textures/ch_window.png": window_small(),
        "Data/Textures/ch_exit.png": back_arrow(WOOD_DARK, WHITE),
        "Data/Textures/wf_chapel.png": chapel_outside(),
        "Data/Textures/c39_back.png": Canvas(320, 240, (60, 46, 36, 255)),
        "Data/Textures/c39_left.png": painting(False),
        "Data/Textures/c39_right.png": painting(True),
        "Data/Textures/c39_ring.png": ring(48, (255, 80, 60, 255), 3),
        "Data/Textures/c39_cursor.png": ring(40, (255, 255, 255, 200), 2),
        "Data/Textures/c39_counter.png": counter_shell(True),
        "Data/Textures/c39_slot.png": counter_shell(False),
        "Data/Textures/c50_back.png": panel_back(),
        "Data/Textures/c50_glow.png": animal_glow(),
        "Data/Textures/c50_door.png": little_door(),
        "Data/Textures/c55_back.png": window_back(),
        "Data/Textures/c55_lead.png": window_lead(),
    }
    for frame in range(4):
        out[f"Data/Textures/c39_yes_{frame + 1}.png"] = hit_mark(frame)
        out[f"Data/Textures/c39_net_{frame + 1}.png"] = miss_mark(frame)
    for k in range(8):
        out[f"Data/Textures/c50_animal_{k + 1}.png"] = animal(k)
    for k in range(6):
        out[f"Data/Textures/c55_symbol_{k + 1}.png"] = symbol(k)
    for state in ("up", "sel", "down"):
        out[f"Data/Textures/c55_button_{state}.png"] = button(state)
    return out


def main(argv):
    return write_textures(textures(), argv, "make_chapel_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
