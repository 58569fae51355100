"""What the demo's art generators share: the PNG canvas (tools/qmxpng.py), their textures
written as PNG files or checked, and the shapes more than one place draws."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from art_files import write_or_check  # noqa: E402
from qmxpng import Canvas  # noqa: E402


def pngs(textures):
    """The canvases of `textures` (path -> Canvas) as PNG files' bytes."""
    return {path: canvas.png() for path, canvas in textures.items()}


def write_textures(textures, argv, script):
    """Writes the canvases of `textures` as PNG files, or with --check reports the stale ones."""
    return write_or_check(pngs(textures), argv, script)


def missing_model_lines(model_lines):
    """Reports each line of `model_lines` (a description under tools/demo/models/ -> the lines
    a generator's art and effects rely on) that its description lacks; returns how many."""
    missing = 0
    for description, lines in model_lines.items():
        path = os.path.join(HERE, "models", description)
        try:
            with open(path, encoding="utf-8") as f:
                present = f.read().splitlines()
        except OSError:
            present = []
        for line in lines:
            if line not in present:
                print(f"{path} lacks the line: {line}", file=sys.stderr)
                missing += 1
    return missing


def num(value):
    """A number as a description writes it: at most four decimals, no trailing zeros."""
    text = f"{value:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


# A way out's own record is a small sign: hovering the way hangs that record's model on the
# pointer, so a door's picture there would leave the scene and follow the mouse.
WAY_SIGN = ("way_sign.png", 64, 32)
# Under the sign of a puzzle view's way back: a plate of its own (make_panel_art.py), where
# the place's door, stair or hatch would read as a way out of the place inside the puzzle.
WAY_PLATE = "way_plate.png"


def way_out_picture(name):
    """The record of a way out's picture; the way keeps its own name (the story, the map and
    saves know it by that name) for its sign."""
    return ("S_" + name[3:] if name.startswith("PO_") else name) + "_picture"


def way_out_sprites(name, texture, left, top, width, height, depth, options=""):
    """A way out's picture and the sign centred on it, as description lines."""
    texture_sign, w, h = WAY_SIGN
    x, y = left + width / 2 - w / 2, top + height / 2 - h / 2
    tail = f" {options}" if options else ""
    return [f"sprite {way_out_picture(name)} {texture} {num(left)} {num(top)} {num(width)} "
            f"{num(height)} depth={num(depth)}{tail}",
            f"sprite {name} {texture_sign} {num(x)} {num(y)} {w} {h} depth={num(depth + 1)}"]


def rect(box):
    """A box (x, y, width, height) as a model description writes it."""
    return f"{box[0]} {box[1]} {box[2]} {box[3]}"


def planks(canvas, left, top, width, height, fill, seam, step):
    canvas.fill(left, top, width, height, fill)
    for x in range(left, left + width, step):
        canvas.fill(x, top, 1, height, seam)


def close_up(top, bottom, fill, inner):
    # A close-up's window: 800 x 600 at a quarter size.
    canvas = Canvas(200, 150)
    canvas.gradient(top, bottom)
    canvas.fill(20, 15, 160, 120, fill)
    canvas.fill(24, 19, 152, 112, inner)
    return canvas


def back_arrow(back, arrow):
    # The way back out of a close scene: an arrow pointing up on a dark board.
    canvas = Canvas(24, 40)
    canvas.fill(0, 0, 24, 40, back)
    for y in range(12):
        canvas.fill(12 - y // 2, 8 + y, y + 1, 1, arrow)
    canvas.fill(9, 20, 6, 12, arrow)
    return canvas


SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc",
    5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def digit(value, size, color, back=(0, 0, 0, 0)):
    """A digit drawn as the seven segments of a lock's window, on a canvas of `size`."""
    w, h = size
    canvas = Canvas(w, h, back)
    t = max(1, w // 6)
    top, mid, bottom = 1, h // 2 - t // 2, h - 1 - t
    left, right = 1, w - 1 - t
    boxes = {
        "a": (left, top, w - 2, t), "g": (left, mid, w - 2, t), "d": (left, bottom, w - 2, t),
        "f": (left, top, t, mid - top + t), "b": (right, top, t, mid - top + t),
        "e": (left, mid, t, bottom - mid + t), "c": (right, mid, t, bottom - mid + t),
    }
    for segment in SEGMENTS[value]:
        x, y, bw, bh = boxes[segment]
        canvas.fill(x, y, bw, bh, color)
    return canvas


def paste(canvas, picture, left, top):
    """Copies `picture`'s pixels, clear ones included, onto `canvas` with its corner at left,
    top; the picture lies wholly inside the canvas."""
    row = picture.width * 4
    for y in range(picture.height):
        start = ((top + y) * canvas.width + left) * 4
        canvas.pixels[start:start + row] = picture.pixels[y * row:(y + 1) * row]


def stamp(canvas, glyph, left, top, color):
    """Paints `color` on `canvas` wherever `glyph` is not clear, with its corner at left, top."""
    for y in range(glyph.height):
        for x in range(glyph.width):
            if glyph.pixels[(y * glyph.width + x) * 4 + 3]:
                canvas.fill(left + x, top + y, 1, 1, color)
