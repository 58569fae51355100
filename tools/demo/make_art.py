#!/usr/bin/env python3
"""Generates the demo's interface art: textures (PNG) and cursor images, and the model
files written by tools/qmxmodel.py from the descriptions in tools/demo/models/.

  make_art.py            write everything under Data/
  make_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))

import qmxmodel  # noqa: E402
from art_files import write_or_check  # noqa: E402
from make_scene_art import expand_outlines  # noqa: E402
from qmxpng import Canvas  # noqa: E402


def labelled(width, height, fill, text, ink=(255, 255, 255, 255), round_shape=False):
    canvas = Canvas(width, height)
    if round_shape:
        canvas.disc(width // 2, height // 2, min(width, height) // 2 - 1, fill)
    else:
        canvas.fill(0, 0, width, height, fill)
        canvas.frame(2, ink)
    scale = max(1, min(width // (4 * max(1, len(text))), height // 8))
    left = (width - Canvas.label_width(text, scale)) // 2
    canvas.label(text, left, (height - 5 * scale) // 2, scale, ink)
    return canvas


def cursor(shape):
    canvas = Canvas(32, 32)
    white, black = (255, 255, 255, 255), (0, 0, 0, 255)
    if shape == "arrow":
        for y in range(20):
            canvas.fill(0, y, y // 2 + 1, 1, black)
            canvas.fill(1, y, max(0, y // 2 - 1), 1, white)
    elif shape == "hand":
        canvas.disc(16, 16, 12, black)
        canvas.disc(16, 16, 9, white)
        canvas.fill(14, 2, 4, 12, black)
    elif shape == "grab":
        canvas.disc(16, 16, 12, black)
        canvas.disc(16, 16, 9, (255, 220, 120, 255))
    elif shape == "gear":
        canvas.disc(16, 16, 13, black)
        canvas.disc(16, 16, 10, (180, 180, 200, 255))
        canvas.disc(16, 16, 4, black)
    elif shape == "eye":
        canvas.disc(16, 16, 12, black)
        canvas.disc(16, 16, 9, white)
        canvas.disc(16, 16, 4, (60, 110, 170, 255))
    elif shape == "lens":
        canvas.disc(13, 13, 10, black)
        canvas.disc(13, 13, 7, (200, 230, 255, 255))
        for i in range(8):
            canvas.fill(20 + i, 20 + i, 4, 4, black)
    return canvas


def leaf():
    canvas = Canvas(32, 32)
    canvas.disc(16, 16, 14, (120, 60, 20, 255))
    canvas.disc(16, 16, 11, (215, 120, 40, 255))
    canvas.fill(15, 4, 2, 24, (120, 60, 20, 255))
    return canvas


def rays():
    # A fan of pale beams from the lamp at the top centre, fading down and out to the sides,
    # so the sprite's rectangle never shows; the effect's alpha does the rest.
    width, height = 64, 128
    canvas = Canvas(width, height)
    for y in range(height):
        v = (y + 0.5) / height
        half = 0.1 + 0.4 * v
        for x in range(width):
            u = (x + 0.5) / width - 0.5
            side = max(0.0, 1.0 - (u / half) ** 2)
            beams = 0.55 + 0.45 * math.cos(u / (v + 0.05) * 14.0)
            alpha = int(210 * (1.0 - v) ** 1.3 * side * beams)
            if alpha > 0:
                canvas._put(x, y, (255, 240, 190, alpha))
    return canvas


def textures():
    # The places and things are drawn from SVG sources by make_scene_art.py; these stay.
    return {
        "Data/Textures/demo_black.png": Canvas(4, 4, (0, 0, 0, 255)),
        "Data/Textures/demo_leaf.png": leaf(),
        "Data/Textures/demo_rays.png": rays(),
        "Data/Cursors/cur_def.png": cursor("arrow"),
        "Data/Cursors/cur_click.png": cursor("hand"),
        "Data/Cursors/cur_vzat.png": cursor("grab"),
        "Data/Cursors/cur_shesternya.png": cursor("gear"),
        "Data/Cursors/cur_glaz.png": cursor("eye"),
        "Data/Cursors/cur_lupa.png": cursor("lens"),
    }


def hint_arrow():
    # Points down: the tip is the bottom row's centre, where the model's node sits.
    canvas = Canvas(24, 40)
    ink, edge = (245, 205, 80, 255), (90, 60, 20, 255)
    canvas.fill(8, 0, 8, 24, edge)
    canvas.fill(10, 0, 4, 24, ink)
    for row in range(16):
        half = 12 - (row * 12) // 16
        canvas.fill(12 - half, 24 + row, 2 * half, 1, edge)
        if half > 2:
            canvas.fill(14 - half, 24 + row, 2 * half - 4, 1, ink)
    return canvas


def turn_arrow(ink, edge):
    # The diary's page-turn face: an arrow pointing left on a clear ground, so the paper shows
    # round it; the right-hand button draws it mirrored.
    width, height = 40, 48
    canvas = Canvas(width, height)
    mid, head = height // 2, 20
    half = 0
    for x in range(head):
        half = (x * (mid - 4)) // head + 1
        canvas.fill(2 + x, mid - half, 1, 2 * half, edge)
        if half > 2:
            canvas.fill(2 + x, mid - half + 2, 1, 2 * half - 4, ink)
    canvas.fill(2 + head, mid - half, 2, 2 * half, edge)
    canvas.fill(head, mid - 7, width - head - 2, 14, edge)
    canvas.fill(head - 2, mid - 5, width - head - 2, 10, ink)
    return canvas


def field(width, height, fill):
    # A list or an entry field: drawn about its own size, so its thin frame stays thin.
    canvas = Canvas(width, height, fill)
    canvas.frame(1, (200, 170, 90, 255))
    return canvas


def interface_textures():
    # The sample window, the message box and the personage dialog of the game panel.
    white, dark = (255, 255, 255, 255), (30, 30, 50, 255)
    # Opaque: a window over the main menu must hide the menu's buttons below it.
    panel = Canvas(64, 48)
    panel.gradient((50, 60, 90, 255), (25, 30, 50, 255))
    panel.frame(2, (200, 170, 90, 255))
    # The diary's pages: paper, so the notes' dark ink reads on them.
    paper = Canvas(64, 48)
    paper.gradient((244, 240, 226, 255), (226, 220, 204, 255))
    paper.frame(2, (200, 170, 90, 255))
    # The tip and dialog box hides the scene behind it, as every pop-up does.
    dialog = Canvas(96, 16)
    dialog.gradient((60, 45, 30, 255), (35, 25, 20, 255))
    dialog.frame(1, (200, 170, 90, 255))
    return {
        "Data/Textures/gui_panel.png": panel,
        "Data/Textures/dn_paper.png": paper,
        "Data/Textures/dn_arrow.png": turn_arrow((150, 95, 40, 255), (70, 40, 20, 255)),
        "Data/Textures/dn_arrow_over.png": turn_arrow((215, 150, 60, 255), (90, 55, 25, 255)),
        "Data/Textures/dn_arrow_dis.png": turn_arrow((190, 180, 160, 140), (150, 140, 125, 140)),
        "Data/Textures/gui_button.png": labelled(64, 20, (70, 90, 140, 255), ""),
        "Data/Textures/gui_button_over.png": labelled(64, 20, (100, 130, 190, 255), ""),
        "Data/Textures/gui_button_down.png": labelled(64, 20, (40, 60, 100, 255), ""),
        "Data/Textures/gui_button_dis.png": labelled(64, 20, (90, 90, 90, 255), "",
                                                     ink=(150, 150, 150, 255)),
        "Data/Textures/gui_check.png": labelled(16, 16, dark, ""),
        "Data/Textures/gui_tick.png": Canvas(8, 8, (240, 210, 90, 255)),
        "Data/Textures/gui_track.png": Canvas(16, 4, (150, 150, 170, 255)),
        "Data/Textures/gui_knob.png": labelled(12, 16, (220, 190, 110, 255), "", ink=dark),
        "Data/Textures/gui_bar.png": Canvas(16, 4, (20, 20, 30, 255)),
        "Data/Textures/gui_fill.png": Canvas(16, 4, (90, 200, 120, 255)),
        "Data/Textures/gui_list.png": field(170, 95, (15, 20, 35, 255)),
        "Data/Textures/gui_select.png": Canvas(16, 4, (90, 110, 170, 200)),
        "Data/Textures/gui_edit.png": field(160, 20, (10, 10, 20, 255)),
        "Data/Textures/gp_dialog.png": dialog,
        "Data/Textures/hint_arrow.png": hint_arrow(),
    }


def region_textures():
    # The shared region frame (a border round a clear middle, so the region shows through)
    # (its close cross, the net shed's picture and things come from the SVG sources).
    frame = Canvas(84, 64)
    frame.frame(4, (200, 170, 90, 255))
    return {"Data/Textures/region_frame.png": frame}


def map_textures():
    # The map's strip, the legend's three marks, the marks themselves and the name plate's
    # parts (the charts themselves are drawn from SVG sources by make_scene_art.py).
    def mark(color):
        canvas = Canvas(32, 32)
        canvas.disc(16, 16, 14, (40, 30, 20, 255))
        canvas.disc(16, 16, 11, color)
        return canvas

    grey, green, orange = (150, 150, 150, 255), (80, 190, 90, 255), (240, 150, 40, 255)
    # Two design units a pixel: the legend's plate, its three dots down its left side, one row
    # of the legend's text every ten pixels beside them. The map places the legend's sparkle at
    # a fixed point, where the middle dot (the places to act) stands.
    legend = Canvas(118, 30)
    legend.gradient((60, 45, 30, 240), (35, 25, 20, 240))
    legend.frame(1, (200, 170, 90, 255))
    for row, color in enumerate((green, orange, grey)):
        legend.disc(6, 6 + 10 * row, 4, color)
    # The ring marks the current place when it has work left (its dot is then orange): green,
    # as the legend's "you are here".
    ring = Canvas(32, 32)
    ring.disc(16, 16, 15, green)
    ring.disc(16, 16, 12, (0, 0, 0, 0))
    # Two design units a pixel: the check box's frame sits around the tick's place, left of
    # "Show places to act". The main map's strip has a second box, left of "Show known
    # places": the places known are always shown, so its tick is always there.
    def strip_with_boxes(known_places):
        strip = Canvas(340, 32)
        strip.gradient((60, 45, 30, 240), (35, 25, 20, 240))
        box = (200, 170, 90, 255)
        tops = (12, 22) if known_places else (12,)
        for top in tops:
            for left, row, width, height in ((210, top, 9, 1), (210, top + 8, 9, 1),
                                             (210, top, 1, 9), (218, top, 1, 9)):
                strip.fill(left, row, width, height, box)
        if known_places:
            strip.fill(212, 24, 5, 5, (240, 210, 90, 255))
        return strip
    plate = Canvas(32, 8)
    plate.gradient((70, 55, 35, 230), (45, 35, 25, 230))
    # The plate's masks are placed by their centres at the name's ends: the half towards the
    # name is clear, the outer half hides the plate beyond the name.
    mask_right, mask_left = Canvas(8, 2), Canvas(8, 2)
    mask_right.fill(4, 0, 4, 2, (0, 0, 0, 255))
    mask_left.fill(0, 0, 4, 2, (0, 0, 0, 255))
    return {
        "Data/Textures/map_strip.png": strip_with_boxes(False),
        "Data/Textures/map_strip_main.png": strip_with_boxes(True),
        "Data/Textures/map_legend.png": legend,
        "Data/Textures/map_mark_grey.png": mark(grey),
        "Data/Textures/map_mark_green.png": mark(green),
        "Data/Textures/map_mark_orange.png": mark(orange),
        "Data/Textures/map_mark_ring.png": ring,
        "Data/Textures/map_plate.png": plate,
        "Data/Textures/map_plate_end.png": Canvas(4, 8, (200, 170, 90, 255)),
        "Data/Textures/map_plate_mask_right.png": mask_right,
        "Data/Textures/map_plate_mask_left.png": mask_left,
    }
# A puzzle's work for the map and the hint is a record with only this click area, far off the
# screen: never drawn, never under the pointer. Scenes whose file names such a record get it.
WORK_MESH = "TW_unsolved"
WORK_POLYGON = f"polygon {WORK_MESH} -400,-400 -392,-400 -392,-392 -400,-392 depth=0\n"


def wants_work_mesh(description):
    if not description.endswith(".qmxt.txt"):
        return False
    stem = description[: -len(".qmxt.txt")]
    for folder in ("Level", "Regions"):
        path = os.path.join(ROOT, "Data", folder, stem + ".xml")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                return f'TriangleModel="{WORK_MESH}"' in f.read()
    return False


def outputs():
    all_textures = dict(textures())
    all_textures.update(interface_textures())
    all_textures.update(region_textures())
    all_textures.update(map_textures())
    files = {path: canvas.png() for path, canvas in all_textures.items()}
    # models/Level/ holds the point files scene classes read from Data/Models/Level/.
    for folder in ("", "Level/"):
        models = os.path.join(HERE, "models", folder)
        for name in sorted(os.listdir(models)):
            if name.endswith(".txt"):
                with open(os.path.join(models, name), encoding="utf-8") as f:
                    description = f.read()
                if folder == "" and wants_work_mesh(name):
                    description += WORK_POLYGON
                text = qmxmodel.build(expand_outlines(description))
                files["Data/Models/" + folder + name[:-4]] = text.encode("utf-8")
    return files


def main(argv):
    return write_or_check(outputs(), argv, "make_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
