#!/usr/bin/env python3
"""Draw the application icon for the hicolor theme: an SVG, and PNGs made from it.

Run from anywhere: python3 res/make_icons.py (needs rsvg-convert, Debian's librsvg2-bin).
The disc is the window icon of make_pictures.py drawn as vectors: the same rings, the
rainbow sheen on two opposite sectors and the soft highlight a quarter turn away. Where
that icon's colour changes smoothly with the angle, the SVG stacks narrowing sectors of
low opacity, so that no two sectors share an edge that would show as a seam.
"""

import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, 'icons', 'hicolor')
NAME = 'org.example.quirewell'
PNG_SIZES = (32, 64, 128)

SIZE = 128
C = SIZE / 2
# Radii as fractions of the disc's, as make_pictures.disc_colour has them.
RIM, SHEEN_IN, WHITE_RING, DARK_RING, HUB, HOLE = 1.0, 0.93, 0.36, 0.32, 0.26, 0.12
SHEEN_ANGLE = -135           # degrees, y pointing down: top left
SHEEN = ['#FF00FF', '#00FFFF', '#FFFF00', '#00FF00']   # from the rim in towards the hub
SHEEN_STRENGTH = 0.85
HIGHLIGHT_STRENGTH = 0.6
LAYERS = 16                  # opacity steps of each smooth fall-off


def point(r, deg):
    a = math.radians(deg)
    return '%.3f,%.3f' % (C + r * C * math.cos(a), C + r * C * math.sin(a))


def circle(r):
    r *= C
    return 'M%.3f,%.3f a%.3f,%.3f 0 1,0 %.3f,0 a%.3f,%.3f 0 1,0 %.3f,0 z' % (
        C - r, C, r, r, 2 * r, r, r, -2 * r)


def sector(r_in, r_out, start, end):
    large = 1 if end - start > 180 else 0
    return 'M%s A%.3f,%.3f 0 %d,1 %s L%s A%.3f,%.3f 0 %d,0 %s z' % (
        point(r_out, start), r_out * C, r_out * C, large, point(r_out, end),
        point(r_in, end), r_in * C, r_in * C, large, point(r_in, start))


def stacked(centres, half_width, peak, fill):
    """Sectors around each centre whose stacked opacity follows peak * profile(offset),
    where half_width(level) is how far from the centre the profile stays at or above level
    (a fraction of the peak)."""
    out, covered = [], 0.0
    for k in range(1, LAYERS + 1):
        target = peak * k / LAYERS
        # Opacity of this layer so that k layers together cover `target`.
        alpha = 1 - (1 - target) / (1 - covered)
        covered = target
        w = half_width(k / LAYERS)
        d = ' '.join(sector(WHITE_RING, SHEEN_IN, c - w, c + w) for c in centres)
        out.append('<path d="%s" fill="%s" fill-opacity="%.4f"/>' % (d, fill, alpha))
    return out


def svg():
    # Stops from the hub side out, as fractions of the sheen's outer radius.
    stops = []
    for i, colour in enumerate(reversed(SHEEN)):
        r = WHITE_RING + (SHEEN_IN - WHITE_RING) * i / (len(SHEEN) - 1)
        stops.append('<stop offset="%.4f" stop-color="%s"/>' % (r / SHEEN_IN, colour))
    # Sheen: max(0, cos(2 * offset)) ** 3; highlight: cos(offset) ** 8.
    sheen_width = lambda level: math.degrees(math.acos(level ** (1 / 3))) / 2
    highlight_width = lambda level: math.degrees(math.acos(level ** (1 / 8)))
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (SIZE, SIZE, SIZE, SIZE),
        '<title>Quirewell</title>',
        '<defs>',
        '<clipPath id="disc"><path clip-rule="evenodd" d="%s %s"/></clipPath>'
        % (circle(RIM), circle(HOLE)),
        '<radialGradient id="sheen" gradientUnits="userSpaceOnUse" cx="%g" cy="%g" r="%.3f">'
        % (C, C, SHEEN_IN * C),
        *stops,
        '</radialGradient>',
        '</defs>',
        '<g clip-path="url(#disc)">',
        '<path d="%s" fill="#000000"/>' % circle(RIM),
        '<path d="%s" fill="#C0C0C0"/>' % circle(SHEEN_IN),
        *stacked([SHEEN_ANGLE + 90], highlight_width, HIGHLIGHT_STRENGTH, '#FFFFFF'),
        *stacked([SHEEN_ANGLE, SHEEN_ANGLE + 180], sheen_width, SHEEN_STRENGTH, 'url(#sheen)'),
        '<path d="%s" fill="#FFFFFF"/>' % circle(WHITE_RING),
        '<path d="%s" fill="#404040"/>' % circle(DARK_RING),
        '<path d="%s" fill="#808080"/>' % circle(HUB),
        '</g>',
        '</svg>',
    ]
    return '\n'.join(parts) + '\n'


def main():
    scalable = os.path.join(ICONS, 'scalable', 'apps', NAME + '.svg')
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, 'w') as f:
        f.write(svg())
    for size in PNG_SIZES:
        png = os.path.join(ICONS, '%dx%d' % (size, size), 'apps', NAME + '.png')
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(['rsvg-convert', '--width', str(size), '--height', str(size),
                        '--output', png, scalable], check=True)


if __name__ == '__main__':
    main()
