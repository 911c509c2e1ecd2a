"""Writes the glyphs of the ruler window's two step buttons: a triangle pointing left (value - 0.1) and
one pointing right (value + 0.1), 16 x 16 on magenta, the transparent key colour of a button glyph
(its lower-left pixel)."""

from PIL import Image, ImageDraw

import genlib

SIZE = 16
KEY = (255, 0, 255)
INK = (40, 28, 24)


def arrow(pointing_left):
    image = Image.new("RGB", (SIZE, SIZE), KEY)
    tip, base = (4, 11) if pointing_left else (11, 4)
    ImageDraw.Draw(image).polygon(((tip, 7.5), (base, 1), (base, 14)), fill=INK)
    return image


def generate(target):
    genlib.save_bmp(arrow(True), target / "ruler_left.bmp")
    genlib.save_bmp(arrow(False), target / "ruler_right.bmp")
    return ["ruler_left.bmp", "ruler_right.bmp"]


if __name__ == "__main__":
    genlib.run(generate, genlib.LAYOUT_IMAGES_DIR)
