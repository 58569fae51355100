#!/usr/bin/env python3
"""Writes model files (".qmxm" models, ".qmxt" click meshes, ".qmxp" point models) as glTF 2.0
from a short description in the 1280 x 960 design space (x right, y down, origin top left).

Description, one entry a line, '#' starts a comment:

  sprite NAME TEXTURE LEFT TOP WIDTH HEIGHT [depth=D] [color=AARRGGBB] [uv=U0,V0,U1,V1]
         [pivot=X,Y] [grid=C,R] [turn=DEG]
      a textured rectangle; its node sits at the rectangle's centre, or at the pivot (a
      design point the model turns about, such as an arrow's tip); with a grid it is made of
      C x R cells, so effects that bend it have vertices inside it; with a turn its node is
      turned that many degrees anticlockwise on the screen about its own point (the node's
      rotation, so the model's transform tells how it is turned)
  polygon NAME X,Y X,Y X,Y ... [depth=D] [pivot=X,Y]
      a click area (flat, convex or not); its node sits at the centre of its bounds, or at
      the pivot (a design point it turns about with its picture)
  points NAME X,Y X,Y ... [depth=D]
      an ordered point list (a path); X,Y,D gives a point its own depth

The scene point of a design point (x, y) at depth d is (x - 640, d, 480 - y): X right, Y the
height towards the camera, Z up the screen. Texture names are written as given, relative to
the model file's folder.

Usage: qmxmodel.py DESCRIPTION OUTPUT
"""
import base64
import json
import math
import struct
import sys

HALF_W = 640.0
HALF_H = 480.0


class DescriptionError(Exception):
    pass


def scene(x, y, depth):
    return (x - HALF_W, depth, HALF_H - y)


def parse_options(words, line_no):
    options = {}
    rest = []
    for word in words:
        if "=" in word:
            key, value = word.split("=", 1)
            options[key.lower()] = value
        else:
            rest.append(word)
    for key in options:
        if key not in ("depth", "color", "uv", "pivot", "grid", "turn"):
            raise DescriptionError(f"line {line_no}: unknown option {key}")
    return rest, options


def parse_point(text, line_no, depth):
    parts = text.split(",")
    if len(parts) not in (2, 3):
        raise DescriptionError(f"line {line_no}: point '{text}' is not X,Y or X,Y,D")
    try:
        values = [float(p) for p in parts]
    except ValueError:
        raise DescriptionError(f"line {line_no}: point '{text}' is not a number")
    return values[0], values[1], values[2] if len(values) == 3 else depth


def parse_turn(text, line_no):
    """The quaternion of a turn anticlockwise on the screen: X right and Z up, so about -Y."""
    if text is None:
        return None
    try:
        degrees = float(text)
    except ValueError:
        raise DescriptionError(f"line {line_no}: turn '{text}' is not a number")
    half = math.radians(degrees) / 2
    if math.sin(half) == 0:
        return None
    return (0.0, -math.sin(half), 0.0, math.cos(half))


def parse_grid(text, line_no):
    try:
        columns, rows = (int(v) for v in text.split(","))
    except ValueError:
        raise DescriptionError(f"line {line_no}: grid '{text}' is not C,R")
    if columns < 1 or rows < 1 or (columns + 1) * (rows + 1) > 65535:
        raise DescriptionError(f"line {line_no}: grid '{text}' out of range")
    return columns, rows


def grid_sprite(grid, hw, hh, uv):
    """Positions, texture coordinates and indices of a rectangle of C x R cells, row by row
    from the top left."""
    columns, rows = grid
    u0, v0, u1, v1 = uv
    positions, uvs, indices = [], [], []
    for r in range(rows + 1):
        for c in range(columns + 1):
            fx, fy = c / columns, r / rows
            positions.append((-hw + 2 * hw * fx, 0.0, hh - 2 * hh * fy))
            uvs.append((u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy))
    for r in range(rows):
        for c in range(columns):
            a = r * (columns + 1) + c
            below = a + columns + 1
            indices += [a, a + 1, below + 1, a, below + 1, below]
    return positions, uvs, indices


def triangulate(polygon):
    """Ear clipping of a simple polygon given as (x, z) pairs; returns index triples."""
    n = len(polygon)
    area = sum(polygon[i][0] * polygon[(i + 1) % n][1] - polygon[(i + 1) % n][0] * polygon[i][1]
               for i in range(n))
    order = list(range(n)) if area > 0 else list(reversed(range(n)))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    def inside(p, a, b, c):
        return cross(a, b, p) >= 0 and cross(b, c, p) >= 0 and cross(c, a, p) >= 0

    triangles = []
    guard = 0
    while len(order) > 3 and guard < 10000:
        guard += 1
        for i in range(len(order)):
            ia, ib, ic = order[i - 1], order[i], order[(i + 1) % len(order)]
            a, b, c = polygon[ia], polygon[ib], polygon[ic]
            if cross(a, b, c) <= 0:
                continue
            if any(inside(polygon[j], a, b, c) for j in order if j not in (ia, ib, ic)):
                continue
            triangles.append((ia, ib, ic))
            order.pop(i)
            break
        else:
            raise DescriptionError("polygon is not simple")
    if len(order) == 3:
        triangles.append(tuple(order))
    return triangles


class GltfWriter:
    def __init__(self):
        self.buffer = bytearray()
        self.doc = {
            "asset": {"version": "2.0", "generator": "qmxmodel.py"},
            "scene": 0,
            "scenes": [{"nodes": []}],
            "nodes": [],
            "meshes": [],
            "accessors": [],
            "bufferViews": [],
            "buffers": [],
        }
        self.textures = {}

    def _view(self, data, target=None):
        while len(self.buffer) % 4:
            self.buffer.append(0)
        view = {"buffer": 0, "byteOffset": len(self.buffer), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.buffer.extend(data)
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def _accessor(self, data, component, count, kind, minmax=None, normalized=False, target=None):
        accessor = {"bufferView": self._view(data, target), "componentType": component,
                    "count": count, "type": kind}
        if normalized:
            accessor["normalized"] = True
        if minmax:
            accessor["min"], accessor["max"] = minmax
        self.doc["accessors"].append(accessor)
        return len(self.doc["accessors"]) - 1

    def _material(self, texture, color):
        key = (texture, color)
        if key in self.textures:
            return self.textures[key]
        doc = self.doc
        pbr = {"metallicFactor": 0.0}
        if color is not None:
            a, r, g, b = ((color >> 24) & 255, (color >> 16) & 255, (color >> 8) & 255, color & 255)
            pbr["baseColorFactor"] = [round(r / 255, 6), round(g / 255, 6), round(b / 255, 6),
                                      round(a / 255, 6)]
        if texture:
            doc.setdefault("images", []).append({"uri": texture})
            doc.setdefault("textures", []).append({"source": len(doc["images"]) - 1})
            pbr["baseColorTexture"] = {"index": len(doc["textures"]) - 1}
        doc.setdefault("materials", []).append({"pbrMetallicRoughness": pbr})
        self.textures[key] = len(doc["materials"]) - 1
        return self.textures[key]

    def add_node(self, name, translation, positions, uvs=None, indices=None, mode=4,
                 texture=None, color=None, rotation=None):
        flat = [c for p in positions for c in p]
        lo = [min(p[i] for p in positions) for i in range(3)]
        hi = [max(p[i] for p in positions) for i in range(3)]
        attributes = {"POSITION": self._accessor(struct.pack(f"<{len(flat)}f", *flat), 5126,
                                                 len(positions), "VEC3", (lo, hi), target=34962)}
        if uvs:
            flat_uv = [c for uv in uvs for c in uv]
            attributes["TEXCOORD_0"] = self._accessor(struct.pack(f"<{len(flat_uv)}f", *flat_uv),
                                                      5126, len(uvs), "VEC2", target=34962)
        primitive = {"attributes": attributes, "mode": mode}
        if indices:
            primitive["indices"] = self._accessor(struct.pack(f"<{len(indices)}H", *indices), 5123,
                                                  len(indices), "SCALAR", target=34963)
        if texture or color is not None:
            primitive["material"] = self._material(texture, color)
        self.doc["meshes"].append({"name": name, "primitives": [primitive]})
        node = {"name": name, "mesh": len(self.doc["meshes"]) - 1}
        if any(translation):
            node["translation"] = [round(t, 6) for t in translation]
        if rotation:
            node["rotation"] = [round(r, 6) for r in rotation]
        self.doc["nodes"].append(node)
        self.doc["scenes"][0]["nodes"].append(len(self.doc["nodes"]) - 1)

    def dump(self):
        doc = dict(self.doc)
        doc["buffers"] = [{"byteLength": len(self.buffer),
                           "uri": "data:application/octet-stream;base64," +
                                  base64.b64encode(bytes(self.buffer)).decode("ascii")}]
        for key in ("meshes", "accessors", "bufferViews"):
            if not doc[key]:
                del doc[key]
        return json.dumps(doc, indent=1, sort_keys=True) + "\n"


def build(text):
    writer = GltfWriter()
    names = set()
    for line_no, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words, options = parse_options(line.split(), line_no)
        kind = words[0].lower()
        if len(words) < 2:
            raise DescriptionError(f"line {line_no}: {kind} without a name")
        name = words[1]
        if name.lower() in names:
            raise DescriptionError(f"line {line_no}: {name} named twice")
        names.add(name.lower())
        try:
            depth = float(options.get("depth", "0"))
        except ValueError:
            raise DescriptionError(f"line {line_no}: bad depth")
        if kind == "sprite":
            if len(words) != 7:
                raise DescriptionError(f"line {line_no}: sprite NAME TEXTURE LEFT TOP WIDTH HEIGHT")
            texture = words[2]
            try:
                left, top, width, height = (float(w) for w in words[3:7])
            except ValueError:
                raise DescriptionError(f"line {line_no}: sprite rectangle is not numbers")
            color = int(options["color"], 16) if "color" in options else None
            u0, v0, u1, v1 = (float(v) for v in options.get("uv", "0,0,1,1").split(","))
            cx, cy, cz = scene(left + width / 2, top + height / 2, depth)
            hw, hh = width / 2, height / 2
            if "grid" in options:
                positions, uvs, indices = grid_sprite(parse_grid(options["grid"], line_no), hw, hh,
                                                      (u0, v0, u1, v1))
            else:
                positions = [(-hw, 0.0, hh), (hw, 0.0, hh), (hw, 0.0, -hh), (-hw, 0.0, -hh)]
                uvs = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
                indices = [0, 1, 2, 0, 2, 3]
            if "pivot" in options:
                px, py, _ = parse_point(options["pivot"], line_no, depth)
                node = scene(px, py, depth)
                positions = [(x + cx - node[0], 0.0, z + cz - node[2]) for x, _, z in positions]
                cx, cy, cz = node
            writer.add_node(name, (cx, cy, cz), positions, uvs, indices,
                            texture=None if texture == "-" else texture, color=color,
                            rotation=parse_turn(options.get("turn"), line_no))
        elif "turn" in options:
            raise DescriptionError(f"line {line_no}: only a sprite turns")
        elif kind == "polygon":
            points = [parse_point(w, line_no, depth) for w in words[2:]]
            if len(points) < 3:
                raise DescriptionError(f"line {line_no}: a polygon needs three points")
            scene_points = [scene(x, y, d) for x, y, d in points]
            lo = [min(p[i] for p in scene_points) for i in range(3)]
            hi = [max(p[i] for p in scene_points) for i in range(3)]
            centre = tuple((lo[i] + hi[i]) / 2 for i in range(3))
            if "pivot" in options:
                px, py, _ = parse_point(options["pivot"], line_no, depth)
                centre = scene(px, py, centre[1])
            local = [tuple(p[i] - centre[i] for i in range(3)) for p in scene_points]
            indices = [i for tri in triangulate([(p[0], p[2]) for p in local]) for i in tri]
            writer.add_node(name, centre, local, None, indices)
        elif kind == "points":
            points = [parse_point(w, line_no, depth) for w in words[2:]]
            if not points:
                raise DescriptionError(f"line {line_no}: points without a point")
            writer.add_node(name, (0.0, 0.0, 0.0), [scene(x, y, d) for x, y, d in points], mode=0)
        else:
            raise DescriptionError(f"line {line_no}: unknown entry {kind}")
    return writer.dump()


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            output = build(f.read())
    except (OSError, DescriptionError) as error:
        print(f"{argv[1]}: {error}", file=sys.stderr)
        return 1
    with open(argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
