#!/usr/bin/env python3
"""Regenerate the button pictures and window icons in this folder.

Run from anywhere: python3 res/make_pictures.py
Each button is drawn by hand on a 16 x 16 character grid; the disabled
pictures are derived from the enabled ones, so editing one grid keeps the
pair in step. The icons are computed from a few circles.

For screens at twice the pixel density every picture also comes as
NAME@2x.xpm, 32 x 32: the hand-drawn grids are enlarged with Scale2x, which
rounds off their diagonals and curves instead of doubling each pixel, the
bars are drawn again at that size, and the 32 x 32 icon is computed at 64.
"""

import math
import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))

# The 16 colours every toolbar picture is restricted to. Olive is the
# background and is written as None, so it never shows.
PALETTE = {
    '.': None,        # olive background -> transparent
    'k': '#000000',   # black
    'm': '#800000',   # maroon
    'g': '#008000',   # green
    'n': '#000080',   # navy
    'p': '#800080',   # purple
    't': '#008080',   # teal
    'a': '#808080',   # grey
    's': '#C0C0C0',   # silver
    'r': '#FF0000',   # red
    'l': '#00FF00',   # lime
    'y': '#FFFF00',   # yellow
    'b': '#0000FF',   # blue
    'f': '#FF00FF',   # magenta
    'c': '#00FFFF',   # cyan
    'w': '#FFFFFF',   # white
}


def scale2x(pixels):
    """Scale2x (EPX): every pixel becomes four; a corner takes the colour of
    its two neighbours where they agree, so steps along edges are halved."""
    h, w = len(pixels), len(pixels[0])

    def at(x, y):
        return pixels[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]

    out = [[None] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p = pixels[y][x]
            up, right, left, down = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            out[2 * y][2 * x] = up if left == up and left != down and up != right else p
            out[2 * y][2 * x + 1] = right if up == right and up != left and right != down else p
            out[2 * y + 1][2 * x] = left if down == left and down != right and left != up else p
            out[2 * y + 1][2 * x + 1] = down if right == down and right != up and down != left else p
    return out


def grid(text):
    rows = [r.strip() for r in text.strip().splitlines()]
    assert len(rows) == 16, len(rows)
    for r in rows:
        assert len(r) == 16, r
        assert all(ch in PALETTE for ch in r), r
    return [list(r) for r in rows]


def luminance(key):
    rgb = PALETTE[key]
    r, g, b = (int(rgb[i:i + 2], 16) for i in (1, 3, 5))
    return 0.299 * r + 0.587 * g + 0.114 * b


def disabled(pixels, dark=None, shift=1):
    """Classic embossed look: the dark strokes in grey over a white copy
    shifted one pixel (at 1x) right and down. Light areas drop out entirely."""
    if dark is None:
        dark = {k for k in PALETTE if PALETTE[k] and luminance(k) <= 128}
    h, w = len(pixels), len(pixels[0])
    out = [['.'] * w for _ in range(h)]
    strokes = [(x, y) for y in range(h) for x in range(w) if pixels[y][x] in dark]
    for x, y in strokes:
        for d in range(1, shift + 1):
            if x + d < w and y + d < h:
                out[y + d][x + d] = 'w'
    for x, y in strokes:
        out[y][x] = 'a'
    return out


def write_xpm(name, pixels, colours):
    """colours maps each pixel code to '#RRGGBB' or None."""
    h, w = len(pixels), len(pixels[0])
    used = sorted({c for row in pixels for c in row}, key=lambda c: (colours[c] is not None, c))
    cpp = len(used[0])
    ident = name.replace('.', '_').replace('-', '_').replace('@', '_at_')
    lines = ['/* XPM */',
             'static const char *const %s[] = {' % ident,
             '"%d %d %d %d",' % (w, h, len(used), cpp)]
    for c in used:
        lines.append('"%s c %s",' % (c, colours[c] or 'None'))
    body = ['"%s"' % ''.join(row) for row in pixels]
    lines.append(',\n'.join(body))
    lines.append('};')
    with open(os.path.join(HERE, name), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_button(name, pixels):
    write_xpm(name, pixels, PALETTE)


# ---------------------------------------------------------------- buttons

EDIT = grid("""
    kkkkkk......kk..
    kwwwwkk....krrk.
    kwaawkwk..krrk..
    kwwwwkkkkkaak...
    kwaaaawwkyyk....
    kwwwwwwkyyk.....
    kwaaawkyykkkk...
    kwwwwkyykwwwwk..
    kwaakyykwwwwwkkk
    kwwwkyykkkwwwkcc
    kwaakwkwwwkwwkcc
    kwwwkwkkkkwwwkcc
    kwaaaawkwwwwwkcc
    kwwwwwwkkkkkkkkk
    kwwwwwwwwk......
    kkkkkkkkkk......
""")

FONT = grid("""
    ................
    .......kk.......
    .......kk.......
    ......kkkk......
    ......k.kk......
    .....kk.kkk.....
    .....k...kk.....
    ....kk...kkk....
    ....kkkkkkkk....
    ...kk.....kkk...
    ...k.......kk...
    ..kk.......kkk..
    .kkkk....kkkkkk.
    ................
    ................
    ................
""")


def bars(centred, scale=1):
    """Straight bars have no curve to round off: each size is drawn as is."""
    size = 16 * scale
    rows = [['.'] * size for _ in range(size)]
    for i in range(7):
        length = (14 if i % 2 == 0 else 8) * scale
        start = (size - length) // 2 if centred else scale
        for y in range((1 + 2 * i) * scale, (2 + 2 * i) * scale):
            for x in range(start, start + length):
                rows[y][x] = 'k'
    return rows


# One pixel short of the full width so the embossed shadow still fits.
CD_OUTLINE = grid("""
    .....kkkkk......
    ...kk.....kk....
    ..k.........k...
    .k...........k..
    .k...........k..
    k.....kkk.....k.
    k....k...k....k.
    k....k...k....k.
    k....k...k....k.
    k.....kkk.....k.
    .k...........k..
    .k...........k..
    ..k.........k...
    ...kk.....kk....
    .....kkkkk......
    ................
""")


PRINT = grid("""
    ................
    ....kkkkkkk.....
    ....kwwwwwk.....
    ....kwkkkwk.....
    ....kwwwwwk.....
    ....kwkkwwk.....
    .kkkkwwwwwkkkk..
    ksssskkkkkssssk.
    ksssssssssssssk.
    kaaaaaaaaaaaaak.
    kaaaaaaaaarraak.
    kaaaaaaaaaaaaak.
    kkkkkkkkkkkkkkk.
    .kaaaaaaaaaaak..
    .kkkkkkkkkkkkk..
    ................
""")

CLOSE = grid("""
    ................
    ...kkkkkkkkkk...
    ...kmmmmmmmmk...
    ...kmkkkkkkmk...
    ...kmkcccckmk...
    ...kmkcccckmk...
    ...kmkcccckmk...
    ...kmkkkkkkmk...
    ...kmmmmmmmmk...
    ...kmmmmmmymk...
    ...kmmmmmmymk...
    ...kmmmmmmmmk...
    ...kmmmmmmmmk...
    ...kmmmmmmmmk...
    ...kkkkkkkkkk...
    ................
""")

ABOUT = grid("""
    .....kkkkk......
    ...kkwwwyykk....
    ..kwwwyyyyyyk...
    .kwwyyrrrryyyk..
    .kwwyrryyrryyk..
    kwwyyyyyyrryyyk.
    kwyyyyyyrryyyyk.
    kwyyyyyrryyyyyk.
    kyyyyyyrryyyyyk.
    kyyyyyyyyyyyyyk.
    .kyyyyyrryyyyk..
    .kyyyyyrryyyyk..
    ..kyyyyyyyyyk...
    ...kkyyyyykk....
    .....kkkkk......
    ................
""")


# ---------------------------------------------------------------- icons

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


BLACK = (0, 0, 0)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
WHITE = (255, 255, 255)
# Where the rainbow sheen sits (degrees, y pointing down: top left), and
# its colours from the rim in towards the hub.
SHEEN_ANGLE = -135
SHEEN = [(255, 0, 255), (0, 255, 255), (255, 255, 0), (0, 255, 0)]


# A round edge drawn by hand; computed circles come out lumpy at this size.
RIM16 = grid("""
    .....kkkkkk.....
    ...kk......kk...
    ..k..........k..
    .k............k.
    .k............k.
    k..............k
    k..............k
    k..............k
    k..............k
    k..............k
    k..............k
    .k............k.
    .k............k.
    ..k..........k..
    ...kk......kk...
    .....kkkkkk.....
""")


def icon16():
    rows = [row[:] for row in RIM16]
    sheen = 'fcyg'
    for y in range(16):
        edge = [x for x in range(16) if RIM16[y][x] == 'k']
        for x in range(edge[0] + 1, edge[-1]):
            if RIM16[y][x] == 'k':
                continue
            dx, dy = x - 7.5, y - 7.5
            d = math.hypot(dx, dy)
            if d > 3.0:
                c = 's'
                # Rainbow bands on opposite sides, as light catches a disc.
                ang = math.degrees(math.atan2(dy, dx))
                for centre in (SHEEN_ANGLE, SHEEN_ANGLE + 180):
                    if abs((ang - centre + 180) % 360 - 180) < 30:
                        c = sheen[max(0, min(int((6.6 - d) / 0.9), 3))]
            elif d > 2.2:
                c = 'k'
            elif d > 1.0:
                c = 'a'
            else:
                c = '.'
            rows[y][x] = c
    return rows


def disc_colour(x, y, size):
    """Colour of the large disc at point (x, y); None when outside."""
    c = size / 2.0
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy) / c          # 0 at centre, 1 at the rim
    if r > 1.0:
        return None
    if r > 0.93:
        return BLACK
    if r > 0.36:
        base = SILVER
        # The sheen sits on two opposite sectors, strongest mid-sector.
        ang = math.atan2(dy, dx)
        strength = max(0.0, math.cos(2 * (ang - math.radians(SHEEN_ANGLE)))) ** 3
        t = (0.93 - r) / (0.93 - 0.36) * (len(SHEEN) - 1)
        i = min(int(t), len(SHEEN) - 2)
        band = mix(SHEEN[i], SHEEN[i + 1], t - i)
        col = mix(base, band, 0.85 * strength)
        # A soft highlight a quarter turn away from the sheen.
        hi = max(0.0, math.cos(ang - math.radians(SHEEN_ANGLE + 90))) ** 8 * 0.6
        return mix(col, WHITE, hi * (1 - strength))
    if r > 0.32:
        return WHITE
    if r > 0.26:
        return (64, 64, 64)
    if r > 0.12:
        return GREY
    return None


def icon(name, size):
    ss = 4
    alphabet = ''.join(ch for ch in map(chr, range(35, 127)) if ch != '\\')
    colours = []
    for y in range(size):
        row = []
        for x in range(size):
            acc, hits = [0.0, 0.0, 0.0], 0
            for sy in range(ss):
                for sx in range(ss):
                    col = disc_colour(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss, size)
                    if col is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += col[i]
            # XPM has no partial transparency: a pixel is in if mostly covered.
            if hits * 2 < ss * ss:
                rgb = None
            else:
                # Coarse steps keep the colour table well under 256 entries.
                rgb = '#%02X%02X%02X' % tuple(int(round(v / hits / 17.0)) * 17 for v in acc)
            row.append(rgb)
        colours.append(row)
    # One character per pixel while the alphabet lasts; the large icon needs two.
    used = list(dict.fromkeys(c for row in colours for c in row if c is not None))
    if len(used) <= len(alphabet):
        names = list(alphabet)
        transparent = ' '
    else:
        names = [a + b for a in alphabet for b in alphabet]
        transparent = '  '
    codes = {None: transparent}
    codes.update((rgb, names[i]) for i, rgb in enumerate(used))
    out = [[codes[c] for c in row] for row in colours]
    write_xpm(name, out, {v: k for k, v in codes.items()})


def main():
    # Big mid-tone fills would emboss into a solid slab, so some buttons
    # name the colours that count as strokes.
    buttons = {
        'edit': (EDIT, None),
        'font': (FONT, None),
        'print': (PRINT, {'k', 'r'}),
        'close': (CLOSE, {'k', 'y'}),
        'about': (ABOUT, {'k', 'r'}),
    }
    for name, (pix, dark) in buttons.items():
        write_button(name + '.xpm', pix)
        write_button(name + '_disabled.xpm', disabled(pix, dark))
        big = scale2x(pix)
        write_button(name + '@2x.xpm', big)
        write_button(name + '_disabled@2x.xpm', disabled(big, dark, shift=2))
    for name, centred in (('left', False), ('center', True)):
        write_button(name + '.xpm', bars(centred))
        write_button(name + '@2x.xpm', bars(centred, scale=2))
        write_button(name + '_disabled.xpm', disabled(CD_OUTLINE))
        write_button(name + '_disabled@2x.xpm', disabled(scale2x(CD_OUTLINE), shift=2))
    write_button('icon16.xpm', icon16())
    # At twice the density the small window icon is the 32 x 32 one.
    icon('icon32.xpm', 32)
    icon('icon32@2x.xpm', 64)
    # The desktop entry wants a PNG; only ImageMagick is needed for it.
    if shutil.which('convert'):
        subprocess.run(['convert', os.path.join(HERE, 'icon32.xpm'),
                        os.path.join(HERE, 'quirewell.png')], check=True)
    else:
        print('convert not found: quirewell.png left as it was')


if __name__ == '__main__':
    main()
