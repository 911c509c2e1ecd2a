"""Writes the check-box glyph strips that the skinned check box's tests give it as its own glyphs and
as image-list images: "CheckedStrip.bmp" and "UncheckedStrip.bmp".

A strip holds the normal, hot and pressed glyph side by side (16 x 16 each) over mask rows of the same
height: black where the picture shows, white where the face beneath shows (the picture is magenta, the
key colour, there), and one mid-grey ring where the two are mixed half and half. Every state has its
own box colour, so a test can tell from one pixel which state and which strip were drawn.
"""

from PIL import Image, ImageDraw

import genlib

REPO = genlib.REPO
STRIPS_DIR = REPO / "tests" / "skin_controls" / "glyphs"

KEY = (255, 0, 255)
SIZE = 16
OPAQUE, HALF, CLEAR = (0, 0, 0), (128, 128, 128), (255, 255, 255)
# Box colours by state (normal, hot, pressed); the tick is dark in every state.
BOXES = {
    "Checked": ((40, 120, 200), (60, 160, 240), (20, 80, 140)),
    "Unchecked": ((200, 200, 190), (230, 230, 210), (160, 160, 150)),
}
TICK = (16, 48, 16)
HALF_INK = (0, 0, 96)


def glyph(draw, mask, x, box, ticked):
    # A transparent margin of two pixels, a half-mixed ring inside it, then the opaque box.
    mask.rectangle((x + 2, 2, x + 13, 13), outline=HALF)
    draw.rectangle((x + 2, 2, x + 13, 13), outline=HALF_INK)
    mask.rectangle((x + 3, 3, x + 12, 12), fill=OPAQUE)
    draw.rectangle((x + 3, 3, x + 12, 12), fill=box)
    if ticked:
        for dy in (0, 1):
            draw.line([(x + 5, 7 + dy), (x + 7, 9 + dy), (x + 10, 5 + dy)], fill=TICK)


def strip(name):
    image = Image.new("RGB", (3 * SIZE, 2 * SIZE), KEY)
    picture = ImageDraw.Draw(image)
    rows = Image.new("RGB", (3 * SIZE, SIZE), CLEAR)
    mask = ImageDraw.Draw(rows)
    for state, box in enumerate(BOXES[name]):
        glyph(picture, mask, state * SIZE, box, name == "Checked")
    image.paste(rows, (0, SIZE))
    return image


def generate(folder):
    written = []
    for name in BOXES:
        genlib.save_bmp(strip(name), folder / f"{name}Strip.bmp")
        written.append(f"{name}Strip.bmp")
    return written


if __name__ == "__main__":
    genlib.run(generate, STRIPS_DIR)
