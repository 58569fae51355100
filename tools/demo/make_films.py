#!/usr/bin/env python3
"""Makes the three cut-scenes' films (Data/Video/film_*.ogv) and their sounds
(DataLoc/Sounds/film_*.ogg) from the demo's own art: the places and things of tools/demo/svg/
rendered with rsvg-convert, moved, lit and rained on with ffmpeg's filters, and a sound bed
synthesised with sox, as long as its film. Debian packages only: librsvg2-bin, ffmpeg, sox.

Each film is a few shots of a slowly moving camera over a place, cross-faded into each other.
The films are Ogg Theora, 480 x 270 (16:9, as their descriptions under Data/Roliki/ say), 12
frames a second, with no sound stream: the game plays the sound beside the clip.

Renderers and encoders write different bytes from version to version, so the check does not
remake the films: Data/Video/FILMS.sha256 records, for each output, the hash of its recipe
(the filter graph and encoder settings, every picture it is made from with the SVG sources
and fragments behind it, or the sox command) and the hash of the file written.

  make_films.py            make the outputs whose recipes changed (--all: every one)
  make_films.py --check    exit 1 when an output is missing, stale or edited by hand
"""
import hashlib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # a check run from the tests leaves no cache in the tree

from make_scene_art import compose  # noqa: E402

RECORD = "Data/Video/FILMS.sha256"
FPS = 12
WIDTH, HEIGHT = 480, 270
# Pictures are rendered at twice the places' 1280 x 960 design size, so a slow camera move
# over them stays smooth after the camera's whole-pixel steps.
K = 2
FADE = 1.0  # the cross-fade between two shots, in seconds
ENCODE = ["-c:v", "libtheora", "-q:v", "5", "-g", str(FPS), "-pix_fmt", "yuv420p", "-an",
          "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact"]

# Layers the places have no picture for: rain, a lamp's light and the lighthouse's beam.
def rain_svg():
    """Rain streaks at scattered places, two screens tall with the same streaks in both
    halves, so that sliding it down by one screen height loops."""
    seed = 7
    lines = []
    for _ in range(90):
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        x = seed % 480
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        y = seed % 270
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        length = 10 + seed % 14
        for dy in (0, 270):
            lines.append(f'<path d="M{x} {y + dy} l-3 {length}"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="480" height="540" '
            'viewBox="0 0 480 540"><g stroke="#c8d4e0" stroke-width="1.2" '
            'stroke-linecap="round" opacity="0.7">' + "".join(lines) + "</g></svg>")


GLOW_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" '
            'viewBox="0 0 100 100"><defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fffbe0" stop-opacity="1"/>'
            '<stop offset="0.25" stop-color="#ffe08a" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#ffb030" stop-opacity="0"/></radialGradient></defs>'
            '<circle cx="50" cy="50" r="50" fill="url(#g)"/></svg>')
# The beam's two rays, swung about the middle of the picture, where the lamp sits.
BEAM_SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" '
            'viewBox="0 0 200 200"><defs><radialGradient id="b" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff2c0" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#fff2c0" stop-opacity="0"/></radialGradient></defs>'
            '<path d="M100 99 L200 88 V112 L100 101 L0 112 V88 Z" fill="url(#b)"/></svg>')


def place(source):
    return ("svg", "places/" + source)


def thing(source):
    return ("svg", "things/" + source)


def made(name):
    return ("made", name)


def svg_text(picture):
    kind, name = picture
    if kind == "svg":
        return compose(name)
    return {"rain": rain_svg(), "glow": GLOW_SVG, "beam": BEAM_SVG}[name]


def ease(d, var="t"):
    """A 0..1 ramp over d seconds of the variable, slow at both ends."""
    p = f"clip({var}/{d},0,1)"
    return f"({p}*{p}*(3-2*{p}))"


class Graph:
    """One film's ffmpeg command: still pictures looped as inputs, and the filters."""

    def __init__(self):
        self.inputs = []  # (picture, width px, height px, seconds)
        self.filters = []
        self.count = 0

    def label(self):
        self.count += 1
        return f"l{self.count}"

    def still(self, picture, width, height, seconds):
        self.inputs.append((picture, int(width), int(height), seconds))
        return f"{len(self.inputs) - 1}:v"

    def add(self, text):
        self.filters.append(text)


class Sprite:
    """A picture laid on a place at x, y, w, h (design units), fading in or out (start,
    seconds), moved by offsets that are expressions of t (design units), turned, and shown
    while `enable` (an expression of t) holds."""

    def __init__(self, picture, x, y, w, h, fade_in=None, fade_out=None, dx="0", dy="0",
                 enable=None, turn=None):
        self.picture, self.x, self.y, self.w, self.h = picture, x, y, w, h
        self.fade_in, self.fade_out, self.dx, self.dy, self.enable = (fade_in, fade_out, dx,
                                                                      dy, enable)
        self.turn = turn  # an angle in radians, an expression of t, about the middle


class Shot:
    """A camera move over a place: from one view to another, each (centre x, centre y,
    width) in design units, 16:9. On the place: sprites, then tints that darken or colour
    it, each (colour, opacity, fade in, fade out) with the fades (start, seconds) ramping the
    opacity up from 0 or down to 0, then lights (sprites the tints do not dim). Over the
    camera's picture: rain (speed in pixels a second, its fade out)."""

    def __init__(self, seconds, picture, start, end, sprites=(), tint=(), lights=(),
                 rain=None):
        self.seconds, self.picture, self.start, self.end = seconds, picture, start, end
        self.sprites, self.tint, self.lights, self.rain = sprites, tint, lights, rain


def overlay_sprite(graph, current, sprite, d):
    layer = graph.still(sprite.picture, sprite.w * K, sprite.h * K, d)
    chain = f"[{layer}]format=rgba"
    if sprite.turn is not None:
        chain += f",rotate=a='{sprite.turn}':c=none"
    if sprite.fade_in is not None:
        chain += f",fade=t=in:st={sprite.fade_in[0]}:d={sprite.fade_in[1]}:alpha=1"
    if sprite.fade_out is not None:
        chain += f",fade=t=out:st={sprite.fade_out[0]}:d={sprite.fade_out[1]}:alpha=1"
    sprite_label, under = graph.label(), graph.label()
    graph.add(f"{chain}[{sprite_label}]")
    graph.add(f"{current}[{under}]")
    enable = f":enable='{sprite.enable}'" if sprite.enable else ""
    return (f"[{under}][{sprite_label}]overlay=x='{sprite.x * K}+({sprite.dx})*{K}'"
            f":y='{sprite.y * K}+({sprite.dy})*{K}':format=auto{enable}")


def overlay_tint(graph, current, tint, width, height, d):
    colour, opacity, fade_in, fade_out = tint
    under, layer = graph.label(), graph.label()
    graph.add(f"{current}[{under}]")
    chain = f"color=c={colour}@{opacity}:s={width}x{height}:r={FPS}:d={d},format=rgba"
    if fade_in is not None:
        chain += f",fade=t=in:st={fade_in[0]}:d={fade_in[1]}:alpha=1"
    if fade_out is not None:
        chain += f",fade=t=out:st={fade_out[0]}:d={fade_out[1]}:alpha=1"
    graph.add(f"{chain}[{layer}]")
    return f"[{under}][{layer}]overlay=format=auto"


def shot_graph(graph, shot):
    d = shot.seconds
    out = graph.label()
    base = graph.still(shot.picture, 1280 * K, 960 * K, d)
    current = f"[{base}]format=rgba"
    for sprite in shot.sprites:
        current = overlay_sprite(graph, current, sprite, d)
    for tint in shot.tint:
        current = overlay_tint(graph, current, tint, 1280 * K, 960 * K, d)
    for light in shot.lights:
        current = overlay_sprite(graph, current, light, d)
    # The camera: a 16:9 band of the place, full width, in which the view moves.
    views = [shot.start, shot.end]
    tops = [cy - w * 9 / 32 for cx, cy, w in views]
    bottoms = [cy + w * 9 / 32 for cx, cy, w in views]
    band = max(0.0, min(240.0, min(tops)))
    if max(bottoms) > band + 720 or min(tops) < band:
        raise SystemExit(f"a view of {shot.picture} leaves the place")
    e = ease(d, f"(on/{FPS})")
    (x0, y0, w0), (x1, y1, w1) = views
    w = f"({w0}+({w1 - w0})*{e})"
    cx, cy = f"({x0}+({x1 - x0})*{e})", f"({y0}+({y1 - y0})*{e})"
    current += (f",crop={1280 * K}:{720 * K}:0:{band * K},"
                f"zoompan=z='{1280}/{w}':x='({cx}-{w}/2)*{K}':"
                f"y='({cy}-{w}*9/32-{band})*{K}':d=1:s={WIDTH}x{HEIGHT}:fps={FPS},"
                f"trim=duration={d},setpts=PTS-STARTPTS")
    if shot.rain is not None:
        speed, fade_out = shot.rain
        under, rain = graph.label(), graph.label()
        graph.add(f"{current}[{under}]")
        layer = graph.still(made("rain"), WIDTH, 2 * HEIGHT, d)
        chain = f"[{layer}]format=rgba"
        if fade_out is not None:
            chain += f",fade=t=out:st={fade_out[0]}:d={fade_out[1]}:alpha=1"
        graph.add(f"{chain}[{rain}]")
        current = (f"[{under}][{rain}]overlay=x=0:"
                   f"y='-{HEIGHT}+mod(t*{speed},{HEIGHT})':format=auto")
    graph.add(f"{current},format=yuv420p,setsar=1[{out}]")
    return out


def film_graph(shots, fade_in_black=0.0):
    graph = Graph()
    labels = [shot_graph(graph, shot) for shot in shots]
    current, length = labels[0], shots[0].seconds
    for label, shot in zip(labels[1:], shots[1:]):
        joined = graph.label()
        graph.add(f"[{current}][{label}]xfade=transition=fade:duration={FADE}:"
                  f"offset={length - FADE}[{joined}]")
        current, length = joined, length + shot.seconds - FADE
    final = graph.label()
    black = f"fade=t=in:st=0:d={fade_in_black}," if fade_in_black > 0 else ""
    graph.add(f"[{current}]{black}format=yuv420p[{final}]")
    return graph, final, length


# The lamp room's great lamp stands on its floor at 520, 200, 240 x 240 (as in its scene);
# the lighthouse's own lamp tops the wharf's picture at about 980, 14.
LAMP = (520, 200, 240, 240)
LIGHTHOUSE_LAMP = (980, 14)


def lamp_glow(at, size, fade_in=None, fade_out=None):
    x, y = at
    # The light wavers: the glow drifts a little to and fro.
    bob = f"{size * 0.03}*sin(t*2.1)"
    return Sprite(made("glow"), x - size / 2, y - size / 2, size, size, fade_in=fade_in,
                  fade_out=fade_out, dx=bob, dy=bob)


def beam(at, size, fade_in=None):
    """The lighthouse's beam: two rays swinging slowly to and fro over the harbour."""
    x, y = at
    return Sprite(made("beam"), x - size / 2, y - size / 2, size, size, fade_in=fade_in,
                  turn="0.3*sin(t*0.9)")


def intro():
    """Night falls on the wharf; up in the lamp room the great lamp flickers and goes
    dark; the lighthouse stands unlit over the harbour."""
    night = "0x081030"
    return [
        # Dusk over the wharf, the camera drifting from the quay's lantern to the lighthouse
        # while the light goes.
        Shot(8, place("wharf.svg"), (420, 420, 760), (860, 300, 760),
             tint=[(night, 0.65, (0, 8), None)]),
        # The lamp room: the great lamp burns, stutters and dies; the camera closes in.
        Shot(7, place("lamp_room.svg"), (640, 420, 1100), (640, 330, 640),
             sprites=[Sprite(thing("great_lamp.svg"), *LAMP)],
             tint=[(night, 0.15, None, None), (night, 0.4, (4, 2), None)],
             lights=[Sprite(thing("great_lamp_lit.svg"), *LAMP, fade_out=(4.2, 1.2),
                            enable="not(between(t,2.6,2.8)+between(t,3.3,3.4)+"
                                   "between(t,3.7,3.95))"),
                     lamp_glow((640, 300), 520, fade_out=(4.0, 1.4))]),
        # The harbour at night, the lighthouse dark; the camera backs away.
        Shot(5, place("wharf.svg"), (960, 175, 620), (760, 330, 1000),
             tint=[(night, 0.65, None, None)]),
    ]


def wharf_end():
    """The lamp room's door is open: the great lamp lights, the lighthouse shines over the
    wharf again, and the camera ends in the lit room the player is back in."""
    night = "0x081030"
    warm = "0x402000"
    stairs = Sprite(thing("stairs.svg"), 140, 360, 200, 260)
    dark_lamp = Sprite(thing("great_lamp.svg"), *LAMP)
    return [
        # From the stair's head across the dark room to the lamp, which catches and burns.
        Shot(7, place("lamp_room.svg"), (380, 440, 800), (640, 360, 760),
             sprites=[stairs, dark_lamp],
             tint=[(night, 0.1, None, None), (night, 0.45, None, (3.6, 2))],
             lights=[Sprite(thing("great_lamp_lit.svg"), *LAMP, fade_in=(3.5, 1.5)),
                     lamp_glow((640, 300), 560, fade_in=(3.8, 2.0))]),
        # The wharf at night: the lighthouse's lamp glows and its beam sweeps the harbour; the
        # camera rises to it.
        Shot(6, place("wharf.svg"), (640, 420, 1000), (960, 180, 640),
             tint=[(night, 0.45, None, None)],
             lights=[lamp_glow(LIGHTHOUSE_LAMP, 320), beam(LIGHTHOUSE_LAMP, 900)]),
        # Back in the lamp room, lit and warm, as the level under the film shows it.
        Shot(5, place("lamp_room.svg"), (640, 380, 900), (640, 400, 1100),
             sprites=[stairs, dark_lamp],
             tint=[(warm, 0.12, None, None)],
             lights=[Sprite(thing("great_lamp_lit.svg"), *LAMP), lamp_glow((640, 300), 560)]),
    ]


def bonus_end():
    """Rain over Gull Isle clears; the gulls fly in and settle; far off, the lighthouse's
    beam turns over the night harbour."""
    storm = "0x202830"
    night = "0x081030"
    gulls = [
        # Each flies in from the right and glides down onto the rock, then sits there.
        Sprite(thing("gull_flying.svg"), 1280, 160, 96, 48,
               dx="-900*clip((t-3)/6,0,1)", dy="260*clip((t-3)/6,0,1)+6*sin(t*5)",
               enable="lt(t,9)"),
        Sprite(thing("gull.svg"), 380, 410, 96, 80, fade_in=(8.8, 0.3)),
        Sprite(thing("gull_flying.svg"), 1300, 90, 80, 40,
               dx="-580*clip((t-5)/5,0,1)", dy="300*clip((t-5)/5,0,1)+5*sin(t*6)",
               enable="lt(t,10)"),
        Sprite(thing("gull.svg"), 720, 380, 80, 66, fade_in=(9.8, 0.3)),
    ]
    return [
        # Gull Isle in the rain: the shower thins, the sky lightens, the gulls come home.
        Shot(11, place("gull_isle.svg"), (520, 400, 1000), (700, 440, 860), sprites=gulls,
             tint=[(storm, 0.55, None, (3, 6))], rain=(420, (4.0, 4.0))),
        # Far off, over the night harbour, the lighthouse's beam turns.
        Shot(9, place("wharf.svg"), (960, 158, 560), (820, 320, 1000),
             tint=[(night, 0.5, None, None)],
             lights=[lamp_glow(LIGHTHOUSE_LAMP, 320), beam(LIGHTHOUSE_LAMP, 900)]),
    ]


# Sound beds, as long as their films: wind and sea, a low swell, the chord of the lamp.
def sox_intro(length):
    return [["-n", "synth", str(length), "pinknoise", "lowpass", "500", "tremolo", "0.2", "60",
             "vol", "0.3", "fade", "q", "1", str(length), "2"],
            ["-n", "synth", str(length), "sine", "110", "sine", "mix", "165", "tremolo", "0.15",
             "40", "fade", "q", "2", str(length), "6", "vol", "0.25"]]


def sox_wharf_end(length):
    return [["-n", "synth", str(length), "brownnoise", "lowpass", "400", "tremolo", "0.25", "50",
             "vol", "0.3", "fade", "q", "0.5", str(length), "2"],
            ["-n", "synth", str(length), "sine", "196", "sine", "mix", "247", "sine", "mix", "294",
             "fade", "q", "4", str(length), "3", "vol", "0.25"]]


def sox_bonus_end(length):
    return [["-n", "synth", str(length), "whitenoise", "vol", "0.25", "highpass", "1500",
             "lowpass", "5000", "fade", "q", "0", "9", "4"],
            ["-n", "synth", str(length), "sine", "147", "sine", "mix", "220", "sine", "mix", "294",
             "fade", "q", "6", str(length), "3", "vol", "0.22"]]


FILMS = [
    ("film_intro", intro, sox_intro, 0.8),
    ("film_wharf_end", wharf_end, sox_wharf_end, 0.5),
    ("film_bonus_end", bonus_end, sox_bonus_end, 0.8),
]


def sha(data):
    return hashlib.sha256(data if isinstance(data, bytes) else data.encode("utf-8")).hexdigest()


def film_recipe(name, shots, black):
    graph, final, length = film_graph(shots(), black)
    pictures = [f"{sha(svg_text(p))} {w}x{h} {s}" for p, w, h, s in graph.inputs]
    recipe = "\n".join([f"film {name} {length}", *pictures, ";".join(graph.filters), final,
                        " ".join(ENCODE)])
    return graph, final, length, recipe


# Every layer at its own volume (sox would otherwise scale a mix of n layers by 1/n), mono, low
# rate, lowest Vorbis quality, as the demo's other sounds.
SOUND = ["-r", "22050", "-c", "1"]
VORBIS = ["-C", "-1"]


def sound_recipe(parts, length):
    return "\n".join(["sound", str(length), " ".join(SOUND + VORBIS)] +
                      [" ".join(p) for p in parts])


def outputs():
    """(path, recipe hash, make) for every output."""
    table = []
    for name, shots, sound, black in FILMS:
        graph, final, length, recipe = film_recipe(name, shots, black)
        table.append((f"Data/Video/{name}.ogv", sha(recipe),
                      lambda path, g=graph, f=final, n=length: make_film(g, f, n, path)))
        parts = sound(length)
        table.append((f"DataLoc/Sounds/{name}.ogg", sha(sound_recipe(parts, length)),
                      lambda path, p=parts: make_sound(p, path)))
    return table


def render(picture, width, height, folder, cache):
    key = (picture, width, height)
    if key not in cache:
        path = os.path.join(folder, f"p{len(cache)}.png")
        result = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f",
                                 "png", "-o", path], input=svg_text(picture).encode("utf-8"),
                                capture_output=True, check=False)
        if result.returncode != 0:
            raise SystemExit(f"{picture}: rsvg-convert failed: {result.stderr.decode()}")
        cache[key] = path
    return cache[key]


def make_film(graph, final, length, path):
    with tempfile.TemporaryDirectory() as tmp:
        cache = {}
        args = []
        for picture, width, height, seconds in graph.inputs:
            args += ["-loop", "1", "-framerate", str(FPS), "-t", str(seconds), "-i",
                     render(picture, width, height, tmp, cache)]
        script = os.path.join(tmp, "graph.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(";\n".join(graph.filters))
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", *args, "-filter_complex_script",
                        script, "-map", f"[{final}]", "-frames:v", str(round(length * FPS)),
                        "-r", str(FPS), *ENCODE, path], check=True)


def make_sound(parts, path):
    with tempfile.TemporaryDirectory() as tmp:
        layers = []
        for i, part in enumerate(parts):
            layer = os.path.join(tmp, f"{i}.wav")
            subprocess.run(["sox", "-q", *part[:1], *SOUND, layer, *part[1:]], check=True)
            layers += ["-v", "1", layer]
        subprocess.run(["sox", "-q", "-m", *layers, *SOUND, *VORBIS, path], check=True)


def file_hash(path):
    with open(path, "rb") as f:
        return sha(f.read())


def read_record():
    record = {}
    try:
        with open(os.path.join(ROOT, RECORD), encoding="utf-8") as f:
            for line in f:
                recipe, output, path = line.split()
                record[path] = (recipe, output)
    except OSError:
        pass
    return record


def check():
    record = read_record()
    stale = []
    for path, recipe, _ in outputs():
        full = os.path.join(ROOT, path)
        wanted = record.get(path)
        if (wanted is None or not os.path.exists(full) or wanted[0] != recipe or
                wanted[1] != file_hash(full)):
            stale.append(path)
    for path in stale:
        print(f"out of date: {path} (run tools/demo/make_films.py)", file=sys.stderr)
    return 1 if stale else 0


def write(everything, only):
    record = read_record()
    lines = []
    for path, recipe, make in outputs():
        full = os.path.join(ROOT, path)
        kept = record.get(path)
        wanted = not only or any(word in path for word in only)
        if wanted and (everything or kept is None or kept[0] != recipe or
                       not os.path.exists(full) or kept[1] != file_hash(full)):
            make(full)
            print(f"made {path}")
        if os.path.exists(full):
            lines.append(f"{recipe} {file_hash(full)} {path}\n")
    with open(os.path.join(ROOT, RECORD), "w", encoding="utf-8") as f:
        f.writelines(lines)
    return 0


def main(argv):
    if "--check" in argv:
        return check()
    return write("--all" in argv, [a for a in argv if not a.startswith("--")])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
