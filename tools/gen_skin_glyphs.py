"""Writes the skin engine's glyph strips, embedded as the bitmap resources "SF", "SR", "SD", "SE" and
"SC". Each strip holds 13 x 13 glyphs side by side, drawn in dark ink on magenta, the transparent key
colour; pixels are hard (no smoothing), so no pink fringe shows on any face.

- SF: the title-bar buttons of a form: close, maximise, restore, minimise, help.
- SR: radio-button marks: empty ring, ring with its dot, ring with a grey dot (undetermined).
- SD: arrows of drop-down and scroll buttons: down, up, left, right.
- SE: the buttons of an edit field: ellipsis, plus, minus.
- SC: check-box marks: empty box, box with its tick, box with a grey tick (undetermined).
"""

from PIL import Image, ImageDraw

import genlib

REPO = genlib.REPO
GLYPHS_DIR = REPO / "skin" / "glyphs"

KEY = (255, 0, 255)
INK = (32, 32, 40)
GREY = (128, 128, 136)
SIZE = 13


def close(draw, x):
    for d in (0, 1):
        draw.line((x + 2 + d, 2, x + 10 + d - 1, 10), fill=INK)
        draw.line((x + 10 - d, 2, x + 2 - d + 1, 10), fill=INK)


def maximise(draw, x):
    draw.rectangle((x + 2, 2, x + 10, 10), outline=INK)
    draw.line((x + 2, 3, x + 10, 3), fill=INK)


def restore(draw, x):
    draw.rectangle((x + 4, 1, x + 11, 7), outline=INK)
    draw.line((x + 4, 2, x + 11, 2), fill=INK)
    draw.rectangle((x + 1, 5, x + 8, 11), fill=KEY, outline=INK)
    draw.line((x + 1, 6, x + 8, 6), fill=INK)


def minimise(draw, x):
    draw.rectangle((x + 2, 9, x + 9, 10), fill=INK)


def help_mark(draw, x):
    draw.arc((x + 3, 1, x + 9, 7), 180, 90, fill=INK, width=2)
    draw.rectangle((x + 6, 7, x + 7, 8), fill=INK)
    draw.rectangle((x + 6, 10, x + 7, 11), fill=INK)


def ring(draw, x):
    draw.ellipse((x + 1, 1, x + 11, 11), outline=INK)


def ring_dot(draw, x, ink=INK):
    ring(draw, x)
    draw.ellipse((x + 4, 4, x + 8, 8), fill=ink)


def arrow(points):
    def paint(draw, x):
        draw.polygon([(x + px, py) for px, py in points], fill=INK)
    return paint


def ellipsis(draw, x):
    for dot in (2, 5, 8):
        draw.rectangle((x + dot, 8, x + dot + 1, 9), fill=INK)


def plus(draw, x):
    draw.rectangle((x + 2, 5, x + 10, 7), fill=INK)
    draw.rectangle((x + 5, 2, x + 7, 10), fill=INK)


def minus(draw, x):
    draw.rectangle((x + 2, 5, x + 10, 7), fill=INK)


def box(draw, x):
    draw.rectangle((x + 0, 0, x + 12, 12), outline=INK)


def box_tick(draw, x, ink=INK):
    box(draw, x)
    for dy in (0, 1, 2):
        draw.line([(x + 3, 5 + dy), (x + 5, 7 + dy), (x + 9, 3 + dy)], fill=ink)


STRIPS = {
    "SF": (close, maximise, restore, minimise, help_mark),
    "SR": (ring, ring_dot, lambda draw, x: ring_dot(draw, x, GREY)),
    "SD": (arrow([(2, 4), (10, 4), (6, 8)]), arrow([(2, 8), (10, 8), (6, 4)]),
           arrow([(8, 2), (8, 10), (4, 6)]), arrow([(4, 2), (4, 10), (8, 6)])),
    "SE": (ellipsis, plus, minus),
    "SC": (box, box_tick, lambda draw, x: box_tick(draw, x, GREY)),
}


def strip(painters):
    image = Image.new("RGB", (SIZE * len(painters), SIZE), KEY)
    draw = ImageDraw.Draw(image)
    for index, paint in enumerate(painters):
        paint(draw, index * SIZE)
    return image


def generate(folder):
    written = []
    for name, painters in STRIPS.items():
        genlib.save_bmp(strip(painters), folder / f"{name}.bmp")
        written.append(f"{name}.bmp")
    return written


if __name__ == "__main__":
    genlib.run(generate, GLYPHS_DIR)
