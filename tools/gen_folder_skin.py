"""Writes the folder skin "Lagoon" into data/Skins, the skin folder that the main window's layout names
(Skins beside the program). It has the internal skin's shapes, sections and masks with every colour turned
nearly half way round the colour wheel at the same lightness: the sand, beige and ember become sea blue,
pale blue and deep teal. The turn is the one at which every text stays legible. The key colour and the
greys stay as they are.
"""

import colorsys
from pathlib import Path

import genlib
import gen_internal_skin as internal

NAME = "Lagoon"
BITMAP_NAME = "Lagoon.bmp"
FOLDER = Path("data/Skins") / NAME
HUE_TURN = 0.48

# Section values that hold one colour, and those that hold several in fixed places.
COLOUR_KEYS = ("Color", "HotColor", "BorderColor1", "BorderColor2", "ShadowColor")
FONT_KEYS = ("FontColor", "HotFontColor")
GRADIENT_KEYS = ("GradientData", "HotGradientData")

RECORD = dict(internal.SKIN, Name=NAME, Description="Sea blue and pale blue with deep teal accents")


def turned(rgb):
    """The colour turned round the wheel at the same lightness and saturation."""
    if rgb == internal.KEY or rgb[0] == rgb[1] == rgb[2]:
        return rgb
    h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in rgb))
    return tuple(round(c * 255) for c in colorsys.hls_to_rgb((h + HUE_TURN) % 1, l, s))


def turned_value(value):
    """A colour value of the class library (red in the low byte), turned; -1 stays "none"."""
    if value < 0:
        return value
    r, g, b = value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF
    return internal.tcolor(turned((r, g, b)))


def turned_font_colors(text):
    """The five numbers of a font colour text: the colour and the four contour colours."""
    if not text.strip():
        return text
    return " ".join(str(turned_value(int(word))) for word in text.split(" "))


def turned_gradient(text):
    """Gradient stops of five fields each, the first two being colours."""
    words = text.split(";")
    if len(words) < 5:
        return text
    return ";".join(str(turned_value(int(w))) if i % 5 in (0, 1) else w for i, w in enumerate(words))


def turned_section(values):
    result = dict(values)
    for key in COLOUR_KEYS:
        if isinstance(values[key], int):
            result[key] = turned_value(values[key])
    for key in FONT_KEYS:
        result[key] = turned_font_colors(values[key])
    for key in GRADIENT_KEYS:
        result[key] = turned_gradient(values[key])
    return result


def sections():
    return [turned_section(values) for values in internal.sections()]


def master_bitmap():
    """The internal skin's master bitmap with its palette turned."""
    image = internal.palettised(internal.master_image())
    palette = image.getpalette()
    colours = [tuple(palette[i:i + 3]) for i in range(0, len(palette), 3)]
    image.putpalette([v for c in colours for v in turned(c)])
    return image


def generate(root):
    """Writes the folder skin below root; returns the paths written, relative to root."""
    root = Path(root)
    bitmap, options = FOLDER / BITMAP_NAME, FOLDER / "Options.dat"
    # Drawing the master bitmap places the arts that the masks point at.
    picture = internal.bitmap_bytes(master_bitmap())
    (root / bitmap).parent.mkdir(parents=True, exist_ok=True)
    (root / bitmap).write_bytes(picture)
    genlib.write_text(root / options, internal.options_lines(
        sections(), RECORD, BITMAP_NAME, f"; {NAME}: a folder skin with the internal skin's shapes in sea colours"))
    return [options, bitmap]


if __name__ == "__main__":
    genlib.run(generate, internal.REPO)
