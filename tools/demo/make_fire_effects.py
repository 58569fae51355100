#!/usr/bin/env python3
"""Generates the art of the demo's fires, rain and water stream: the flame strip and the glow
spot of the fire particles, the rain streak, the stream's water, and the things they burn in
or run from (the lamp room's stove, the wharf's brazier and its drain pipe). Their sprites are
lines of tools/demo/models/*.qmxm.txt (make_art.py builds the models); this script checks that
they are there.

  make_fire_effects.py            write the files under Data/
  make_fire_effects.py --check    exit 1 when a generated file differs from what is in Data/

Design space: 1280 x 960, x right, y down.
"""
import math
import struct
import sys

from art_files import write_or_check
from demo_art import Canvas, missing_model_lines, rect

FLAME_FRAMES = 32
FLAME_SIDE = 16

# The lamp room's iron stove on the floor between the great lamp and the bench; its fire
# burns in the open firebox and licks above it.
STOVE = (780, 680, 110, 140)
STOVE_FIRE = (795, 710, 80, 80)
# The wharf's brazier on the quay's right, and the drain pipe in the wall right of the
# lighthouse with the stream it pours onto the quay.
BRAZIER = (1180, 730, 64, 56)
BRAZIER_FIRE = (1180, 674, 64, 64)
PIPE = (1226, 414, 40, 20)
DRAIN = (1238, 424, 14, 96)


def tga(canvas):
    """An uncompressed 32-bit TGA, rows from the top."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, canvas.width, canvas.height,
                         32, 0x28)
    body = bytearray()
    for i in range(0, len(canvas.pixels), 4):
        r, g, b, a = canvas.pixels[i:i + 4]
        body += bytes((b, g, r, a))
    return header + bytes(body)


def flame_strip():
    # 32 frames of a tongue of flame side by side: white-hot and round at first, then
    # taller, thinner and fading as the frame index grows.
    canvas = Canvas(FLAME_FRAMES * FLAME_SIDE, FLAME_SIDE)
    for frame in range(FLAME_FRAMES):
        t = frame / (FLAME_FRAMES - 1)
        width = 0.45 - 0.25 * t
        for y in range(FLAME_SIDE):
            for x in range(FLAME_SIDE):
                dx = (x + 0.5) / FLAME_SIDE - 0.5
                dy = (y + 0.5) / FLAME_SIDE - 0.5
                # Narrower towards the top of the quad (y 0).
                half = width * (0.55 + 0.45 * (y / FLAME_SIDE))
                d = abs(dx) / max(half, 1e-3) + abs(dy) * 1.6
                if d >= 1.0:
                    continue
                heat = 1.0 - d
                alpha = round(255 * min(1.0, heat * 1.6) * (1.0 - 0.5 * t))
                colour = (255, round(200 * heat + 55), round(120 * heat * heat), alpha)
                canvas.fill(frame * FLAME_SIDE + x, y, 1, 1, colour)
    return canvas


def glow_spot():
    side = 32
    canvas = Canvas(side, side)
    for y in range(side):
        for x in range(side):
            r = math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) / (side / 2)
            if r < 1.0:
                canvas.fill(x, y, 1, 1, (255, 220, 160, round(255 * (1.0 - r) ** 2)))
    return canvas


def rain_streak():
    # A thin streak, solid in its middle and fading to both ends.
    canvas = Canvas(4, 32)
    for y in range(32):
        alpha = round(255 * math.sin(math.pi * (y + 0.5) / 32))
        canvas.fill(1, y, 2, 1, (255, 255, 255, alpha))
    return canvas


def stream_water():
    # Bands of lighter and darker water that repeat down the texture, so a V scroll runs them
    # along the stream; the edges are softer than the middle.
    width, height = 16, 64
    canvas = Canvas(width, height)
    for y in range(height):
        band = 0.5 + 0.5 * math.sin(2.0 * math.pi * y / 16.0)
        for x in range(width):
            edge = 1.0 - abs((x + 0.5) / width - 0.5) * 2.0
            alpha = round(255 * min(1.0, 0.35 + 0.8 * edge))
            colour = (round(120 + 90 * band), round(170 + 60 * band), 230, alpha)
            canvas.fill(x, y, 1, 1, colour)
    return canvas


def stove():
    width, height = STOVE[2], STOVE[3]
    canvas = Canvas(width, height)
    iron, dark, rim = (52, 50, 56, 255), (18, 14, 14, 255), (92, 88, 96, 255)
    canvas.fill(10, 20, width - 20, height - 34, iron)
    canvas.fill(4, 14, width - 8, 10, rim)
    canvas.fill(width // 2 - 10, 0, 20, 16, iron)  # the flue
    canvas.fill(14, height - 14, 12, 14, iron)  # feet
    canvas.fill(width - 26, height - 14, 12, 14, iron)
    # The open firebox, where the fire's quad sits.
    left = STOVE_FIRE[0] - STOVE[0]
    canvas.fill(left, 60, STOVE_FIRE[2], 60, dark)
    canvas.fill(left - 4, 56, STOVE_FIRE[2] + 8, 4, rim)
    return canvas


def brazier():
    width, height = BRAZIER[2], BRAZIER[3]
    canvas = Canvas(width, height)
    iron, coal = (58, 54, 60, 255), (96, 30, 16, 255)
    canvas.fill(0, 0, width, 6, coal)
    for y in range(6, 24):
        inset = (y - 6) // 2
        canvas.fill(inset, y, width - 2 * inset, 1, iron)
    canvas.fill(width // 2 - 4, 24, 8, height - 30, iron)
    canvas.fill(width // 2 - 20, height - 6, 40, 6, iron)
    return canvas


def drain_pipe():
    canvas = Canvas(PIPE[2], PIPE[3])
    canvas.fill(0, 2, PIPE[2], PIPE[3] - 4, (74, 80, 78, 255))
    canvas.fill(8, 0, 8, PIPE[3], (96, 104, 100, 255))
    canvas.fill(12, 4, 6, PIPE[3] - 8, (30, 34, 36, 255))  # the pipe's mouth
    return canvas


def model_lines():
    """The lines of each model description this script's art and effects rely on."""
    drain_pivot = f"{DRAIN[0] + DRAIN[2] // 2},{DRAIN[1]}"
    return {
        "Back_LampRoom.qmxm.txt": [
            f"sprite S_lamp_stove demo_stove.png {rect(STOVE)} depth=6",
            f"sprite A_lamp_stove_fire - {rect(STOVE_FIRE)} depth=7",
        ],
        "Back_Wharf.qmxm.txt": [
            f"sprite S_brazier demo_brazier.png {rect(BRAZIER)} depth=12",
            f"sprite A_wharf_brazier - {rect(BRAZIER_FIRE)} depth=13",
            f"sprite S_drain_pipe drain_pipe.png {rect(PIPE)} depth=6",
            f"sprite A_wharf_drain stream_water.png {rect(DRAIN)} depth=5 "
            f"pivot={drain_pivot}",
        ],
        "Back_GullIsle.qmxm.txt": [
            "sprite A_gull_rain - 0 0 1280 960 depth=20",
        ],
    }


def outputs():
    return {
        "Data/Textures/FX_part_fire_x32_2.tga": tga(flame_strip()),
        "Data/Textures/spot_part.tga": tga(glow_spot()),
        "Data/Textures/rain_streak.png": rain_streak().png(),
        "Data/Textures/stream_water.png": stream_water().png(),
        "Data/Textures/demo_stove.png": stove().png(),
        "Data/Textures/demo_brazier.png": brazier().png(),
        "Data/Textures/drain_pipe.png": drain_pipe().png(),
    }


def main(argv):
    if missing_model_lines(model_lines()):
        return 1
    return write_or_check(outputs(), argv, "make_fire_effects.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
