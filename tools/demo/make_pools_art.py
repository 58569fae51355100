#!/usr/bin/env python3
"""Generates the demo's rock pools down the boathouse's slipway: the pools themselves (the way
back up, the fishmonger's balance, the two pools and the pile of flotsam) and their four games.
The balance: seven brass weights and ten stones, the beam, its needle, the pans and their
shadows, and four pebbles rolling in the pool behind with their bubbles. The pools: the rubbish,
leaves, feathers and the lily floating over ten coins, the coins' places on the rim, the
boundaries the rubbish bounces off. The pile: thirty-seven pieces of flotsam over a key. Also
the slipway in the boathouse. Shapes only, no words.

Besides the textures it writes the model descriptions of these scenes (tools/demo/models/,
built by make_art.py), their record lists (Data/Level/Back_*.xml), their effects files and the
pebbles' keyframe animations (Data/Animation/rock_pools.xml): the many items' places are drawn
once here and kept in step everywhere.

  make_pools_art.py            write the files
  make_pools_art.py --check    exit 1 when a generated file differs from what is committed
"""
import functools
import math
import random
import sys

from art_files import write_or_check
from demo_art import WAY_PLATE, Canvas, digit, num, pngs, stamp, way_out_picture, way_out_sprites

ROCK = (96, 92, 86, 255)
ROCK_DARK = (58, 56, 54, 255)
SAND = (196, 176, 130, 255)
WATER = (52, 110, 130, 255)
WATER_DEEP = (30, 74, 96, 255)
BRASS = (196, 160, 70, 255)
BRASS_DARK = (130, 100, 40, 255)
# A weight's mass, struck into its brass.
MASS_INK = (60, 40, 16, 255)
WOOD = (118, 86, 56, 255)
WOOD_DARK = (74, 52, 34, 255)
SHADOW = (0, 0, 0, 90)
COIN = (226, 190, 80, 255)
NONE = (0, 0, 0, 0)

# The balance: masses of the weights (their names carry them) and the stones, numbered from 1.
WEIGHTS = [1, 2, 3, 5, 10, 15, 20]
STONES = [8, 19, 17, 7, 13, 14, 11, 9, 9, 11]
STONE_COLOURS = [(150, 80, 160, 255), (90, 160, 170, 255), (200, 120, 70, 255),
                 (120, 170, 90, 255), (210, 200, 190, 255), (170, 60, 60, 255),
                 (80, 110, 190, 255), (200, 180, 90, 255), (140, 140, 150, 255),
                 (110, 80, 60, 255)]
BEAM_CENTRE = (640, 258)
ARM = 215
PAN_TOP = 262
DISH_TOP = 355
DISH_BOTTOM = 392
COUNTER_TOP = 690
# The row the weights and stones stand on at home: their shadows, side by side a dark band,
# end 20 rows above the panel's top edge on a 1024 x 768 screen (design row 744), so no streak
# runs along it, and the weights, from the left, and the stones, to the right, stand inside
# the columns it shows (128 to 1152) and left of the panel's map button (from column 1000).
HOME_ROW = 716
WEIGHTS_LEFT = 140
STONES_FIRST, STONES_STEP = 540, 48
# How far below the beam and the dishes their shadows fall on the rock behind.
SHADOW_DROP = 30


def ellipse(canvas, cx, cy, rx, ry, color):
    for y in range(max(0, int(cy - ry)), min(canvas.height, int(cy + ry) + 1)):
        t = (y - cy) / ry if ry else 0.0
        if abs(t) > 1.0:
            continue
        half = rx * math.sqrt(1.0 - t * t)
        left = int(round(cx - half))
        canvas.fill(left, y, int(round(cx + half)) - left + 1, 1, color)


def line(canvas, x0, y0, x1, y1, width, color):
    steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for s in range(steps + 1):
        t = s / steps
        x = round(x0 + (x1 - x0) * t)
        y = round(y0 + (y1 - y0) * t)
        canvas.fill(x - width // 2, y - width // 2, width, width, color)


# ---- Textures ---------------------------------------------------------------------------

def pools_place():
    # Quarter size: sky, the sea beyond, the rocks with the two pools and the shingle.
    canvas = Canvas(320, 240)
    canvas.gradient((150, 180, 200, 255), (110, 140, 160, 255))
    canvas.fill(0, 60, 320, 40, (70, 120, 150, 255))
    canvas.fill(0, 100, 320, 140, ROCK)
    for x in range(0, 320, 23):
        canvas.fill(x, 100 + (x * 7) % 30, 14, 6, ROCK_DARK)
    ellipse(canvas, 80, 132, 80, 50, WATER_DEEP)
    ellipse(canvas, 80, 132, 70, 42, WATER)
    ellipse(canvas, 215, 145, 80, 50, WATER_DEEP)
    ellipse(canvas, 215, 145, 70, 42, WATER)
    canvas.fill(0, 200, 320, 40, SAND)
    return canvas


def slipway():
    # The slipway down through the boathouse's floor: planks between rails, water below.
    canvas = Canvas(60, 30)
    canvas.fill(0, 0, 60, 30, WATER_DEEP)
    for y in range(0, 30, 5):
        canvas.fill(6, y, 48, 3, WOOD)
    canvas.fill(4, 0, 3, 30, WOOD_DARK)
    canvas.fill(53, 0, 3, 30, WOOD_DARK)
    return canvas


def nook(kind):
    canvas = Canvas(40, 36)
    canvas.fill(0, 0, 40, 36, ROCK_DARK)
    canvas.frame(2, (30, 28, 26, 255))
    if kind == "exit":
        for y in range(4, 34, 5):
            canvas.fill(8, y, 24, 3, WOOD)
    elif kind == "balance":
        canvas.fill(19, 8, 2, 22, BRASS_DARK)
        canvas.fill(6, 8, 28, 2, BRASS)
        ellipse(canvas, 9, 22, 6, 2, BRASS)
        ellipse(canvas, 31, 22, 6, 2, BRASS)
        canvas.fill(12, 30, 16, 3, BRASS_DARK)
    elif kind in ("pond_west", "pond_east"):
        ellipse(canvas, 20, 18, 15, 11, WATER)
        canvas.disc(14 if kind == "pond_west" else 26, 18, 3, COIN)
        canvas.fill(18, 12, 8, 3, WOOD)
    else:
        # The shingle inside the nook's frame, which stays whole.
        canvas.fill(2, 24, 36, 10, SAND)
        canvas.fill(14, 24, 12, 3, BRASS)
        for n in range(5):
            canvas.fill(4 + n * 5, 10 + (n * 5) % 12, 12, 4, WOOD if n % 2 else WOOD_DARK)
    return canvas


def balance_room():
    # Quarter size: sky and sea, a rock pool behind the stall, the stall's counter and the
    # balance's post standing on it.
    canvas = Canvas(320, 240)
    canvas.gradient((160, 190, 205, 255), (120, 150, 170, 255))
    canvas.fill(0, 50, 320, 55, (70, 120, 150, 255))
    canvas.fill(0, 105, 320, 67, ROCK)
    ellipse(canvas, 160, 145, 150, 20, WATER)
    # The counter is one plain board: a joint across it would run as a dark streak behind the
    # stones at home and along the panel's top edge.
    canvas.fill(0, COUNTER_TOP // 4, 320, 240 - COUNTER_TOP // 4, WOOD)
    canvas.fill(158, BEAM_CENTRE[1] // 4, 4, COUNTER_TOP // 4 - BEAM_CENTRE[1] // 4, BRASS_DARK)
    canvas.fill(148, COUNTER_TOP // 4 - 3, 24, 3, BRASS_DARK)
    return canvas


def beam():
    canvas = Canvas(230, 8)
    canvas.fill(0, 2, 230, 4, BRASS)
    canvas.fill(0, 0, 6, 8, BRASS_DARK)
    canvas.fill(224, 0, 6, 8, BRASS_DARK)
    canvas.disc(115, 4, 4, BRASS_DARK)
    return canvas


def needle():
    canvas = Canvas(6, 55)
    canvas.fill(2, 0, 2, 55, (40, 40, 40, 255))
    canvas.fill(1, 0, 4, 4, (170, 40, 40, 255))
    return canvas


def pan(front):
    # 180 x 130 at half size: three cords from the hook to the dish, the dish at the bottom.
    canvas = Canvas(90, 65)
    bottom = (DISH_BOTTOM - PAN_TOP) // 2
    top = (DISH_TOP - PAN_TOP) // 2
    if front:
        canvas.fill(2, bottom - 4, 86, 4, BRASS_DARK)
        return canvas
    for x in (4, 45, 86):
        line(canvas, 45, 0, x, top + 2, 1, (60, 50, 40, 255))
    ellipse(canvas, 45, (top + bottom) / 2, 44, (bottom - top) / 2, BRASS)
    canvas.fill(1, top, 88, 2, BRASS_DARK)
    return canvas


def shadow(width, height):
    canvas = Canvas(width, height)
    ellipse(canvas, (width - 1) / 2, (height - 1) / 2, width / 2 - 1, height / 2 - 1, SHADOW)
    return canvas


def weight_picture(mass):
    # Full size, so that its mass can be read off its body in a lock's digits.
    size = weight_size(mass)
    canvas = Canvas(size, size)
    body = size // 3
    canvas.fill(2, body, size - 4, size - body, BRASS)
    canvas.fill(size // 2 - size // 6, 0, size // 3, body + 1, BRASS_DARK)
    canvas.fill(2, size - 3, size - 4, 3, BRASS_DARK)
    digits = [int(c) for c in str(mass)]
    height = size - body - 7
    width = max(6, height * 3 // 5)
    left = (size - len(digits) * (width + 1)) // 2
    for n, value in enumerate(digits):
        stamp(canvas, digit(value, (width, height), MASS_INK), left + n * (width + 1),
              body + 2, MASS_INK)
    return canvas


# Each stone its own: an outline (lobes and squash of its rim), a vein and a speckle, so that a
# stone weighed once is known again wherever it lies.
STONE_LOOKS = [
    # (lobes, lobe depth, turn, width share, height share, vein, speckles)
    (0, 0.00, 0.0, 1.00, 0.80, "band", 0),
    (3, 0.16, 0.5, 0.95, 0.95, "none", 14),
    (5, 0.08, 0.0, 1.00, 0.70, "fork", 0),
    (4, 0.12, 0.8, 0.80, 1.00, "cross", 0),
    (2, 0.18, 0.0, 1.00, 0.85, "none", 20),
    (6, 0.07, 0.3, 0.90, 0.90, "ring", 0),
    (0, 0.00, 0.0, 0.70, 1.00, "band", 8),
    (3, 0.20, 1.4, 1.00, 0.75, "slant", 0),
    (4, 0.06, 0.0, 1.00, 1.00, "slant", 10),
    (7, 0.10, 0.2, 0.85, 0.80, "fork", 6),
]


def shade(color, by):
    return tuple(max(0, min(255, c + by)) for c in color[:3]) + (255,)


def stone_picture(n):
    size = stone_size(n)
    lobes, depth, turn, wide, high, vein, speckles = STONE_LOOKS[n - 1]
    colour = STONE_COLOURS[n - 1]
    dark, light = shade(colour, -60), shade(colour, 70)
    canvas = Canvas(size, size)
    c = (size - 1) / 2
    rx, ry = (size / 2 - 1) * wide, (size / 2 - 1) * high
    inside = []
    for y in range(size):
        for x in range(size):
            dx, dy = (x - c) / rx, (y - c) / ry
            angle = math.atan2(dy, dx)
            rim = 1.0 - depth * (1.0 + math.cos(lobes * angle + turn)) / 2
            r = math.hypot(dx, dy)
            if r <= rim:
                inside.append((x, y))
                # A darker rim and the lit top left give it body.
                lit = -30 if r > rim - 0.12 else (25 if dx + dy < -0.5 else 0)
                canvas.fill(x, y, 1, 1, shade(colour, lit))
    inner = set(inside)

    def mark(x, y, color):
        if (round(x), round(y)) in inner:
            canvas.fill(round(x), round(y), 1, 1, color)

    steps = size * 2
    for s in range(steps + 1):
        t = s / steps
        if vein == "band":
            mark(t * size, c + size * 0.08, light)
            mark(t * size, c + size * 0.08 + 1, light)
        elif vein == "slant":
            mark(t * size, size - t * size, dark)
        elif vein == "cross":
            mark(t * size, c, dark)
            mark(c, t * size, dark)
        elif vein == "fork":
            mark(t * c, c + (c - t * c) * 0.2, light)
            mark(c + t * c, c - t * c * 0.5, light)
            mark(c + t * c, c + t * c * 0.5, light)
        elif vein == "ring":
            angle = t * 2 * math.pi
            mark(c + math.cos(angle) * rx * 0.45, c + math.sin(angle) * ry * 0.45, light)
    speckle = random.Random(n)
    for _ in range(speckles):
        mark(speckle.uniform(0, size), speckle.uniform(0, size), dark)
    return canvas


def pebble():
    canvas = Canvas(12, 10)
    ellipse(canvas, 5.5, 4.5, 5, 4, (120, 116, 110, 255))
    return canvas


def pond_room(kind):
    # Quarter size: rocks round a pool, a sandy bottom seen through the water.
    canvas = Canvas(320, 240)
    canvas.fill(0, 0, 320, 240, ROCK)
    for x in range(0, 320, 17):
        canvas.fill(x, (x * 13) % 50, 10, 5, ROCK_DARK)
        canvas.fill(x + 5, 200 + (x * 7) % 35, 9, 4, ROCK_DARK)
    for (x, y) in pond_outline(kind, 64):
        canvas.fill(int(x / 4) - 2, int(y / 4) - 2, 5, 5, ROCK_DARK)
    poly = pond_outline(kind, 128)
    for y in range(240):
        xs = []
        for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
            ay, by = ay / 4, by / 4
            if (ay <= y < by) or (by <= y < ay):
                xs.append((ax + (y - ay) * (bx - ax) / (by - ay)) / 4)
        xs.sort()
        for left, right in zip(xs[0::2], xs[1::2]):
            depth = 1.0 - abs(y - 120) / 160
            colour = tuple(round(a + (b - a) * depth) for a, b in zip(WATER, WATER_DEEP))
            canvas.fill(int(left), y, int(right) - int(left) + 1, 1, colour)
    # The coins' places: round hollows in the rock of the rim.
    for k in range(10):
        x, y = place_column(k), PLACES_ROW[kind]
        canvas.disc(x // 4, y // 4, 5, (40, 38, 36, 255))
        canvas.disc(x // 4, y // 4, 3, (70, 66, 60, 255))
    return canvas


RUBBISH_KINDS = ["bottle", "plank", "tin", "weed", "shell", "cork"]


def rubbish(kind):
    canvas = Canvas(32, 20)
    if kind == "bottle":
        canvas.fill(2, 6, 22, 9, (60, 130, 80, 230))
        canvas.fill(24, 8, 7, 5, (60, 130, 80, 230))
    elif kind == "plank":
        canvas.fill(0, 5, 32, 10, WOOD)
        canvas.fill(0, 9, 32, 1, WOOD_DARK)
    elif kind == "tin":
        canvas.fill(6, 2, 20, 16, (160, 160, 170, 255))
        canvas.fill(6, 7, 20, 5, (170, 50, 40, 255))
    elif kind == "weed":
        for n in range(5):
            line(canvas, 3 + n * 6, 18, 8 + n * 5, 2, 2, (50, 110, 50, 255))
    elif kind == "shell":
        ellipse(canvas, 15.5, 10, 12, 8, (230, 210, 190, 255))
        for n in range(4):
            line(canvas, 15, 17, 6 + n * 6, 4, 1, (180, 150, 130, 255))
    else:
        ellipse(canvas, 15.5, 9.5, 14, 8, (165, 125, 85, 255))
    return canvas


def leaf():
    canvas = Canvas(20, 14)
    ellipse(canvas, 9.5, 6.5, 9, 5, (170, 120, 40, 255))
    line(canvas, 1, 7, 19, 6, 1, (110, 70, 20, 255))
    return canvas


def feather():
    canvas = Canvas(24, 10)
    ellipse(canvas, 12, 4.5, 11, 3.5, (235, 235, 230, 255))
    line(canvas, 0, 5, 23, 4, 1, (150, 150, 150, 255))
    return canvas


def lily():
    canvas = Canvas(30, 30)
    canvas.disc(15, 15, 13, (60, 140, 60, 255))
    canvas.fill(15, 2, 2, 13, (40, 100, 40, 255))
    canvas.disc(15, 15, 5, (240, 200, 220, 255))
    return canvas


def coin():
    canvas = Canvas(20, 20)
    canvas.disc(10, 10, 9, COIN)
    canvas.disc(10, 10, 6, (200, 160, 60, 255))
    return canvas


def coin_gleam():
    # The west pool's second look of a filled place: a glint on the set coin itself. A faded
    # coin beside it read as a stray copy on the rim.
    canvas = Canvas(20, 20)
    canvas.disc(7, 7, 3, (255, 240, 190, 140))
    canvas.disc(7, 7, 1, (255, 255, 235, 230))
    return canvas


def coin_place():
    canvas = Canvas(24, 24)
    canvas.disc(12, 12, 11, ROCK_DARK)
    canvas.disc(12, 12, 9, COIN)
    canvas.disc(12, 12, 6, (200, 160, 60, 255))
    return canvas


def underwater_rock():
    canvas = Canvas(40, 24)
    ellipse(canvas, 19.5, 12, 19, 10, (80, 90, 84, 255))
    return canvas


def pile_room():
    # Quarter size: a shingle shelf under the cliff, the tide line, the sea at the top.
    canvas = Canvas(320, 240)
    canvas.gradient((140, 170, 190, 255), (110, 140, 160, 255))
    canvas.fill(0, 40, 320, 40, (70, 120, 150, 255))
    canvas.fill(0, 80, 320, 160, SAND)
    for x in range(0, 320, 11):
        canvas.fill(x, 90 + (x * 17) % 140, 4, 3, ROCK)
    return canvas


def key():
    canvas = Canvas(49, 19)
    canvas.disc(8, 9, 8, BRASS)
    canvas.disc(8, 9, 4, NONE)
    canvas.fill(15, 7, 34, 5, BRASS)
    canvas.fill(38, 12, 4, 5, BRASS)
    canvas.fill(44, 12, 4, 6, BRASS)
    return canvas


FLOTSAM_KINDS = ["log", "board", "net", "weed", "crate", "rope"]


def flotsam(kind):
    canvas = Canvas(48, 20)
    if kind == "log":
        canvas.fill(0, 4, 48, 12, (120, 90, 60, 255))
        canvas.disc(3, 10, 5, (150, 115, 80, 255))
    elif kind == "board":
        canvas.fill(0, 5, 48, 10, (150, 120, 80, 255))
        canvas.fill(0, 9, 48, 1, WOOD_DARK)
    elif kind == "net":
        for x in range(0, 48, 6):
            line(canvas, x, 0, x + 6, 19, 1, (90, 90, 80, 255))
            line(canvas, x + 6, 0, x, 19, 1, (90, 90, 80, 255))
    elif kind == "weed":
        for n in range(7):
            line(canvas, n * 7, 19, n * 7 + 5, 1, 2, (40, 90, 40, 255))
    elif kind == "crate":
        canvas.fill(4, 0, 40, 20, (140, 112, 72, 255))
        canvas.frame(2, WOOD_DARK)
    else:
        for n in range(6):
            canvas.disc(4 + n * 8, 10, 4, (190, 170, 120, 255))
    return canvas


# ---- Layouts ------------------------------------------------------------------------------

def weight_size(mass):
    return 24 + int(1.5 * mass) // 2 * 2


def stone_size(n):
    # A heavier stone is a bigger one; side by side at home none covers its neighbour.
    return 24 + STONES[n - 1] // 2 * 2


# Each pool's water holds the rectangles where the level lets rubbish drift without testing
# the edge (design columns and rows: x = column - 640, z = 480 - row), inside the columns a
# 1024 x 768 screen shows (128 to 1152). The first pool is an ellipse round its rectangle;
# the second is the rounded hull of its three, its foot running a little under the panel's
# task line on a 1280 x 800 screen (from design row 780), as the lowest one does.
SAFE_RECTS = {32: [(-317, 325, -207, 100)],
              33: [(-345, 302, -320, 9), (-415, -155, -290, 84), (302, 470, -178, 190)]}
POND_SHAPE = {32: (644, 480, 490, 300), 33: (665, 545)}
# How far the second pool's water reaches beyond its rectangles.
POND_MARGIN = 25


def safe_rect_corners(kind):
    """The corners of a pool's safe rectangles in design points."""
    return [(640 + x, 480 - z) for x0, x1, z0, z1 in SAFE_RECTS[kind]
            for x in (x0, x1) for z in (z0, z1)]


# The row of each pool's coin places on its rim, below the top row a 1024 x 768 screen shows
# (design row 96); the row starts right of the way out's grate.
PLACES_ROW = {32: 120, 33: 130}
PLACES_LEFT, PLACES_STEP = 270, 92
# The way out's grate (left, top, width, height) in the rock above the pool's top left
# corner, whole on both screens and clear of the water: beside the pool it lay over the edge.
POND_GRATE = (136, 104, 100, 96)


def place_column(k):
    return PLACES_LEFT + PLACES_STEP * k


def raw_outline(kind, count):
    """The pool's edge in design points, round the pool from its right through its foot."""
    points = []
    if kind == 32:
        cx, cy, rx, ry = POND_SHAPE[kind]
        for k in range(count):
            a = 2.0 * math.pi * k / count
            points.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        return points
    # The rounded hull: each direction's farthest corner, pushed out by the margin.
    corners = safe_rect_corners(kind)
    for k in range(count):
        a = 2.0 * math.pi * k / count
        c, s = math.cos(a), math.sin(a)
        x, y = max(corners, key=lambda p: p[0] * c + p[1] * s)
        points.append((x + POND_MARGIN * c, y + POND_MARGIN * s))
    return points


def even_outline(kind, count):
    """The pool's edge as `count` points spaced evenly along it."""
    dense = raw_outline(kind, 4096)
    segments = list(zip(dense, dense[1:] + dense[:1]))
    steps = [math.dist(a, b) for a, b in segments]
    spacing = sum(steps) / count
    points, walked = [], 0.0
    # Taken along each piece of the dense edge, however long it is, so none is skipped where
    # the edge's points lie far apart.
    for ((ax, ay), (bx, by)), step in zip(segments, steps):
        if step == 0.0:
            continue
        while len(points) < count and len(points) * spacing < walked + step:
            t = (len(points) * spacing - walked) / step
            points.append((ax + (bx - ax) * t, ay + (by - ay) * t))
        walked += step
    return points


@functools.lru_cache(maxsize=None)
def pond_outline(kind, count):
    """The pool's edge in design points, in order round the pool (the boundary model)."""
    return tuple(raw_outline(kind, count) if kind == 32 else even_outline(kind, count))


def inside_polygon(poly, x, y):
    hit = False
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        if (ay <= y < by) or (by <= y < ay):
            if x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
    return hit


def inside(kind, x, y, share):
    if kind == 32:
        cx, cy, rx, ry = POND_SHAPE[kind]
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= share * share
    cx, cy = POND_SHAPE[kind]
    return inside_polygon(pond_outline(kind, 128), cx + (x - cx) / share, cy + (y - cy) / share)


def pond_layout(kind):
    """Coins, places, items and bubbles of a pond: name -> (texture, left, top, w, h)."""
    rng = random.Random(kind)
    coins = []
    for k in range(10):
        if kind == 32:
            x, y = 330 + 155 * (k % 5), 400 + 200 * (k // 5)
        else:
            x, y = 340 + 150 * (k % 5), 445 + 190 * (k // 5)
        coins.append((x, y))
    places = [(place_column(k), PLACES_ROW[kind]) for k in range(10)]
    rubbish_count = 57 if kind == 32 else 63
    items = []
    # One piece of rubbish lies right over each coin, the rest anywhere on the water.
    for n in range(1, rubbish_count + 1):
        if n <= 10:
            x, y = coins[n - 1]
            x += rng.randint(-6, 6)
            y += rng.randint(-4, 4)
        else:
            while True:
                x, y = rng.randint(200, 1100), rng.randint(200, 820)
                if inside(kind, x, y, 0.8):
                    break
        w, h = rng.choice([(64, 40), (72, 44), (80, 40), (60, 48)])
        # Clear of the panel's task line on a 1024 x 768 screen (from design row 748).
        y = min(y, 748 - h // 2)
        items.append((n, RUBBISH_KINDS[(n * 5) % len(RUBBISH_KINDS)], x, y, w, h))
    drifting = []
    extra = [1, 2, 3, 6, 7, 8] if kind == 32 else list(range(1, 10)) + [0]
    for n in extra:
        while True:
            x, y = rng.randint(260, 1040), rng.randint(260, 780)
            if inside(kind, x, y, 0.7):
                break
        drifting.append((n, x, y))
    bubbles = []
    for n in range(1, (37 if kind == 32 else 30) + 1):
        while True:
            x, y = rng.randint(200, 1100), rng.randint(200, 840)
            # Clear of the panel's task line on a 1280 x 800 screen, as the rubbish.
            if inside(kind, x, y, 0.85) and y <= 770:
                break
        bubbles.append((n, x, y))
    return coins, places, items, drifting, bubbles


# Inside the columns a 1024 x 768 screen shows, the pile's left end too; the level holds the
# key's centre and the points its pieces must clear.
KEY = (356, 587, 98, 38)  # left, top, width, height of the key under the pile
KEY_CENTRE = (416, 606)


def pile_layout():
    rng = random.Random(48)
    items = []
    # Eight pieces across the key, the rest heaped round it within the pile's reach.
    for n in range(1, 38):
        if n <= 8:
            x = KEY_CENTRE[0] + rng.randint(-50, 50)
            y = KEY_CENTRE[1] + rng.randint(-14, 14)
        else:
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(60, 260)
            x = round(KEY_CENTRE[0] + r * math.cos(a))
            y = round(KEY_CENTRE[1] + 0.45 * r * math.sin(a))
        w, h = rng.choice([(96, 40), (120, 36), (84, 44), (140, 32)])
        items.append((n, FLOTSAM_KINDS[(n * 7) % len(FLOTSAM_KINDS)], x, y, w, h))
    return items


def rect_polygon(name, left, top, w, h, depth):
    return f"polygon {name} {left},{top} {left + w},{top} {left + w},{top + h} {left},{top + h} depth={depth}"


def centred(x, y, w, h):
    return x - w // 2, y - h // 2


# ---- Scenes -------------------------------------------------------------------------------

def place_scene():
    m = ["# The rock pools down the boathouse's slipway: the way back up, the fishmonger's",
         "# balance on its rock, the two pools and the pile of flotsam on the shingle.",
         "sprite Back_RockPools pl_place.png 0 0 1280 960 depth=-50"]
    t = ["# Click areas of the slipway up and the four games' nooks."]
    for name, texture, (left, top, w, h) in PLACE_NOOKS:
        m += way_out_sprites(f"S_{name}", texture, left, top, w, h, 2)
        t.append(rect_polygon(f"TPO_{name}", left, top, w, h, 2))
    return "\n".join(m) + "\n", "\n".join(t) + "\n"


# Each nook's click area is its picture. A way whose middle lay below design row 680 would
# take the scene's standard mesh at the screen's foot instead, so the pile's middle stays
# above it (and its foot above the panel's strip on a 1280 x 800 screen).
PLACE_NOOKS = [
    ("pools_exit", "pl_exit.png", (130, 120, 160, 200)),
    ("pools_balance", "pl_balance.png", (900, 160, 220, 200)),
    ("pools_pond_west", "pl_pond_west.png", (160, 440, 260, 200)),
    ("pools_pond_east", "pl_pond_east.png", (720, 480, 260, 200)),
    ("pools_pile", "pl_pile.png", (440, 600, 220, 140)),
]


# On a pan the heavy weights stand at the back and the light ones in front, and the stones in
# two rows, 1 to 5 behind 6 to 10: each keeps its own place, so a stone taken off leaves the
# others where they were, and what is drawn in front is what a click takes first. The stones'
# rows stand half a place apart, so a stone in front leaves the one behind it in sight.
PAN_BACK_ROW, PAN_FRONT_ROW = DISH_TOP, DISH_TOP + 30
WEIGHT_ROWS = ([10, 15, 20], [5, 3, 2, 1])
STONE_ROWS = ([1, 2, 3, 4, 5], [6, 7, 8, 9, 10])
STONE_PAN_STEP = 36
STONE_ROW_SHIFTS = (-STONE_PAN_STEP // 4, STONE_PAN_STEP // 4)


def row_lefts(centre, sizes, gap):
    left = centre - (sum(sizes) + gap * (len(sizes) - 1)) // 2
    lefts = []
    for size in sizes:
        lefts.append(left)
        left += size + gap
    return lefts


def weight_pan_place(i, size):
    mass = WEIGHTS[i]
    for row, bottom in zip(WEIGHT_ROWS, (PAN_BACK_ROW, PAN_FRONT_ROW)):
        if mass in row:
            lefts = row_lefts(BEAM_CENTRE[0] - ARM, [weight_size(m) for m in row], 8)
            return (lefts[row.index(mass)], bottom - size)
    raise ValueError(mass)


# How far a stone on a pan sinks below its row's line: the back row rests in the dish behind
# its rim, not on the rim's line.
STONE_SINK = 3


def stone_drawn_bottom(n):
    """The lowest row of the stone's picture that it covers: its box is square, the stone not."""
    picture, size = stone_picture(n), stone_size(n)
    return max(y for y in range(size) for x in range(size)
               if picture.pixels[(y * size + x) * 4 + 3] > 0)


def stone_pan_place(n, size):
    # Placed by what is drawn: a stone whose picture ends above its box's foot would float
    # over the dish by the difference.
    for row, bottom, shift in zip(STONE_ROWS, (PAN_BACK_ROW, PAN_FRONT_ROW), STONE_ROW_SHIFTS):
        if n in row:
            k = row.index(n) - (len(row) - 1) / 2
            centre = BEAM_CENTRE[0] + ARM + round(k * STONE_PAN_STEP) + shift
            return (centre - size // 2, bottom + STONE_SINK - 1 - stone_drawn_bottom(n))
    raise ValueError(n)


def balance_scene():
    m = ["# The fishmonger's balance on the rocks: the beam and its needle turn about the post's",
         "# top, the pans hang from the beam's ends; seven weights stand on the counter's left and",
         "# ten stones on its right, each with its shadow and its place on a pan. Four pebbles",
         "# roll in the pool behind, their bubbles following them. The level draws the weights,",
         "# the stones and the pans' fronts at the marker.",
         "sprite Back_41_MG25 pl41_room.png 0 0 1280 960 depth=-50",
         *way_out_sprites("S_b41_exit", WAY_PLATE, 130, 380, 120, 150, 1)]
    t = ["# Click areas: the way out, the pans, the weights and stones at home and on the pans.",
         rect_polygon("TPO_b41_exit", 130, 380, 120, 150, 1)]
    records = ["Back_41_MG25", way_out_picture("S_b41_exit"), ("S_b41_exit", "TPO_b41_exit")]
    for k in range(1, 5):
        x, y = PEBBLE_PATHS[k - 1][0]
        m.append(f"sprite A_Kamen_{k:02d} pl41_pebble.png {x - 12} {y - 10} 24 20 depth=1")
        m.append(f"sprite A_puziriplace_effect{k} pl_bubble.png {x - 4} {y - 4} 8 8 depth=1")
        records += [f"A_Kamen_{k:02d}", f"A_puziriplace_effect{k}"]
    # The beam's and pans' shadows, two lamps' worth, cast on the rock behind the balance: they
    # tilt and swing with the beam there, clear of the counter where the pieces stand.
    for s, dx in ((1, 20), (2, -20)):
        m.append(f"sprite S_TenPerekl_{s:02d} pl41_shadow_beam.png {BEAM_CENTRE[0] + dx - 230} "
                 f"{BEAM_CENTRE[1] + SHADOW_DROP - 6} 460 12 depth=2")
        records.append(f"S_TenPerekl_{s:02d}")
    for side, x0 in (("L", BEAM_CENTRE[0] - ARM), ("R", BEAM_CENTRE[0] + ARM)):
        for s, dx in ((1, -20), (2, 20)):
            m.append(f"sprite S_TenChasha{side}_{s:02d} pl41_shadow_pan.png {x0 + dx - 90} "
                     f"{DISH_BOTTOM + SHADOW_DROP - 8} 180 16 depth=2")
            records.append(f"S_TenChasha{side}_{s:02d}")
    m.append(f"sprite S_Perekladina pl41_beam.png {BEAM_CENTRE[0] - 230} {BEAM_CENTRE[1] - 8} 460 16 depth=4")
    m.append(f"sprite S_Strelka pl41_needle.png {BEAM_CENTRE[0] - 6} {BEAM_CENTRE[1] - 108} 12 110 "
             f"pivot={BEAM_CENTRE[0]},{BEAM_CENTRE[1]} depth=5")
    records += ["S_Perekladina", "S_Strelka"]
    for side, x0 in (("L", BEAM_CENTRE[0] - ARM), ("R", BEAM_CENTRE[0] + ARM)):
        m.append(f"sprite S_Chasha{side} pl41_pan.png {x0 - 90} {PAN_TOP} 180 130 depth=3")
        m.append(f"sprite S_Mebel{'Left' if side == 'L' else 'Right'} pl41_pan_front.png "
                 f"{x0 - 90} {PAN_TOP} 180 130 depth=7")
        t.append(rect_polygon(f"T_Chasha{side}", x0 - 90, DISH_TOP, 180, DISH_BOTTOM - DISH_TOP, 3))
        records.append((f"S_Chasha{side}", f"T_Chasha{side}"))
        records.append(f"S_Mebel{'Left' if side == 'L' else 'Right'}")
    drawn = []
    for i, mass in enumerate(WEIGHTS):
        size = weight_size(mass)
        hx = WEIGHTS_LEFT + sum(weight_size(w) + 18 for w in WEIGHTS[:i]) + size // 2
        home = (hx - size // 2, HOME_ROW - size)
        on_pan = weight_pan_place(i, size)
        m.append(f"sprite S_Girya_{mass} pl41_weight_{mass}.png {home[0]} {home[1]} {size} {size} depth=6")
        m.append(f"sprite S_TenGiri_{mass} pl41_shadow_item.png {home[0] - 4} {home[1] + size - 8} {size + 8} 14 depth=5")
        m.append(f"sprite S_GiryaPlace_{mass} pl41_weight_{mass}.png {on_pan[0]} {on_pan[1]} {size} {size} depth=6")
        t.append(rect_polygon(f"T_Girya{mass}", home[0], home[1], size, size, 6))
        t.append(rect_polygon(f"T_GiryaPlace_{mass}", on_pan[0], on_pan[1], size, size, 6))
        drawn += [(f"S_Girya_{mass}", f"T_Girya{mass}"), f"S_TenGiri_{mass}",
                  (f"S_GiryaPlace_{mass}", f"T_GiryaPlace_{mass}")]
    for n in range(1, 11):
        size = stone_size(n)
        hx = STONES_FIRST + STONES_STEP * (n - 1)
        home = (hx - size // 2, HOME_ROW - size)
        on_pan = stone_pan_place(n, size)
        m.append(f"sprite S_Kamen_{n:02d} pl41_stone_{n:02d}.png {home[0]} {home[1]} {size} {size} depth=6")
        m.append(f"sprite S_TenKamen_{n:02d} pl41_shadow_item.png {home[0] - 4} {home[1] + size - 8} {size + 8} 14 depth=5")
        m.append(f"sprite S_KamenChasha_{n:02d} pl41_stone_{n:02d}.png {on_pan[0]} {on_pan[1]} {size} {size} depth=6")
        t.append(rect_polygon(f"T_Kamen_{n:02d}", home[0] + 2, home[1] + 2, size - 4, size - 4, 6))
        t.append(rect_polygon(f"T_KamenChasha_{n:02d}", on_pan[0] + 2, on_pan[1] + 2, size - 4, size - 4, 6))
        drawn += [(f"S_Kamen_{n:02d}", f"T_Kamen_{n:02d}"), f"S_TenKamen_{n:02d}",
                  (f"S_KamenChasha_{n:02d}", f"T_KamenChasha_{n:02d}")]
    m.append("sprite A_PuhLetaet_03 pl_none.png 636 476 8 8 depth=8")
    records += drawn + ["A_PuhLetaet_03"]
    return "\n".join(m) + "\n", "\n".join(t) + "\n", records


# Four pebbles rolling to and fro on the bottom of the pool behind the stall.
PEBBLE_PATHS = [[(200, 585), (330, 592)], [(470, 596), (600, 588)], [(760, 590), (880, 598)],
                [(980, 588), (1110, 594)]]


def pebble_animation():
    rate, ticks, frames = 30, 160, 90
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- The rock pools' keyframe animations (generated by tools/demo/make_pools_art.py):",
             "     four pebbles rolling to and fro on the bottom of the pool behind the fishmonger's",
             "     balance, looped from the scene's start; their bubbles follow them. -->",
             "<MaxAnimation>",
             f'  <SceneInfo frameRate="{rate}" ticksPerFrame="{ticks}"/>']
    for k, ((x0, y0), (x1, y1)) in enumerate(PEBBLE_PATHS, start=1):
        lines.append(f'  <Node name="A_Kamen_{k:02d}" parentNode="Scene Root">')
        lines.append(f'    <Samples count="{frames + 1}">')
        for f in range(frames + 1):
            t = 0.5 - 0.5 * math.cos(2.0 * math.pi * (f / frames + 0.25 * k))
            x = x0 + (x1 - x0) * t - 640.0
            z = 480.0 - (y0 + (y1 - y0) * t)
            angle = 2.0 * math.pi * t
            values = [0.0, 0.0, 0.0, math.sin(angle), math.cos(angle), 0.0, 0.0, 0.0, 1.0,
                      x, z, 1.0]
            text = " ".join(num(v) for v in values)
            lines.append(f'      <S v="{text}"/>')
        lines += ["    </Samples>", "  </Node>"]
    lines += ["</MaxAnimation>", ""]
    return "\n".join(lines)


def pond_scene(kind):
    coins, places, items, drifting, bubbles = pond_layout(kind)
    stem = f"Back_{kind}_MG1"
    coin_model = "SF_B32Moneta{}" if kind == 32 else "SF_B33MGMoneta{}"
    place_model = "S_MonetaPlace_{:02d}" if kind == 32 else "S_Moneta_{:02d}"
    m = [f"# The {'first' if kind == 32 else 'second'} pool: rubbish floating over ten coins on the "
         "bottom, the coins' places on the rim",
         f"# above; {'leaves drift' if kind == 32 else 'feathers and a lily drift'} on the water "
         "and bubbles rise where the water is touched.",
         f"sprite {stem} pl{kind}_room.png 0 0 1280 960 depth=-50",
         *way_out_sprites(f"S_b{kind}_exit", WAY_PLATE, *POND_GRATE, 1)]
    # The way out's click mesh bears the portal's name; the harbour master's charts already
    # have ways out named b32_exit and b33_exit in the same chapter.
    t = [rect_polygon(f"TPO_pools{kind}_exit", *POND_GRATE, 1)]
    records = [stem, way_out_picture(f"S_b{kind}_exit"), (f"S_b{kind}_exit", f"TPO_pools{kind}_exit")]
    if kind == 33:
        # Rocks on the bottom; the lying coins are drawn after the second.
        for n, (x, y) in ((1, (300, 585)), (2, (980, 345))):
            m.append(f"sprite S_Kusok_{n:02d} pl_rock.png {x - 60} {y - 36} 120 72 depth=1")
            records.append(f"S_Kusok_{n:02d}")
    for k, (x, y) in enumerate(coins, start=1):
        name = coin_model.format(k)
        m.append(f"sprite {name} pl_coin.png {x - 20} {y - 20} 40 40 depth=2")
        t.append(rect_polygon("T" + name, x - 20, y - 20, 40, 40, 2))
        records.append((name, "T" + name))
    for n, x, y in bubbles:
        m.append(f"sprite A_puziri_effect_{n:02d} pl_bubble.png {x - 4} {y - 4} 8 8 depth=3")
        records.append(f"A_puziri_effect_{n:02d}")
    # The rubbish pushed first is drawn last, on top.
    order = sorted(items, key=lambda item: -item[0]) if kind == 32 else sorted(items, key=lambda item: item[0])
    for n, kind_name, x, y, w, h in order:
        left, top = centred(x, y, w, h)
        m.append(f"sprite S_Predmet_{n:02d} pl_rubbish_{kind_name}.png {left} {top} {w} {h} depth=4")
        t.append(rect_polygon(f"T_Predmet_{n:02d}", left, top, w, h, 4))
        records.append((f"S_Predmet_{n:02d}", f"T_Predmet_{n:02d}"))
    for n, x, y in drifting:
        if kind == 32:
            name, mesh, texture, (w, h) = f"A_List_{n:02d}", f"T_List_{n:02d}", "pl_leaf.png", (40, 28)
        elif n == 0:
            name, mesh, texture, (w, h) = "A_Liliya", "T_Liliya", "pl_lily.png", (60, 60)
        else:
            name, mesh, texture, (w, h) = f"A_Pero_{n:02d}", f"T_Pero_{n:02d}", "pl_feather.png", (48, 20)
        left, top = centred(x, y, w, h)
        m.append(f"sprite {name} {texture} {left} {top} {w} {h} depth=5")
        t.append(rect_polygon(mesh, left, top, w, h, 5))
        records.append((name, mesh))
    for k, (x, y) in enumerate(places, start=1):
        m.append(f"sprite {place_model.format(k)} pl_coin_place.png {x - 22} {y - 22} 44 44 depth=6")
        records.append(place_model.format(k))
        if kind == 32:
            m.append(f"sprite A_OtrajenieMonet_{k:02d} pl_coin_mirror.png {x - 18} {y - 14} 36 28 depth=6")
            records.append(f"A_OtrajenieMonet_{k:02d}")
    # Points close enough that no edge between them reaches past the map button's columns.
    ripple = list(pond_outline(kind, 16 if kind == 32 else 64))
    cx, cy = POND_SHAPE[kind][:2]
    # The click area stays inside the columns a 1024 x 768 screen shows and above the panel's
    # side pieces there, and its corner clear of the panel's map button (columns 1000 to 1072
    # from row 692); the water beyond is out of sight or under the panel.
    shrink = [(min(max(cx + (x - cx) * 0.95, 128), 1152), min(cy + (y - cy) * 0.95, 744))
              for x, y in ripple]
    shrink = [(x, min(y, 660) if x > (1000 if kind == 32 else 940) else y) for x, y in shrink]
    t.append("polygon T_KrugiGranica " + " ".join(f"{round(x)},{round(y)}" for x, y in shrink) + " depth=0")
    records.append((None, "T_KrugiGranica"))
    m.append("sprite A_PuhLetaet_01 pl_none.png 636 476 8 8 depth=8")
    records.append("A_PuhLetaet_01")
    return "\n".join(m) + "\n", "\n".join(t) + "\n", records


def boundary(kind):
    # Anticlockwise on the screen, so that the normal the level takes from a point's neighbours
    # points into the pool; close enough that nothing afloat, down to a feather 20 high,
    # slips between two of the points the level tests (every other one).
    name = "P_B32MG1granicy" if kind == 32 else "P_B33MG1granica"
    points = " ".join(f"{round(x)},{round(y)}" for x, y in reversed(even_outline(kind, 384)))
    return (f"# The edge the {'first' if kind == 32 else 'second'} pool's rubbish bounces off, "
            f"anticlockwise round the pool.\npoints {name} {points} depth=4\n")


def pile_scene():
    items = pile_layout()
    m = ["# The pile of flotsam on the shingle: thirty-seven pieces heaped over a key. They slide",
         "# only sideways.",
         "sprite Back_48_1 pl48_room.png 0 0 1280 960 depth=-50",
         *way_out_sprites("S_b48_exit", WAY_PLATE, 130, 330, 120, 150, 1),
         f"sprite S_Klyuch pl48_key.png {KEY[0]} {KEY[1]} {KEY[2]} {KEY[3]} depth=2"]
    t = [rect_polygon("TPO_b48_exit", 130, 330, 120, 150, 1)]
    records = ["Back_48_1", way_out_picture("S_b48_exit"), ("S_b48_exit", "TPO_b48_exit"),
               "S_Klyuch"]
    # Piece 1 is pushed first and drawn last, on top.
    for n, kind_name, x, y, w, h in sorted(items, key=lambda item: -item[0]):
        left, top = centred(x, y, w, h)
        m.append(f"sprite S_Predmet_{n:02d} pl48_{kind_name}.png {left} {top} {w} {h} depth=3")
        t.append(rect_polygon(f"T_Predmet_{n:02d}", left, top, w, h, 3))
        records.append((f"S_Predmet_{n:02d}", f"T_Predmet_{n:02d}"))
    m.append("sprite A_PuhLetaet_01 pl_none.png 636 476 8 8 depth=8")
    records.append("A_PuhLetaet_01")
    return "\n".join(m) + "\n", "\n".join(t) + "\n", records


def level_xml(stem, intro, records, portal, work=True):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             f"<!-- {intro}",
             "     Generated by tools/demo/make_pools_art.py. Record indexes count the objects from",
             "     0. -->",
             f'<Level FileRender="{stem}.qmxm" FileTriangle="{stem}.qmxt">',
             "  <RenderObject>"]
    for record in records:
        if isinstance(record, tuple):
            model, mesh = record
            if model is None:
                lines.append(f'    <Object TriangleModel="{mesh}"/>')
            else:
                lines.append(f'    <Object NameModel="{model}" TriangleModel="{mesh}"/>')
        else:
            lines.append(f'    <Object NameModel="{record}"/>')
    if work:
        lines.append("    <!-- The game's work for the map and the hint while it is unsolved: no "
                     "picture, and a")
        lines.append("         click area off the screen. -->")
        lines.append('    <Object TriangleModel="TW_unsolved"/>')
    way = next(i for i, r in enumerate(records)
               if isinstance(r, tuple) and r[1] == f"TPO_{portal}")
    lines += ["  </RenderObject>", "  <Info>", "    <portal>",
              f'      <Object Name="{portal}" ind="{way}"/>', "    </portal>"]
    if work:
        lines += ["    <mouse>",
                  f'      <Object Name="{stem}_unsolved" ind="{len(records)}"/>',
                  "    </mouse>"]
    lines += ["  </Info>", "</Level>", ""]
    return "\n".join(lines)


def effects_xml(intro, entries):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', f"<!-- {intro} -->", "<Objects>"]
    lines += entries
    lines += ["</Objects>", ""]
    return "\n".join(lines)


def bubble_entry(name):
    return [f'  <Object Type="PARTICLE_EFFECT" NameObj="{name}">',
            '    <Properties fPosT="1" Infinity="0" Path="Data\\Particles\\VH_pools_puziri"/>',
            "  </Object>"]


def balance_effects():
    entries = []
    for k in range(1, 5):
        entries += [f'  <Object Type="MAX_ANIM" NameObj="A_Kamen_{k:02d}">',
                    f'    <Properties NameModel="A_Kamen_{k:02d}">',
                    f'      <Anim FileAnim="Data\\Animation\\rock_pools.xml" NameAnim="A_Kamen_{k:02d}"/>',
                    "    </Properties>", "  </Object>"]
        entries += [f'  <Object Type="PARTICLE_EFFECT" NameObj="A_puziriplace_effect{k}">',
                    '    <Properties fPosT="1" Infinity="1" Path="Data\\Particles\\VH_pools_puziri"/>',
                    "  </Object>"]
    return effects_xml("The balance's pebbles rolling in the pool behind and the bubbles that "
                       "follow them\n     (tools/demo/make_pools_art.py).", entries)


def pond_effects(kind):
    _, _, _, _, bubbles = pond_layout(kind)
    entries = []
    for n, _, _ in bubbles:
        entries += bubble_entry(f"A_puziri_effect_{n:02d}")
    return effects_xml("The pool's bubbles, started where the water is touched "
                       "(tools/demo/make_pools_art.py).", entries)


def textures():
    out = {
        "Data/Textures/pl_place.png": pools_place(),
        "Data/Textures/pl_slipway.png": slipway(),
        "Data/Textures/pl_none.png": Canvas(2, 2),
        "Data/Textures/pl_bubble.png": Canvas(2, 2, (220, 240, 255, 160)),
        "Data/Textures/pl41_room.png": balance_room(),
        "Data/Textures/pl41_beam.png": beam(),
        "Data/Textures/pl41_needle.png": needle(),
        "Data/Textures/pl41_pan.png": pan(False),
        "Data/Textures/pl41_pan_front.png": pan(True),
        "Data/Textures/pl41_shadow_beam.png": shadow(115, 4),
        "Data/Textures/pl41_shadow_pan.png": shadow(45, 5),
        "Data/Textures/pl41_shadow_item.png": shadow(16, 6),
        "Data/Textures/pl41_pebble.png": pebble(),
        "Data/Textures/pl32_room.png": pond_room(32),
        "Data/Textures/pl33_room.png": pond_room(33),
        "Data/Textures/pl_leaf.png": leaf(),
        "Data/Textures/pl_feather.png": feather(),
        "Data/Textures/pl_lily.png": lily(),
        "Data/Textures/pl_coin.png": coin(),
        "Data/Textures/pl_coin_mirror.png": coin_gleam(),
        "Data/Textures/pl_coin_place.png": coin_place(),
        "Data/Textures/pl_rock.png": underwater_rock(),
        "Data/Textures/pl48_room.png": pile_room(),
        "Data/Textures/pl48_key.png": key(),
    }
    for kind in ("exit", "balance", "pond_west", "pond_east", "pile"):
        out[f"Data/Textures/pl_{kind}.png"] = nook(kind)
    for mass in WEIGHTS:
        out[f"Data/Textures/pl41_weight_{mass}.png"] = weight_picture(mass)
    for n in range(1, 11):
        out[f"Data/Textures/pl41_stone_{n:02d}.png"] = stone_picture(n)
    for kind in RUBBISH_KINDS:
        out[f"Data/Textures/pl_rubbish_{kind}.png"] = rubbish(kind)
    for kind in FLOTSAM_KINDS:
        out[f"Data/Textures/pl48_{kind}.png"] = flotsam(kind)
    return out


def scenes():
    files = {}
    models = "tools/demo/models/"
    m, t = place_scene()
    files[models + "Back_RockPools.qmxm.txt"] = m
    files[models + "Back_RockPools.qmxt.txt"] = t
    m, t, records = balance_scene()
    files[models + "Back_41_MG25.qmxm.txt"] = m
    files[models + "Back_41_MG25.qmxt.txt"] = t
    files["Data/Level/Back_41_MG25.xml"] = level_xml(
        "Back_41_MG25", "The fishmonger's balance in the rock pools: weights on the left pan, "
        "stones on the\n     right, 37 on each. The level draws the weights, the stones, their "
        "shadows and the\n     pans' fronts at the marker A_PuhLetaet_03, so their records stay "
        "hidden.", records, "b41_exit")
    files["Data/Level/Back_41_MG25_anim.xml"] = balance_effects()
    files["Data/Animation/rock_pools.xml"] = pebble_animation()
    for kind in (32, 33):
        m, t, records = pond_scene(kind)
        stem = f"Back_{kind}_MG1"
        files[models + f"{stem}.qmxm.txt"] = m
        files[models + f"{stem}.qmxt.txt"] = t
        files[f"Data/Level/{stem}.xml"] = level_xml(
            stem, f"The {'first' if kind == 32 else 'second'} rock pool: rubbish pushed aside, "
            "ten coins taken from the\n     bottom and set in their places on the rim. The level "
            "draws coins in flight at the\n     marker A_PuhLetaet_01" +
            (", and the lying coins after S_Kusok_02: their records stay hidden." if kind == 33
             else "."), records, f"pools{kind}_exit")
        files[f"Data/Level/{stem}_anim.xml"] = pond_effects(kind)
    files[models + "P_B32MG1granicy.QMXP.txt"] = boundary(32)
    files[models + "Back_33_MG1.QMXP.txt"] = boundary(33)
    m, t, records = pile_scene()
    files[models + "Back_48_1.qmxm.txt"] = m
    files[models + "Back_48_1.qmxt.txt"] = t
    files["Data/Level/Back_48_1.xml"] = level_xml(
        "Back_48_1", "The pile of flotsam on the shingle, pushed sideways until the key under it "
        "lies free.", records, "b48_exit")
    return {path: text.encode("utf-8") for path, text in files.items()}


def outputs():
    files = pngs(textures())
    files.update(scenes())
    return files


def main(argv):
    return write_or_check(outputs(), argv, "make_pools_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
