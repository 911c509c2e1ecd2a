"""Writes the reference pictures of the program folder: usin.bmp (the five elements with their
generating and controlling cycles) and earlysky.bmp / lastsky.bmp (the Early and Later Heaven Ba-Gua).

The picture window shows a picture 207 x 252 (its layout's client area after the window has fitted
itself to the picture control), so the pictures have that size and are shown without scaling.
"""

import math

from PIL import ImageDraw

import genlib
from trigrams import BEARINGS, LO_SHU, TRIGRAMS

SIZE = (207, 252)
SCALE = 4
PAPER = (250, 244, 226)
INK = (40, 28, 24)
DARK_RED = (128, 24, 20)
OCTAGON_FILL = (252, 228, 150)


def polar(centre, radius, degrees):
    """A point at the angle counted clockwise from the top of the picture."""
    a = math.radians(degrees - 90)
    return centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a)


def scaled(points, s):
    return [(x * s, y * s) for x, y in points]


def arrow_head(draw, s, tip, direction, size, fill):
    """A filled head at the tip, pointing along the direction (radians, picture coordinates)."""
    back = direction + math.pi
    left = (tip[0] + size * math.cos(back + 0.42), tip[1] + size * math.sin(back + 0.42))
    right = (tip[0] + size * math.cos(back - 0.42), tip[1] + size * math.sin(back - 0.42))
    draw.polygon(scaled([tip, left, right], s), fill=fill)


# --- Five elements --------------------------------------------------------------------------------

ELEMENTS = (  # clockwise from the top, in the generating order
    ("Огонь", (214, 48, 36), (255, 255, 255)),
    ("Земля", (222, 178, 60), INK),
    ("Металл", (196, 198, 206), INK),
    ("Вода", (36, 78, 160), (255, 255, 255)),
    ("Дерево", (52, 140, 64), (255, 255, 255)),
)
USIN_CENTRE = (103.5, 120)
RING = 72
DISC = 25
GENERATING = (40, 110, 40)
CONTROLLING = (190, 30, 30)


def element_point(index):
    return polar(USIN_CENTRE, RING, index * 72)


def dashed_line(draw, s, start, end, fill, width, dash=5, gap=3):
    length = math.dist(start, end)
    ux, uy = (end[0] - start[0]) / length, (end[1] - start[1]) / length
    at = 0.0
    while at < length:
        stop = min(at + dash, length)
        piece = [(start[0] + ux * at, start[1] + uy * at), (start[0] + ux * stop, start[1] + uy * stop)]
        draw.line(scaled(piece, s), fill=fill, width=round(width * s))
        at = stop + gap


def paint_usin(draw, s):
    # Generating cycle: arcs of the ring from one element to the next, clockwise.
    gap = math.degrees(2 * math.asin((DISC + 4) / (2 * RING)))
    box = [(USIN_CENTRE[0] - RING) * s, (USIN_CENTRE[1] - RING) * s,
           (USIN_CENTRE[0] + RING) * s, (USIN_CENTRE[1] + RING) * s]
    for i in range(5):
        start, end = i * 72 + gap, (i + 1) * 72 - gap
        draw.arc(box, start - 90, end - 90 - 3, fill=GENERATING, width=2 * s)
        tip = polar(USIN_CENTRE, RING, end)
        arrow_head(draw, s, tip, math.radians(end), 8, GENERATING)
    # Controlling cycle: every element to the one two places on.
    for i in range(5):
        a, b = element_point(i), element_point((i + 2) % 5)
        direction = math.atan2(b[1] - a[1], b[0] - a[0])
        start = (a[0] + (DISC + 3) * math.cos(direction), a[1] + (DISC + 3) * math.sin(direction))
        tip = (b[0] - (DISC + 3) * math.cos(direction), b[1] - (DISC + 3) * math.sin(direction))
        shaft_end = (tip[0] - 6 * math.cos(direction), tip[1] - 6 * math.sin(direction))
        dashed_line(draw, s, start, shaft_end, CONTROLLING, 1.5)
        arrow_head(draw, s, tip, direction, 8, CONTROLLING)
    for i, (_, fill, _) in enumerate(ELEMENTS):
        x, y = element_point(i)
        draw.ellipse(((x - DISC) * s, (y - DISC) * s, (x + DISC) * s, (y + DISC) * s), fill=INK)
        r = DISC - 1.5
        draw.ellipse(((x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s), fill=fill)
    # Legend marks.
    draw.line(scaled([(14, 226), (44, 226)], s), fill=GENERATING, width=2 * s)
    arrow_head(draw, s, (50, 226), 0, 8, GENERATING)
    dashed_line(draw, s, (14, 242), (44, 242), CONTROLLING, 1.5)
    arrow_head(draw, s, (50, 242), 0, 8, CONTROLLING)


def usin():
    image = genlib.supersampled(SIZE, PAPER, SCALE, paint_usin)
    draw = ImageDraw.Draw(image)
    genlib.draw_centred_text(draw, (103.5, 11), "Пять стихий (У-Син)", genlib.font(genlib.SANS_BOLD, 12),
                             DARK_RED)
    name_font = genlib.font(genlib.SANS_BOLD, 10)
    for i, (name, _, text_colour) in enumerate(ELEMENTS):
        genlib.draw_centred_text(draw, element_point(i), name, name_font, text_colour)
    legend = genlib.font(genlib.SANS, 10)
    draw.text((58, 219), "порождение", font=legend, fill=INK)
    draw.text((58, 235), "подавление", font=legend, fill=INK)
    return image


# --- Ba-Gua ----------------------------------------------------------------------------------------

BAGUA_CENTRE = (103.5, 130)
OCTAGON = 66
MARK_RADIUS = 46
LABEL_RADIUS = 84


def screen_angle(direction):
    """South is at the top of a Ba-Gua and east on the left: the bearing turned half round."""
    return (BEARINGS[direction] + 180) % 360


def paint_trigram(draw, s, degrees, lines):
    """Three bars across the radius at the angle, the bottom line nearest the centre."""
    a = math.radians(degrees - 90)
    radial, across = (math.cos(a), math.sin(a)), (-math.sin(a), math.cos(a))
    half, thick = 12, 3.2
    for n, line in enumerate(lines):
        r = MARK_RADIUS + (n - 1) * 5.5
        cx, cy = BAGUA_CENTRE[0] + r * radial[0], BAGUA_CENTRE[1] + r * radial[1]
        pieces = [(-half, half)] if line == "1" else [(-half, -2.5), (2.5, half)]
        def point(along, out):
            return (cx + along * across[0] + out * radial[0], cy + along * across[1] + out * radial[1])

        for p, q in pieces:
            t = thick / 2
            draw.polygon(scaled([point(p, -t), point(p, t), point(q, t), point(q, -t)], s), fill=INK)


def paint_bagua(placement):
    def paint(draw, s):
        outer = [polar(BAGUA_CENTRE, OCTAGON, 22.5 + i * 45) for i in range(8)]
        inner = [polar(BAGUA_CENTRE, OCTAGON - 3, 22.5 + i * 45) for i in range(8)]
        draw.polygon(scaled(outer, s), fill=DARK_RED)
        draw.polygon(scaled(inner, s), fill=OCTAGON_FILL)
        for i in range(8):
            spoke = [polar(BAGUA_CENTRE, 22, 22.5 + i * 45), polar(BAGUA_CENTRE, OCTAGON - 3, 22.5 + i * 45)]
            draw.line(scaled(spoke, s), fill=(200, 150, 70), width=s)
        for t in TRIGRAMS:
            paint_trigram(draw, s, screen_angle(placement(t)), t.lines)
        cx, cy, r = BAGUA_CENTRE[0] * s, BAGUA_CENTRE[1] * s, 19 * s
        draw.ellipse((cx - r - s, cy - r - s, cx + r + s, cy + r + s), fill=INK)
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 255, 255))
        # Yang (light) grows up the east side, on the left, to its fullness at the south on top.
        draw.pieslice((cx - r, cy - r, cx + r, cy + r), 270, 90, fill=INK)
        h = r / 2
        draw.ellipse((cx - h, cy - r, cx + h, cy), fill=(255, 255, 255))
        draw.ellipse((cx - h, cy, cx + h, cy + r), fill=INK)
        d = r / 7
        draw.ellipse((cx - d, cy - h - d, cx + d, cy - h + d), fill=INK)
        draw.ellipse((cx - d, cy + h - d, cx + d, cy + h + d), fill=(255, 255, 255))
    return paint


def label_centre(degrees, width, height):
    x, y = polar(BAGUA_CENTRE, LABEL_RADIUS, degrees)
    x = min(max(x, 2 + width / 2), SIZE[0] - 2 - width / 2)
    return x, min(max(y, 22 + height / 2), SIZE[1] - 18 - height / 2)


def bagua(title, placement, number):
    image = genlib.supersampled(SIZE, PAPER, SCALE, paint_bagua(placement))
    draw = ImageDraw.Draw(image)
    genlib.draw_centred_text(draw, (103.5, 10), title, genlib.font(genlib.SANS_BOLD, 12), DARK_RED)
    name_font, image_font = genlib.font(genlib.SANS_BOLD, 10), genlib.font(genlib.SANS, 9)
    number_font = genlib.font(genlib.SANS_BOLD, 9)
    for t in TRIGRAMS:
        degrees = screen_angle(placement(t))
        width = max(genlib.text_size(draw, t.name, name_font)[0],
                    genlib.text_size(draw, t.image, image_font)[0])
        x, y = label_centre(degrees, width, 24)
        genlib.draw_centred_text(draw, (x, y - 6), t.name, name_font, DARK_RED)
        genlib.draw_centred_text(draw, (x, y + 6), t.image, image_font, INK)
        genlib.draw_centred_text(draw, polar(BAGUA_CENTRE, 29.5, degrees), str(number(t)), number_font,
                                 DARK_RED)
    genlib.draw_centred_text(draw, (103.5, 243), "Юг вверху, восток слева", genlib.font(genlib.SANS, 9), INK)
    return image


def generate(target):
    genlib.save_bmp(usin(), target / "usin.bmp")
    genlib.save_bmp(bagua("Порядок Фу Си", lambda t: t.early_direction, lambda t: t.key),
                    target / "earlysky.bmp")
    genlib.save_bmp(bagua("Порядок Вэнь-вана", lambda t: t.later_direction,
                          lambda t: LO_SHU[t.later_direction]), target / "lastsky.bmp")
    return ["usin.bmp", "earlysky.bmp", "lastsky.bmp"]


if __name__ == "__main__":
    genlib.run(generate, genlib.DATA_DIR)
