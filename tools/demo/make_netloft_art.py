#!/usr/bin/env python3
"""Generates the art of the demo's net loft up the boathouse's ladder: the loft itself (its
hatch down, the tile floor, the magnet board, the marker rails and the memory table) and its
four puzzles: the tile floor (the board with the tiles' four kinds, a glow per kind, the arrows
and the kinds' legend), the magnet board (magnet, nail, spark), the stacked sliders (marker,
glows, stops, rails) and the memory tiles (back, edge and twelve faces, the glow). Also the
ladder in the boathouse. Shapes only, no words. Their models are described in
tools/demo/models/ and written by make_art.py.

  make_netloft_art.py            write the textures under Data/Textures/
  make_netloft_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import sys

from demo_art import Canvas, write_textures

WOOD = (112, 82, 54, 255)
WOOD_DARK = (70, 50, 34, 255)
INK = (24, 22, 20, 255)
NET = (150, 140, 110, 255)
# The four tile kinds: a blue disc, a red square, a green bar cross, a yellow diamond.
KINDS = [(70, 130, 220, 255), (210, 70, 60, 255), (80, 180, 90, 255), (235, 200, 60, 255)]
# The tile path's cells, tile n on the n-th (row along x, column down the picture).
PATH = [(1, 1), (1, 2), (1, 3), (2, 3), (3, 3), (3, 2), (3, 1), (2, 1), (2, 0), (1, 0), (0, 0),
        (0, 1), (0, 2), (0, 3), (0, 4), (1, 4), (2, 4), (3, 4), (4, 4), (4, 3), (4, 2), (4, 1),
        (4, 0), (3, 0)]


def loft_room(top, bottom):
    # A quarter-size room under the roof: rafters above, planks below, nets hung on the wall.
    canvas = Canvas(320, 240)
    canvas.gradient(top, bottom)
    for x in range(0, 320, 40):
        canvas.fill(x, 0, 6, 30, WOOD_DARK)
    for y in range(170, 240, 12):
        canvas.fill(0, y, 320, 2, WOOD_DARK)
    for x in range(10, 320, 60):
        for y in range(40, 80, 6):
            canvas.fill(x, y, 40, 1, NET)
        for dx in range(0, 40, 6):
            canvas.fill(x + dx, 40, 1, 40, NET)
    return canvas


# The marker rails' columns left to right (design x of each rail's middle) and the height each
# plane belongs at (design y of the plane's middle): in the order the planes carry each other,
# so a plane dragged carries the planes to its left.
RAILS = ((340, 450), (490, 330), (640, 380), (790, 420), (940, 300))


def rails_room():
    # The loft's room with the five rails between their stops, and on each a ruby notch at the
    # height where its plane belongs.
    canvas = loft_room((56, 52, 66, 255), (28, 26, 34, 255))
    for x, y in RAILS:
        canvas.fill(x // 4, 192 // 4, 1, (629 - 192) // 4, (90, 84, 96, 255))
        canvas.fill(x // 4 - 6, y // 4 - 1, 13, 3, INK)
        canvas.fill(x // 4 - 5, y // 4, 11, 1, (190, 40, 60, 255))
    return canvas


def symbol(canvas, kind, cx, cy, r, color=None):
    color = color or KINDS[kind]
    if kind == 0:
        canvas.disc(cx, cy, r, color)
    elif kind == 1:
        canvas.fill(cx - r, cy - r, 2 * r, 2 * r, color)
    elif kind == 2:
        canvas.fill(cx - r, cy - r // 3, 2 * r, 2 * (r // 3) + 1, color)
        canvas.fill(cx - r // 3, cy - r, 2 * (r // 3) + 1, 2 * r, color)
    else:
        for dy in range(-r, r + 1):
            half = r - abs(dy)
            canvas.fill(cx - half, cy + dy, 2 * half + 1, 1, color)


def board():
    # The floor's plate, 600 x 600 at half size: 25 cells of 55, the centre a plain boss and
    # every other cell its tile's kind.
    canvas = Canvas(300, 300)
    canvas.fill(0, 0, 300, 300, WOOD_DARK)
    canvas.frame(3, INK)
    kinds = {cell: n % 4 for n, cell in enumerate(PATH)}
    for r in range(5):
        for c in range(5):
            left, top = 12 + 55 * r, 12 + 55 * c
            canvas.fill(left + 2, top + 2, 51, 51, (150, 120, 86, 255))
            if (r, c) == (2, 2):
                canvas.disc(left + 27, top + 27, 18, (220, 210, 170, 255))
            else:
                symbol(canvas, kinds[(r, c)], left + 27, top + 27, 14)
    return canvas


def tile_glow(kind):
    canvas = Canvas(56, 56)
    r, g, b, _ = KINDS[kind]
    for inset in range(0, 10, 2):
        alpha = 90 + inset * 14
        canvas.fill(inset, inset, 56 - 2 * inset, 56 - 2 * inset, (r, g, b, alpha))
    canvas.fill(10, 10, 36, 36, (r, g, b, 60))
    return canvas


def arrow(direction):
    # An arrow head at the edge of a cell-sized square, its tip at the edge, pointing out of it.
    canvas = Canvas(56, 56)
    for i in range(10):
        span = 1 + i
        if direction == "up":
            canvas.fill(28 - span, 2 + i, 2 * span, 1, (255, 240, 200, 230))
        elif direction == "down":
            canvas.fill(28 - span, 53 - i, 2 * span, 1, (255, 240, 200, 230))
        elif direction == "left":
            canvas.fill(2 + i, 28 - span, 1, 2 * span, (255, 240, 200, 230))
        else:
            canvas.fill(53 - i, 28 - span, 1, 2 * span, (255, 240, 200, 230))
    return canvas


def progress_arrow():
    canvas = Canvas(24, 24)
    canvas.fill(0, 10, 14, 4, (255, 240, 200, 230))
    for i in range(10):
        canvas.fill(14 + i, 2 + i, 1, 20 - 2 * i, (255, 240, 200, 230))
    return canvas


def legend():
    canvas = Canvas(28, 130)
    canvas.fill(0, 0, 28, 130, WOOD_DARK)
    for kind in range(4):
        symbol(canvas, kind, 14, 16 + kind * 32, 10)
    return canvas


def magnet():
    canvas = Canvas(40, 48)
    canvas.fill(4, 0, 32, 12, (170, 40, 40, 255))
    canvas.fill(4, 0, 10, 40, (170, 40, 40, 255))
    canvas.fill(26, 0, 10, 40, (170, 40, 40, 255))
    canvas.fill(4, 40, 10, 8, (200, 200, 210, 255))
    canvas.fill(26, 40, 10, 8, (200, 200, 210, 255))
    return canvas


def nail():
    canvas = Canvas(12, 40)
    canvas.fill(0, 0, 12, 4, (120, 120, 130, 255))
    canvas.fill(4, 4, 4, 30, (150, 150, 160, 255))
    canvas.fill(5, 34, 2, 6, (150, 150, 160, 255))
    return canvas


def crack():
    # A split in a wall board, drawn on the bare wall between two nets: a narrow jagged gap
    # with a pale rim, not a dark band across a net.
    canvas = Canvas(12, 40)
    for y in range(40):
        x = 5 + (y * 7) % 3 - 1
        width = 2 if 6 < y < 34 else 1
        canvas.fill(x - 1, y, 1, 1, (96, 100, 108, 255))
        canvas.fill(x, y, width, 1, INK)
    return canvas


def marker():
    # A little wooden plane on its rail.
    canvas = Canvas(40, 20)
    canvas.fill(4, 8, 32, 5, (200, 180, 140, 255))
    canvas.fill(16, 0, 6, 20, (180, 160, 120, 255))
    canvas.fill(2, 6, 4, 9, (160, 60, 50, 255))
    return canvas


def ruby_glow():
    canvas = Canvas(56, 30)
    for r in range(14, 0, -3):
        canvas.disc(28, 15, r, (230, 60, 90, 40 + (14 - r) * 12))
    return canvas


def stop():
    canvas = Canvas(30, 8)
    canvas.fill(0, 0, 30, 8, (90, 90, 100, 255))
    canvas.frame(1, INK)
    return canvas


def stop_glow():
    canvas = Canvas(38, 14)
    canvas.fill(0, 0, 38, 14, (255, 120, 60, 120))
    canvas.fill(4, 3, 30, 8, (255, 180, 90, 200))
    return canvas


def tile_back():
    canvas = Canvas(56, 56)
    canvas.fill(0, 0, 56, 56, WOOD)
    canvas.frame(3, WOOD_DARK)
    for y in range(10, 50, 8):
        canvas.fill(8, y, 40, 2, NET)
    return canvas


def tile_edge():
    canvas = Canvas(56, 56)
    canvas.fill(24, 0, 8, 56, WOOD_DARK)
    return canvas


def tile_face(number):
    canvas = Canvas(56, 56)
    canvas.fill(0, 0, 56, 56, (230, 220, 190, 255))
    canvas.frame(3, WOOD_DARK)
    kind = (number - 1) % 4
    size = 6 + 3 * ((number - 1) // 4)
    symbol(canvas, kind, 28, 28, size)
    return canvas


def memory_glow():
    canvas = Canvas(64, 64)
    for inset in range(0, 8, 2):
        canvas.fill(inset, inset, 64 - 2 * inset, 64 - 2 * inset, (255, 230, 140, 70 + inset * 20))
    canvas.fill(8, 8, 48, 48, (0, 0, 0, 0))
    return canvas


def hatch():
    canvas = Canvas(30, 24)
    canvas.fill(0, 0, 30, 24, (20, 16, 14, 255))
    for n in range(4):
        canvas.fill(6, 4 + n * 5, 18, 2, WOOD)
    canvas.fill(5, 0, 2, 24, WOOD)
    canvas.fill(23, 0, 2, 24, WOOD)
    return canvas


def ladder():
    canvas = Canvas(40, 72)
    canvas.fill(6, 0, 4, 72, WOOD)
    canvas.fill(30, 0, 4, 72, WOOD)
    for y in range(4, 72, 9):
        canvas.fill(6, y, 28, 3, WOOD_DARK)
    canvas.fill(0, 0, 40, 6, (20, 16, 14, 255))
    return canvas


def loft_nook(kind):
    canvas = Canvas(40, 36)
    canvas.fill(0, 0, 40, 36, WOOD_DARK)
    canvas.frame(2, INK)
    if kind == "tiles":
        for r in range(3):
            for c in range(3):
                symbol(canvas, (r + c) % 4, 8 + 12 * r, 8 + 10 * c, 3)
    elif kind == "magnet":
        canvas.fill(12, 8, 16, 5, (170, 40, 40, 255))
        canvas.fill(12, 8, 5, 18, (170, 40, 40, 255))
        canvas.fill(23, 8, 5, 18, (170, 40, 40, 255))
    elif kind == "sliders":
        for n in range(4):
            canvas.fill(7 + n * 8, 5, 2, 26, NET)
            canvas.fill(5 + n * 8, 10 + (n * 7) % 14, 6, 3, (200, 180, 140, 255))
    else:
        for r in range(2):
            for c in range(3):
                canvas.fill(6 + 10 * c, 8 + 12 * r, 8, 10, (230, 220, 190, 255))
    return canvas


def textures():
    out = {
        "Data/Textures/nl_loft.png": loft_room((84, 66, 50, 255), (44, 34, 28, 255)),
        "Data/Textures/nl_hatch.png": hatch(),
        "Data/Textures/nl_ladder.png": ladder(),
        "Data/Textures/nl10_room.png": loft_room((70, 60, 52, 255), (36, 30, 26, 255)),
        "Data/Textures/nl10_board.png": board(),
        "Data/Textures/nl10_progress.png": progress_arrow(),
        "Data/Textures/nl10_legend.png": legend(),
        "Data/Textures/nl14_room.png": loft_room((60, 64, 70, 255), (30, 32, 36, 255)),
        "Data/Textures/nl14_magnet.png": magnet(),
        "Data/Textures/nl14_nail.png": nail(),
        "Data/Textures/nl14_crack.png": crack(),
        "Data/Textures/nl26_room.png": rails_room(),
        "Data/Textures/nl26_marker.png": marker(),
        "Data/Textures/nl26_glow.png": ruby_glow(),
        "Data/Textures/nl26_stop.png": stop(),
        "Data/Textures/nl26_stop_glow.png": stop_glow(),
        "Data/Textures/nl24_room.png": loft_room((66, 58, 46, 255), (32, 28, 22, 255)),
        "Data/Textures/nl24_back.png": tile_back(),
        "Data/Textures/nl24_edge.png": tile_edge(),
        "Data/Textures/nl24_glow.png": memory_glow(),
    }
    for kind in range(4):
        out[f"Data/Textures/nl10_glow_{kind}.png"] = tile_glow(kind)
    for direction in ("up", "right", "down", "left"):
        out[f"Data/Textures/nl10_arrow_{direction}.png"] = arrow(direction)
    for number in range(1, 13):
        out[f"Data/Textures/nl24_face_{number:02d}.png"] = tile_face(number)
    for kind in ("tiles", "magnet", "sliders", "memory"):
        out[f"Data/Textures/nl_{kind}.png"] = loft_nook(kind)
    return out


def main(argv):
    return write_textures(textures(), argv, "make_netloft_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
