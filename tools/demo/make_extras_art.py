#!/usr/bin/env python3
"""Generates the extras' pictures from the demo's own scene art: wallpapers 1-9 in both sizes
(DataLoc/Wallpapers/), concept art 1-14 (DataLoc/Concept/), small JPEGs made with ffmpeg,
and the extras screen's thumbnails and lock (Data/Textures/extr_*): each film's from a picture
of its own, each mini-game's laid out from its scene's sprites as the puzzle first shows. Their
models are described in tools/demo/models/Extras.qmxm.txt.

  make_extras_art.py            write everything
  make_extras_art.py --check    exit 1 when a generated file differs from what is committed
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))

from art_files import write_or_check  # noqa: E402
from make_art import labelled  # noqa: E402
from qmxpng import Canvas  # noqa: E402

# The scenes each wallpaper and concept picture is made from, in item order.
WALLPAPERS = ["demo_wharf", "demo_warehouse", "demo_boathouse_in", "demo_gull_isle", "map_sea",
              "demo_lamp_room", "region_shed", "b35r2_cabinet", "map_sea_ce"]
CONCEPT = ["region_net", "region_shed", "mg9_board", "b35r2_cabinet", "demo_lantern",
           "demo_rope", "hog_net_bundle", "scroll_14", "demo_coin", "demo_great_lamp",
           "gp_face", "demo_oar", "demo_feather", "clouds"]
# The finished-mini-game keys of the mini-game page, in item order.
MINIGAMES = ["B2_MG", "B4_MG", "B9_MG", "B10_MG", "B12_MG17", "B17_MG", "B18_MG9", "B24_MG11",
             "B24_MG15", "B27_MG1", "B28_MG1", "B32_MG2", "B36_MG", "B39_MG", "B55_MG7"]
# The films' pictures: the lamp room that goes dark, the wharf its light comes back to, the
# isle of the gulls.
FILMS = [("texture", "demo_lamp_room", 0), ("texture", "demo_wharf", 0),
         ("texture", "demo_gull_isle", 0)]
PAD = "0x1e2a3c"
THUMB = (320, 200)
# Sprites of a puzzle's scene left out of its thumbnail: its way out, glows and effects, and the
# pieces of a later state.
SKIP_WORDS = ("exit", "effect", "glow", "podsvet", "zasvet", "_over", "down", "win", "done",
              "hint", "socket")
# And those that show only under the pointer or after a click: the paintings' hit and miss
# marks (one stood as a stray dot on the thumbnail's top edge) and their mirrored cursor.
SKIP_PREFIXES = ("s_yes", "s_net", "s_kyrsor")


def jpeg(source, width, height, fit, quality):
    """The scene's texture scaled to the size, filling it (cut) or fitting it (padded)."""
    src = os.path.join(ROOT, "Data", "Textures", source + ".png")
    # Laid over a plain ground, so that the transparent parts of an item's picture show it.
    if fit:
        picture = f"[0:v]scale={width}:{height}:force_original_aspect_ratio=decrease[fg]"
    else:
        picture = (f"[0:v]scale={width}:{height}:force_original_aspect_ratio=increase,"
                   f"crop={width}:{height}[fg]")
    graph = (f"{picture};color=c={PAD}:s={width}x{height}[bg];"
             "[bg][fg]overlay=(W-w)/2:(H-h)/2:shortest=1,format=yuvj420p")
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.jpg")
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", src,
                        "-filter_complex", graph, "-frames:v", "1", "-q:v", str(quality), "-flags", "+bitexact",
                        "-fflags", "+bitexact", "-map_metadata", "-1", out], check=True)
        with open(out, "rb") as f:
            return f.read()


def sprites_of(back):
    """The sprites of a puzzle's scene, deepest first, without its way out, its glows and the
    later states that lie exactly over an earlier sprite's place."""
    path = os.path.join(HERE, "models", f"Back_{back}.qmxm.txt")
    found, places = [], set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) < 7 or parts[0] != "sprite":
                continue
            name, texture = parts[1], parts[2]
            x, y, w, h = (float(v) for v in parts[3:7])
            depth = 0.0
            for extra in parts[7:]:
                if extra.startswith("depth="):
                    depth = float(extra[6:])
            if (any(word in name.lower() for word in SKIP_WORDS) or name.startswith("A_") or
                    name.lower().startswith(SKIP_PREFIXES)):
                continue
            # A piece's later look shares its place and its number (a note's colours); pieces
            # of one picture share a place but each has its own number (a chart's sectors).
            number = name[len(name.rstrip("0123456789")):]
            place = (x, y, w, h, number)
            if place in places and found:
                continue
            places.add(place)
            found.append((depth, len(found), texture, x, y, w, h))
    return sorted(found)


def puzzle_thumbnail(back):
    """The puzzle's scene laid out as it first shows, cut to the thumbnail's shape."""
    sprites = sprites_of(back)
    inputs, graph = [], [f"color=c={PAD}:s=1280x960[s0]"]
    for i, (_, _, texture, x, y, w, h) in enumerate(sprites):
        inputs += ["-i", os.path.join(ROOT, "Data", "Textures", texture)]
        graph.append(f"[{i}:v]scale={max(1, round(w))}:{max(1, round(h))}[p{i}]")
        graph.append(f"[s{i}][p{i}]overlay={round(x)}:{round(y)}:shortest=1[s{i + 1}]")
    width, height = THUMB
    graph.append(f"[s{len(sprites)}]scale={width}:{height}:force_original_aspect_ratio=increase,"
                 f"crop={width}:{height},format=rgb24")
    return ffmpeg_png(inputs, ";".join(graph))


def film_thumbnail(kind, source, at):
    width, height = THUMB
    fill = (f"scale={width}:{height}:force_original_aspect_ratio=increase,crop={width}:{height},"
            "format=rgb24")
    if kind == "video":
        inputs = ["-ss", str(at), "-i", os.path.join(ROOT, "Data", "Video", source)]
    else:
        inputs = ["-i", os.path.join(ROOT, "Data", "Textures", source + ".png")]
    return ffmpeg_png(inputs, f"[0:v]{fill}")


def ffmpeg_png(inputs, graph):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.png")
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", *inputs, "-filter_complex", graph,
                        "-frames:v", "1", "-flags", "+bitexact", "-fflags", "+bitexact",
                        "-map_metadata", "-1", out], check=True)
        with open(out, "rb") as f:
            return f.read()


def lock():
    canvas = Canvas(124, 78, (10, 12, 20, 170))
    body, shackle = (200, 160, 80, 255), (150, 150, 160, 255)
    canvas.disc(62, 30, 13, shackle)
    canvas.disc(62, 30, 8, (10, 12, 20, 0))
    canvas.fill(46, 32, 32, 26, body)
    canvas.disc(62, 42, 4, (40, 30, 25, 255))
    canvas.fill(61, 44, 3, 8, (40, 30, 25, 255))
    return canvas


def row_glow():
    """The playing row's highlight: a brass frame with a faint fill, drawn over the row's
    title and buttons, which show through it."""
    canvas = Canvas(124, 10, (240, 216, 144, 40))
    canvas.frame(1, (240, 216, 144, 255))
    return canvas


def outputs():
    files = {}
    for number, source in enumerate(WALLPAPERS, 1):
        for width, height in ((1280, 800), (1024, 768)):
            files[f"DataLoc/Wallpapers/QHTAS_wallpaper_0{number}_{width}x{height}.jpg"] = jpeg(
                source, width, height, False, 12)
        files[f"Data/Textures/extr_wall_{number}.jpg"] = jpeg(source, 256, 160, False, 8)
    for number, source in enumerate(CONCEPT, 1):
        files[f"DataLoc/Concept/QHTAS_Concept_{number}.jpg"] = jpeg(source, 640, 480, True, 10)
        files[f"Data/Textures/extr_concept_{number}.jpg"] = jpeg(source, 256, 160, True, 8)
    for number, film in enumerate(FILMS, 1):
        files[f"Data/Textures/extr_video_{number}.png"] = film_thumbnail(*film)
    # Thumbnails no film of the demo stands behind: the page never steps onto them.
    for number in range(len(FILMS) + 1, 17):
        files[f"Data/Textures/extr_video_{number}.png"] = labelled(
            128, 80, (40, 50, 80, 255), f"FILM {number}").png()
    for number, key in enumerate(MINIGAMES, 1):
        files[f"Data/Textures/extr_minigame_{number}.png"] = puzzle_thumbnail(key[1:])
    files["Data/Textures/extr_lock.png"] = lock().png()
    files["Data/Textures/extr_row_glow.png"] = row_glow().png()
    return files


def main(argv):
    return write_or_check(outputs(), argv, "make_extras_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
