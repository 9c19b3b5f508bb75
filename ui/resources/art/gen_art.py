#!/usr/bin/python3
"""Draws Quillora's pictures and writes them next to quillora.rc.

    side.jpg      the window's side banner (66 x 249, baseline JPEG, 4:2:0)
    folder.bmp    the browse buttons' glyph (16 x 16, 16 bpp bit fields)
    quillora.ico  the program icon (32x32/16 colours, 48x48/256 colours, 16x16/16 colours)

PIL does the drawing and the JPEG encoding; the BMP and ICO bytes are laid out
here by hand so that their headers are exactly what the program expects.
Running the script twice gives the same bytes (the JPEG bytes also depend on the
libjpeg that PIL is built with; Debian 12's python3-pil made the committed file).

Usage: /usr/bin/python3 gen_art.py
"""

import io
import math
import os
import struct

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

# House colours.
BURGUNDY_DARK = (58, 8, 24)
BURGUNDY = (104, 18, 44)
BURGUNDY_LIGHT = (150, 38, 70)
WHITE = (255, 255, 255)
KEY_LIGHT = (252, 246, 232)
KEY_SHADE = (196, 178, 160)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


# ---------------------------------------------------------------- key emblem


# Key outlines on a 100 x 100 grid, lying horizontally with the bow on the left:
# bow radius, hole radius, shaft half-width, and the bit's teeth as (from, to, depth).
KEY_FINE = (19, 8.5, 5, [(64, 71, 10), (76, 84, 15)])
KEY_BOLD = (24, 7, 8, [(70, 80, 12), (86, 96, 12)])


def draw_key(draw, cx, cy, size, fill, hole, shape, shade=None):
    """A key lying on the diagonal, bow at the upper left, bit at the lower right.

    (cx, cy) is the emblem's centre and size the side of the square it fills; shade, when
    given, is the colour of a drop shadow to the lower right."""
    bow, eye, half, teeth = shape
    s = size / 100.0

    def pt(x, y, off):
        # Turn by 45 degrees about the grid's centre.
        x -= 50
        y -= 50
        c = math.cos(math.radians(45))
        return (cx + (x - y) * c * s + off, cy + (x + y) * c * s + off)

    def key(colour, off):
        px, py = pt(24, 50, off)
        draw.ellipse([px - bow * s, py - bow * s, px + bow * s, py + bow * s], fill=colour)
        parts = [(36, 96, half)] + [(a, b, half + depth) for a, b, depth in teeth]
        for a, b, below in parts:
            points = [(a, 50 - half), (b, 50 - half), (b, 50 + below), (a, 50 + below)]
            draw.polygon([pt(x, y, off) for x, y in points], fill=colour)

    if shade is not None:
        key(shade, 3.0 * s)
    key(fill, 0)
    px, py = pt(22, 50, 0)
    draw.ellipse([px - eye * s, py - eye * s, px + eye * s, py + eye * s], fill=hole)


# -------------------------------------------------------------- side picture

SIDE_W, SIDE_H = 66, 249
SIDE_QUALITY = 98


def emblem(side, k, margin, edge, frame, shape, shadow_key):
    """The square emblem, side pixels wide, drawn k times larger and scaled down.

    margin: transparent border; edge: dark outline; frame: white band (all in pixels)."""
    n = side * k
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    lo = margin * k
    d.rectangle([lo, lo, n - 1 - lo, n - 1 - lo], fill=BURGUNDY_DARK + (255,))
    lo += edge * k
    d.rectangle([lo, lo, n - 1 - lo, n - 1 - lo], fill=WHITE + (255,))
    lo += frame * k
    inner = n - 2 * lo
    # A burgundy field with a light glow behind the key.
    field = Image.new("RGBA", (inner, inner))
    fp = field.load()
    for y in range(inner):
        for x in range(inner):
            r = math.hypot(x - inner * 0.45, y - inner * 0.45) / (inner * 0.78)
            fp[x, y] = lerp(BURGUNDY_LIGHT, BURGUNDY_DARK, min(1.0, r)) + (255,)
    img.paste(field, (lo, lo))
    draw_key(d, n / 2, n / 2, inner * 0.96, KEY_LIGHT + (255,), BURGUNDY + (255,), shape,
             KEY_SHADE + (255,) if shadow_key else None)
    return img.resize((side, side), Image.Resampling.BOX)


def side_picture():
    img = Image.new("RGB", (SIDE_W, SIDE_H))
    px = img.load()
    for y in range(SIDE_H):
        # A banner darkening towards the bottom, with a fine light line every third row.
        base = lerp(BURGUNDY, BURGUNDY_DARK, y / (SIDE_H - 1))
        stripe = 0.12 if y % 3 == 0 else 0.0
        for x in range(SIDE_W):
            # The diagonal sweep: a soft light band rising to the right in the lower part.
            dist = (x * 0.62 + y) - 190.0
            sweep = 0.16 * math.exp(-((dist / 16.0) ** 2))
            sweep += 0.07 * math.exp(-(((dist + 34.0) / 8.0) ** 2))
            if y < 100:
                sweep *= max(0.0, (y - 70) / 30.0)
            # Slightly darker edges keep the banner from looking flat.
            edge = 0.10 * (1.0 - min(1.0, min(x, SIDE_W - 1 - x) / 6.0))
            c = lerp(base, WHITE, stripe + sweep)
            px[x, y] = lerp(c, BURGUNDY_DARK, edge)

    # The white-framed square with the key, in the visible top part, on a soft shadow.
    top, left, side = 10, 8, 50
    shadow = Image.new("RGBA", (SIDE_W, SIDE_H), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rectangle([left + 2, top + 2, left + side + 1, top + side + 1],
                                     fill=(20, 0, 6, 130))
    img = Image.alpha_composite(img.convert("RGBA"), shadow)
    img.alpha_composite(emblem(side, 4, 0, 0, 3, KEY_FINE, True), (left, top))
    return img.convert("RGB")


def side_jpeg():
    img = side_picture()
    buf = io.BytesIO()
    # Baseline, standard Huffman tables, 4:2:0, JFIF at 72 dpi; nothing else in the stream.
    img.save(buf, "JPEG", quality=SIDE_QUALITY, subsampling="4:2:0", dpi=(72, 72),
             optimize=False, progressive=False)
    return buf.getvalue()


# --------------------------------------------------------------- folder glyph

# M magenta (transparent), O olive outline, Y yellow, W white highlight, K black shadow.
FOLDER = [
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMOOOOMMMMMMMMMM",
    "MOWWWWOMMMMMMMMM",
    "MOWYYYWOOOOOOMMM",
    "MOWYYYYYYYYYWOMM",
    "MOWYYYYYYYYYYOKM",
    "MOWYYOOOOOOOOOOO",
    "MOWYOWWWWWWWWWOK",
    "MOWOWYYYYYYYYOKM",
    "MOOWYYYYYYYYOKMM",
    "MOWYYYYYYYYOKMMM",
    "MOOOOOOOOOOKMMMM",
    "MMKKKKKKKKKMMMMM",
    "MMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMM",
]
FOLDER_COLOURS = {
    "M": (255, 0, 255),
    "O": (128, 128, 0),
    "Y": (255, 255, 0),
    "W": (255, 255, 255),
    "K": (0, 0, 0),
}


def rgb555(c):
    r, g, b = c
    return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)


def folder_bmp():
    assert len(FOLDER) == 16 and all(len(row) == 16 for row in FOLDER)
    pixels = bytearray()
    for row in reversed(FOLDER):  # bottom-up
        for ch in row:
            pixels += struct.pack("<H", rgb555(FOLDER_COLOURS[ch]))
    masks = struct.pack("<III", 0x7C00, 0x03E0, 0x001F)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 16, 3, len(pixels), 0, 0, 0, 0)
    offset = 14 + len(info) + len(masks)
    size = offset + len(pixels)
    header = struct.pack("<2sIHHI", b"BM", size, 0, 0, offset)
    data = header + info + masks + bytes(pixels)
    assert len(data) == 578
    return data


# ----------------------------------------------------------------------- icon

# The 16-colour palette of the 4-bit images. Index 0, black, is also what every image
# holds under the transparent part of its mask, so that the XOR step leaves the screen as
# it is.
ICON16_PALETTE = [
    (0, 0, 0),
    (40, 4, 16),
    (72, 10, 30),
    (104, 18, 44),
    (134, 30, 62),
    (166, 52, 86),
    (196, 110, 130),
    (226, 180, 190),
    (255, 255, 255),
    (240, 232, 220),
    (204, 192, 180),
    (160, 148, 140),
    (110, 100, 96),
    (64, 56, 56),
    (128, 128, 128),
    (192, 192, 192),
]


# Per size: transparent margin, dark outline, white band (pixels) and the key's outline.
ICON_GEOMETRY = {
    16: (0, 1, 1, KEY_BOLD),
    32: (1, 1, 2, KEY_BOLD),
    48: (1, 1, 3, KEY_FINE),
}


def icon_art(size):
    margin, edge, frame, shape = ICON_GEOMETRY[size]
    return emblem(size, 8, margin, edge, frame, shape, size > 16)


def icon_image(size, bpp):
    """BITMAPINFOHEADER + palette + XOR bitmap + AND mask of one icon image."""
    art = icon_art(size)
    alpha = art.split()[3]
    rgb = Image.new("RGB", art.size, (0, 0, 0))
    rgb.paste(art.convert("RGB"), (0, 0), alpha.point(lambda a: 255 if a >= 128 else 0))
    if bpp == 4:
        palette = ICON16_PALETTE
        pal_img = Image.new("P", (1, 1))
        flat = [v for c in palette for v in c]
        pal_img.putpalette(flat + [0] * (768 - len(flat)))
        q = rgb.quantize(palette=pal_img, dither=Image.Dither.NONE)
        idx = q.load()
        index = lambda x, y: idx[x, y]
    else:
        # 255 chosen colours behind a black index 0.
        q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        flat = q.getpalette()[:765]
        flat += [0] * (765 - len(flat))
        palette = [(0, 0, 0)] + [tuple(flat[i:i + 3]) for i in range(0, 765, 3)]
        idx = q.load()
        index = lambda x, y: idx[x, y] + 1
    a = alpha.load()
    transparent = [[a[x, y] < 128 for x in range(size)] for y in range(size)]

    xor = bytearray()
    for y in reversed(range(size)):
        row = [0 if transparent[y][x] else index(x, y) for x in range(size)]
        if bpp == 4:
            packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, size, 2))
        else:
            packed = bytes(row)
        xor += packed + b"\0" * (-len(packed) % 4)
    mask = bytearray()
    for y in reversed(range(size)):
        bits = bytearray((size + 7) // 8)
        for x in range(size):
            if transparent[y][x]:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits + b"\0" * (-len(bits) % 4)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    assert len(pal) == 4 << bpp
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    return header + pal + bytes(xor) + bytes(mask)


ICON_IMAGES = [(32, 4), (48, 8), (16, 4)]


def icon_file():
    images = [icon_image(size, bpp) for size, bpp in ICON_IMAGES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, bpp), data in zip(ICON_IMAGES, images):
        colours = 1 << bpp if bpp < 8 else 0
        directory += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    data = directory + b"".join(images)
    assert len(data) == 4846, len(data)
    return data


def main():
    for name, make in (("side.jpg", side_jpeg), ("folder.bmp", folder_bmp),
                       ("quillora.ico", icon_file)):
        data = make()
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print("%-13s %5d bytes" % (name, len(data)))


if __name__ == "__main__":
    main()
