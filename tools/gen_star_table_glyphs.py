"""Writes the glyphs of the flying-star window's two buttons, 16 x 16 on magenta, the transparent key
colour of a button glyph (its lower-left pixel): a 3 x 3 grid (calculate the chart) and a floppy disk
(save the chart)."""

from PIL import Image, ImageDraw

import genlib

SIZE = 16
KEY = (255, 0, 255)
INK = (40, 28, 24)
PAPER = (250, 246, 236)
SHUTTER = (150, 150, 160)


def grid_glyph():
    image = Image.new("RGB", (SIZE, SIZE), KEY)
    draw = ImageDraw.Draw(image)
    draw.rectangle((1, 1, 14, 14), fill=PAPER, outline=INK)
    for line in (5, 10):
        draw.line((line, 1, line, 14), fill=INK)
        draw.line((1, line, 14, line), fill=INK)
    return image


def disk_glyph():
    image = Image.new("RGB", (SIZE, SIZE), KEY)
    draw = ImageDraw.Draw(image)
    draw.polygon(((1, 1), (13, 1), (14, 2), (14, 14), (1, 14)), fill=INK)
    draw.rectangle((4, 2, 11, 6), fill=SHUTTER)
    draw.rectangle((8, 3, 10, 5), fill=INK)
    draw.rectangle((3, 9, 12, 13), fill=PAPER)
    return image


def generate(target):
    genlib.save_bmp(grid_glyph(), target / "star_table_calculate.bmp")
    genlib.save_bmp(disk_glyph(), target / "star_table_save.bmp")
    return ["star_table_calculate.bmp", "star_table_save.bmp"]


if __name__ == "__main__":
    genlib.run(generate, genlib.LAYOUT_IMAGES_DIR)
