#!/usr/bin/env python3
"""Makes the strategy guide's screenshots (Data/Textures/quillhaven-tasNNN.jpg): each a small
JPEG of a scene's picture, scaled with ffmpeg (Debian package ffmpeg). The guide's pages name
them by number (Data/Interface/GuideWnd.xml, scr1 to scr4).

The encoder's bytes differ between its versions, so the check does not compare pictures:
GUIDE_SHOTS.sha256 beside the outputs records, for each screenshot, the hash of its source
picture with its size, the hash of the file written, its path and its source picture's name
(the guide's tests find which place a page shows by it).

  make_guide_art.py            make the screenshots whose sources changed (--all: every one)
  make_guide_art.py --check    exit 1 when a screenshot is missing, stale or edited by hand
"""
import hashlib
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TEXTURES = "Data/Textures/"
RECORD = TEXTURES + "GUIDE_SHOTS.sha256"
WIDTH, HEIGHT = 320, 240

# Screenshot number, the scene picture it is made from.
SHOTS = [
    # The tutorial's ferry landing and harbour office.
    (1, "tu_landing.png"),
    (2, "tu_office.png"),
    (3, "demo_wharf.png"),
    (4, "region_shed.png"),
    (5, "demo_lamp_room.png"),
    (6, "demo_boathouse_in.png"),
    (7, "demo_warehouse.png"),
    (8, "b35r2_cabinet.png"),
    (9, "mg9_board.png"),
    # The customs house's room is bare under its strongbox, harmonium, safe and doors, which
    # are sprites of their own: its shot draws them in (see COMPOSED).
    (10, "ch_house.png"),
    (11, "cd_shop.png"),
    (12, "tv_room.png"),
    (13, "lift_gallery.png"),
    (14, "lift_cellar.png"),
    (15, "sv_cave.png"),
    (16, "ck_cottage.png"),
    (17, "ck_headland.png"),
    (18, "nl_loft.png"),
    (19, "ch_nave.png"),
    (20, "demo_gull_isle.png"),
    (21, "map_sea_ce.png"),
    (22, "hm_room.png"),
    # The rock pools and three of their games: the balance, the west pool, the flotsam.
    (23, "pl_place.png"),
    (24, "pl41_room.png"),
    (25, "pl32_room.png"),
    (26, "pl48_room.png"),
    # The tutorial's luggage, the office counter searched close and the back room.
    (27, "tu_luggage_close.png"),
    (28, "tu_counter_close.png"),
    (29, "tu_back_room.png"),
    # The map, which the wharf's page shows.
    (30, "map_sea.png"),
]


# Shots drawn with the sprites of a scene's model description over its picture, as the player
# first sees the place: number -> (description, sprites left out: the later looks).
COMPOSED = {
    10: ("Back_CustomsHouse.qmxm.txt", ("_open",)),
}


def composed_sprites(number):
    """The sprites over the shot's picture, in drawing order: (picture, x, y, width, height)."""
    if number not in COMPOSED:
        return []
    description, left_out = COMPOSED[number]
    sprites = []
    with open(os.path.join(HERE, "models", description), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) < 7 or fields[0] != "sprite" or fields[3:7] == ["0", "0", "1280", "960"]:
                continue
            if any(fields[1].endswith(suffix) for suffix in left_out):
                continue
            depth = next((float(f[6:]) for f in fields[7:] if f.startswith("depth=")), 0.0)
            sprites.append((depth, fields[2], *(float(v) for v in fields[3:7])))
    sprites.sort(key=lambda sprite: sprite[0])
    return [sprite[1:] for sprite in sprites]


def shot_path(number):
    return f"{TEXTURES}quillhaven-tas{number:03d}.jpg"


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def source_hash(source, number):
    digest = hashlib.sha256(f"{WIDTH}x{HEIGHT} {PAPER}\n".encode())
    with open(os.path.join(ROOT, TEXTURES, source), "rb") as f:
        digest.update(f.read())
    for picture, x, y, w, h in composed_sprites(number):
        digest.update(f"{picture} {x} {y} {w} {h}\n".encode())
        with open(os.path.join(ROOT, TEXTURES, picture), "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


# The guide's paper, under the see-through parts of a picture (the chart's corners cut round
# the game panel): a JPEG has no see-through, and they came out black.
PAPER = "0xEBE6D7"


def has_see_through(path):
    result = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", path, "-vf", "alphaextract", "-f", "rawvideo",
         "-pix_fmt", "gray", "-"], capture_output=True, check=False)
    return result.returncode == 0 and any(b < 255 for b in result.stdout)


def encode(source, number):
    path = os.path.join(ROOT, TEXTURES, source)
    scale = f"scale={WIDTH}:{HEIGHT}:flags=bilinear"
    sprites = composed_sprites(number)
    if sprites:
        # The picture at the design size, each sprite stretched to its box and laid over it in
        # drawing order, then the whole scaled down.
        inputs = ["-i", path]
        graph = ["[0:v]scale=1280:960:flags=neighbor[s0]"]
        for i, (picture, x, y, w, h) in enumerate(sprites, start=1):
            inputs += ["-i", os.path.join(ROOT, TEXTURES, picture)]
            graph.append(f"[{i}:v]scale={int(w)}:{int(h)}:flags=neighbor[p{i}]")
            graph.append(f"[s{i - 1}][p{i}]overlay={int(x)}:{int(y)}:format=auto[s{i}]")
        graph.append(f"[s{len(sprites)}]{scale},format=yuvj420p[shot]")
        result = subprocess.run(
            ["ffmpeg", "-v", "error", *inputs, "-filter_complex", ";".join(graph), "-map",
             "[shot]", "-frames:v", "1", "-q:v", "5", "-bitexact", "-f", "mjpeg", "-"],
            capture_output=True, check=False)
        if result.returncode != 0 or not result.stdout:
            raise SystemExit(f"{source}: ffmpeg failed: {result.stderr.decode()}")
        return result.stdout
    if has_see_through(path):
        filters = ["-filter_complex",
                   f"color=c={PAPER}:s={WIDTH}x{HEIGHT}[paper];[0:v]{scale}[shot];"
                   "[paper][shot]overlay=shortest=1:format=auto"]
    else:
        filters = ["-vf", scale]
    result = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", path, *filters, "-frames:v", "1", "-q:v", "5",
         "-bitexact", "-f", "mjpeg", "-"],
        capture_output=True, check=False)
    if result.returncode != 0 or not result.stdout:
        raise SystemExit(f"{source}: ffmpeg failed: {result.stderr.decode()}")
    return result.stdout


def read_record():
    record = {}
    try:
        with open(os.path.join(ROOT, RECORD), encoding="utf-8") as f:
            for line in f.read().splitlines():
                fields = line.split()
                record[fields[2]] = (fields[0], fields[1], fields[3] if len(fields) > 3 else "")
    except OSError:
        pass
    return record


def check():
    record = read_record()
    stale = []
    for number, source in SHOTS:
        path = shot_path(number)
        full = os.path.join(ROOT, path)
        wanted = record.get(path)
        if (wanted is None or not os.path.exists(full) or wanted[0] != source_hash(source, number) or
                wanted[1] != file_hash(full) or wanted[2] != source):
            stale.append(path)
    for path in stale:
        print(f"out of date: {path} (run tools/demo/make_guide_art.py)", file=sys.stderr)
    return 1 if stale else 0


def write(everything):
    record = read_record()
    lines = []
    for number, source in SHOTS:
        path = shot_path(number)
        full = os.path.join(ROOT, path)
        sources = source_hash(source, number)
        kept = record.get(path)
        if (everything or kept is None or kept[0] != sources or not os.path.exists(full) or
                kept[1] != file_hash(full)):
            with open(full, "wb") as f:
                f.write(encode(source, number))
            print(f"made {path}")
        lines.append(f"{sources} {file_hash(full)} {path} {source}\n")
    with open(os.path.join(ROOT, RECORD), "w", encoding="utf-8") as f:
        f.writelines(lines)
    return 0


def main(argv):
    if "--check" in argv:
        return check()
    return write("--all" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
