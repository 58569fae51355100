#!/usr/bin/env python3
"""Generates the demo's placeholder art: textures (PNG) and cursor images, and the model
files written by tools/qmxmodel.py from the descriptions in tools/demo/models/.

  make_art.py            write everything under Data/
  make_art.py --check    exit 1 when a generated file differs from what is in Data/
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import qmxmodel  # noqa: E402
from art_files import write_or_check  # noqa: E402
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
    # Pale light fading towards the bottom; the effect's alpha does the rest.
    canvas = Canvas(64, 128)
    canvas.gradient((255, 245, 200, 200), (255, 235, 170, 0))
    return canvas


def gull_isle():
    isle = Canvas(320, 240)
    isle.gradient((120, 160, 200, 255), (60, 110, 150, 255))
    isle.fill(0, 170, 320, 70, (110, 105, 95, 255))
    isle.label("GULL ISLE", 160 - Canvas.label_width("GULL ISLE", 3) // 2, 20, 3,
               (255, 255, 255, 255))
    return isle


def textures():
    back = Canvas(320, 240)
    back.gradient((40, 60, 110, 255), (200, 150, 90, 255))
    back.fill(0, 180, 320, 60, (70, 50, 40, 255))
    back.label("LANTERN WHARF", 160 - Canvas.label_width("LANTERN WHARF", 3) // 2, 20, 3,
               (255, 255, 230, 255))
    lamp_room = Canvas(320, 240)
    lamp_room.gradient((20, 25, 45, 255), (90, 80, 70, 255))
    lamp_room.fill(0, 200, 320, 40, (60, 55, 50, 255))
    lamp_room.label("LAMP ROOM", 160 - Canvas.label_width("LAMP ROOM", 3) // 2, 20, 3,
                    (255, 240, 200, 255))
    return {
        "Data/Textures/demo_back.png": back,
        "Data/Textures/demo_lamp_room.png": lamp_room,
        "Data/Textures/demo_stairs.png": labelled(48, 64, (110, 90, 70, 255), "DOWN"),
        "Data/Textures/demo_lantern.png": labelled(64, 64, (230, 180, 40, 255), "LAMP",
                                                   round_shape=True),
        "Data/Textures/demo_key.png": labelled(48, 48, (160, 160, 170, 255), "KEY"),
        "Data/Textures/demo_crate.png": labelled(64, 64, (120, 80, 40, 255), "BOX"),
        "Data/Textures/demo_door.png": labelled(48, 72, (70, 50, 90, 255), "DOOR"),
        "Data/Textures/demo_coin.png": labelled(48, 48, (200, 120, 60, 255), "COIN",
                                                round_shape=True),
        "Data/Textures/demo_rope.png": labelled(48, 48, (170, 140, 90, 255), "ROPE"),
        "Data/Textures/demo_black.png": Canvas(4, 4, (0, 0, 0, 255)),
        "Data/Textures/demo_pause.png": labelled(128, 48, (20, 20, 40, 230), "PAUSE"),
        "Data/Textures/demo_leaf.png": leaf(),
        "Data/Textures/demo_rays.png": rays(),
        # The boathouse off the wharf and the three things its dinghy lacks.
        "Data/Textures/demo_boathouse.png": labelled(64, 48, (70, 90, 110, 255), "BOATS"),
        "Data/Textures/demo_oar.png": labelled(48, 48, (150, 110, 60, 255), "OAR"),
        "Data/Textures/demo_boat_hook.png": labelled(48, 48, (90, 120, 130, 255), "HOOK"),
        "Data/Textures/demo_bailer.png": labelled(48, 48, (170, 70, 60, 255), "BAIL",
                                                  round_shape=True),
        "Data/Textures/demo_place.png": labelled(48, 48, (60, 50, 40, 160), "?"),
        # The bonus chapter's isle and the gulls' feathers found there.
        "Data/Textures/demo_gull_isle.png": gull_isle(),
        "Data/Textures/demo_feather.png": labelled(48, 48, (235, 235, 225, 255), "FTHR",
                                                   ink=(60, 60, 70, 255)),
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
    dialog = Canvas(96, 16)
    dialog.gradient((60, 45, 30, 230), (35, 25, 20, 230))
    dialog.frame(1, (200, 170, 90, 255))
    return {
        "Data/Textures/gui_panel.png": panel,
        "Data/Textures/dn_paper.png": paper,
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
        "Data/Textures/gp_face.png": labelled(32, 32, (180, 140, 100, 255), "KEEPER",
                                              round_shape=True),
    }


def region_textures():
    # The net shed's inside, the shared region frame (a border round a clear middle, so
    # the region shows through) and its close cross.
    shed = Canvas(200, 150)
    shed.gradient((90, 70, 50, 255), (50, 40, 30, 255))
    shed.fill(0, 120, 200, 30, (40, 30, 25, 255))
    shed.label("NET SHED", 100 - Canvas.label_width("NET SHED", 2) // 2, 8, 2,
               (240, 220, 180, 255))
    frame = Canvas(84, 64)
    frame.frame(4, (200, 170, 90, 255))
    cross = labelled(24, 24, (150, 40, 30, 255), "X")
    cross_over = labelled(24, 24, (210, 70, 50, 255), "X")
    net = Canvas(40, 40, (0, 0, 0, 0))
    for i in range(0, 40, 8):
        net.fill(i, 0, 2, 40, (200, 190, 150, 255))
        net.fill(0, i, 40, 2, (200, 190, 150, 255))
    return {
        "Data/Textures/region_shed.png": shed,
        "Data/Textures/region_frame.png": frame,
        "Data/Textures/region_close.png": cross,
        "Data/Textures/region_close_over.png": cross_over,
        "Data/Textures/region_net.png": net,
        "Data/Textures/region_oil_can.png": labelled(48, 48, (60, 120, 70, 255), "OIL"),
    }


def map_textures():
    # The map: sea and land with the wharf's coast, the bonus isle's sea, the strip under
    # it, the legend's three marks, the marks themselves and the name plate's parts.
    def sea(title, land):
        canvas = Canvas(256, 160)
        canvas.gradient((40, 80, 120, 255), (20, 50, 90, 255))
        for left, top, width, height in land:
            canvas.fill(left, top, width, height, (150, 130, 90, 255))
        canvas.frame(2, (200, 170, 90, 255))
        canvas.label(title, 128 - Canvas.label_width(title, 2) // 2, 6, 2, (255, 245, 210, 255))
        return canvas

    def mark(color):
        canvas = Canvas(32, 32)
        canvas.disc(16, 16, 14, (40, 30, 20, 255))
        canvas.disc(16, 16, 11, color)
        return canvas

    grey, green, orange = (150, 150, 150, 255), (80, 190, 90, 255), (240, 150, 40, 255)
    legend = Canvas(16, 40)
    for row, color in enumerate((green, orange, grey)):
        legend.disc(8, 6 + 13 * row, 5, color)
    # The ring marks the current place when it has work left (its dot is then orange): green,
    # as the legend's "you are here".
    ring = Canvas(32, 32)
    ring.disc(16, 16, 15, green)
    ring.disc(16, 16, 12, (0, 0, 0, 0))
    # Two design units a pixel: the check box's frame sits around the tick's place.
    strip = Canvas(512, 60)
    strip.gradient((60, 45, 30, 240), (35, 25, 20, 240))
    box = (200, 170, 90, 255)
    for left, top, width, height in ((296, 18, 15, 1), (296, 32, 15, 1), (296, 18, 1, 15),
                                     (310, 18, 1, 15)):
        strip.fill(left, top, width, height, box)
    plate = Canvas(32, 8)
    plate.gradient((70, 55, 35, 230), (45, 35, 25, 230))
    return {
        "Data/Textures/map_sea.png": sea("WHARF", [(0, 110, 256, 50), (170, 30, 86, 80),
                                                  (40, 60, 60, 50)]),
        "Data/Textures/map_sea_ce.png": sea("GULL ISLE", [(100, 50, 60, 40)]),
        "Data/Textures/map_strip.png": strip,
        "Data/Textures/map_legend.png": legend,
        "Data/Textures/map_mark_grey.png": mark(grey),
        "Data/Textures/map_mark_green.png": mark(green),
        "Data/Textures/map_mark_orange.png": mark(orange),
        "Data/Textures/map_mark_ring.png": ring,
        "Data/Textures/map_plate.png": plate,
        "Data/Textures/map_plate_end.png": Canvas(4, 8, (200, 170, 90, 255)),
    }
def library_textures():
    # The scroll window's fifteen pictures: parchment with the scroll's number and a band of
    # its own colour, so a reader of the screen can tell them apart.
    ink = (70, 45, 20, 255)
    pictures = {}
    for number in range(1, 16):
        canvas = Canvas(100, 75)
        canvas.gradient((240, 225, 185, 255), (205, 180, 130, 255))
        band = (40 + 13 * number, 200 - 9 * number, 90 + (37 * number) % 120, 255)
        canvas.fill(0, 60, 100, 15, band)
        canvas.frame(2, ink)
        text = f"SCROLL {number}"
        canvas.label(text, (100 - Canvas.label_width(text, 2)) // 2, 24, 2, ink)
        pictures[f"Data/Textures/scroll_{number:02d}.png"] = canvas
    # The scene's scroll, where it lies before it is found.
    pictures["Data/Textures/demo_scroll.png"] = labelled(48, 48, (225, 205, 150, 255), "SCR",
                                                         ink=ink)
    return pictures


def outputs():
    all_textures = dict(textures())
    all_textures.update(interface_textures())
    all_textures.update(region_textures())
    all_textures.update(map_textures())
    all_textures.update(library_textures())
    files = {path: canvas.png() for path, canvas in all_textures.items()}
    models = os.path.join(HERE, "models")
    for name in sorted(os.listdir(models)):
        if name.endswith(".txt"):
            with open(os.path.join(models, name), encoding="utf-8") as f:
                text = qmxmodel.build(f.read())
            files["Data/Models/" + name[:-4]] = text.encode("utf-8")
    return files


def main(argv):
    return write_or_check(outputs(), argv, "make_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
