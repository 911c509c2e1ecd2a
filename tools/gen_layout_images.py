"""Writes the pictures that the window layouts carry: the eight trigram pictures of the trigram window,
the six 32 x 32 tool-bar images and the small logo of the main window, and the application icon.

Tool-bar images are drawn on magenta, the transparent key colour; their outline is kept hard so that no
pink fringe shows on any tool-bar colour, while the inside is smoothed.
"""

import math
import struct

from PIL import Image, ImageDraw

import genlib
from trigrams import TRIGRAMS

KEY = (255, 0, 255)
SCALE = 8  # drawing scale of the smoothed images

# Distinct light backgrounds, by trigram key: the picture's lower-left pixel is its transparent colour,
# so the selected (opaque) picture shows its own background.
TRIGRAM_BACKGROUNDS = {
    1: (222, 224, 238), 2: (244, 232, 200), 3: (250, 212, 200), 4: (212, 238, 200),
    5: (200, 234, 226), 6: (202, 218, 246), 7: (232, 220, 200), 8: (246, 240, 196),
}
INK = (40, 28, 24)
DARK_RED = (128, 24, 20)


# --- Trigram pictures ------------------------------------------------------------------------------

def trigram_picture(trigram):
    image = Image.new("RGB", (60, 60), TRIGRAM_BACKGROUNDS[trigram.key])
    draw = ImageDraw.Draw(image)
    for row, line in enumerate(reversed(trigram.lines)):   # top line first
        top = 7 + row * 10
        if line == "1":
            draw.rectangle((10, top, 49, top + 5), fill=INK)
        else:
            draw.rectangle((10, top, 26, top + 5), fill=INK)
            draw.rectangle((33, top, 49, top + 5), fill=INK)
    genlib.draw_centred_text(draw, (30, 47), trigram.name, genlib.font(genlib.SANS_BOLD, 11), DARK_RED)
    return image


# --- Smoothed drawing with a hard outline -----------------------------------------------------------

def keyed(size, paint):
    """Paints on a transparent canvas at SCALE, scales down and puts magenta where it stays clear."""
    big = Image.new("RGBA", (size[0] * SCALE, size[1] * SCALE), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), SCALE)
    small = big.convert("RGBa").resize(size, Image.BOX).convert("RGBA")
    result = Image.new("RGB", size, KEY)
    for y in range(size[1]):
        for x in range(size[0]):
            r, g, b, a = small.getpixel((x, y))
            if a >= 128:
                result.putpixel((x, y), (r, g, b))
    return result


def box(s, x0, y0, x1, y1):
    """A rectangle given in image pixels, edges included, on the scaled canvas."""
    return (x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1)


def taiji(draw, s, cx, cy, r, dark=INK, light=(255, 255, 255), rim=None):
    """The yin-yang circle, centre and radius in image pixels (fractions allowed)."""
    cx, cy, r = cx * s, cy * s, r * s
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=rim or dark)
    inner = r - (s if rim else 0)
    draw.ellipse((cx - inner, cy - inner, cx + inner, cy + inner), fill=light)
    draw.pieslice((cx - inner, cy - inner, cx + inner, cy + inner), 90, 270, fill=dark)
    half = inner / 2
    draw.ellipse((cx - half, cy - inner, cx + half, cy), fill=light)
    draw.ellipse((cx - half, cy, cx + half, cy + inner), fill=dark)
    dot = inner / 7
    draw.ellipse((cx - dot, cy - half - dot, cx + dot, cy - half + dot), fill=dark)
    draw.ellipse((cx - dot, cy + half - dot, cx + dot, cy + half + dot), fill=light)


def regular_polygon(cx, cy, r, sides, turn):
    return [(cx + r * math.cos(math.radians(turn + i * 360 / sides)),
             cy + r * math.sin(math.radians(turn + i * 360 / sides))) for i in range(sides)]


# --- Tool-bar images -----------------------------------------------------------------------------

def ruler_image(draw, s):
    bands = ((255, 255, 255), (128, 128, 128), (128, 128, 128), (255, 255, 255),
             (255, 255, 255), (0, 0, 0), (128, 128, 128), (255, 255, 255))
    draw.rectangle(box(s, 0, 9, 31, 23), fill=INK)
    draw.rectangle(box(s, 1, 10, 30, 22), fill=(236, 196, 104))
    for i, colour in enumerate(bands):
        x0 = 1 + round(i * 30 / 8)
        x1 = round((i + 1) * 30 / 8)
        draw.rectangle(box(s, x0, 17, x1, 22), fill=colour)
    for x in range(1, 31):
        length = 4 if x % 4 == 1 else 2
        draw.rectangle(box(s, x, 10, x, 9 + length), fill=INK)
    draw.rectangle(box(s, 1, 16, 30, 16), fill=INK)
    draw.polygon([(16 * s, 1 * s), (23 * s, 1 * s), (19.5 * s, 6 * s)], fill=(220, 0, 0))
    draw.rectangle(box(s, 19, 5, 20, 30), fill=(220, 0, 0))


def star_table_image(draw, s):
    draw.rectangle(box(s, 0, 0, 31, 31), fill=INK)
    digits = genlib.font(genlib.SANS_BOLD, 8 * s)
    for row, numbers in enumerate(("492", "357", "816")):
        for col, number in enumerate(numbers):
            x0, y0 = 1 + col * 10, 1 + row * 10
            fill = (255, 226, 120) if number == "5" else (255, 255, 255)
            draw.rectangle(box(s, x0, y0, x0 + 9, y0 + 9), fill=fill)
            colour = (200, 0, 0) if number == "5" else (20, 40, 140)
            genlib.draw_centred_text(draw, ((x0 + 5) * s, (y0 + 5) * s), number, digits, colour)
    for x, y in ((0, 0), (31, 0), (0, 31), (31, 31)):   # rounded corners, the key colour shows there
        draw.rectangle(box(s, x, y, x, y), fill=(0, 0, 0, 0))


def gua_image(draw, s):
    outer = regular_polygon(16 * s, 16 * s, 16.4 * s, 8, 22.5)
    draw.polygon(outer, fill=DARK_RED)
    draw.polygon(regular_polygon(16 * s, 16 * s, 14.6 * s, 8, 22.5), fill=(250, 214, 90))
    for i in range(8):
        angle = math.radians(i * 45 - 90)
        cx, cy = 16 + 11.2 * math.cos(angle), 16 + 11.2 * math.sin(angle)
        tx, ty = -math.sin(angle), math.cos(angle)
        for d in (-1.6, 0, 1.6):
            px, py = cx + d * math.cos(angle), cy + d * math.sin(angle)
            draw.line(((px - 2.6 * tx) * s, (py - 2.6 * ty) * s, (px + 2.6 * tx) * s, (py + 2.6 * ty) * s),
                      fill=INK, width=s)
    taiji(draw, s, 16, 16, 6.5, rim=INK)


def pillars_image(draw, s):
    roof = [(0, 8.5), (3, 6), (8, 4), (16, 1), (24, 4), (29, 6), (32, 8.5), (27, 8), (5, 8)]
    draw.polygon([(x * s, y * s) for x, y in roof], fill=(40, 90, 60))
    draw.rectangle(box(s, 3, 8, 28, 9), fill=INK)
    colours = ((60, 150, 60), (210, 40, 30), (170, 170, 180), (40, 90, 200))
    for i, colour in enumerate(colours):
        x0 = 4 + i * 7
        draw.rectangle(box(s, x0 - 1, 10, x0 + 3, 11), fill=INK)
        draw.rectangle(box(s, x0, 12, x0 + 2, 26), fill=colour)
        draw.rectangle(box(s, x0, 12, x0, 26), fill=tuple(min(255, c + 70) for c in colour))
    draw.rectangle(box(s, 2, 27, 29, 28), fill=(150, 140, 130))
    draw.rectangle(box(s, 1, 29, 30, 31), fill=(110, 100, 95))


def directions_image(draw, s):
    c = 15.5 * s
    draw.ellipse((0, 0, 32 * s - 1, 32 * s - 1), fill=INK)
    draw.ellipse((1.3 * s, 1.3 * s, 30.7 * s, 30.7 * s), fill=(245, 240, 220))
    for i in range(8):
        angle = math.radians(i * 45 - 90)
        length = 14 if i % 2 == 0 else 9
        width = 3.2 if i % 2 == 0 else 2.2
        tip = (c + length * s * math.cos(angle), c + length * s * math.sin(angle))
        side = math.radians(i * 45)
        left = (c + width * s * math.cos(side), c + width * s * math.sin(side))
        right = (c - width * s * math.cos(side), c - width * s * math.sin(side))
        fill = (210, 0, 0) if i == 0 else (40, 60, 120) if i % 2 == 0 else (120, 130, 150)
        draw.polygon([tip, left, right], fill=fill)
    draw.ellipse((c - 2 * s, c - 2 * s, c + 2 * s, c + 2 * s), fill=INK)


def book_image(draw, s):
    draw.rectangle(box(s, 5, 3, 29, 30), fill=(250, 244, 224))        # pages
    for y in range(5, 30, 2):
        draw.rectangle(box(s, 27, y, 28, y), fill=(200, 190, 160))
    draw.rectangle(box(s, 3, 1, 26, 29), fill=(120, 20, 16))           # cover
    draw.rectangle(box(s, 3, 1, 6, 29), fill=(80, 12, 10))             # spine
    gold = (250, 204, 70)
    for i, line in enumerate("110100"):
        y = 6 + i * 3
        if line == "1":
            draw.rectangle(box(s, 10, y, 22, y + 1), fill=gold)
        else:
            draw.rectangle(box(s, 10, y, 14, y + 1), fill=gold)
            draw.rectangle(box(s, 18, y, 22, y + 1), fill=gold)
    draw.rectangle(box(s, 9, 25, 23, 25), fill=gold)


TOOLBAR = (
    ("toolbar_ruler.bmp", ruler_image),
    ("toolbar_star_table.bmp", star_table_image),
    ("toolbar_gua.bmp", gua_image),
    ("toolbar_pillars.bmp", pillars_image),
    ("toolbar_directions.bmp", directions_image),
    ("toolbar_book.bmp", book_image),
)


# --- Logo and icon ------------------------------------------------------------------------------

def logo():
    size = (69, 15)

    def paint(draw, s):
        for y in range(size[1] * s):
            t = y / (size[1] * s - 1)
            colour = tuple(round(a + (b - a) * t) for a, b in zip((252, 240, 200), (214, 176, 100)))
            draw.line((0, y, size[0] * s, y), fill=colour)
        draw.rectangle((0, 0, size[0] * s - 1, size[1] * s - 1), outline=(110, 60, 20), width=s)
        taiji(draw, s, 8, 7.5, 6, rim=INK)

    image = genlib.supersampled(size, (0, 0, 0), SCALE, paint)
    draw = ImageDraw.Draw(image)
    genlib.draw_centred_text(draw, (41, 7), "Vantrel", genlib.font(genlib.SERIF_BOLD, 11), DARK_RED)
    return image


def icon_picture(size):
    def paint(draw, s):
        c = size / 2
        if size >= 32:
            draw.polygon(regular_polygon(c * s, c * s, c * s / math.cos(math.radians(22.5)) - s * 0.5,
                                         8, 22.5), fill=DARK_RED)
            draw.polygon(regular_polygon(c * s, c * s, c * s * 0.92, 8, 22.5), fill=(250, 214, 90))
            ring = c * 0.72
            for i, t in enumerate(_early_heaven_ring()):
                angle = math.radians(i * 45 - 90)
                _trigram_mark(draw, s, c + ring * math.cos(angle), c + ring * math.sin(angle), angle,
                              t.lines, size / 48)
            taiji(draw, s, c, c, c * 0.45, rim=INK)
        else:
            taiji(draw, s, c, c, c - 0.25, rim=DARK_RED)

    big = Image.new("RGBA", (size * SCALE, size * SCALE), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), SCALE)
    return big.convert("RGBa").resize((size, size), Image.BOX).convert("RGBA")


def _early_heaven_ring():
    """Trigrams clockwise from the top, south up: Qian, Xun, Kan, Gen, Kun, Zhen, Li, Dui."""
    return [TRIGRAMS[k - 1] for k in (1, 5, 6, 7, 8, 4, 3, 2)]


def _trigram_mark(draw, s, cx, cy, angle, lines, unit):
    """Three short bars across the radius, the bottom line nearest the centre."""
    tx, ty = -math.sin(angle), math.cos(angle)
    half = 4.2 * unit
    for n, line in enumerate(lines):
        d = (n - 1) * 2.2 * unit
        px, py = cx + d * math.cos(angle), cy + d * math.sin(angle)
        segments = [(-half, half)] if line == "1" else [(-half, -half * 0.25), (half * 0.25, half)]
        for a, b in segments:
            draw.line(((px + a * tx) * s, (py + a * ty) * s, (px + b * tx) * s, (py + b * ty) * s),
                      fill=INK, width=max(1, round(1.3 * unit * s)))


def icon_bytes(pictures):
    """An icon file with one 32-bit image (colour and alpha, plus the AND mask) per picture."""
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    entries, bodies = b"", b""
    for picture in pictures:
        body = _icon_image(picture)
        w = picture.width
        entries += struct.pack("<BBBBHHII", w % 256, w % 256, 0, 0, 1, 32, len(body), offset)
        bodies += body
        offset += len(body)
    return header + entries + bodies


def _icon_image(picture):
    w, h = picture.size
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour, mask = b"", b""
    mask_stride = (w + 31) // 32 * 4
    for y in reversed(range(h)):
        row_mask = bytearray(mask_stride)
        for x in range(w):
            r, g, b, a = picture.getpixel((x, y))
            colour += bytes((b, g, r, a))
            if a == 0:
                row_mask[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(row_mask)
    return info + colour + mask


def generate(target):
    written = []
    for t in TRIGRAMS:
        name = f"trigram{t.key}.bmp"
        genlib.save_bmp(trigram_picture(t), target / name)
        written.append(name)
    for name, paint in TOOLBAR:
        genlib.save_bmp(keyed((32, 32), paint), target / name)
        written.append(name)
    genlib.save_bmp(logo(), target / "logo.bmp")
    (target / "Vantrel.ico").write_bytes(icon_bytes([icon_picture(n) for n in (16, 32, 48)]))
    return written + ["logo.bmp", "Vantrel.ico"]


if __name__ == "__main__":
    genlib.run(generate, genlib.LAYOUT_IMAGES_DIR)
