"""Writes Pic/s_*.bmp and Pic/b_*.bmp: the ten stems and twelve branches.

Each is a 41 x 41 24-bit bitmap with the Chinese character on the colour of
its element: yang stems and branches on the full colour with a light
character, yin ones on a pale tint with a dark character.

Usage: gen_pillar_pictures.py [target folder]   (default: the repo's data/)
"""

from PIL import Image, ImageDraw

import genlib
from sexagenary import BRANCHES, STEMS

SIZE = 41
FONT_SIZE = 32

# element code: (yang background, yang character, yin background, yin character)
COLOURS = {
    "дер": ((34, 120, 40), (255, 255, 255), (170, 220, 160), (10, 70, 15)),
    "ого": ((196, 32, 32), (255, 255, 255), (250, 176, 160), (120, 0, 0)),
    "зем": ((170, 120, 30), (255, 255, 255), (240, 214, 150), (100, 60, 0)),
    "мет": ((110, 114, 130), (255, 255, 255), (222, 224, 232), (50, 52, 64)),
    "вод": ((24, 52, 140), (255, 255, 255), (160, 186, 236), (0, 24, 90)),
}


def colours(element_text):
    yang_back, yang_ink, yin_back, yin_ink = COLOURS[element_text[1:]]
    return (yang_back, yang_ink) if element_text.startswith(">") else (yin_back, yin_ink)


def darker(colour):
    return tuple(c * 2 // 3 for c in colour)


def picture(character, element_text):
    background, ink = colours(element_text)
    image = Image.new("RGB", (SIZE, SIZE), background)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, SIZE - 1, SIZE - 1], outline=darker(background))
    typeface = genlib.font(genlib.CHINESE, FONT_SIZE)
    draw.text((SIZE / 2, SIZE / 2), character, font=typeface, fill=ink, anchor="mm")
    return image


def pictures():
    for stem in STEMS:
        yield f"s_{stem.pinyin}.bmp", picture(stem.hanzi, stem.element)
    for branch in BRANCHES:
        yield f"b_{branch.pinyin}.bmp", picture(branch.hanzi, branch.element)


def generate(target):
    written = []
    for name, image in pictures():
        genlib.save_bmp(image, target / "Pic" / name)
        written.append(f"Pic/{name}")
    return written


if __name__ == "__main__":
    genlib.run(generate, genlib.DATA_DIR)
