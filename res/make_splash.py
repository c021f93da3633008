#!/usr/bin/env python3
"""Draws the splash picture (500 x 300): a colour-vision plate of dots whose
hidden letter V stands out in red and green, beside the program's name.

Deterministic: the same file comes out on every run. Writes res/splash.svg.
"""
import math
import os
import random

WIDTH, HEIGHT = 500, 300
PLATE_X, PLATE_Y, PLATE_R = 150, 150, 120


def in_letter_v(x, y):
    # A V drawn as two thick strokes inside the plate.
    dx, dy = x - PLATE_X, y - PLATE_Y
    if dy < -70 or dy > 70:
        return False
    for sign in (-1, 1):
        # Stroke from (sign*55, -70) down to (0, 70).
        ax, ay, bx, by = sign * 55, -70, 0, 70
        t = ((dx - ax) * (bx - ax) + (dy - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)
        t = max(0.0, min(1.0, t))
        px, py = ax + t * (bx - ax), ay + t * (by - ay)
        if math.hypot(dx - px, dy - py) < 16:
            return True
    return False


def main():
    rng = random.Random(240)
    figure = ["#d9463c", "#e26a3f", "#c8553d", "#e07b53"]
    ground = ["#7fa650", "#93b45a", "#6f9a4a", "#a6b764", "#8aa24e"]
    dots = []
    placed = []
    for _ in range(30000):
        r = rng.uniform(2.5, 6.5)
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.uniform(0, 1)) * (PLATE_R - r)
        x, y = PLATE_X + d * math.cos(a), PLATE_Y + d * math.sin(a)
        if any(math.hypot(x - px, y - py) < r + pr + 0.8 for px, py, pr in placed):
            continue
        placed.append((x, y, r))
        colour = rng.choice(figure if in_letter_v(x, y) else ground)
        dots.append(f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{colour}"/>')

    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Vantrel splash picture; drawn by res/make_splash.py, do not edit by hand. -->",
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
        f'viewBox="0 0 {WIDTH} {HEIGHT}">',
        '  <defs><linearGradient id="bg" x1="0" y1="0" x2="1" y2="1">'
        '<stop offset="0" stop-color="#fdfbf5"/><stop offset="1" stop-color="#e8e4d8"/>'
        "</linearGradient></defs>",
        f'  <rect x="0" y="0" width="{WIDTH}" height="{HEIGHT}" fill="url(#bg)"/>',
        f'  <rect x="0.5" y="0.5" width="{WIDTH - 1}" height="{HEIGHT - 1}" fill="none" '
        'stroke="#5a5a5a"/>',
        f'  <circle cx="{PLATE_X}" cy="{PLATE_Y}" r="{PLATE_R + 6}" fill="#f4f1e6" '
        'stroke="#b8b2a0" stroke-width="2"/>',
        *dots,
        '  <g font-family="DejaVu Sans, Liberation Sans, sans-serif" fill="#333333">',
        '    <text x="300" y="140" font-size="44" font-weight="bold">Vantrel</text>',
        '    <text x="302" y="172" font-size="17">colour reading aid</text>',
        '    <text x="302" y="262" font-size="13" fill="#777777">version 2.40</text>',
        "  </g>",
        '  <rect x="302" y="186" width="26" height="10" fill="#d9463c"/>',
        '  <rect x="330" y="186" width="26" height="10" fill="#7fa650"/>',
        '  <rect x="358" y="186" width="26" height="10" fill="#3c6fd9"/>',
        "</svg>",
    ]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "splash.svg")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
