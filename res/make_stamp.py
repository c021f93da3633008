#!/usr/bin/env python3
"""Draws res/stamp.png: the 114 x 39 stamp laid over special-format frames.

Pure white (0xFFFFFF) is the stamp's transparent colour, so the ground is
pure white and the lettering and frame are anything else. Standard library
only, so it runs anywhere; the output is deterministic.
"""
import os
import struct
import zlib

W, H = 114, 39
INK = (0x1A, 0x3C, 0x8C)
ACCENT = (0xC0, 0x20, 0x20)

# 5 x 7 glyphs, one string per row, '#' set.
FONT = {
    'A': [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    'C': [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    'D': ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    'E': ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    'G': [" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"],
    'I': ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    'L': ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    'N': ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    'O': [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    'R': ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    'T': ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    'U': ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    'V': ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    ' ': ["     "] * 7,
}


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def draw_text(pix, text, top, scale, colour):
    left = (W - text_width(text, scale)) // 2
    for n, ch in enumerate(text):
        for gy, row in enumerate(FONT[ch]):
            for gx, cell in enumerate(row):
                if cell != '#':
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x = left + n * 6 * scale + gx * scale + dx
                        pix[top + gy * scale + dy][x] = colour


def main():
    pix = [[(0xFF, 0xFF, 0xFF)] * W for _ in range(H)]
    for x in range(W):
        pix[0][x] = pix[H - 1][x] = INK
    for y in range(H):
        pix[y][0] = pix[y][W - 1] = INK
    draw_text(pix, "VANTREL", 5, 2, INK)
    for x in range(8, W - 8):
        pix[22][x] = ACCENT
    draw_text(pix, "COLOUR READING", 26, 1, INK)

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pix)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stamp.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
