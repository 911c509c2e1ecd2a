"""Writes Pic/Navigate/<key>.jpg: the compass of each Gua number.

Each picture shows the eight directions, south at the top as on Chinese
charts (said so in the legend), each sector named by its mansion and
coloured favourable or unfavourable. 5м is drawn as 2 and 5ж as 8. The
pictures are sized for the directions window, which scales them down
proportionally where it is smaller.

Usage: gen_navigate_pictures.py [target folder]   (default: the repo's data/)
"""

import math

from PIL import Image, ImageDraw

import eight_mansions as em
import genlib
import trigrams

WIDTH, HEIGHT = 500, 560
CENTRE = (250, 282)
RING_RADIUS = 230
SECTOR_RADIUS = 198
HUB_RADIUS = 58
TEXT_RADIUS = 140

BACKGROUND = (255, 252, 242)
RING = (228, 224, 212)
FAVOURABLE = (150, 212, 140)
UNFAVOURABLE = (238, 150, 140)
INK = (25, 25, 25)
SEPARATOR = (255, 255, 255)

FIVE_KEYS = {"5м": ("мужчина", False), "5ж": ("женщина", True)}


def screen_angle(direction):
    """Degrees clockwise from the top of the picture: south is at the top,
    so every bearing turns by half a circle."""
    return (trigrams.BEARINGS[direction] + 180) % 360


def polar(angle, radius):
    radians = math.radians(angle)
    return CENTRE[0] + radius * math.sin(radians), CENTRE[1] - radius * math.cos(radians)


def centred_text(draw, xy, text, typeface, fill=INK):
    draw.text(xy, text, font=typeface, fill=fill, anchor="mm")


def circle_box(radius):
    return [CENTRE[0] - radius, CENTRE[1] - radius, CENTRE[0] + radius, CENTRE[1] + radius]


def draw_sectors(draw, found):
    draw.ellipse(circle_box(RING_RADIUS), fill=RING)
    name_font, meaning_font = genlib.font(genlib.SANS_BOLD, 17), genlib.font(genlib.SANS, 13)
    letter_font = genlib.font(genlib.SANS_BOLD, 20)
    for mansion_key in em.MANSION_ORDER:
        mansion = em.MANSIONS[mansion_key]
        direction = found[mansion_key]
        angle = screen_angle(direction)
        # The drawing library counts angles clockwise from three o'clock.
        start, end = angle - 90 - 22.5, angle - 90 + 22.5
        colour = FAVOURABLE if mansion.favourable else UNFAVOURABLE
        draw.pieslice(circle_box(SECTOR_RADIUS), start, end, fill=colour, outline=SEPARATOR, width=3)
        x, y = polar(angle, TEXT_RADIUS)
        centred_text(draw, (x, y - 10), mansion.name, name_font)
        centred_text(draw, (x, y + 11), mansion.short, meaning_font)
        label = em.SHORT_NAMES[direction]
        centred_text(draw, polar(angle, (SECTOR_RADIUS + RING_RADIUS) / 2), label, letter_font)


def draw_trigram(draw, number, top):
    """Solid and broken lines of the trigram, the lowest line at the bottom."""
    half, height, gap = 22, 5, 4
    for level, line in enumerate(em.trigram_of(number).lines):
        y = top + (2 - level) * (height + gap)
        left, right = CENTRE[0] - half, CENTRE[0] + half
        if line == "1":
            draw.rectangle([left, y, right, y + height - 1], fill=INK)
        else:
            draw.rectangle([left, y, CENTRE[0] - gap, y + height - 1], fill=INK)
            draw.rectangle([CENTRE[0] + gap, y, right, y + height - 1], fill=INK)


def draw_hub(draw, shown_number, number):
    draw.ellipse(circle_box(HUB_RADIUS), fill=(255, 255, 255), outline=(120, 120, 120), width=2)
    centred_text(draw, (CENTRE[0], CENTRE[1] - 14), shown_number, genlib.font(genlib.SANS_BOLD, 38))
    draw_trigram(draw, number, CENTRE[1] + 14)


def draw_title(draw, title):
    centred_text(draw, (WIDTH / 2, 24), title, genlib.font(genlib.SANS_BOLD, 20))


def draw_legend(draw):
    legend_font = genlib.font(genlib.SANS, 15)
    y = HEIGHT - 24
    for x, colour, text in ((16, FAVOURABLE, "благоприятные"), (170, UNFAVOURABLE, "неблагоприятные")):
        draw.rectangle([x, y - 9, x + 18, y + 9], fill=colour, outline=(120, 120, 120))
        draw.text((x + 26, y), text, font=legend_font, fill=INK, anchor="lm")
    draw.text((WIDTH - 16, y), "Юг — вверху", font=genlib.font(genlib.SANS_BOLD, 15), fill=INK, anchor="rm")


def picture(key):
    if key in FIVE_KEYS:
        person, female = FIVE_KEYS[key]
        number = em.gua_for_five(female)
        title = f"Гуа 5 ({person}) — как Гуа {number}, {em.trigram_of(number).name}"
        shown = "5"
    else:
        number = int(key)
        trigram = em.trigram_of(number)
        title = f"Гуа {number} — триграмма {trigram.name} ({trigram.image})"
        shown = key
    image = Image.new("RGB", (WIDTH, HEIGHT), BACKGROUND)
    draw = ImageDraw.Draw(image)
    draw_title(draw, title)
    draw_sectors(draw, em.directions(number))
    draw_hub(draw, shown, number)
    draw_legend(draw)
    return image


def keys():
    return [str(n) for n in em.GUA_NUMBERS] + list(FIVE_KEYS)


def generate(target):
    folder = target / "Pic" / "Navigate"
    folder.mkdir(parents=True, exist_ok=True)
    for key in keys():
        picture(key).save(folder / f"{key}.jpg", "JPEG", quality=92, subsampling=0)
    return [f"Pic/Navigate/{key}.jpg" for key in keys()]


if __name__ == "__main__":
    genlib.run(generate, genlib.DATA_DIR)
