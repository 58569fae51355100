#!/usr/bin/env python3
"""Renders the demo's pictures (places, things, the map) from the SVG sources under
tools/demo/svg/ with rsvg-convert (Debian package librsvg2-bin).

Every source may use the shared fragments of svg/fragments/ (planks, brick, water, sky, crate,
lantern, rope, gull) by id: their <defs> are put into each document before it is rendered.
A thing's source may carry a polygon with id="outline" (in its own viewBox): the click areas
of its models follow it (see `expand_outlines`, used by make_art.py).

The renderer's bytes differ between its versions, so the check does not compare pictures:
SOURCES.sha256 beside the outputs records, for each output, the hash of what it is made from
and the hash of the file written. A changed source without a regenerated output fails it.

  make_scene_art.py            render the outputs whose sources changed (--all: every one)
  make_scene_art.py --check    exit 1 when an output is missing, stale or edited by hand, or
                               when a source draws text
"""
import hashlib
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SVG = os.path.join(HERE, "svg")
ROOT = os.path.dirname(os.path.dirname(HERE))
RECORD = "Data/Textures/SOURCES.sha256"

# Output, source (under svg/), rendered size in pixels.
PLACES = [
    ("demo_wharf.png", "places/wharf.svg", 1280, 960),
    ("demo_warehouse.png", "places/warehouse.svg", 1280, 960),
    ("demo_warehouse_front.png", "places/warehouse_front.svg", 1280, 960),
    ("demo_boathouse_in.png", "places/boathouse.svg", 1280, 960),
    ("demo_lamp_room.png", "places/lamp_room.svg", 1280, 960),
    ("demo_gull_isle.png", "places/gull_isle.svg", 1280, 960),
    ("region_shed.png", "places/net_shed.svg", 800, 600),
    ("b35r2_cabinet.png", "places/cabinet_inside.svg", 800, 600),
    ("map_sea.png", "places/map.svg", 1024, 675),
    ("map_sea_ce.png", "places/map_gull_isle.svg", 1024, 675),
]
# Things: one picture each, shown in the scene, on the panel and in the pop-up alike.
THINGS = [
    ("demo_key.png", "key", 96, 96),
    ("demo_coin.png", "coin", 96, 96),
    ("demo_crate.png", "crate", 96, 96),
    ("demo_rope.png", "rope", 96, 96),
    ("demo_rope_piece.png", "rope_piece", 96, 96),
    ("demo_oar.png", "oar", 128, 128),
    ("demo_boat_hook.png", "boat_hook", 128, 128),
    ("demo_bailer.png", "bailer", 96, 96),
    ("demo_scroll.png", "scroll", 96, 96),
    ("demo_feather.png", "feather", 96, 96),
    ("demo_lantern.png", "lantern", 128, 128),
    ("demo_great_lamp.png", "great_lamp", 256, 256),
    ("demo_great_lamp_lit.png", "great_lamp_lit", 256, 256),
    ("demo_door.png", "door", 128, 192),
    ("demo_doorway.png", "doorway", 128, 192),
    ("demo_stairs.png", "stairs", 160, 208),
    ("demo_boathouse.png", "boathouse", 192, 140),
    ("demo_gull.png", "gull", 96, 80),
    ("demo_gull_flying.png", "gull_flying", 96, 48),
    ("demo_gate.png", "gate", 128, 160),
    ("demo_path.png", "path", 160, 100),
    ("demo_net_shed.png", "net_shed", 224, 200),
    ("demo_place_glow.png", "place_glow", 96, 96),
    ("wh_board_door.png", "board_door", 140, 136),
    # The warehouse's hidden-object pieces, each the thing its name on the list says.
    ("hog_crate_lid.png", "crate_lid", 96, 96),
    ("hog_fish_crate.png", "fish_crate", 96, 96),
    ("hog_tea_chest.png", "tea_chest", 96, 96),
    ("hog_lantern_box.png", "lantern_box", 96, 96),
    ("hog_rope_crate.png", "rope_crate", 96, 96),
    ("hog_salt_barrel.png", "salt_barrel", 96, 96),
    ("hog_net_bundle.png", "net_bundle", 96, 96),
    ("hog_oil_drum.png", "oil_drum", 96, 96),
    ("wh_cabinet.png", "cabinet", 140, 126),
    ("wh_cabinet_open.png", "cabinet_open", 140, 126),
    ("region_net.png", "net", 200, 200),
    ("region_oil_can.png", "oil_can", 96, 96),
    ("gp_face.png", "keeper_face", 80, 80),
    # The board room's chip board, and the cabinet's doors and its two buttons.
    ("mg9_board.png", "chip_board", 320, 240),
    ("b35r2_doors.png", "cabinet_doors", 150, 60),
    ("b35r2_button_1.png", "cabinet_button_1", 64, 32),
    ("b35r2_button_1_over.png", "cabinet_button_1_over", 64, 32),
    ("b35r2_button_1_down.png", "cabinet_button_1_down", 64, 32),
    ("b35r2_button_2.png", "cabinet_button_2", 64, 32),
    ("b35r2_button_2_over.png", "cabinet_button_2_over", 64, 32),
    ("b35r2_button_2_down.png", "cabinet_button_2_down", 64, 32),
]


# The panel's buttons: pictures of what each opens, their names in the text files; and the
# other window pieces that had letters drawn on them.
PANEL = [
    ("gp_diary.png", "panel/diary.svg", 64, 64),
    ("gp_map.png", "panel/map.svg", 64, 64),
    ("gp_menu.png", "panel/menu.svg", 64, 32),
    ("gp_hint.png", "panel/hint.svg", 64, 64),
    ("gp_hint_dis.png", "panel/hint_dis.svg", 64, 64),
    ("gp_hint_def.png", "panel/hint_def.svg", 64, 64),
    ("gp_skip.png", "panel/skip.svg", 64, 64),
    ("gp_skip_dis.png", "panel/skip_dis.svg", 64, 64),
    ("gp_skip_def.png", "panel/skip_def.svg", 64, 64),
    ("gp_guide.png", "panel/guide.svg", 64, 32),
    ("gp_scroll.png", "panel/scroll.svg", 64, 32),
    # The close-ups' close button and the pause plaque.
    ("region_close.png", "panel/close.svg", 48, 48),
    ("region_close_over.png", "panel/close_over.svg", 48, 48),
    ("demo_pause.png", "panel/pause.svg", 256, 96),
]

# The library's fifteen scroll pictures, each a motif of its own over a band of its colour.
SCROLLS = [(f"scroll_{n:02d}.png", f"scrolls/scroll_{n:02d}.svg", 200, 150) for n in range(1, 16)]


def outputs():
    table = [("Data/Textures/" + out, src, w, h) for out, src, w, h in PLACES + PANEL + SCROLLS]
    table += [("Data/Textures/" + out, f"things/{name}.svg", w, h) for out, name, w, h in THINGS]
    return table


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def fragment_files():
    folder = os.path.join(SVG, "fragments")
    return [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".svg")]


def fragment_defs():
    parts = []
    for path in fragment_files():
        found = re.search(r"<defs>(.*?)</defs>", read(path), re.S)
        if found:
            parts.append(found.group(1))
    return "".join(parts)


def compose(source):
    """The source with every fragment's definitions put in front of its own content."""
    text = read(os.path.join(SVG, source))
    opening = re.search(r"<svg\b[^>]*>", text)
    if not opening:
        raise SystemExit(f"{source}: no <svg> element")
    end = opening.end()
    return text[:end] + "<defs>" + fragment_defs() + "</defs>" + text[end:]


def source_hash(source, width, height):
    digest = hashlib.sha256()
    digest.update(f"{width}x{height}\n".encode())
    for path in [os.path.join(SVG, source)] + fragment_files():
        digest.update(os.path.relpath(path, SVG).encode() + b"\n")
        with open(path, "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def render(source, width, height):
    result = subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
        input=compose(source).encode("utf-8"), capture_output=True, check=False)
    if result.returncode != 0:
        raise SystemExit(f"{source}: rsvg-convert failed: {result.stderr.decode()}")
    return result.stdout


def read_record():
    record = {}
    try:
        for line in read(os.path.join(ROOT, RECORD)).splitlines():
            sources, output, path = line.split()
            record[path] = (sources, output)
    except OSError:
        pass
    return record


def labelled_sources():
    """Sources that draw text: no place or thing carries a label."""
    found = []
    for folder, _, names in os.walk(SVG):
        for name in names:
            if name.endswith(".svg") and re.search(r"<(text|tspan)\b", read(os.path.join(folder, name))):
                found.append(os.path.relpath(os.path.join(folder, name), SVG))
    return sorted(found)


def check():
    record = read_record()
    stale = []
    for source in labelled_sources():
        print(f"{source} draws text; pictures carry no labels", file=sys.stderr)
        stale.append(source)
    for path, source, width, height in outputs():
        full = os.path.join(ROOT, path)
        wanted = record.get(path)
        if (wanted is None or not os.path.exists(full) or
                wanted[0] != source_hash(source, width, height) or wanted[1] != file_hash(full)):
            stale.append(path)
    for path in stale:
        print(f"out of date: {path} (run tools/demo/make_scene_art.py)", file=sys.stderr)
    return 1 if stale else 0


def write(everything):
    record = read_record()
    lines = []
    for path, source, width, height in outputs():
        full = os.path.join(ROOT, path)
        sources = source_hash(source, width, height)
        kept = record.get(path)
        if (everything or kept is None or kept[0] != sources or not os.path.exists(full) or
                kept[1] != file_hash(full)):
            with open(full, "wb") as f:
                f.write(render(source, width, height))
            print(f"rendered {path}")
        lines.append(f"{sources} {file_hash(full)} {path}\n")
    with open(os.path.join(ROOT, RECORD), "w", encoding="utf-8") as f:
        f.writelines(lines)
    return 0


def outline(thing):
    """The outline polygon of a thing's source, as fractions of its viewBox."""
    text = read(os.path.join(SVG, "things", thing + ".svg"))
    box = re.search(r'viewBox="([-\d. ]+)"', text)
    shape = re.search(r'<polygon[^>]*id="outline"[^>]*points="([^"]+)"', text)
    if not box or not shape:
        raise SystemExit(f"things/{thing}.svg: no viewBox or no outline polygon")
    left, top, width, height = (float(v) for v in box.group(1).split())
    numbers = [float(v) for v in re.split(r"[ ,]+", shape.group(1).strip())]
    return [((x - left) / width, (y - top) / height) for x, y in zip(numbers[::2], numbers[1::2])]


def expand_outlines(description):
    """Turns each line "outline NAME THING LEFT TOP WIDTH HEIGHT [options]" of a model
    description into the polygon of the thing's outline placed on that rectangle."""
    lines = []
    for line in description.splitlines():
        words = line.split()
        if words[:1] != ["outline"]:
            lines.append(line)
            continue
        name, thing = words[1], words[2]
        left, top, width, height = (float(v) for v in words[3:7])
        points = " ".join(f"{left + x * width:g},{top + y * height:g}"
                          for x, y in outline(thing))
        lines.append(" ".join(["polygon", name, points] + words[7:]))
    return "\n".join(lines) + "\n"


def main(argv):
    if "--check" in argv:
        return check()
    return write("--all" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
