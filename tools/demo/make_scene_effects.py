#!/usr/bin/env python3
"""Generates the art of the scenes' small motions and checks that their sprites are placed:
the wharf's sea strip (its texture scrolled), the buoy bobbing on it, the lamp's reflection
rippling in it and the harbour master's sign swinging by its hook; the lamp room's pendulum
clock (five frames), the lantern swinging on its clip (Data/Animation/LampRoom.xml), the
candle flickering through eight flame pictures and the keeper's portrait taking turns with
his younger self; the boathouse's tide-signal lamp flipping its pictures under a tint. The
sprites are lines of tools/demo/models/*.qmxm.txt (make_art.py builds the models); the
scenes' effects files name them.

  make_scene_effects.py            write the files under Data/
  make_scene_effects.py --check    exit 1 when a generated file differs from what is in Data/
"""
import math
import sys

from art_files import write_or_check
from demo_art import Canvas, missing_model_lines

# Design space 1280 x 960, x right, y down.
SEA = (344, 474, 512, 32)
BUOY = (760, 452, 24, 32)
REFLECTION = (414, 478, 28, 30)
SIGN = (1180, 400, 56, 34)
SIGN_HOOK = (1208, 392)
PENDULUM = (20, 400, 60, 150)
PENDULUM_FRAMES = 5
LANTERN = (884, 96, 40, 60)
LANTERN_HOOK = (904, 96)
CANDLE = (1136, 600, 18, 44)
FLAMES = 8
PORTRAIT = (940, 236, 80, 100)
TIDE_LAMP = (972, 110, 40, 56)
TIDE_FRAMES = 4


def sea_texture():
    # Wave crests over a faint tint, so the painted water shows through; they repeat across
    # the width, so a U scroll runs them along the quay.
    width, height = 128, 32
    canvas = Canvas(width, height, (60, 120, 140, 40))
    crest = (170, 214, 222, 170)
    for row, top in enumerate((6, 16, 25)):
        shift = row * 21
        for x in range(width):
            y = top + int(round(2.0 * math.sin(2.0 * math.pi * (x + shift) / 32.0)))
            canvas.fill(x, y, 1, 1, crest)
    return canvas


def buoy_texture():
    width, height = 24, 32
    canvas = Canvas(width, height)
    red, white = (196, 44, 40, 255), (236, 232, 220, 255)
    for y in range(6, 26):
        half = 4 + (y - 6) * 7 // 20
        canvas.fill(12 - half, y, 2 * half, 1, red if (y // 5) % 2 == 0 else white)
    canvas.fill(11, 0, 2, 7, (60, 60, 64, 255))
    canvas.disc(12, 2, 2, (250, 220, 120, 255))
    canvas.fill(2, 26, 20, 4, (30, 60, 76, 200))
    return canvas


def reflection_texture():
    # The lamp's light in the water: a soft yellow streak, brightest at the top.
    width, height = 28, 30
    canvas = Canvas(width, height)
    for y in range(height):
        fade = 1.0 - y / height
        half = max(1, int(round(10 * fade + 2)))
        color = (255, 224, 140, int(200 * fade))
        canvas.fill(14 - half, y, 2 * half, 1, color)
    return canvas


def sign_texture():
    # A board on two chains from the hook, with a painted anchor (no letters on scene art).
    width, height = SIGN[2], SIGN[3]
    canvas = Canvas(width, height)
    chain = (150, 150, 156, 255)
    hook_x = SIGN_HOOK[0] - SIGN[0]
    for i in range(8):
        canvas.fill(hook_x - 1 - i * 2, i, 2, 1, chain)
        canvas.fill(hook_x + i * 2, i, 2, 1, chain)
    canvas.fill(4, 10, width - 8, height - 12, (120, 82, 46, 255))
    canvas.fill(6, 12, width - 12, height - 16, (150, 104, 60, 255))
    navy = (30, 44, 80, 255)
    canvas.fill(hook_x - 1, 14, 3, 14, navy)
    canvas.fill(hook_x - 6, 16, 13, 2, navy)
    canvas.fill(hook_x - 7, 25, 15, 2, navy)
    canvas.disc(hook_x, 14, 2, navy)
    return canvas


def pendulum_texture(frame):
    # A tall case with a dial; the pendulum swings from -16 to +16 degrees over the frames.
    width, height = PENDULUM[2], PENDULUM[3]
    canvas = Canvas(width, height)
    wood, dark = (110, 70, 40, 255), (70, 44, 26, 255)
    canvas.fill(0, 0, width, height, wood)
    canvas.frame(3, dark)
    canvas.disc(width // 2, 24, 18, (232, 226, 206, 255))
    canvas.fill(width // 2 - 1, 10, 2, 14, dark)
    canvas.fill(width // 2, 23, 12, 2, dark)
    canvas.fill(8, 48, width - 16, height - 56, (40, 30, 24, 255))
    angle = math.radians(-16.0 + 32.0 * frame / (PENDULUM_FRAMES - 1))
    brass = (214, 176, 80, 255)
    top_x, top_y, length = width // 2, 50, 70
    for step in range(length):
        x = int(round(top_x + math.sin(angle) * step))
        y = int(round(top_y + math.cos(angle) * step))
        canvas.fill(x, y, 2, 1, brass)
    canvas.disc(int(round(top_x + math.sin(angle) * length)),
                int(round(top_y + math.cos(angle) * length)), 8, brass)
    return canvas


def lantern_texture():
    width, height = LANTERN[2], LANTERN[3]
    canvas = Canvas(width, height)
    iron = (50, 50, 56, 255)
    canvas.fill(width // 2 - 1, 0, 2, 10, iron)
    canvas.fill(8, 10, width - 16, 6, iron)
    canvas.fill(10, 16, width - 20, height - 26, (250, 214, 120, 255))
    canvas.fill(10, 16, 3, height - 26, iron)
    canvas.fill(width - 13, 16, 3, height - 26, iron)
    canvas.fill(6, height - 10, width - 12, 6, iron)
    return canvas


def flame_texture(frame):
    # A candle whose flame leans and grows a little differently in each picture.
    width, height = CANDLE[2], CANDLE[3]
    canvas = Canvas(width, height)
    canvas.fill(4, 20, width - 8, height - 20, (236, 228, 204, 255))
    canvas.fill(width // 2, 16, 1, 5, (40, 30, 20, 255))
    lean = math.sin(2.0 * math.pi * frame / FLAMES) * 2.0
    tall = 12 + int(round(2.0 * math.cos(4.0 * math.pi * frame / FLAMES)))
    for y in range(tall):
        t = y / tall
        half = max(1, int(round(4.0 * math.sin(math.pi * t))))
        x = int(round(width / 2 + lean * t))
        color = (255, int(180 + 60 * t), int(60 + 120 * t), 255)
        canvas.fill(x - half, 17 - y, 2 * half, 1, color)
    return canvas


def portrait_texture(young):
    # The keeper in a gilt frame: grey-bearded, or young and dark-haired.
    width, height = PORTRAIT[2], PORTRAIT[3]
    canvas = Canvas(width, height)
    canvas.fill(0, 0, width, height, (176, 140, 60, 255))
    canvas.fill(6, 6, width - 12, height - 12, (44, 56, 70, 255) if young else (70, 52, 44, 255))
    skin = (226, 186, 150, 255)
    hair = (60, 40, 28, 255) if young else (200, 200, 204, 255)
    canvas.disc(width // 2, 40, 16, skin)
    canvas.fill(width // 2 - 16, 22, 32, 8, hair)
    if not young:
        canvas.disc(width // 2, 56, 10, hair)
    canvas.fill(width // 2 - 22, 70, 44, height - 76, (30, 40, 80, 255))
    canvas.fill(width // 2 - 7, 36, 3, 3, (30, 30, 30, 255))
    canvas.fill(width // 2 + 4, 36, 3, 3, (30, 30, 30, 255))
    return canvas


def tide_lamp_texture(frame):
    # The signal lamp from dark to bright; the effect's colour tints it.
    width, height = TIDE_LAMP[2], TIDE_LAMP[3]
    canvas = Canvas(width, height)
    iron = (46, 46, 52, 255)
    canvas.fill(width // 2 - 1, 0, 2, 8, iron)
    canvas.fill(6, 8, width - 12, 6, iron)
    glow = 110 + 145 * frame // (TIDE_FRAMES - 1)
    canvas.disc(width // 2, 30, 13, (glow, glow, glow, 255))
    canvas.fill(8, 44, width - 16, 6, iron)
    return canvas


def lantern_clip():
    """The lantern's clip: it swings about its hook and bobs a little, two seconds a cycle."""
    keys = []
    for i in range(9):
        t = i * 0.25
        angle = 0.12 * math.sin(2.0 * math.pi * t / 2.0)
        lift = 3.0 * (1.0 - math.cos(2.0 * math.pi * t / 2.0))
        keys.append(f'    <Key Time="{t:g}" Z="{lift:.3f}" RotY="{angle:.4f}"/>')
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- The lamp room's model animations (generated by tools/demo/make_scene_effects.py):",
        "     the lantern on its hook, looped from the scene's start. -->",
        '<Animations Model="Back_LampRoom.qmxm">',
        '  <Clip Name="lamp_lantern_swing" Mesh="S_lamp_lantern" Duration="2.0">',
        *keys,
        "  </Clip>",
        "</Animations>",
        "",
    ])


def sprite(name, texture, rect, depth, extra=""):
    line = f"sprite {name} {texture} {rect[0]} {rect[1]} {rect[2]} {rect[3]} depth={depth}"
    return line + (f" {extra}" if extra else "")


def model_lines():
    """The sprites each scene's description must hold, by description file."""
    pendulums = [sprite(f"S_Pendulum{i + 1:02d}", f"clock_pendulum{i + 1:02d}.png", PENDULUM, 6)
                 for i in range(PENDULUM_FRAMES)]
    return {
        "Back_Wharf.qmxm.txt": [
            sprite("S_wharf_sea", "wharf_sea.png", SEA, -40, "uv=0,0,4,1"),
            sprite("S_wharf_buoy", "wharf_buoy.png", BUOY, -39),
            sprite("S_wharf_reflection", "wharf_reflection.png", REFLECTION, -39, "grid=2,10"),
            sprite("S_Sign_5", "wharf_sign.png", SIGN, 7,
                   f"pivot={SIGN_HOOK[0]},{SIGN_HOOK[1]}"),
        ],
        "Back_LampRoom.qmxm.txt": pendulums + [
            sprite("S_lamp_lantern", "lamp_lantern.png", LANTERN, 6,
                   f"pivot={LANTERN_HOOK[0]},{LANTERN_HOOK[1]}"),
            sprite("S_candle", "lamp_flame01.png", CANDLE, 7),
            sprite("S_portrait_keeper", "portrait_keeper.png", PORTRAIT, 6),
            sprite("S_portrait_keeper_young", "portrait_keeper_young.png", PORTRAIT, 6),
        ],
        "Back_Boathouse.qmxm.txt": [
            sprite("S_tide_lamp", "tide_lamp01.png", TIDE_LAMP, 7),
        ],
    }


def outputs():
    files = {
        "Data/Animation/LampRoom.xml": lantern_clip().encode("utf-8"),
        "Data/Textures/wharf_sea.png": sea_texture().png(),
        "Data/Textures/wharf_buoy.png": buoy_texture().png(),
        "Data/Textures/wharf_reflection.png": reflection_texture().png(),
        "Data/Textures/wharf_sign.png": sign_texture().png(),
        "Data/Textures/lamp_lantern.png": lantern_texture().png(),
        "Data/Textures/portrait_keeper.png": portrait_texture(False).png(),
        "Data/Textures/portrait_keeper_young.png": portrait_texture(True).png(),
    }
    for i in range(PENDULUM_FRAMES):
        files[f"Data/Textures/clock_pendulum{i + 1:02d}.png"] = pendulum_texture(i).png()
    for i in range(FLAMES):
        files[f"Data/Textures/lamp_flame{i + 1:02d}.png"] = flame_texture(i).png()
    for i in range(TIDE_FRAMES):
        files[f"Data/Textures/tide_lamp{i + 1:02d}.png"] = tide_lamp_texture(i).png()
    return files


def main(argv):
    if missing_model_lines(model_lines()):
        return 1
    return write_or_check(outputs(), argv, "make_scene_effects.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
