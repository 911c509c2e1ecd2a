"""Writes the four tool-button pictures of the open/save window, 16 x 16 on magenta, the transparent
key colour of a button glyph (its lower-left pixel): a back arrow, a folder with an up arrow, a new
folder with a star, and the view style (a list of small squares and lines)."""

from PIL import Image, ImageDraw

import genlib

SIZE = 16
KEY = (255, 0, 255)
INK = (30, 36, 48)
FOLDER = (236, 196, 84)
FOLDER_EDGE = (150, 112, 30)
ARROW = (40, 120, 60)
STAR = (220, 60, 40)


def blank():
    image = Image.new("RGB", (SIZE, SIZE), KEY)
    return image, ImageDraw.Draw(image)


def folder(draw, top=5):
    draw.polygon(((1, top), (5, top), (6, top + 1), (14, top + 1), (14, 14), (1, 14)), fill=FOLDER,
                 outline=FOLDER_EDGE)


def back_glyph():
    image, draw = blank()
    draw.polygon(((1, 8), (7, 2), (7, 5), (14, 5), (14, 11), (7, 11), (7, 14)), fill=ARROW, outline=INK)
    return image


def up_glyph():
    image, draw = blank()
    folder(draw)
    draw.polygon(((8, 1), (12, 5), (10, 5), (10, 11), (6, 11), (6, 5), (4, 5)), fill=ARROW, outline=INK)
    return image


def new_folder_glyph():
    image, draw = blank()
    folder(draw, top=6)
    for line in (((11, 0), (11, 6)), ((8, 3), (14, 3)), ((9, 1), (13, 5)), ((9, 5), (13, 1))):
        draw.line(line, fill=STAR)
    return image


def view_style_glyph():
    image, draw = blank()
    for top in (2, 7, 12):
        draw.rectangle((1, top, 3, top + 2), fill=FOLDER, outline=FOLDER_EDGE)
        draw.line((6, top + 1, 14, top + 1), fill=INK)
    return image


GLYPHS = {
    "open_dialog_back.bmp": back_glyph,
    "open_dialog_up.bmp": up_glyph,
    "open_dialog_new_folder.bmp": new_folder_glyph,
    "open_dialog_view_style.bmp": view_style_glyph,
}


def generate(target):
    for name, draw in GLYPHS.items():
        genlib.save_bmp(draw(), target / name)
    return list(GLYPHS)


if __name__ == "__main__":
    genlib.run(generate, genlib.LAYOUT_IMAGES_DIR)
