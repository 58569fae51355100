#!/usr/bin/env python3
"""Generates the extras' pictures from the demo's own scene art: wallpapers 1-9 in both sizes
(DataLoc/Wallpapers/), concept art 1-14 (DataLoc/Concept/), small JPEGs made with ffmpeg,
and the extras screen's thumbnails and lock (Data/Textures/extr_*). Their models are
described in tools/demo/models/Extras.qmxm.txt.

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
PAD = "0x1e2a3c"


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
        files[f"DataLoc/Concept/QHTAS_concept_{number}.jpg"] = jpeg(source, 640, 480, True, 10)
        files[f"Data/Textures/extr_concept_{number}.jpg"] = jpeg(source, 256, 160, True, 8)
    for number in range(1, 17):
        files[f"Data/Textures/extr_video_{number}.png"] = labelled(
            128, 80, (40, 50, 80, 255), f"FILM {number}").png()
    for number, key in enumerate(MINIGAMES, 1):
        files[f"Data/Textures/extr_minigame_{number}.png"] = labelled(
            128, 80, (60, 45, 35, 255), key.replace("_", " ")).png()
    files["Data/Textures/extr_lock.png"] = lock().png()
    files["Data/Textures/extr_row_glow.png"] = row_glow().png()
    return files


def main(argv):
    return write_or_check(outputs(), argv, "make_extras_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
