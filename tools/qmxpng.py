#!/usr/bin/env python3
"""Placeholder art without dependencies: an RGBA canvas with flat fills, vertical gradients,
frames and block-letter labels, written as PNG (deterministic bytes for the same picture).
"""
import struct
import zlib

# 3 x 5 block letters: each glyph is five rows of three bits.
_FONT = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011",
    "D": "110101101101110", "E": "111100110100111", "F": "111100110100100",
    "G": "011100101101011", "H": "101101111101101", "I": "111010010010111",
    "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010",
    "P": "110101110100100", "Q": "010101101110011", "R": "110101110101101",
    "S": "011100010001110", "T": "111010010010010", "U": "101101101101111",
    "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111",
    "1": "010110010010111", "2": "110001010100111", "3": "110001010001110",
    "4": "101101111001001", "5": "111100110001110", "6": "011100110101010",
    "7": "111001010010010", "8": "010101010101010", "9": "010101011001110",
    "_": "000000000000111", "-": "000000111000000", " ": "000000000000000",
}


class Canvas:
    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(color) * (width * height))

    def _put(self, x, y, color):
        i = (y * self.width + x) * 4
        self.pixels[i:i + 4] = bytes(color)

    def fill(self, left, top, width, height, color):
        x0, x1 = max(0, left), min(self.width, left + width)
        if x1 <= x0:
            return
        run = bytes(color) * (x1 - x0)
        for y in range(max(0, top), min(self.height, top + height)):
            i = (y * self.width + x0) * 4
            self.pixels[i:i + len(run)] = run

    def gradient(self, top_color, bottom_color):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            color = [round(a + (b - a) * t) for a, b in zip(top_color, bottom_color)]
            self.fill(0, y, self.width, 1, color)

    def frame(self, thickness, color):
        w, h = self.width, self.height
        self.fill(0, 0, w, thickness, color)
        self.fill(0, h - thickness, w, thickness, color)
        self.fill(0, 0, thickness, h, color)
        self.fill(w - thickness, 0, thickness, h, color)

    def disc(self, cx, cy, radius, color):
        for y in range(max(0, cy - radius), min(self.height, cy + radius + 1)):
            for x in range(max(0, cx - radius), min(self.width, cx + radius + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self._put(x, y, color)

    def label(self, text, left, top, scale, color):
        x = left
        for ch in text.upper():
            glyph = _FONT.get(ch, _FONT[" "])
            for row in range(5):
                for col in range(3):
                    if glyph[row * 3 + col] == "1":
                        self.fill(x + col * scale, top + row * scale, scale, scale, color)
            x += 4 * scale

    @staticmethod
    def label_width(text, scale):
        return max(0, len(text) * 4 * scale - scale)

    def png(self):
        raw = bytearray()
        stride = self.width * 4
        for y in range(self.height):
            raw.append(0)
            raw.extend(self.pixels[y * stride:(y + 1) * stride])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png())
