#!/usr/bin/env python3
"""Generates the art of the demo's tavern behind the warehouse and of its four games: the
tavern room with its peg board, ruby lamp, charm and zither; the board of sixteen pegs and
its thirty-two lines (one texture a line), the lamp of seven chips, six rubies and eighteen
rays, the charm of eight symbols on two rings, and the zither of six notes with its lever
and hammers; the warehouse's back door. Shapes only, no words. The model descriptions of the
five scenes are written too, from the same layout, and built by make_art.py.

  make_tavern_art.py            write the textures and the model descriptions
  make_tavern_art.py --check    exit 1 when a generated file differs from what is committed
"""
import math
import sys

from art_files import write_or_check
from demo_art import WAY_PLATE, Canvas, pngs, way_out_sprites

INK = (40, 26, 16, 255)
WOOD = (120, 84, 52, 255)
WOOD_DARK = (84, 58, 36, 255)
BRASS = (196, 160, 72, 255)
GLOW = (255, 236, 160, 255)
GROOVE = (100, 74, 44, 255)
CLEAR = (0, 0, 0, 0)

# The board: node n's design centre; the rings of the octagonal star, small enough that a
# 1280 x 800 screen (the design's rows 80..880, the panel's task line from row 780) shows
# every peg and its glow whole.
GRAPH_CENTRE = (640, 430)
GRAPH_POLAR = {11: (128, 0), 14: (128, 90), 13: (128, 180), 12: (128, 270),
               5: (64, 45), 6: (64, 135), 7: (64, 225), 8: (64, 315),
               1: (230, 45), 2: (230, 135), 3: (230, 225), 4: (230, 315),
               16: (290, 0), 15: (290, 90), 10: (290, 180), 9: (290, 270)}
GRAPH_ENDS = [(10, 2), (3, 10), (3, 13), (13, 2), (10, 15), (9, 10), (13, 6), (2, 15),
              (9, 3), (7, 13), (2, 14), (12, 3), (6, 14), (12, 7), (6, 7), (5, 6),
              (7, 8), (14, 5), (8, 5), (8, 12), (14, 1), (4, 12), (11, 8), (15, 1),
              (5, 11), (4, 9), (11, 4), (1, 11), (15, 16), (16, 9), (16, 4), (1, 16)]
# The reset button, clear of the panel's map button below it.
GRAPH_RESET = (1080, 620)

# The lamp: position 0 the centre, 1..6 clockwise from the top; ruby k between the centre
# and ring positions k + 1, k + 2.
LAMP_CENTRE = (640, 430)
LAMP_GROUPS = [(2, 0, 1), (2, 3, 0), (3, 4, 0), (0, 4, 5), (0, 5, 6), (1, 0, 6)]

# The charm: outer position p at p quarter turns on radius 209 round the design point of
# the scene point (-11, 60); inner position p + 4 on radius 105.
CHARM_CENTRE = (629, 420)
CHARM_MODELS = ["S_GolubSmall", "S_ChertBig", "S_CherepSmall", "S_angelSmall",
                "S_GlolubBig", "S_ChertSmall", "S_CherepBig", "S_AngelBig"]
CHARM_MESHES = ["T" + name[1:] for name in CHARM_MODELS]
# Each column belongs to one kind, the big symbol home on the outer ring and the small one in
# front of it; the kind's sign stands on the column's line this far out, beyond the ring.
CHARM_KINDS = ["dove", "imp", "skull", "angel"]
CHARM_SIGN_RADIUS = 292

# The zither: note n on string n; a height z of the scene is the design y 480 - z.
ZITHER_STARTS = [-175, -125, 25, -125, -175, 25]
ZITHER_LEVER = (1060, 470)


def graph_node(n):
    r, a = GRAPH_POLAR[n]
    return (round(GRAPH_CENTRE[0] + r * math.cos(math.radians(a))),
            round(GRAPH_CENTRE[1] - r * math.sin(math.radians(a))))


def lamp_position(p):
    if p == 0:
        return LAMP_CENTRE
    a = math.radians(90 - 60 * (p - 1))
    return (round(LAMP_CENTRE[0] + 150 * math.cos(a)), round(LAMP_CENTRE[1] - 150 * math.sin(a)))


def lamp_ruby(k):
    a, b = lamp_position(k + 1), lamp_position((k + 1) % 6 + 1)
    return (round((LAMP_CENTRE[0] + a[0] + b[0]) / 3), round((LAMP_CENTRE[1] + a[1] + b[1]) / 3))


def charm_position(p):
    radius = 209 if p < 4 else 105
    a = math.radians(90 * (p % 4))
    return (round(CHARM_CENTRE[0] + radius * math.cos(a)),
            round(CHARM_CENTRE[1] - radius * math.sin(a)))


def charm_home(part):
    return part + 4 if part < 4 else part - 4


def zither_note(n, z):
    return (360 + 112 * (n - 1), 480 - z)


def line(a, b, color, width=3, pad=6):
    """A line between two design points on a texture of its bounds; the box it fills."""
    left, top = min(a[0], b[0]) - pad, min(a[1], b[1]) - pad
    w, h = abs(a[0] - b[0]) + 2 * pad, abs(a[1] - b[1]) + 2 * pad
    # Drawn at half size.
    canvas = Canvas(max(2, w // 2), max(2, h // 2))
    steps = max(abs(a[0] - b[0]), abs(a[1] - b[1])) // 2 + 1
    for s in range(steps + 1):
        t = s / steps
        x = (a[0] + (b[0] - a[0]) * t - left) / 2
        y = (a[1] + (b[1] - a[1]) * t - top) / 2
        canvas.disc(int(x), int(y), width // 2 + 1, color)
    return canvas, (left, top, canvas.width * 2, canvas.height * 2)


def room(wall, floor):
    canvas = Canvas(320, 240)
    for y in range(150):
        canvas.fill(0, y, 320, 1, tuple(max(0, c - y // 12) for c in wall[:3]) + (255,))
    for x in range(0, 320, 20):
        canvas.fill(x, 0, 1, 150, tuple(max(0, c - 24) for c in wall[:3]) + (255,))
    for y in range(150, 240):
        canvas.fill(0, y, 320, 1, floor)
    canvas.fill(0, 148, 320, 3, INK)
    return canvas


def tavern():
    canvas = room((126, 90, 60, 255), (72, 50, 32, 255))
    # The bar counter, a barrel and hanging lamps.
    canvas.fill(180, 120, 130, 30, WOOD_DARK)
    canvas.fill(180, 118, 130, 3, BRASS)
    canvas.disc(150, 170, 16, WOOD)
    canvas.fill(134, 168, 32, 2, INK)
    # The lamps hang below the rows a 1280 x 800 screen leaves out (the design's top 80).
    for x in (60, 160, 260):
        canvas.fill(x, 0, 1, 30, INK)
        canvas.disc(x, 34, 4, GLOW)
    return canvas


def framed(w, h, fill, inner):
    canvas = Canvas(w, h)
    canvas.fill(0, 0, w, h, INK)
    canvas.fill(2, 2, w - 4, h - 4, fill)
    canvas.fill(6, 6, w - 12, h - 12, inner)
    return canvas


def peg_board_small():
    canvas = framed(36, 36, WOOD, (60, 44, 30, 255))
    for n in GRAPH_POLAR:
        x, y = graph_node(n)
        canvas.disc(18 + (x - GRAPH_CENTRE[0]) // 24, 18 + (y - GRAPH_CENTRE[1]) // 24, 1, BRASS)
    return canvas


def ruby_lamp_small():
    canvas = Canvas(30, 40)
    canvas.fill(13, 0, 4, 8, INK)
    canvas.disc(15, 22, 13, BRASS)
    canvas.disc(15, 22, 9, (150, 30, 40, 255))
    canvas.disc(15, 22, 3, GLOW)
    return canvas


def charm_small():
    canvas = Canvas(36, 36)
    canvas.disc(18, 18, 17, INK)
    canvas.disc(18, 18, 15, (150, 150, 160, 255))
    canvas.disc(18, 18, 8, (110, 110, 120, 255))
    return canvas


def zither_small():
    canvas = framed(50, 30, WOOD, (160, 120, 80, 255))
    for x in range(10, 42, 6):
        canvas.fill(x, 4, 1, 22, (220, 220, 200, 255))
    return canvas


def door(mark_color):
    canvas = Canvas(22, 44)
    canvas.fill(0, 0, 22, 44, INK)
    canvas.fill(2, 2, 18, 42, WOOD)
    canvas.fill(4, 8, 14, 2, WOOD_DARK)
    canvas.disc(11, 18, 3, mark_color)
    canvas.disc(17, 26, 1, BRASS)
    return canvas


def disc_texture(size, ring, fill, highlight=None):
    canvas = Canvas(size, size)
    canvas.disc(size // 2, size // 2, size // 2 - 1, ring)
    canvas.disc(size // 2, size // 2, size // 2 - 3, fill)
    if highlight:
        canvas.disc(size // 3, size // 3, max(1, size // 10), highlight)
    return canvas


def glow(size, color):
    canvas = Canvas(size, size)
    for r in range(size // 2 - 1, 0, -2):
        a = int(200 * (1 - r / (size / 2)))
        canvas.disc(size // 2, size // 2, r, color[:3] + (a,))
    return canvas


def symbol(kind, big):
    size = 40 if big else 28
    canvas = Canvas(size, size)
    canvas.disc(size // 2, size // 2, size // 2 - 1, INK)
    canvas.disc(size // 2, size // 2, size // 2 - 3, (200, 196, 180, 255))
    c = size // 2
    s = size // 8
    if kind == "dove":
        canvas.disc(c, c, 2 * s, (240, 240, 250, 255))
        canvas.fill(c - 3 * s, c - s // 2, 6 * s, s, (240, 240, 250, 255))
    elif kind == "imp":
        canvas.disc(c, c + s // 2, 2 * s, (170, 40, 30, 255))
        canvas.fill(c - 2 * s, c - 3 * s, s, 2 * s, (170, 40, 30, 255))
        canvas.fill(c + s, c - 3 * s, s, 2 * s, (170, 40, 30, 255))
    elif kind == "skull":
        canvas.disc(c, c - s // 2, 2 * s, (230, 225, 210, 255))
        canvas.disc(c - s, c - s // 2, max(1, s // 2), INK)
        canvas.disc(c + s, c - s // 2, max(1, s // 2), INK)
        canvas.fill(c - s, c + s, 2 * s, s, (230, 225, 210, 255))
    else:  # angel
        canvas.disc(c, c + s // 2, 2 * s, (250, 230, 150, 255))
        canvas.fill(c - 3 * s, c - s, 6 * s, s, (250, 230, 150, 255))
        canvas.fill(c - s, c - 3 * s, 2 * s, max(1, s // 2), BRASS)
    return canvas


def charm_sign(canvas, cx, cy, kind):
    """The sign of a column's kind, engraved on a brass-rimmed plate of the board (a quarter
    size picture): the kind's shape in its own colours, a little dimmed."""
    canvas.disc(cx, cy, 8, BRASS)
    canvas.disc(cx, cy, 7, (44, 44, 52, 255))
    dim = {"dove": (200, 204, 220, 255), "imp": (170, 50, 40, 255),
           "skull": (214, 206, 180, 255), "angel": (230, 200, 110, 255)}[kind]
    if kind == "dove":
        canvas.disc(cx, cy, 2, dim)
        canvas.fill(cx - 5, cy - 1, 11, 2, dim)
        canvas.fill(cx - 1, cy + 2, 3, 2, dim)
    elif kind == "imp":
        canvas.disc(cx, cy + 1, 3, dim)
        canvas.fill(cx - 4, cy - 4, 2, 4, dim)
        canvas.fill(cx + 3, cy - 4, 2, 4, dim)
    elif kind == "skull":
        canvas.disc(cx, cy - 1, 3, dim)
        canvas.fill(cx - 2, cy + 2, 5, 2, dim)
        canvas.fill(cx - 2, cy - 1, 1, 1, INK)
        canvas.fill(cx + 2, cy - 1, 1, 1, INK)
    else:  # angel
        canvas.disc(cx, cy + 1, 2, dim)
        canvas.fill(cx - 5, cy - 1, 11, 2, dim)
        canvas.fill(cx - 2, cy - 4, 5, 1, BRASS)


def charm_sign_place(column):
    """Where the sign of a column stands: on the column's line, out beyond the outer ring."""
    a = math.radians(90 * column)
    return (round(CHARM_CENTRE[0] + CHARM_SIGN_RADIUS * math.cos(a)),
            round(CHARM_CENTRE[1] - CHARM_SIGN_RADIUS * math.sin(a)))


def note(fill):
    canvas = Canvas(26, 20)
    canvas.disc(13, 10, 9, INK)
    canvas.disc(13, 10, 7, fill)
    return canvas


def lever(down):
    canvas = Canvas(30, 60)
    canvas.fill(12, 30 if down else 4, 6, 26 if down else 52, (90, 90, 100, 255))
    canvas.disc(15, 52 if down else 8, 8, (150, 30, 30, 255))
    canvas.fill(4, 54, 22, 6, INK)
    return canvas


def hammer():
    canvas = Canvas(16, 30)
    canvas.fill(7, 6, 2, 24, WOOD_DARK)
    canvas.fill(2, 0, 12, 7, (90, 90, 100, 255))
    return canvas


def zither_board():
    canvas = room((70, 52, 40, 255), (50, 36, 24, 255))
    canvas.fill(70, 90, 200, 100, WOOD)
    canvas.fill(74, 94, 192, 92, (160, 120, 80, 255))
    for n in range(1, 7):
        x = (360 + 112 * (n - 1)) // 4
        canvas.fill(x, 100, 1, 80, (230, 230, 210, 255))
    return canvas


TEXTURES = {}


def tex(name, canvas):
    TEXTURES[f"Data/Textures/{name}"] = canvas
    return name


def sprite(name, texture, centre, size, depth, lines):
    w, h = size
    lines.append(f"sprite {name} {texture} {centre[0] - w // 2} {centre[1] - h // 2} {w} {h} "
                 f"depth={depth}")


def square(name, centre, half, depth, lines):
    x, y = centre
    lines.append(f"polygon {name} {x - half},{y - half} {x + half},{y - half} "
                 f"{x + half},{y + half} {x - half},{y + half} depth={depth}")


def exit_door(name, mesh, models, meshes, view=True):
    # A game's view has the plate under its sign; the tavern itself its door.
    door_picture = tex("tv_door_exit.png", door((90, 140, 200, 255)))
    models += way_out_sprites(name, WAY_PLATE if view else door_picture, 130, 300, 90, 170, 1)
    meshes.append(f"polygon {mesh} 130,300 220,300 220,470 130,470 depth=1")


def tavern_scene():
    models = ["# The tavern behind the warehouse: its four games on the walls and tables, and the",
              "# way back to the warehouse."]
    meshes = ["# Click areas of the tavern's games and of its way out."]
    models.append(f"sprite Back_Tavern {tex('tv_room.png', tavern())} 0 0 1280 960 depth=-50")
    exit_door("S_tavern_exit", "TPO_tavern_exit", models, meshes, view=False)
    games = [("S_tavern_graph", "TPO_tavern_graph", "tv_peg_board.png", peg_board_small(),
              (340, 300), (144, 144)),
             ("S_tavern_lamp", "TPO_tavern_lamp", "tv_ruby_lamp.png", ruby_lamp_small(),
              (560, 250), (120, 160)),
             ("S_tavern_charm", "TPO_tavern_charm", "tv_charm.png", charm_small(),
              (800, 300), (144, 144)),
             # Its foot above the panel's map button (from design row 692).
             ("S_tavern_zither", "TPO_tavern_zither", "tv_zither.png", zither_small(),
              (980, 632), (200, 120))]
    for name, mesh, texture, canvas, centre, size in games:
        w, h = size
        x, y = centre
        models += way_out_sprites(name, tex(texture, canvas), x - w // 2, y - h // 2, w, h, 2)
        meshes.append(f"polygon {mesh} {x - w // 2},{y - h // 2} {x + w // 2},{y - h // 2} "
                      f"{x + w // 2},{y + h // 2} {x - w // 2},{y + h // 2} depth=2")
    return models, meshes


def graph_scene():
    models = ["# The peg board: sixteen pegs, the thirty-two lines between them (the class draws",
              "# them at the entry of the line from 1 to 16) and the reset button."]
    meshes = ["# Click areas of the pegs, of the reset button and of the way out."]
    board = room((60, 44, 30, 255), (44, 30, 20, 255))
    # The lines drawn faintly on the board, so the whole board shows before a peg is picked (the
    # class draws only the walked lines and the ones open from the picked peg).
    for a, b in GRAPH_ENDS:
        (ax, ay), (bx, by) = graph_node(a), graph_node(b)
        steps = max(abs(ax - bx), abs(ay - by)) // 4 + 1
        for s in range(steps + 1):
            board.fill((ax + (bx - ax) * s // steps) // 4, (ay + (by - ay) * s // steps) // 4,
                       1, 1, GROOVE)
    for n in GRAPH_POLAR:
        x, y = graph_node(n)
        board.disc(x // 4, y // 4, 5, INK)
        board.disc(x // 4, y // 4, 4, BRASS)
    models.append(f"sprite Back_17_MG {tex('b17_board.png', board)} 0 0 1280 960 depth=-50")
    exit_door("S_graph_exit", "TPO_graph_exit", models, meshes)
    seg_glow = (255, 220, 120, 255)
    for i, (a, b) in enumerate(GRAPH_ENDS):
        canvas, (left, top, w, h) = line(graph_node(a), graph_node(b), seg_glow)
        texture = tex(f"b17_line_{i + 1:02d}.png", canvas)
        models.append(f"sprite S_Segment_{a}T{b} {texture} {left} {top} {w} {h} depth=3")
    peg_glow = tex("b17_peg_glow.png", glow(32, GLOW))
    for n in range(1, 17):
        sprite(f"S_SelKnopka_{n:02d}", peg_glow, graph_node(n), (56, 56), 4, models)
        square(f"T_Knopka_{n:02d}", graph_node(n), 22, 4, meshes)
    sprite("S_Reset", tex("b17_reset.png", disc_texture(30, INK, (150, 40, 34, 255))),
           GRAPH_RESET, (90, 90), 5, models)
    sprite("S_ResetSel", tex("b17_reset_glow.png", glow(32, (255, 140, 100, 255))), GRAPH_RESET,
           (110, 110), 6, models)
    square("TM_B17MGResetSel", GRAPH_RESET, 40, 5, meshes)
    return models, meshes


def lamp_scene():
    models = ["# The ruby lamp: seven chips on a centre and a ring of six, six rubies between them",
              "# and eighteen rays from the rubies to the places of their groups; the class draws",
              "# them after the dust mark, a record with nothing to show."]
    meshes = ["# Click areas of the rubies and of the way out."]
    back = room((40, 34, 40, 255), (30, 24, 28, 255))
    back.disc(LAMP_CENTRE[0] // 4, LAMP_CENTRE[1] // 4, 56, BRASS)
    back.disc(LAMP_CENTRE[0] // 4, LAMP_CENTRE[1] // 4, 52, (60, 50, 40, 255))
    models.append(f"sprite Back_18_MG9 {tex('b18_lamp.png', back)} 0 0 1280 960 depth=-50")
    exit_door("S_lamp_exit", "TPO_lamp_exit", models, meshes)
    models.append(f"sprite A_PuhLetaet_01 {tex('b18_none.png', Canvas(2, 2))} 980 180 40 40 "
                  f"depth=2")
    ray_color = (255, 240, 170, 255)
    for k, group in enumerate(LAMP_GROUPS):
        for i, p in enumerate(group):
            canvas, (left, top, w, h) = line(lamp_ruby(k), lamp_position(p), ray_color, width=4)
            texture = tex(f"b18_ray_{k * 3 + i + 1:02d}.png", canvas)
            models.append(f"sprite A_luch_{k * 3 + i + 1:02d} {texture} {left} {top} {w} {h} "
                          f"depth=3")
    colours = [(230, 230, 230, 255), (200, 60, 60, 255), (230, 150, 40, 255),
               (230, 220, 60, 255), (70, 170, 80, 255), (60, 110, 200, 255),
               (140, 70, 170, 255)]
    chip_glow = tex("b18_chip_glow.png", glow(32, GLOW))
    for c in range(7):
        chip = tex(f"b18_chip_{c + 1}.png", disc_texture(24, INK, colours[c], (255, 255, 255, 255)))
        sprite(f"A_fishka_{c + 1:02d}", chip, lamp_position(c), (72, 72), 4, models)
        sprite(f"A_zasvetFishka_{c + 1:02d}", chip_glow, lamp_position(c), (100, 100), 5, models)
    ruby = tex("b18_ruby.png", disc_texture(16, BRASS, (170, 20, 40, 255), (255, 200, 200, 255)))
    pressed = tex("b18_ruby_down.png", disc_texture(16, BRASS, (110, 10, 24, 255)))
    ruby_glow = tex("b18_ruby_glow.png", glow(24, (255, 80, 90, 255)))
    for k in range(6):
        at = lamp_ruby(k)
        sprite(f"S_rubin_{k + 1:02d}", ruby, at, (44, 44), 6, models)
        sprite(f"S_rubinNajat_{k + 1:02d}", pressed, at, (44, 44), 6, models)
        sprite(f"A_zasvetRubin_{k + 1:02d}", ruby_glow, at, (70, 70), 7, models)
        square(f"TM_MG9rubin{k + 1}", at, 22, 6, meshes)
    return models, meshes


def charm_scene():
    models = ["# The charm: eight symbols, each big on the outer ring or small in front of it,",
              "# standing on their own positions; the centre button turns the ring; a light by",
              "# each position shows a symbol come home."]
    meshes = ["# Click areas of the symbols' own positions, of the centre and of the way out."]
    back = room((54, 54, 62, 255), (40, 40, 46, 255))
    cx, cy = CHARM_CENTRE
    back.disc(cx // 4, cy // 4, 62, (90, 90, 100, 255))
    back.disc(cx // 4, cy // 4, 58, (60, 60, 70, 255))
    back.disc(cx // 4, cy // 4, 34, (90, 90, 100, 255))
    back.disc(cx // 4, cy // 4, 31, (60, 60, 70, 255))
    # A sign at each column's end tells whose column it is: without them nothing showed
    # where a symbol belongs.
    for column in range(4):
        x, y = charm_sign_place(column)
        charm_sign(back, round(x / 4), round(y / 4), CHARM_KINDS[column])
    models.append(f"sprite Back_4_MG {tex('b4_charm.png', back)} 0 0 1280 960 depth=-50")
    exit_door("S_charm_exit", "TPO_charm_exit", models, meshes)
    kinds = CHARM_KINDS
    for part, name in enumerate(CHARM_MODELS):
        big = part in (1, 4, 6, 7)
        kind = kinds[[0, 1, 2, 3, 0, 1, 2, 3][part]]
        texture = tex(f"b4_{kind}_{'big' if big else 'small'}.png", symbol(kind, big))
        at = charm_position(charm_home(part))
        size = (120, 120) if big else (84, 84)
        sprite(name, texture, at, size, 3, models)
        square(CHARM_MESHES[part], at, 40 if part >= 4 else 30, 3, meshes)
    sprite("S_Ctntr", tex("b4_centre.png", disc_texture(20, INK, BRASS, GLOW)), CHARM_CENTRE,
           (76, 76), 4, models)
    square("T_Centr", CHARM_CENTRE, 30, 4, meshes)
    light = tex("b4_light.png", glow(16, GLOW))
    for n in range(1, 9):
        p = n + 3 if n <= 4 else n - 5
        # A big symbol come home lights its column's sign; a small one, the board above it.
        x, y = charm_position(p)
        at = charm_sign_place(p) if p < 4 else (x, y - 50)
        sprite(f"S_B4Light_{n:02d}", light, at, (40, 40), 5, models)
    return models, meshes


def zither_scene():
    models = ["# The zither: six notes on six strings (the class moves every model of a note with",
              "# it), their colours after the hammers, the lever that lets the hammers fall."]
    meshes = ["# Click areas of the notes (they move with them), of the lever and of the way out."]
    models.append(f"sprite Back_2_MG {tex('b2_zither.png', zither_board())} 0 0 1280 960 "
                  f"depth=-50")
    exit_door("S_zither_exit", "TPO_zither_exit", models, meshes)
    models.append(f"sprite S_Mebel1 {tex('b2_bridge.png', framed(60, 6, WOOD_DARK, WOOD))} "
                  f"340 700 580 24 depth=2")
    looks = {"S_Moneta1": note((40, 40, 48, 255)), "S_NotaZasvet": glow(26, GLOW),
             "S_Glow": glow(26, (255, 250, 220, 255)), "S_NotaRed": note((200, 50, 40, 255)),
             "S_NotaOrange": note((230, 150, 40, 255)), "S_NotaGreen": note((60, 180, 70, 255))}
    textures = {name: tex(f"b2_{name[2:].lower()}.png", canvas) for name, canvas in looks.items()}
    for n in range(1, 7):
        at = zither_note(n, ZITHER_STARTS[n - 1])
        for depth, name in enumerate(looks):
            size = (64, 50) if name in ("S_NotaZasvet", "S_Glow") else (52, 40)
            sprite(f"{name}_{n:02d}", textures[name], at, size, 4 + depth, models)
        meshes.append(f"polygon T_Nota_{n:02d} {at[0] - 26},{at[1] - 20} {at[0] + 26},{at[1] - 20} "
                      f"{at[0] + 26},{at[1] + 20} {at[0] - 26},{at[1] + 20} depth=4")
        sprite(f"S_B2Molotok_{n:02d}", tex("b2_hammer.png", hammer()), (at[0] + 34, 690),
               (32, 60), 12, models)
    # Each note's candle flame rides with it, a wave runs up its string from the hammer when
    # the hammers strike, and a mark beside the string shows its target height (the class
    # places all three).
    for n in range(1, 7):
        at = zither_note(n, ZITHER_STARTS[n - 1])
        for name, centre in (("A_EffectSvechtnie", at), ("A_EffectVolnu", (at[0], 700)),
                             ("A_EffectNoti", at)):
            sprite(f"{name}{n:02d}", textures["S_Glow"], centre, (8, 8), 13, models)
    sprite("S_B2Dergalka", tex("b2_lever_up.png", lever(False)), ZITHER_LEVER, (60, 120), 12,
           models)
    sprite("S_B2DergalkaDown", tex("b2_lever_down.png", lever(True)), ZITHER_LEVER, (60, 120),
           12, models)
    # The whole lever takes the click, its red knob above the stem as much as the stem.
    x, y = ZITHER_LEVER
    meshes.append(f"polygon T_B2Dergalka {x - 35},{y - 65} {x + 35},{y - 65} {x + 35},{y + 65} "
                  f"{x - 35},{y + 65} depth=12")
    return models, meshes


def warehouse_door():
    return tex("wh_back_door.png", door((200, 120, 60, 255)))


SCENES = {"Back_Tavern": tavern_scene, "Back_17_MG": graph_scene, "Back_18_MG9": lamp_scene,
          "Back_4_MG": charm_scene, "Back_2_MG": zither_scene}


def outputs():
    TEXTURES.clear()
    files = {}
    for scene, build in SCENES.items():
        models, meshes = build()
        files[f"tools/demo/models/{scene}.qmxm.txt"] = ("\n".join(models) + "\n").encode()
        files[f"tools/demo/models/{scene}.qmxt.txt"] = ("\n".join(meshes) + "\n").encode()
    warehouse_door()
    files.update(pngs(TEXTURES))
    return files


def main(argv):
    return write_or_check(outputs(), argv, "make_tavern_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
