"""The directions pictures match their generator, and each sector has the
right colour: south at the top, east on the left, the favourable directions
of a Gua number being those of its group; 5м and 5ж are drawn as 2 and 8."""

import math

from PIL import Image

import harness
import gen_navigate_pictures

FOLDER = harness.DATA_DIR / "Pic" / "Navigate"
EAST = {"С", "Ю", "В", "ЮВ"}
WEST = {"З", "СЗ", "ЮЗ", "СВ"}
GROUP = {"1": EAST, "3": EAST, "4": EAST, "9": EAST, "2": WEST, "6": WEST, "7": WEST, "8": WEST, "5ж": WEST, "5м": WEST}
# Degrees clockwise from the top of the picture.
SCREEN_ANGLES = {"Ю": 0, "ЮЗ": 45, "З": 90, "СЗ": 135, "С": 180, "СВ": 225, "В": 270, "ЮВ": 315}
CENTRE, SAMPLE_RADIUS = (250, 282), 185
GREEN, RED = (150, 212, 140), (238, 150, 140)


def near(colour, expected):
    return all(abs(a - b) <= 16 for a, b in zip(colour, expected))


def sector_colour(image, direction):
    angle = math.radians(SCREEN_ANGLES[direction])
    x = CENTRE[0] + SAMPLE_RADIUS * math.sin(angle)
    y = CENTRE[1] - SAMPLE_RADIUS * math.cos(angle)
    return image.getpixel((round(x), round(y)))


def picture(key):
    return Image.open(FOLDER / f"{key}.jpg").convert("RGB")


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_navigate_pictures.generate, harness.DATA_DIR, drawn_text=True)
    for key, group in GROUP.items():
        image = picture(key)
        checks.check(f"{key}.jpg fits the directions window", image.size == (500, 560), image.size)
        for direction in SCREEN_ANGLES:
            colour = sector_colour(image, direction)
            checks.check(f"{key}.jpg sector {direction}", near(colour, GREEN if direction in group else RED), colour)
    for five, same in (("5м", "2"), ("5ж", "8")):
        a, b = picture(five), picture(same)
        same_sectors = all(sector_colour(a, d) == sector_colour(b, d) for d in SCREEN_ANGLES)
        checks.check(f"{five} has the sectors of {same}", same_sectors)
    checks.finish()


if __name__ == "__main__":
    main()
