#!/usr/bin/env python3
"""Generates the wharf's keyframe animations: the crane by the crates (its hook swinging on a
scrolling rope under the jib, its pennant fluttering at the jib's tip) and the seagull's
take-off, exported as a <MaxAnimation> file, with the crane's textures. The crane's sprites
are lines of tools/demo/models/Back_Wharf.qmxm.txt (make_art.py builds the model); this
script checks that they are there as it places them.

  make_wharf_crane.py            write the files under Data/
  make_wharf_crane.py --check    exit 1 when a generated file differs from what is in Data/

The hook's cache, Data/Animation/wharf.S_crane_hook.anim, is written from the XML by the
anim_cache_writer tool (tools/animcache/), run from the build on the repository:
  anim_cache_writer . 'Data\Animation\wharf.xml' S_crane_hook Back_Wharf.qmxm S_crane_hook

Design space: 1280 x 960, x right, y down. An exported sample holds twelve numbers: three
unused, then the direction, the up vector and the position, each x, z, y in scene terms
(the exporter's Y is the scene's height, its Z the scene's depth). Scene points are
(x - 640, depth, 480 - y).
"""
import math
import os
import sys

from art_files import write_or_check
from demo_art import HERE, Canvas, num

RATE = 30
TICKS = 160

# The crane: mast beside the first crate, jib along the top, hook hanging over the crates.
JIB = (690, 196, 200, 364)  # left, top, width, height
HOOK_PIVOT = (828, 222)
HOOK_SIZE = (16, 240)
HOOK_DEPTH = 10
PENNANT = (880, 192, 40, 20)
PENNANT_POLE = (880, 202)
PENNANT_DEPTH = 10
# The seagull of the wharf's model (Back_Wharf.qmxm "S_seagull"), where its flight starts: the
# centre of its perched picture, so the first frame of the flight draws it where it sat.
GULL = (1028, 626)
GULL_DEPTH = 11


def scene(x, y, depth):
    return (x - 640.0, depth, 480.0 - y)


def sample(position, angle=0.0):
    """A sample's v: the pose at a scene position, turned by `angle` about the depth axis."""
    x, depth, height = position
    direction = (math.sin(angle), math.cos(angle), 0.0)  # exported x, y (height), z (depth)
    up = (0.0, 0.0, 1.0)
    values = [0.0, 0.0, 0.0, *direction, *up, x, height, depth]
    return " ".join(num(v) for v in values)


def samples(poses):
    lines = [f'    <Samples count="{len(poses)}">']
    lines += [f'      <S v="{pose}"/>' for pose in poses]
    lines.append("    </Samples>")
    return lines


def controller(name, key, keys, before=None, after=None):
    attributes = f'count="{len(keys)}"'
    if before:
        attributes += f' outOfRangeBefore="{before}"'
    if after:
        attributes += f' outOfRangeAfter="{after}"'
    lines = [f'    <Controller name="{name}">', f"      <Keys {attributes}>"]
    for frame, value in keys:
        lines.append(f'        <{key} t="{frame * TICKS}" v="{value}"/>')
    lines += ["      </Keys>", "    </Controller>"]
    return lines


def node(name, parent, body):
    return [f'  <Node name="{name}" parentNode="{parent}">', *body, "  </Node>"]


def animation_xml():
    # The jib stands still; its winch runs the rope back and forth (a U scroll of the hook's
    # rope texture, read into the hook's samples as its parent's), the second second cycling
    # the first.
    jib_pose = scene(JIB[0] + JIB[2] / 2, JIB[1] + JIB[3] / 2, HOOK_DEPTH)
    jib = node("S_crane_jib", "Scene Root",
               samples([sample(jib_pose)] * 2) +
               controller("S_crane_jib U Offset", "Key", [(0, "0"), (15, "0.25"), (30, "0")],
                          after="cycle"))
    # The hook swings about the pulley, six degrees each way, once in two seconds.
    pivot = scene(*HOOK_PIVOT, HOOK_DEPTH)
    swing = [sample(pivot, math.radians(6.0) * math.sin(2.0 * math.pi * f / 60.0))
             for f in range(61)]
    hook = node("S_crane_hook", "S_crane_jib", samples(swing))
    # The pennant stays on its pole and flaps: its width breathes, it dims a little, and its
    # loose corner (bottom right, (40, 0, -10) from the pole's middle) beats up and down.
    pennant_at = scene(*PENNANT_POLE, PENNANT_DEPTH)
    pennant = node("S_crane_pennant", "Scene Root",
                   samples([sample(pennant_at)] * 31) +
                   controller("S_crane_pennant Scale", "K",
                              [(0, "1 1 1"), (10, "0.85 1 1"), (20, "1.05 1 1"), (30, "1 1 1")],
                              before="constant", after="constant") +
                   controller("S_crane_pennant Visibility", "Key",
                              [(0, "1"), (15, "0.75"), (30, "1")]) +
                   controller("S_crane_pennant Vertex 2", "K",
                              [(0, "40 -10 0"), (8, "37 -3 0"), (16, "40 -14 0"),
                               (24, "38 -6 0"), (30, "40 -10 0")]))
    # The gull springs up and away to the upper right, shrinking as it goes, tilting into the
    # climb and fading out over its last half second.
    frames = 46
    flight = []
    for f in range(frames):
        t = f / (frames - 1)
        ease = t * t * (3.0 - 2.0 * t)
        x = GULL[0] + 300.0 * ease
        y = GULL[1] - 560.0 * ease - 40.0 * math.sin(math.pi * t)
        tilt = -math.radians(18.0) * math.sin(math.pi * min(1.0, 1.6 * t))
        flight.append(sample(scene(x, y, GULL_DEPTH), tilt))
    gull = node("S_gull_takeoff", "Scene Root",
                samples(flight) +
                controller("S_gull_takeoff Scale", "K", [(0, "1 1 1"), (45, "0.55 0.55 0.55")]) +
                controller("S_gull_takeoff Visibility", "Key", [(0, "1"), (30, "1"), (45, "0")]))
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- The wharf's keyframe animations (generated by tools/demo/make_wharf_crane.py):",
             "     the crane's hook and pennant, looped from the scene's start, and the seagull's",
             "     take-off, played on the clicked gull. -->",
             "<MaxAnimation>",
             f'  <SceneInfo frameRate="{RATE}" ticksPerFrame="{TICKS}"/>',
             *jib, *hook, *pennant, *gull,
             "</MaxAnimation>", ""]
    return "\n".join(lines)


def jib_texture():
    width, height = JIB[2], JIB[3]
    canvas = Canvas(width, height)
    iron = (70, 66, 72, 255)
    rust = (120, 74, 48, 255)
    # Mast, jib and a brace between them, with rivet dots.
    canvas.fill(8, 10, 14, height - 10, iron)
    canvas.fill(8, 20, width - 8, 10, iron)
    canvas.fill(0, height - 12, 30, 12, rust)
    for i in range(0, 90, 2):
        canvas.fill(22 + i, 30 + i, 4, 4, iron)
    for x in range(14, width - 10, 18):
        canvas.disc(x, 25, 2, rust)
    # The pulley the rope runs over.
    canvas.disc(HOOK_PIVOT[0] - JIB[0], HOOK_PIVOT[1] - JIB[1], 7, rust)
    return canvas


def hook_texture():
    # A twisted rope whose stripes repeat across the texture, so a U scroll runs them along
    # it; the iron block and hook at its foot are the same across every column.
    width, height = 16, 128
    canvas = Canvas(width, height)
    light, dark = (196, 170, 120, 255), (128, 104, 70, 255)
    block_top = height - 22
    for y in range(block_top):
        for x in range(width):
            canvas.fill(x, y, 1, 1, light if (x + y) % 8 < 4 else dark)
    canvas.fill(0, block_top, width, 10, (60, 60, 68, 255))
    canvas.fill(0, block_top + 10, width, 12, (92, 92, 100, 255))
    return canvas


def pennant_texture():
    # A red pennant, a triangle pointing away from the pole.
    width, height = 40, 20
    canvas = Canvas(width, height)
    for x in range(width):
        half = (height / 2) * (1.0 - x / width)
        top = int(round(height / 2 - half))
        canvas.fill(x, top, 1, max(1, int(round(2 * half))), (200, 40, 36, 255))
    canvas.fill(0, 0, 2, height, (230, 220, 200, 255))
    return canvas


def wharf_lines():
    """The crane's lines of tools/demo/models/Back_Wharf.qmxm.txt: the jib, the hook on its rope
    (turning about the pulley), the pennant on its pole, and the take-off's record (it has no
    model of its own; the placeholder only gives its record a name in the file)."""
    hook_left = HOOK_PIVOT[0] - HOOK_SIZE[0] // 2
    return [
        f"sprite S_crane_jib crane_jib.png {JIB[0]} {JIB[1]} {JIB[2]} {JIB[3]} "
        f"depth={HOOK_DEPTH - 1}",
        f"sprite S_crane_hook crane_hook.png {hook_left} {HOOK_PIVOT[1]} {HOOK_SIZE[0]} "
        f"{HOOK_SIZE[1]} depth={HOOK_DEPTH} pivot={HOOK_PIVOT[0]},{HOOK_PIVOT[1]}",
        f"sprite S_crane_pennant crane_pennant.png {PENNANT[0]} {PENNANT[1]} {PENNANT[2]} "
        f"{PENNANT[3]} depth={PENNANT_DEPTH} pivot={PENNANT_POLE[0]},{PENNANT_POLE[1]}",
        f"sprite S_gull_takeoff - {GULL[0] - 28} {GULL[1] - 24} 56 48 depth={GULL_DEPTH}",
    ]


def perched_gull_centre(lines):
    """The centre of the seagull's picture on its bollard, from its sprite line."""
    for line in lines:
        words = line.split()
        if words[:2] == ["sprite", "S_seagull"]:
            left, top, width, height = (int(w) for w in words[3:7])
            return (left + width // 2, top + height // 2)
    return None


def outputs():
    files = {
        "Data/Animation/wharf.xml": animation_xml().encode("utf-8"),
        "Data/Textures/crane_jib.png": jib_texture().png(),
        "Data/Textures/crane_hook.png": hook_texture().png(),
        "Data/Textures/crane_pennant.png": pennant_texture().png(),
    }
    return files


def main(argv):
    wharf = os.path.join(HERE, "models", "Back_Wharf.qmxm.txt")
    with open(wharf, encoding="utf-8") as f:
        present = f.read().splitlines()
    perch = perched_gull_centre(present)
    if perch != GULL:
        print(f"{wharf}: the seagull sits at {perch}, its take-off starts at {GULL}",
              file=sys.stderr)
        return 1
    missing = [line for line in wharf_lines() if line not in present]
    for line in missing:
        print(f"{wharf} lacks the crane's line: {line}", file=sys.stderr)
    if missing:
        return 1
    return write_or_check(outputs(), argv, "make_wharf_crane.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
