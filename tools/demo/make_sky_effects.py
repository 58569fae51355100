#!/usr/bin/env python3
"""Generates the art of the models that effects move, sway and flash, and checks that their
sprites and paths are placed: on Gull Isle the gulls' four wing beats (carried round the
points "S_Gull" of Back_GullIsle.qmxp), the gull on the rock at rest and squawking with its
clips (Data/Animation/GullIsle.xml), the wind-bent tree's trunk, branches and crown, the
sky's glow and two lightning bolts; the warehouse's wall fan in eight frames; the lamp room's
generator with its two sparks and their glow. The sprites are lines of
tools/demo/models/*.txt (make_art.py builds the models); the scenes' effects files name them.
Everything stays clear of the places the play-throughs click.

  make_sky_effects.py            write the files under Data/
  make_sky_effects.py --check    exit 1 when a generated file differs from what is in Data/

Design space: 1280 x 960, x right, y down.
"""
import math
import sys

from art_files import write_or_check
from demo_art import Canvas, missing_model_lines

GULL_FRAMES = 4
GULL = (0, 0, 64, 32)  # placed by the path: only the size counts
GULL_SCALE = GULL[2] / 48.0
# The gulls' round over the sea: an ellipse of twelve points, nearer (larger depth) at its
# bottom, so the near half of the round is drawn larger.
GULL_ROUND = (640, 190, 430, 80)
GULL_POINTS = 12
# The gull at the top of the dark rock on the isle's right, well above the third feather, its
# tail clear of the right edge of a 4:3 screen (which shows design x 128 to 1152).
ROCK_GULL = (1060, 524, 80, 75)
ROCK_GULL_SCALE = ROCK_GULL[2] / 64.0
# The tree on the isle's left, its branches above the first feather's place: laid out below
# for a foot at DRAWN_FOOT, drawn at TREE_SCALE times those sizes about its foot, which stands
# at TRUNK_BASE, far enough in that its left branch shows whole on a 4:3 screen (which shows
# design x 128 to 1152).
TREE_SCALE = 1.3
DRAWN_FOOT = (170, 700)
TRUNK_BASE = (228, 700)


def tree_part(left, top, width, height, pivot_x, pivot_y):
    """A part's rectangle and pivot, scaled about the trunk's foot."""
    def at(x, y):
        return (round(TRUNK_BASE[0] + (x - DRAWN_FOOT[0]) * TREE_SCALE),
                round(TRUNK_BASE[1] + (y - DRAWN_FOOT[1]) * TREE_SCALE))
    x0, y0 = at(left, top)
    return (x0, y0, round(width * TREE_SCALE), round(height * TREE_SCALE)), at(pivot_x, pivot_y)


TRUNK, _ = tree_part(154, 500, 32, 200, 170, 700)
BRANCH_LEFT, BRANCH_LEFT_BASE = tree_part(100, 520, 72, 48, 168, 566)
BRANCH_RIGHT, BRANCH_RIGHT_BASE = tree_part(172, 480, 64, 48, 174, 526)
TWIG, TWIG_BASE = tree_part(220, 446, 34, 40, 224, 484)
CROWN, CROWN_BASE = tree_part(116, 404, 116, 100, 170, 500)
# The sky above the horizon and the bolts that strike the sea.
SKY = (0, 0, 1280, 360)
BOLT_1 = (330, 0, 80, 356)
BOLT_2 = (850, 20, 80, 336)
# The warehouse's fan high on the wall, right of the window and above the racks.
FAN = (896, 24, 72, 72)
FAN_FRAMES = 8
# The lamp room's generator on the floor between the stair and the great lamp.
GENERATOR = (372, 716, 110, 100)
SPARK_1 = (388, 660, 24, 60)
SPARK_2 = (442, 660, 24, 60)
SPARK_GLOW = (372, 630, 110, 110)


def blend(canvas, x, y, color):
    """Paints over what is there by the colour's alpha."""
    if not (0 <= x < canvas.width and 0 <= y < canvas.height):
        return
    i = (y * canvas.width + x) * 4
    old = canvas.pixels[i:i + 4]
    a = color[3] / 255.0
    out_a = a + old[3] / 255.0 * (1.0 - a)
    if out_a <= 0.0:
        return
    rgb = [round((color[k] * a + old[k] * old[3] / 255.0 * (1.0 - a)) / out_a) for k in range(3)]
    canvas.pixels[i:i + 4] = bytes(rgb + [round(out_a * 255)])


def line(canvas, x0, y0, x1, y1, width, color):
    steps = max(1, int(math.hypot(x1 - x0, y1 - y0) * 2))
    r = width / 2.0
    seen = set()
    for s in range(steps + 1):
        t = s / steps
        cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x, y) not in seen and (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    seen.add((x, y))
                    blend(canvas, x, y, color)


def ellipse(canvas, cx, cy, rx, ry, color):
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0:
                blend(canvas, x, y, color)


def gull_wings(frame):
    # A gull seen from below, an M of wings whose tips beat up, level, down and level.
    w, h = GULL[2], GULL[3]
    k = GULL_SCALE
    canvas = Canvas(w, h)
    lift = (-7, 0, 6, 0)[frame] * k
    white, tip = (246, 246, 242, 255), (40, 40, 46, 255)
    cx, cy = w / 2.0, h / 2.0 + 2 * k
    for side in (-1, 1):
        elbow = (cx + side * 10 * k, cy - 4 * k + lift / 2)
        end = (cx + side * 22 * k, cy + lift)
        line(canvas, cx, cy, *elbow, 4 * k, white)
        line(canvas, *elbow, *end, 3 * k, white)
        line(canvas, end[0] - side * 4 * k, end[1] - lift / 4, *end, 3 * k, tip)
    ellipse(canvas, cx, cy + k, 3 * k, 3 * k, white)
    return canvas


def rock_gull(squawk):
    # A gull standing on the rock, facing left; squawking, its head goes up, its beak open.
    w, h = ROCK_GULL[2], ROCK_GULL[3]
    k = ROCK_GULL_SCALE
    canvas = Canvas(w, h)
    white, grey, dark = (244, 244, 240, 255), (150, 156, 166, 255), (46, 46, 52, 255)
    yellow, legs = (236, 190, 60, 255), (222, 150, 60, 255)

    def ln(x0, y0, x1, y1, width, color):
        line(canvas, x0 * k, y0 * k, x1 * k, y1 * k, width * k, color)

    def el(cx, cy, rx, ry, color):
        ellipse(canvas, cx * k, cy * k, rx * k, ry * k, color)

    ln(32, 46, 30, 58, 2, legs)
    ln(40, 46, 42, 58, 2, legs)
    el(36, 36, 20, 12, white)
    el(42, 33, 15, 7, grey)
    ln(52, 32, 62, 36, 4, dark)  # the tail
    head = (20, 14) if squawk else (18, 20)
    ln(28, 30, head[0] + 2, head[1] + 4, 9, white)
    el(head[0], head[1], 8, 7, white)
    el(head[0] - 2, head[1] - 1, 1.2, 1.2, dark)
    if squawk:
        ln(head[0] - 7, head[1] - 1, head[0] - 18, head[1] - 7, 2, yellow)
        ln(head[0] - 7, head[1] + 2, head[0] - 17, head[1] + 5, 2, yellow)
    else:
        ln(head[0] - 7, head[1] + 1, head[0] - 17, head[1] + 2, 3, yellow)
    return canvas


def bark(width, height, points, thickness):
    # Points and thickness in the tree's unscaled units.
    k = TREE_SCALE
    canvas = Canvas(width, height)
    brown = (92, 66, 44, 255)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(canvas, x0 * k, y0 * k, x1 * k, y1 * k, thickness * k, brown)
        thickness = max(2, thickness - 2)
    return canvas


def leaves(canvas, spots, seed):
    k = TREE_SCALE
    greens = ((60, 110, 54, 235), (76, 130, 62, 235), (48, 92, 48, 235))
    for i, (x, y, r) in enumerate(spots):
        ellipse(canvas, x * k, y * k, r * k, r * k * 0.8, greens[(i + seed) % len(greens)])


def tree_trunk():
    # Leaning away from the sea wind: its foot at the bottom middle, its top bent right.
    w, h = TRUNK[2], TRUNK[3]
    return bark(w, h, [(16, 200), (14, 150), (16, 90), (20, 30), (22, 0)], 14)


def tree_branch_left():
    w, h = BRANCH_LEFT[2], BRANCH_LEFT[3]
    canvas = bark(w, h, [(70, 46), (44, 30), (10, 14)], 7)
    leaves(canvas, [(12, 14, 13), (28, 20, 11), (44, 26, 9), (20, 28, 8)], 0)
    return canvas


def tree_branch_right():
    w, h = BRANCH_RIGHT[2], BRANCH_RIGHT[3]
    canvas = bark(w, h, [(2, 46), (28, 26), (52, 6)], 7)
    leaves(canvas, [(30, 24, 10), (44, 14, 10), (54, 8, 8)], 1)
    return canvas


def tree_twig():
    w, h = TWIG[2], TWIG[3]
    canvas = bark(w, h, [(4, 38), (18, 20), (28, 6)], 4)
    leaves(canvas, [(22, 12, 10), (14, 22, 8)], 2)
    return canvas


def tree_crown():
    w, h = CROWN[2], CROWN[3]
    canvas = bark(w, h, [(54, 100), (56, 60), (60, 30)], 9)
    leaves(canvas, [(40, 50, 24), (64, 34, 28), (88, 54, 22), (56, 70, 20), (26, 66, 16),
                    (74, 20, 16)], 0)
    return canvas


def sky_glow():
    # Stretched over the sky: bright and violet-white near the top, fading to the horizon.
    w, h = 64, 32
    canvas = Canvas(w, h)
    for y in range(h):
        fade = 1.0 - y / h
        for x in range(w):
            side = 0.7 + 0.3 * math.cos(2.0 * math.pi * (x / w - 0.5))
            canvas.fill(x, y, 1, 1, (220, 224, 255, round(200 * fade * side)))
    return canvas


def bolt(seed, width, height):
    # A jagged stroke from the top to the bottom with a fork and a soft halo.
    canvas = Canvas(width, height)
    state = seed
    x = width / 2.0
    points = [(x, 0.0)]
    steps = 9
    for i in range(1, steps + 1):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = min(width - 6.0, max(6.0, x + ((state >> 8) % 13 - 6)))
        points.append((x, height * i / steps))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(canvas, x0, y0, x1, y1, 7, (160, 170, 255, 70))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(canvas, x0, y0, x1, y1, 2, (250, 250, 255, 255))
    fx, fy = points[4]
    line(canvas, fx, fy, fx + (7 if seed % 2 else -7), fy + height / 6, 1.5, (240, 240, 255, 230))
    return canvas


def fan(frame):
    # A four-bladed fan in its round housing; the blades turn a quarter over the eight frames.
    w, h = 64, 64
    canvas = Canvas(w, h)
    ellipse(canvas, 32, 32, 31, 31, (58, 54, 50, 255))
    ellipse(canvas, 32, 32, 26, 26, (24, 22, 22, 255))
    angle0 = math.pi / 2.0 * frame / FAN_FRAMES
    for blade in range(4):
        a = angle0 + blade * math.pi / 2.0
        tip = (32 + 23 * math.cos(a), 32 + 23 * math.sin(a))
        side = (32 + 18 * math.cos(a + 0.45), 32 + 18 * math.sin(a + 0.45))
        line(canvas, 32, 32, *tip, 8, (150, 140, 120, 255))
        line(canvas, 32, 32, *side, 6, (130, 122, 104, 255))
    ellipse(canvas, 32, 32, 5, 5, (90, 84, 76, 255))
    return canvas


def generator():
    w, h = GENERATOR[2], GENERATOR[3]
    canvas = Canvas(w, h)
    iron, dark, brass = (70, 76, 84, 255), (36, 38, 44, 255), (196, 160, 80, 255)
    canvas.fill(6, 30, w - 12, h - 40, iron)
    canvas.fill(0, h - 12, w, 12, dark)
    for i in range(6):
        canvas.fill(14 + i * 14, 42, 6, h - 64, dark)  # the windings' ribs
    # Two terminals on top, each under its spark.
    for left in (SPARK_1[0], SPARK_2[0]):
        x = left - GENERATOR[0] + SPARK_1[2] // 2
        canvas.fill(x - 4, 8, 8, 24, brass)
        ellipse(canvas, x, 8, 6, 4, brass)
    return canvas


def spark(seed):
    return bolt(seed, 24, 60)


def spark_glow():
    side = 64
    canvas = Canvas(side, side)
    for y in range(side):
        for x in range(side):
            r = math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) / (side / 2)
            if r < 1.0:
                canvas.fill(x, y, 1, 1, (170, 200, 255, round(220 * (1.0 - r) ** 2)))
    return canvas


def clip_keys(keys):
    rows = []
    for key in keys:
        attributes = " ".join(f'{name}="{value:g}"' for name, value in key)
        rows.append(f"    <Key {attributes}/>")
    return rows


def gull_clips():
    """The rock gull's clips: preening (a dip and a shake), the squawk (head up, beak open,
    a hop) and a look round (a turn each way)."""
    preen = [[("Time", t), ("Z", z), ("RotY", r)] for t, z, r in (
        (0.0, 0.0, 0.0), (0.3, -4.0, 0.12), (0.6, -5.0, -0.1), (0.9, -4.0, 0.12),
        (1.2, 0.0, 0.0))]
    squawk = [[("Time", t), ("Z", z), ("Scale", s)] for t, z, s in (
        (0.0, 0.0, 1.0), (0.15, 6.0, 1.08), (0.4, 2.0, 1.12), (0.7, 6.0, 1.08),
        (1.0, 0.0, 1.0))]
    look = [[("Time", t), ("RotY", r)] for t, r in (
        (0.0, 0.0), (0.4, -0.18), (0.9, -0.18), (1.3, 0.15), (1.8, 0.0))]
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- Gull Isle's model animations (generated by tools/demo/make_sky_effects.py): the",
        "     clips of the gull on the rock. The squawk plays only when a feather is found. -->",
        '<Animations Model="Back_GullIsle.qmxm">',
        '  <Clip Name="rock_gull_preen" Mesh="S_rock_gull" Duration="1.2">',
        *clip_keys(preen),
        "  </Clip>",
        '  <Clip Name="rock_gull_squawk" Mesh="S_rock_gull_squawk" Duration="1.0">',
        *clip_keys(squawk),
        "  </Clip>",
        '  <Clip Name="rock_gull_look" Mesh="S_rock_gull" Duration="1.8">',
        *clip_keys(look),
        "  </Clip>",
        "</Animations>",
        "",
    ])


def sprite(name, texture, rect, depth, pivot=None):
    line_text = f"sprite {name} {texture} {rect[0]} {rect[1]} {rect[2]} {rect[3]} depth={depth}"
    return line_text + (f" pivot={pivot[0]},{pivot[1]}" if pivot else "")


def gull_round():
    cx, cy, rx, ry = GULL_ROUND
    points = []
    for i in range(GULL_POINTS):
        a = 2.0 * math.pi * i / GULL_POINTS
        x = round(cx + rx * math.cos(a))
        y = round(cy + ry * math.sin(a))
        depth = round(20 + 20 * math.sin(a))
        points.append(f"{x},{y},{depth}")
    return "points S_Gull " + " ".join(points)


def placeholder(name, rect, depth):
    # An effect's record: where the effect draws, without a picture of its own.
    return sprite(name, "-", rect, depth)


def model_lines():
    """The lines each description must hold, by description file."""
    gulls = [sprite(f"S_Gull{i + 1:02d}", f"gull_wings{i + 1:02d}.png", GULL, 15)
             for i in range(GULL_FRAMES)]
    fans = [sprite(f"S_Fan{i + 1:02d}", f"wall_fan{i + 1:02d}.png", FAN, 9)
            for i in range(FAN_FRAMES)]
    return {
        "Back_GullIsle.qmxm.txt": gulls + [
            sprite("S_rock_gull", "rock_gull.png", ROCK_GULL, 12),
            sprite("S_rock_gull_squawk", "rock_gull_squawk.png", ROCK_GULL, 12),
            sprite("S_tree_trunk", "tree_trunk.png", TRUNK, 8, TRUNK_BASE),
            sprite("S_tree_branch_left", "tree_branch_left.png", BRANCH_LEFT, 7,
                   BRANCH_LEFT_BASE),
            sprite("S_tree_branch_right", "tree_branch_right.png", BRANCH_RIGHT, 9,
                   BRANCH_RIGHT_BASE),
            sprite("S_tree_twig", "tree_twig.png", TWIG, 10, TWIG_BASE),
            sprite("S_tree_crown", "tree_crown.png", CROWN, 11, CROWN_BASE),
            sprite("S_gull_sky", "sky_glow.png", SKY, -45),
            sprite("S_bolt_1", "bolt_1.png", BOLT_1, -44),
            sprite("S_bolt_2", "bolt_2.png", BOLT_2, -44),
            placeholder("A_gull_lightning", SKY, -45),
            placeholder("A_gull_tree", (CROWN[0], CROWN[1], TWIG[0] + TWIG[2] - CROWN[0],
                                        TRUNK_BASE[1] - CROWN[1]), 8),
            placeholder("A_rock_gull", ROCK_GULL, 12),
            placeholder("A_gull_1", SKY, 15),
            placeholder("A_gull_2", SKY, 15),
        ],
        "Back_GullIsle.qmxp.txt": [gull_round()],
        "Back_Warehouse.qmxm.txt": fans + [placeholder("A_warehouse_fan", FAN, 9)],
        "Back_LampRoom.qmxm.txt": [
            sprite("S_lamp_generator", "lamp_generator.png", GENERATOR, 6),
            sprite("S_spark_1", "spark_1.png", SPARK_1, 8),
            sprite("S_spark_2", "spark_2.png", SPARK_2, 8),
            sprite("S_spark_glow", "spark_glow.png", SPARK_GLOW, 7),
            placeholder("A_lamp_sparks", SPARK_GLOW, 8),
        ],
    }


def outputs():
    files = {
        "Data/Animation/GullIsle.xml": gull_clips().encode("utf-8"),
        "Data/Textures/rock_gull.png": rock_gull(False).png(),
        "Data/Textures/rock_gull_squawk.png": rock_gull(True).png(),
        "Data/Textures/tree_trunk.png": tree_trunk().png(),
        "Data/Textures/tree_branch_left.png": tree_branch_left().png(),
        "Data/Textures/tree_branch_right.png": tree_branch_right().png(),
        "Data/Textures/tree_twig.png": tree_twig().png(),
        "Data/Textures/tree_crown.png": tree_crown().png(),
        "Data/Textures/sky_glow.png": sky_glow().png(),
        "Data/Textures/bolt_1.png": bolt(7, 40, 178).png(),
        "Data/Textures/bolt_2.png": bolt(12, 40, 168).png(),
        "Data/Textures/lamp_generator.png": generator().png(),
        "Data/Textures/spark_1.png": spark(3).png(),
        "Data/Textures/spark_2.png": spark(8).png(),
        "Data/Textures/spark_glow.png": spark_glow().png(),
    }
    for i in range(GULL_FRAMES):
        files[f"Data/Textures/gull_wings{i + 1:02d}.png"] = gull_wings(i).png()
    for i in range(FAN_FRAMES):
        files[f"Data/Textures/wall_fan{i + 1:02d}.png"] = fan(i).png()
    return files


def main(argv):
    if missing_model_lines(model_lines()):
        return 1
    return write_or_check(outputs(), argv, "make_sky_effects.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
