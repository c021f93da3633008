#!/usr/bin/env python3
"""Draws samples/plate.png: one colour-vision style plate (a hidden 5 in dots)
for the quick demonstration. Deterministic; standard library only."""
import os, random, struct, zlib

W = H = 480
rng = random.Random(5)
pix = [[(255, 255, 255)] * W for _ in range(H)]

def in_figure(x, y):
    # a thick "5" in the middle of the plate
    cx, cy = x - 240, y - 240
    if -70 <= cx <= 70 and -110 <= cy <= -80: return True
    if -70 <= cx <= -40 and -110 <= cy <= 0: return True
    if -70 <= cx <= 60 and -20 <= cy <= 10: return True
    if 40 <= cx <= 70 and -10 <= cy <= 100: return True
    if -70 <= cx <= 60 and 80 <= cy <= 110: return True
    return False

for _ in range(2600):
    x, y, r = rng.randrange(W), rng.randrange(H), rng.randrange(4, 11)
    if (x - 240) ** 2 + (y - 240) ** 2 > 225 ** 2:
        continue
    if in_figure(x, y):
        col = (rng.randrange(200, 235), rng.randrange(110, 140), rng.randrange(60, 80))
    else:
        col = (rng.randrange(130, 160), rng.randrange(150, 180), rng.randrange(60, 80))
    for yy in range(max(0, y - r), min(H, y + r + 1)):
        for xx in range(max(0, x - r), min(W, x + r + 1)):
            if (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                pix[yy][xx] = col

raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pix)
def chunk(tag, data):
    body = tag + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "plate.png"), "wb").write(png)
