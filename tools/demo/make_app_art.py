#!/usr/bin/env python3
"""Generates the start-up art: the two logos (DataLoc/Logo/Logo001.jpg, Logo002.tga) and the
loading screen's textures (Data/Textures/lp_*.png). The loading screen's model file comes
from tools/demo/models/LoadProgress.qmxm.txt through make_art.py.

  make_app_art.py            write everything
  make_app_art.py --check    exit 1 when a generated file differs from what is committed
"""
import math
import struct
import sys

from art_files import write_or_check
from demo_art import Canvas


# --- baseline JPEG: 4:4:4, one flat quantiser, flat Huffman tables (valid and simple) ---

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41,
          34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30,
          37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]
QUANT = 6
# DC categories 0..11 all get 4-bit codes; the 162 AC symbols all get 8-bit codes.
AC_SYMBOLS = [0x00, 0xF0] + [(run << 4) | size for run in range(16) for size in range(1, 11)]
AC_CODE = {symbol: index for index, symbol in enumerate(AC_SYMBOLS)}
COS = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0)
        for x in range(8)] for u in range(8)]


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def write(self, value, bits):
        for i in range(bits - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc = 0
                self.count = 0

    def flush(self):
        while self.count:
            self.write(1, 1)
        return bytes(self.out)


def category(value):
    value = abs(value)
    size = 0
    while value:
        size += 1
        value >>= 1
    return size


def amplitude(value, size):
    return value if value >= 0 else value + (1 << size) - 1


def fdct(block):
    rows = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) / 2 for u in range(8)]
            for y in range(8)]
    return [sum(COS[v][y] * rows[y][u] for y in range(8)) / 2 for v in range(8) for u in range(8)]


def rgba(canvas):
    data = bytes(canvas.pixels)
    return [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]


def jpeg(canvas):
    w, h = canvas.width, canvas.height
    planes = [[], [], []]
    for r, g, b, _ in rgba(canvas):
        planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
        planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
        planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
    bits = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, h, 8):
        for bx in range(0, w, 8):
            for c in range(3):
                block = [planes[c][min(by + y, h - 1) * w + min(bx + x, w - 1)]
                         for y in range(8) for x in range(8)]
                coefficients = [int(round(value / QUANT)) for value in fdct(block)]
                diff = coefficients[0] - previous[c]
                previous[c] = coefficients[0]
                size = category(diff)
                bits.write(size, 4)
                bits.write(amplitude(diff, size), size)
                run = 0
                for k in range(1, 64):
                    value = coefficients[ZIGZAG[k]]
                    if value == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.write(AC_CODE[0xF0], 8)
                        run -= 16
                    size = category(value)
                    bits.write(AC_CODE[(run << 4) | size], 8)
                    bits.write(amplitude(value, size), size)
                    run = 0
                if run:
                    bits.write(AC_CODE[0x00], 8)
    data = bits.flush()

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    dc_counts = [0] * 16
    dc_counts[3] = 12
    ac_counts = [0] * 16
    ac_counts[7] = len(AC_SYMBOLS)
    return (b"\xFF\xD8" +
            segment(0xDB, bytes([0]) + bytes([QUANT] * 64)) +
            segment(0xC0, struct.pack(">BHHB", 8, h, w, 3) + bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0])) +
            segment(0xC4, bytes([0x00]) + bytes(dc_counts) + bytes(range(12))) +
            segment(0xC4, bytes([0x10]) + bytes(ac_counts) + bytes(AC_SYMBOLS)) +
            segment(0xDA, bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0])) +
            data + b"\xFF\xD9")


# --- run-length TGA, 32-bit, top-left origin ---

def tga(canvas):
    pixels = [bytes((b, g, r, a)) for r, g, b, a in rgba(canvas)]
    out = bytearray(struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0,
                                canvas.width, canvas.height, 32, 0x28))
    i = 0
    while i < len(pixels):
        run = 1
        while i + run < len(pixels) and run < 128 and pixels[i + run] == pixels[i]:
            run += 1
        if run > 1:
            out.append(0x80 | (run - 1))
            out += pixels[i]
            i += run
            continue
        start = i
        while i < len(pixels) and i - start < 128 and (
                i + 1 >= len(pixels) or pixels[i + 1] != pixels[i]):
            i += 1
        out.append(i - start - 1)
        for p in pixels[start:i]:
            out += p
    return bytes(out)


def centred_label(canvas, text, top, scale, color):
    canvas.label(text, (canvas.width - Canvas.label_width(text, scale)) // 2, top, scale, color)


def logos():
    maker = Canvas(384, 192)
    maker.gradient((20, 30, 60, 255), (90, 60, 110, 255))
    maker.disc(192, 70, 40, (240, 200, 90, 255))
    maker.disc(192, 70, 28, (20, 30, 60, 255))
    centred_label(maker, "KESTRO", 130, 6, (255, 240, 210, 255))

    title = Canvas(384, 192, (0, 0, 0, 0))
    title.fill(40, 40, 304, 112, (30, 40, 70, 230))
    title.disc(80, 96, 30, (250, 210, 80, 255))
    title.label("LANTERN", 130, 62, 5, (255, 250, 230, 255))
    title.label("WHARF", 130, 100, 5, (255, 220, 140, 255))
    return {
        "DataLoc/Logo/Logo001.jpg": jpeg(maker),
        "DataLoc/Logo/Logo002.tga": tga(title),
    }


def loading_screen():
    back = Canvas(320, 240)
    back.gradient((10, 20, 40, 255), (40, 50, 80, 255))
    centred_label(back, "LANTERN WHARF", 60, 3, (255, 240, 200, 255))
    bar = Canvas(64, 8, (240, 190, 70, 255))
    mask = Canvas(8, 8, (0, 0, 0, 255))
    frame = Canvas(102, 6, (0, 0, 0, 0))
    frame.frame(1, (255, 240, 200, 255))
    hint = Canvas(128, 16)
    centred_label(hint, "PLEASE WAIT", 3, 2, (200, 210, 255, 255))
    glow = Canvas(32, 32)
    glow.disc(16, 16, 15, (250, 210, 80, 160))
    glow.disc(16, 16, 9, (255, 240, 180, 255))
    return {
        "Data/Textures/lp_back.png": back.png(),
        "Data/Textures/lp_bar.png": bar.png(),
        "Data/Textures/lp_mask.png": mask.png(),
        "Data/Textures/lp_frame.png": frame.png(),
        "Data/Textures/lp_hint.png": hint.png(),
        "Data/Textures/lp_glow.png": glow.png(),
    }


def main(argv):
    files = dict(logos())
    files.update(loading_screen())
    return write_or_check(files, argv, "make_app_art.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
