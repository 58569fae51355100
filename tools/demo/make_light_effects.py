#!/usr/bin/env python3
"""Generates the art of the demo's lights and skies: the sea's sparkle and the lens's glint
star, the keeper's oil lamp and its glow, the warehouse window's rays and their dust, and
Gull Isle's clouds (four frames side by side). Their sprites are lines of
tools/demo/models/*.qmxm.txt and their points lines of *.qmxp.txt (make_art.py builds the
models); this script checks that they are there.

  make_light_effects.py            write the files under Data/
  make_light_effects.py --check    exit 1 when a generated file differs from what is in Data/

Design space: 1280 x 960, x right, y down.
"""
import math
import random
import sys

from art_files import write_or_check
from demo_art import Canvas, missing_model_lines, rect

CLOUD_FRAMES = 4
CLOUD_SIDE = 64

# The wharf's sea strip runs 344 ... 856 along y 474 ... 506; the sparkles keep off the
# chandler's door (420 ... 500) and the buoy (760 ... 784).
SEA_SPARKLE = (600, 478, 12, 12)
SEA_POINTS = [(x, y) for y in (480, 490, 500) for x in
              list(range(352, 412, 14)) + list(range(516, 752, 16)) + list(range(792, 852, 14))]
# The great lamp's lens (520 ... 760, 200 ... 440) and the glints on it.
GLINT_STAR = (624, 304, 32, 32)
LENS_POINTS = [(586, 262), (700, 282), (604, 380), (706, 366), (648, 316), (676, 410)]
# The keeper's oil lamp on the bench between the scroll and the jar, and its glow.
OIL_LAMP = (1045, 588, 40, 56)
OIL_LAMP_GLOW = (1025, 544, 80, 80)
# The warehouse's high window throws its rays down between the crates of the second and the
# third place (x 364 ... 480), clear of every click area.
WAREHOUSE_RAYS = (372, 0, 100, 540)
# Gull Isle's cloud area: the sky band above the feathers; its node sits left of the
# picture, so clouds made during play come in from the left.
CLOUD_AREA = (0, 240, 1280, 200)
CLOUD_PIVOT = (-160, 340)


def star(side, rays, colour, core):
    """A soft star of `rays` spikes on a glowing core."""
    canvas = Canvas(side, side)
    half = side / 2
    for y in range(side):
        for x in range(side):
            dx = (x + 0.5 - half) / half
            dy = (y + 0.5 - half) / half
            r = math.hypot(dx, dy)
            if r >= 1.0:
                continue
            angle = math.atan2(dy, dx)
            spike = abs(math.cos(rays / 2 * angle)) ** 24 * (1.0 - r)
            glow = max(0.0, 1.0 - r / core) ** 2
            alpha = min(1.0, spike + glow)
            canvas.fill(x, y, 1, 1, colour + (round(255 * alpha),))
    return canvas


def oil_lamp():
    width, height = OIL_LAMP[2], OIL_LAMP[3]
    canvas = Canvas(width, height)
    brass, glass, dark = (168, 128, 60, 255), (210, 220, 200, 120), (70, 52, 30, 255)
    canvas.fill(6, height - 14, width - 12, 14, brass)  # the oil font
    canvas.fill(2, height - 4, width - 4, 4, dark)
    canvas.fill(10, 12, width - 20, height - 26, glass)  # the chimney
    canvas.fill(8, 8, width - 16, 4, brass)
    canvas.fill(width // 2 - 2, height - 30, 4, 14, (255, 200, 90, 255))  # the flame
    return canvas


def lamp_glow():
    side = OIL_LAMP_GLOW[2]
    canvas = Canvas(side, side)
    for y in range(side):
        for x in range(side):
            r = math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) / (side / 2)
            if r < 1.0:
                canvas.fill(x, y, 1, 1, (255, 196, 110, round(200 * (1.0 - r) ** 2)))
    return canvas


def rays():
    # Three slanted beams, brightest at the window and fading towards the floor.
    width, height = 64, 256
    canvas = Canvas(width, height)
    for y in range(height):
        fade = (1.0 - y / height) ** 1.5
        for x in range(width):
            u = (x + 0.5) / width - 0.3 * y / height
            beam = sum(max(0.0, 1.0 - abs(u - c) / 0.13) for c in (0.28, 0.55, 0.8))
            alpha = min(1.0, beam) * fade
            if alpha > 0.0:
                canvas.fill(x, y, 1, 1, (255, 236, 190, round(150 * alpha)))
    return canvas


def dust_motes():
    # Specks scattered with a fixed seed; the texture wraps, so a V scroll runs them on.
    side = 64
    canvas = Canvas(side, side)
    rng = random.Random(139)
    for _ in range(70):
        x, y = rng.randrange(side), rng.randrange(side)
        bright = rng.randrange(150, 256)
        canvas.fill(x, y, 1, 1, (255, 250, 230, bright))
        if rng.random() < 0.3:
            canvas.fill((x + 1) % side, y, 1, 1, (255, 250, 230, bright // 2))
    return canvas


def clouds():
    # Four puffs side by side, each a few overlapping soft discs.
    canvas = Canvas(CLOUD_FRAMES * CLOUD_SIDE, CLOUD_SIDE)
    rng = random.Random(137)
    for frame in range(CLOUD_FRAMES):
        puffs = [(rng.uniform(0.3, 0.7), rng.uniform(0.4, 0.6), rng.uniform(0.18, 0.3))
                 for _ in range(4)]
        for y in range(CLOUD_SIDE):
            for x in range(CLOUD_SIDE):
                u, v = (x + 0.5) / CLOUD_SIDE, (y + 0.5) / CLOUD_SIDE
                density = 0.0
                for cx, cy, r in puffs:
                    d = math.hypot(u - cx, (v - cy) * 1.4) / r
                    density = max(density, 1.0 - d)
                if density > 0.0:
                    shade = round(225 + 30 * (0.5 - v))
                    canvas.fill(frame * CLOUD_SIDE + x, y, 1, 1,
                                (shade, shade, min(255, shade + 12), round(255 * min(1.0, 1.6 * density))))
    return canvas


def point_line(name, points, depth):
    return f"points {name} " + " ".join(f"{x},{y}" for x, y in points) + f" depth={depth}"


def model_lines():
    """The lines of each model description this script's art and effects rely on."""
    return {
        "Back_Wharf.qmxm.txt": [
            f"sprite S_SeaSparkle sea_sparkle.png {rect(SEA_SPARKLE)} depth=-38",
        ],
        "Back_Wharf.qmxp.txt": [point_line("P_SeaSparkle", SEA_POINTS, -38)],
        "Back_LampRoom.qmxm.txt": [
            f"sprite S_GlintStar glint_star.png {rect(GLINT_STAR)} depth=8",
            f"sprite S_oil_lamp oil_lamp.png {rect(OIL_LAMP)} depth=7",
            f"sprite A_oil_lamp_glow oil_lamp_glow.png {rect(OIL_LAMP_GLOW)} depth=8",
        ],
        "Back_LampRoom.qmxp.txt": [point_line("P_LensGlints", LENS_POINTS, 8)],
        "Back_Warehouse.qmxm.txt": [
            f"sprite A_warehouse_rays warehouse_rays.png {rect(WAREHOUSE_RAYS)} depth=25",
        ],
        "Back_GullIsle.qmxm.txt": [
            f"sprite S_CloudArea - {rect(CLOUD_AREA)} depth=15 "
            f"pivot={CLOUD_PIVOT[0]},{CLOUD_PIVOT[1]}",
        ],
    }


def outputs():
    return {
        "Data/Textures/sea_sparkle.png": star(16, 4, (230, 240, 255), 0.35).png(),
        "Data/Textures/glint_star.png": star(32, 4, (255, 250, 235), 0.25).png(),
        "Data/Textures/oil_lamp.png": oil_lamp().png(),
        "Data/Textures/oil_lamp_glow.png": lamp_glow().png(),
        "Data/Textures/warehouse_rays.png": rays().png(),
        "Data/Textures/dust_motes.png": dust_motes().png(),
        "Data/Textures/clouds.png": clouds().png(),
    }


def main(argv):
    if missing_model_lines(model_lines()):
        return 1
    return write_or_check(outputs(), argv, "make_light_effects.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
