"""Draws the program's internal skin "Emberline (internal)" and writes it three ways: the 806 x 207 master
bitmap (8 bits per pixel with a palette) into layouts/skins, the skin's collections into the marked region
of layouts/MainForm.layout, and the same skin as a folder skin (Options.dat and its bitmap) for the tests.

The look: sand and beige, dark brown text, ember accents for the hot state, soft rounded corners. Frames
are nine-slice masks. A mask of type 1 holds grey blending masks below its pictures: 0 puts the picture's
pixel, 255 keeps what is painted beneath, so the frames draw their lines over the section's own colours.
Magenta (the key colour) marks transparent pixels: outside rounded corners and around glyphs, nowhere else.
"""

import sys
from io import BytesIO
from pathlib import Path

from PIL import Image

import genlib

REPO = genlib.REPO
WIDTH, HEIGHT = 806, 207
KEY = (255, 0, 255)
SKIN_NAME = "Emberline (internal)"
BITMAP_NAME = "Emberline.bmp"
MASTER_PATH = Path("layouts/skins") / BITMAP_NAME
LAYOUT_PATH = Path("layouts/MainForm.layout")
FOLDER_SKIN = Path("tests/skin/data/Emberline")
BEGIN_MARK = "  # BEGIN generated internal skin"
END_MARK = "  # END generated internal skin"

# --- Colours -----------------------------------------------------------------------------------------

SAND = (228, 196, 132)
BEIGE = (236, 233, 216)
CREAM = (250, 246, 234)
PAPER = (253, 251, 245)
LIGHT_SAND = (242, 226, 190)
WARM = (250, 232, 196)
SELECTION = (246, 214, 160)
EMBER = (196, 98, 40)
EMBER_LIGHT = (214, 140, 70)
BROWN = (120, 80, 40)
OUTLINE = (150, 112, 62)
SOFT_OUTLINE = (176, 146, 100)
DARK = (51, 34, 20)
GLYPH = (84, 56, 30)
WHITE = (255, 255, 255)
HIGHLIGHT = (255, 250, 236)
SHADE = (196, 166, 116)
CLOSE_RED = (186, 64, 40)


def tcolor(rgb):
    """The class library's colour value: red in the low byte."""
    r, g, b = rgb
    return r | g << 8 | b << 16


# --- Shapes ------------------------------------------------------------------------------------------

def rounded_inside(w, h, r):
    """Pixels of a w x h rectangle with corners rounded by radius r (pixel centres inside the arcs)."""
    def inside(x, y):
        cx = r if x < r else w - r if x >= w - r else None
        cy = r if y < r else h - r if y >= h - r else None
        if cx is None or cy is None:
            return True
        return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r
    return {(x, y) for y in range(h) for x in range(w) if inside(x, y)}


def depths(w, h, r, open_sides=""):
    """Distance of every inside pixel from the outline (0 on it); an open side continues the shape."""
    pad = {side: (r + 4 if side in open_sides else 0) for side in "ltrb"}
    W, H = w + pad["l"] + pad["r"], h + pad["t"] + pad["b"]
    inside = rounded_inside(W, H, r)
    depth = {}
    frontier = [p for p in inside if any((p[0] + dx, p[1] + dy) not in inside
                                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
    level = 0
    while frontier:
        for p in frontier:
            depth[p] = level
        level += 1
        nxt = set()
        for x, y in frontier:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                q = (x + dx, y + dy)
                if q in inside and q not in depth:
                    nxt.add(q)
        frontier = sorted(nxt)
    return {(x - pad["l"], y - pad["t"]): d for (x, y), d in depth.items()
            if pad["l"] <= x < pad["l"] + w and pad["t"] <= y < pad["t"] + h}


class Ring:
    """One ring of a frame: its colour on the top-left and bottom-right halves and its mask weight."""

    def __init__(self, top_left, bottom_right=None, mask=0):
        self.top_left = top_left
        self.bottom_right = bottom_right or top_left
        self.mask = mask


def frame_state(w, h, r, rings, inner=None, open_sides=""):
    """A frame picture and its blending mask: rings from the outline inwards, then the inner area,
    whose mask keeps what is painted beneath unless a ring for it is given."""
    picture = Image.new("RGB", (w, h), KEY)
    mask = Image.new("RGB", (w, h), (255, 255, 255))
    fill = inner or rings[-1].top_left
    for (x, y), d in depths(w, h, r, open_sides).items():
        if d < len(rings):
            ring = rings[d]
            colour = ring.top_left if x * h + y * w < w * h else ring.bottom_right
            picture.putpixel((x, y), colour)
            mask.putpixel((x, y), (ring.mask,) * 3)
        else:
            picture.putpixel((x, y), fill)
    return picture, mask


def solid_state(w, h, colour):
    return Image.new("RGB", (w, h), colour), Image.new("RGB", (w, h), (255, 255, 255))


def strip(states, masked):
    """States side by side; with masks, their blending masks as a second band below."""
    w, h = states[0][0].size
    image = Image.new("RGB", (w * len(states), h * (2 if masked else 1)), KEY)
    for i, (picture, mask) in enumerate(states):
        image.paste(picture, (i * w, 0))
        if masked:
            image.paste(mask, (i * w, h))
    return image


def glyph(w, h, rows, colour, face=None):
    """A glyph from a pixel pattern ('#' ink, '+' a lighter ink) centred on a key or face background."""
    image = Image.new("RGB", (w, h), KEY) if face is None else face.copy()
    top = (h - len(rows)) // 2
    left = (w - len(rows[0])) // 2
    light = tuple((c + 255) // 2 for c in colour)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                image.putpixel((left + x, top + y), colour)
            elif ch == "+":
                image.putpixel((left + x, top + y), light)
    return image


def face(w, h, r, outline, body):
    """A small rounded face on the key colour, for title buttons and boxes."""
    image = Image.new("RGB", (w, h), KEY)
    for (x, y), d in depths(w, h, r).items():
        image.putpixel((x, y), outline if d == 0 else body)
    return image


# --- Frames ------------------------------------------------------------------------------------------

def button_frame(w, h):
    normal = frame_state(w, h, 3, [Ring(OUTLINE), Ring(HIGHLIGHT, SHADE, 110), Ring(WHITE, LIGHT_SAND, 200)])
    hot = frame_state(w, h, 3, [Ring(EMBER), Ring(WARM, EMBER_LIGHT, 60), Ring(HIGHLIGHT, SELECTION, 170)])
    pressed = frame_state(w, h, 3, [Ring(BROWN), Ring(SHADE, HIGHLIGHT, 40), Ring(SHADE, WARM, 130)])
    return strip([normal, hot, pressed], True)


def flat_button_frame(w, h):
    normal = solid_state(w, h, BEIGE)
    hot = frame_state(w, h, 3, [Ring(EMBER_LIGHT), Ring(HIGHLIGHT, SHADE, 100)])
    pressed = frame_state(w, h, 3, [Ring(BROWN), Ring(SHADE, HIGHLIGHT, 90)])
    return strip([normal, hot, pressed], True)


def raised_frame(w, h):
    return strip([frame_state(w, h, 2, [Ring(SOFT_OUTLINE), Ring(HIGHLIGHT, SHADE, 120)])], True)


def sunken_frame(w, h):
    return strip([frame_state(w, h, 2, [Ring(SHADE, HIGHLIGHT), Ring(SOFT_OUTLINE, BEIGE, 140)])], True)


def etched_frame(w, h):
    return strip([frame_state(w, h, 3, [Ring(SHADE), Ring(HIGHLIGHT, HIGHLIGHT, 40)])], True)


def field_frame(w, h):
    normal = frame_state(w, h, 2, [Ring(SOFT_OUTLINE), Ring(SHADE, PAPER, 150)])
    focused = frame_state(w, h, 2, [Ring(EMBER), Ring(SELECTION, WARM, 120)])
    return strip([normal, focused], True)


def line_frame(w, h, side, colours):
    """A frame drawn on one side only: the etched line of a title, a status bar or a divider."""
    rings = [Ring(c) for c in colours]
    open_sides = "".join(s for s in "ltrb" if s != side)
    return frame_state(w, h, 0, rings, open_sides=open_sides)


def title_frame(w, h):
    active = line_frame(w, h, "b", [OUTLINE, HIGHLIGHT])
    inactive = line_frame(w, h, "b", [SOFT_OUTLINE, HIGHLIGHT])
    return strip([active, inactive], True)


def menu_item_frame(w, h):
    return strip([solid_state(w, h, CREAM),
                  frame_state(w, h, 3, [Ring(EMBER_LIGHT, EMBER_LIGHT, 40), Ring(WARM, SELECTION, 150)])], True)


def tab_frame(w, h):
    """Tabs open towards their page: drawn for the top and turned for the other sides."""
    normal = frame_state(w, h, 3, [Ring(SOFT_OUTLINE), Ring(HIGHLIGHT, SHADE, 120)], open_sides="b")
    hot = frame_state(w, h, 3, [Ring(EMBER_LIGHT), Ring(WARM, SELECTION, 90)], open_sides="b")
    selected = frame_state(w, h, 3, [Ring(OUTLINE), Ring(EMBER_LIGHT, HIGHLIGHT, 30)], open_sides="b")
    return strip([normal, hot, selected], True)


def turned(make, transpose):
    def turned_frame(w, h):
        source_w, source_h = (h, w) if transpose in (Image.ROTATE_90, Image.ROTATE_270) else (w, h)
        states = []
        image = make(source_w, source_h)
        for i in range(3):
            picture = image.crop((i * source_w, 0, (i + 1) * source_w, source_h)).transpose(transpose)
            mask = image.crop((i * source_w, source_h, (i + 1) * source_w, 2 * source_h)).transpose(transpose)
            states.append((picture, mask))
        return strip(states, True)
    return turned_frame


def scroll_button_frame(w, h):
    normal = frame_state(w, h, 2, [Ring(SOFT_OUTLINE), Ring(HIGHLIGHT, SHADE, 100)])
    hot = frame_state(w, h, 2, [Ring(EMBER_LIGHT), Ring(WARM, SELECTION, 80)])
    pressed = frame_state(w, h, 2, [Ring(BROWN), Ring(SHADE, HIGHLIGHT, 90)])
    return strip([normal, hot, pressed], True)


def scroll_track_frame(w, h):
    normal = frame_state(w, h, 0, [Ring(SHADE, HIGHLIGHT, 150)])
    hot = frame_state(w, h, 0, [Ring(SOFT_OUTLINE, HIGHLIGHT, 120)])
    pressed = frame_state(w, h, 0, [Ring(OUTLINE, HIGHLIGHT, 100)])
    return strip([normal, hot, pressed], True)


def form_frame(w, h):
    """The window frame, five pixels wide (its border width), with round corners cut in the key colour."""
    def state(outline, body, inner):
        picture, _ = frame_state(w, h, 5, [Ring(outline), Ring(HIGHLIGHT, body), Ring(body), Ring(body),
                                           Ring(inner, HIGHLIGHT)], inner=BEIGE)
        return picture, None
    return strip([state(BROWN, SAND, OUTLINE), state(SOFT_OUTLINE, (222, 206, 172), SHADE)], False)


def combo_frame(w, h):
    picture, _ = frame_state(w, h, 2, [Ring(SOFT_OUTLINE), Ring(SHADE, PAPER)], inner=PAPER)
    return strip([(picture, None)], False)


# --- Glyphs ------------------------------------------------------------------------------------------

CLOSE = ["##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"]
SMALL_CLOSE = ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"]
MAXIMIZE = ["#######", "#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"]
MINIMIZE = [".......", ".......", ".......", ".......", ".......", "#######", "#######"]
RESTORE = ["..#####", "..#####", "..#...#", "#####.#", "#####.#", "#...###", "#####.."]
HELP = [".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."]
CHECK = ["......#", ".....##", "#...##.", "##.##..", ".###...", "..#...."]
SMALL_CHECK = [".....#", "#...##", "##.##.", ".###..", "..#..."]
DOT = [".+#+.", "+###+", "#####", "+###+", ".+#+."]
SMALL_DOT = ["+#+", "###", "+#+"]
GREY_BLOCK = ["#####", "#####", "#####", "#####", "#####"]
UP = ["...#...", "..###..", ".#####.", "#######"]
GRIP_DOTS = ["...........#", "............", ".........#.#", "............", ".......#.#.#",
             "............", ".....#.#.#.#", "............", "...#.#.#.#.#", "............",
             ".#.#.#.#.#.#"]


def turn(rows, times):
    """A pixel pattern turned a quarter clockwise, times times."""
    for _ in range(times):
        rows = ["".join(rows[len(rows) - 1 - y][x] for y in range(len(rows))) for x in range(len(rows[0]))]
    return rows


def title_button(w, h, rows, hot_body=SELECTION, hot_outline=EMBER_LIGHT, hot_ink=DARK):
    """Normal: the bare glyph on the title; hot and pressed: on a rounded face."""
    normal = glyph(w, h, rows, GLYPH)
    hot = glyph(w, h, rows, hot_ink, face(w, h, 3, hot_outline, hot_body))
    pressed = glyph(w, h, rows, hot_ink, face(w, h, 3, BROWN, SHADE))
    return strip([(normal, None), (hot, None), (pressed, None)], False)


def title_buttons(rows, **colours):
    return lambda w, h: title_button(w, h, rows, **colours)


def close_buttons(rows):
    """The close button turns red under the mouse."""
    return title_buttons(rows, hot_body=CLOSE_RED, hot_outline=BROWN, hot_ink=WHITE)


def plain_title_button(w, h):
    return title_button(w, h, ["."])


def box_states(w, h, rows, ink, radius=2):
    """Check and radio boxes: normal, hot and pressed faces with the mark."""
    faces = [face(w, h, radius, OUTLINE, PAPER), face(w, h, radius, EMBER, WARM), face(w, h, radius, BROWN, SELECTION)]
    return strip([(glyph(w, h, rows, ink, f), None) for f in faces], False)


def boxes(rows, ink=DARK, radius=2):
    return lambda w, h: box_states(w, h, rows, ink, radius)


def glyph_states(rows, colours=(GLYPH, EMBER, BROWN)):
    return lambda w, h: strip([(glyph(w, h, rows, c), None) for c in colours], False)


def combo_button(w, h):
    arrow = ["#######", ".#####.", "..###..", "...#..."]
    faces = [face(w, h, 2, SOFT_OUTLINE, LIGHT_SAND), face(w, h, 2, EMBER_LIGHT, WARM), face(w, h, 2, BROWN, SHADE)]
    return strip([(glyph(w, h, arrow, c, f), None) for f, c in zip(faces, (GLYPH, EMBER, DARK))], False)


def slider_thumb(w, h):
    """The track bar's thumb with three grip lines across its length."""
    lines = ["#.#.#"] * 5 if h > w else ["#####", ".....", "#####", ".....", "#####"]
    faces = [face(w, h, 2, OUTLINE, LIGHT_SAND), face(w, h, 2, EMBER, WARM), face(w, h, 2, BROWN, SHADE)]
    return strip([(glyph(w, h, lines, SHADE, f), None) for f in faces], False)


def size_grip(w, h):
    return strip([(glyph(w, h, GRIP_DOTS, SHADE), None)], False)


def texture(base, seed):
    """A tileable paper grain: a few close shades of the base colour, repeating every 36 pixels."""
    def noise(x, y):
        value = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
        value = (value ^ (value >> 13)) * 1274126177 & 0xFFFFFFFF
        return (value >> 16) & 0xFF

    def smooth(x, y):
        return sum(noise((x + dx) % 36, (y + dy) % 36) for dx in (-1, 0, 1) for dy in (-1, 0, 1)) / 9

    def build(w, h):
        image = Image.new("RGB", (w, h))
        for y in range(h):
            for x in range(w):
                step = int(smooth(x, y) * 5 / 256) - 2   # -2 .. 2
                image.putpixel((x, y), tuple(min(255, max(0, c + 3 * step)) for c in base))
        return strip([(image, None)], False)
    return build


# --- Arts: each drawn once and placed once; masks that share an art share its rectangle ------------

class Art:
    def __init__(self, name, size, counts, draw, fixed=None):
        self.name = name
        self.size = size              # the whole rectangle: states side by side, mask band included
        self.counts = counts          # ImageCount, MaskType, BorderWidth
        self.draw = draw
        self.fixed = fixed            # (left, top) where the skin's own table puts it
        self.rect = None


def state_size(art):
    images, mask_type, _ = art.counts
    return art.size[0] // images, art.size[1] // (mask_type + 1)


ARTS = [
    Art("button", (63, 48), (3, 1, 0), button_frame, fixed=(0, 54)),
    Art("form", (90, 45), (2, 0, 5), form_frame, fixed=(0, 102)),
    Art("bicon_close", (63, 21), (3, 0, 0), close_buttons(CLOSE), fixed=(66, 186)),
    Art("combo_frame", (21, 24), (1, 0, 2), combo_frame, fixed=(219, 156)),
    Art("button_big", (63, 48), (3, 1, 0), button_frame),
    Art("speedbutton", (63, 48), (3, 1, 0), flat_button_frame),
    Art("tab_top", (54, 36), (3, 1, 0), tab_frame),
    Art("tab_bottom", (54, 36), (3, 1, 0), turned(tab_frame, Image.FLIP_TOP_BOTTOM)),
    Art("tab_left", (54, 36), (3, 1, 0), turned(tab_frame, Image.ROTATE_90)),
    Art("tab_right", (54, 36), (3, 1, 0), turned(tab_frame, Image.ROTATE_270)),
    Art("scroll_button", (54, 36), (3, 1, 0), scroll_button_frame),
    Art("scroll_thumb", (54, 36), (3, 1, 0), button_frame),
    Art("scroll_track", (54, 36), (3, 1, 0), scroll_track_frame),
    Art("edit", (36, 36), (2, 1, 0), field_frame),
    Art("menu_item", (36, 36), (2, 1, 0), menu_item_frame),
    Art("form_title", (36, 36), (2, 1, 0), title_frame),
    Art("panel", (18, 36), (1, 1, 0), raised_frame),
    Art("panel_low", (18, 36), (1, 1, 0), sunken_frame),
    Art("group_box", (18, 36), (1, 1, 0), etched_frame),
    Art("bar_title", (18, 36), (1, 1, 0), lambda w, h: strip([line_frame(w, h, "b", [OUTLINE, HIGHLIGHT])], True)),
    Art("status_bar", (18, 36), (1, 1, 0), lambda w, h: strip([line_frame(w, h, "t", [SHADE, HIGHLIGHT])], True)),
    Art("divider", (18, 36), (1, 1, 0), lambda w, h: strip([line_frame(w, h, "t", [SOFT_OUTLINE, HIGHLIGHT])], True)),
    Art("slider_channel", (18, 36), (1, 1, 0), sunken_frame),
    Art("paper", (36, 36), (1, 0, 0), texture(BEIGE, 1)),
    Art("sand", (36, 36), (1, 0, 0), texture(SAND, 2)),
    Art("warm", (36, 36), (1, 0, 0), texture(WARM, 3)),
    Art("bicon_min", (63, 21), (3, 0, 0), title_buttons(MINIMIZE)),
    Art("bicon_max", (63, 21), (3, 0, 0), title_buttons(MAXIMIZE)),
    Art("bicon_norm", (63, 21), (3, 0, 0), title_buttons(RESTORE)),
    Art("bicon_help", (63, 21), (3, 0, 0), title_buttons(HELP)),
    Art("title_button", (63, 21), (3, 0, 0), plain_title_button),
    Art("slider_h", (36, 21), (3, 0, 0), slider_thumb),
    Art("sicon_close", (45, 15), (3, 0, 0), close_buttons(SMALL_CLOSE)),
    Art("sicon_min", (45, 15), (3, 0, 0), title_buttons([".....", ".....", ".....", ".....", "#####"])),
    Art("sicon_max", (45, 15), (3, 0, 0), title_buttons(["#####", "#####", "#...#", "#...#", "#####"])),
    Art("sicon_norm", (45, 15), (3, 0, 0), title_buttons([".####", ".#..#", "####.", "#..#.", "####."])),
    Art("box_checked", (45, 15), (3, 0, 0), boxes(CHECK)),
    Art("box_unchecked", (45, 15), (3, 0, 0), boxes(["."])),
    Art("box_grayed", (45, 15), (3, 0, 0), boxes(GREY_BLOCK, SHADE)),
    Art("radio_checked", (45, 15), (3, 0, 0), boxes(DOT, DARK, 7)),
    Art("radio_unchecked", (45, 15), (3, 0, 0), boxes(["."], DARK, 7)),
    Art("combo_button", (45, 15), (3, 0, 0), combo_button),
    Art("grip", (15, 15), (1, 0, 0), size_grip),
    Art("slider_v", (63, 12), (3, 0, 0), slider_thumb),
    Art("small_checked", (36, 12), (3, 0, 0), boxes(SMALL_CHECK)),
    Art("small_unchecked", (36, 12), (3, 0, 0), boxes(["."])),
    Art("arrow_up", (27, 9), (3, 0, 0), glyph_states(UP)),
    Art("arrow_down", (27, 9), (3, 0, 0), glyph_states(turn(UP, 2))),
    Art("arrow_left", (27, 9), (3, 0, 0), glyph_states(turn(UP, 3))),
    Art("arrow_right", (27, 9), (3, 0, 0), glyph_states(turn(UP, 1))),
    Art("grip_h", (27, 9), (3, 0, 0), glyph_states(turn(["###", "...", "###", "...", "###"], 1), (SHADE, EMBER_LIGHT, BROWN))),
    Art("grip_v", (27, 9), (3, 0, 0), glyph_states(["###", "...", "###", "...", "###"], (SHADE, EMBER_LIGHT, BROWN))),
]
ART = {art.name: art for art in ARTS}

GAP = 3
# Bands of the master bitmap left free around the rectangles that the skin's own table fixes.
BANDS = [(0, 36, 0, WIDTH), (39, 15, 0, WIDTH), (54, 48, 66, WIDTH), (102, 45, 93, WIDTH), (150, 36, 0, 216),
         (150, 36, 243, WIDTH), (186, 21, 0, 63), (186, 21, 132, WIDTH)]


def place_arts():
    """Fixed arts where the table puts them; each other one, left to right, into the lowest band that
    still has room for it, so that arts of one height share a row."""
    cursors = [x0 for _, _, x0, _ in BANDS]
    for art in ARTS:
        w, h = art.size
        if art.fixed:
            art.rect = (art.fixed[0], art.fixed[1], art.fixed[0] + w, art.fixed[1] + h)
            continue
        free = [i for i, (_, height, _, right) in enumerate(BANDS) if h <= height and cursors[i] + w <= right]
        if not free:
            raise ValueError(f"no room for {art.name}")
        i = min(free, key=lambda b: (BANDS[b][1], b))
        art.rect = (cursors[i], BANDS[i][0], cursors[i] + w, BANDS[i][0] + h)
        cursors[i] += w + GAP


def master_image():
    place_arts()
    image = Image.new("RGB", (WIDTH, HEIGHT), WHITE)
    for art in ARTS:
        drawn = art.draw(*state_size(art))
        if drawn.size != art.size:
            raise ValueError(f"{art.name} drew {drawn.size}, wants {art.size}")
        image.paste(drawn, art.rect[:2])
    return image


def palettised(image):
    """The same pixels with a palette of exactly the colours used (the key colour among them)."""
    colours = sorted(set(image.getdata()))
    if len(colours) > 256:
        raise ValueError(f"{len(colours)} colours do not fit a palette")
    index = {c: i for i, c in enumerate(colours)}
    result = Image.new("P", image.size)
    result.putpalette([v for c in colours for v in c] + [0] * (3 * (256 - len(colours))))
    result.putdata([index[c] for c in image.getdata()])
    return result


# --- Masks (the skin's Images, in their stored order) -------------------------------------------------

IMAGES = [
    ("GLOBALINFO", "BOXCHECKED", "box_checked"), ("GLOBALINFO", "BOXUNCHECKED", "box_unchecked"),
    ("GLOBALINFO", "MASTERBITMAP", None), ("GLOBALINFO", "RADIOCHECKED", "radio_checked"),
    ("GLOBALINFO", "RADIOUNCHECKED", "radio_unchecked"), ("GLOBALINFO", "SMALLCHECKED", "small_checked"),
    ("GLOBALINFO", "SMALLUNCHECKED", "small_unchecked"), ("GLOBALINFO", "GRIPIMAGE", "grip"),
    ("GLOBALINFO", "BICONCLOSE", "bicon_close"), ("GLOBALINFO", "BICONHELP", "bicon_help"),
    ("GLOBALINFO", "BICONMAX", "bicon_max"), ("GLOBALINFO", "BICONNORM", "bicon_norm"),
    ("GLOBALINFO", "TITLEBUTTON", "title_button"), ("GLOBALINFO", "BOXGRAYED", "box_grayed"),
    ("GLOBALINFO", "BICONMIN", "bicon_min"), ("GLOBALINFO", "SICONCLOSE", "sicon_close"),
    ("GLOBALINFO", "SICONMAX", "sicon_max"), ("GLOBALINFO", "SICONNORM", "sicon_norm"),
    ("GLOBALINFO", "SICONMIN", "sicon_min"),
    ("FORM", "GRIPIMAGE", "grip"), ("FORM", "BICONCLOSE", "bicon_close"), ("FORM", "BICONHELP", "bicon_help"),
    ("FORM", "BICONMAX", "bicon_max"), ("FORM", "BICONMIN", "bicon_min"), ("FORM", "BICONNORM", "bicon_norm"),
    ("FORM", "TITLEBUTTON", "title_button"), ("FORM", "BORDERSMASK", "form"), ("FORM", "PATTERN", "sand"),
    ("FORM", "HOTPATTERN", "warm"),
    ("TRACKBAR", "SLIDERCHANNEL", "slider_channel"), ("TRACKBAR", "SLIDERMASK", "slider_h"),
    ("TRACKBAR", "SLIDERVMASK", "slider_v"),
    ("SPEEDBUTTON", "BORDERSMASK", "speedbutton"), ("SPEEDBUTTON", "SICONCLOSE", "sicon_close"),
    ("VELOCOMBOBOX", "GLYPHMASK", "combo_button"), ("VELOCOMBOBOX", "BORDERSMASK", "combo_frame"),
    ("COMBOBOX", "GLYPHMASK", "combo_button"), ("COMBOBOX", "BORDERSMASK", "combo_frame"),
]
for section, arrow in (("SCROLLBTNTOP", "arrow_up"), ("SCROLLBTNBOTTOM", "arrow_down"),
                       ("SCROLLBTNLEFT", "arrow_left"), ("SCROLLBTNRIGHT", "arrow_right")):
    IMAGES += [(section, "BORDERSMASK", "scroll_button"), (section, "GLYPHMASK", arrow)]
IMAGES += [("SCROLLSLIDERH", "BORDERSMASK", "scroll_thumb"), ("SCROLLSLIDERH", "GLYPHMASK", "grip_h"),
           ("SCROLLSLIDERV", "BORDERSMASK", "scroll_thumb"), ("SCROLLSLIDERV", "GLYPHMASK", "grip_v")]
for section, border, pattern in (("TABTOP", "tab_top", "paper"), ("TABBOTTOM", "tab_bottom", "paper"),
                                 ("TABLEFT", "tab_left", "paper"), ("TABRIGHT", "tab_right", "paper"),
                                 ("PANEL", "panel", "paper"), ("PANEL_LOW", "panel_low", "paper"),
                                 ("DRAGBAR", "panel", "sand"), ("BARTITLE", "bar_title", "sand"),
                                 ("BARPANEL", "panel", "paper"), ("BUTTON_BIG", "button_big", "paper"),
                                 ("FORMTITLE", "form_title", "sand")):
    IMAGES += [(section, "BORDERSMASK", border), (section, "PATTERN", pattern), (section, "HOTPATTERN", "warm")]
IMAGES += [("DIALOG", "PATTERN", "paper"), ("DIALOG", "HOTPATTERN", "warm")]
for section, border in (("TABCONTROLBOTTOM", "panel"), ("TABCONTROL", "panel"), ("PAGECONTROLRIGHT", "panel"),
                        ("PAGECONTROL", "panel"), ("STATUSBAR", "status_bar"), ("GAUGE", "panel_low"),
                        ("BAR", "panel")):
    IMAGES += [(section, "BORDERSMASK", border), (section, "PATTERN", "paper")]
IMAGES += [(section, "PATTERN", "paper") for section in ("MAINMENU", "TOOLBAR", "TABCONTROLLEFT", "TABCONTROLRIGHT")]
for section, border in (("SPLITTER", "speedbutton"), ("SPEEDBUTTON_SMALL", "speedbutton"), ("DIVIDER", "divider"),
                        ("EDIT", "edit"), ("PAGECONTROLBOTTOM", "panel"), ("PAGECONTROLLEFT", "panel"),
                        ("GROUPBOX", "group_box"), ("BUTTON", "button"), ("PROGRESSH", "panel_low"),
                        ("PROGRESSV", "panel_low"), ("VELOEDIT", "edit"), ("SCROLLBAR1H", "scroll_track"),
                        ("SCROLLBAR1V", "scroll_track"), ("SCROLLBAR2H", "scroll_track"),
                        ("SCROLLBAR2V", "scroll_track"), ("TOOLBUTTON", "speedbutton"), ("MENUITEM", "menu_item")):
    IMAGES.append((section, "BORDERSMASK", border))


def mask_record(art_name):
    """Left, Top, Right, Bottom, ImageCount, MaskType, BorderWidth, StretchMode."""
    art = ART[art_name]
    images, mask_type, border = art.counts
    return (*art.rect, images, mask_type, border, 1)


# --- Sections (the skin's GeneralData, in their stored order) -----------------------------------------

SECTION_ORDER = [
    ("GLOBALINFO", ""), ("SPLITTER", "SPEEDBUTTON_SMALL"), ("MAINMENU", ""), ("MENULINE", ""),
    ("SPEEDBUTTON_SMALL", ""), ("TOOLBAR", "PANEL"), ("DIVIDER", ""), ("DIALOG", "FORM"), ("RADIOBUTTON", ""),
    ("CHECKBOX", ""), ("EDIT", ""), ("TABCONTROLBOTTOM", ""), ("TABCONTROL", ""), ("TABCONTROLLEFT", ""),
    ("TABCONTROLRIGHT", ""), ("PAGECONTROLBOTTOM", "PAGECONTROL"), ("PAGECONTROLRIGHT", "PAGECONTROL"),
    ("TABTOP", ""), ("SPEEDBUTTON", ""), ("TRACKBAR", ""), ("SCROLLBTNBOTTOM", ""), ("SCROLLBTNLEFT", ""),
    ("SCROLLBTNRIGHT", ""), ("SCROLLSLIDERH", ""), ("SCROLLSLIDERV", ""), ("PANEL", ""),
    ("VELOCOMBOBOX", "VELOEDIT"), ("COMBOBOX", "EDIT"), ("GROUPBOX", ""), ("DRAGBAR", ""), ("TABLEFT", ""),
    ("TABRIGHT", ""), ("PAGECONTROL", ""), ("PAGECONTROLLEFT", "PAGECONTROL"), ("STATUSBAR", ""), ("GAUGE", ""),
    ("BUTTON", ""), ("PROGRESSH", ""), ("PROGRESSV", ""), ("VELOEDIT", ""), ("BAR", ""), ("WEBBUTTON", ""),
    ("PANEL_LOW", ""), ("TABBOTTOM", ""), ("SCROLLBTNTOP", ""), ("BARTITLE", ""), ("FORM", ""),
    ("SCROLLBAR1H", ""), ("SCROLLBAR1V", ""), ("SCROLLBAR2H", ""), ("SCROLLBAR2V", ""), ("BARPANEL", ""),
    ("TOOLBUTTON", ""), ("MENUITEM", ""), ("BUTTON_BIG", ""), ("FORMTITLE", ""), ("", ""),
]

NO_GRADIENT = "N/A"


def gradient(*stops):
    """Stops of (colour 1, colour 2, percent); vertical bands."""
    return ";".join(f"{tcolor(a)};{tcolor(b)};{p};0;0" for a, b, p in stops)


def font_colors(text, left=-1):
    return f"{tcolor(text)} {left} -1 -1 -1"


BASE = dict(ParentClass="", Color=tcolor(BEIGE), Bevel="cbNone", ShadowBlur=6, ShadowColor=0, ShadowDontUse=False,
            ShadowEnabled=False, ReservedBoolean=False, ShadowOffset=3, ShadowTransparency=50,
            FontColor=font_colors(DARK), HotFontColor=font_colors(DARK), Transparency=0, GradientPercent=0,
            GradientData=NO_GRADIENT, ImagePercent=0, ShowFocus=False, FadingEnabled=False, FadingIntervalIn=5,
            FadingIntervalOut=5, FadingIterations=5, HotColor=tcolor(WARM), HotTransparency=0, HotBevel="cbNone",
            HotGradientPercent=0, HotGradientData=NO_GRADIENT, HotImagePercent=0, BorderColor1=tcolor(OUTLINE),
            BorderColor2=tcolor(HIGHLIGHT))

BUTTON_FACE = dict(Color=tcolor(LIGHT_SAND), GradientPercent=100, GradientData=gradient((PAPER, LIGHT_SAND, 100)),
                   HotColor=tcolor(WARM), HotGradientPercent=100, HotGradientData=gradient((WHITE, SELECTION, 100)),
                   FadingEnabled=True, ShowFocus=True)
TRANSPARENT = dict(Transparency=100, HotTransparency=100)
TAB = dict(Color=tcolor(LIGHT_SAND), HotColor=tcolor(WARM), GradientPercent=100,
           GradientData=gradient((CREAM, LIGHT_SAND, 100)))
FIELD = dict(Color=tcolor(PAPER), HotColor=tcolor(WHITE), ShowFocus=True)
SCROLL_PART = dict(Color=tcolor(LIGHT_SAND), HotColor=tcolor(WARM))
TRACK = dict(Color=tcolor((232, 226, 206)), HotColor=tcolor((240, 234, 218)))
TITLE = dict(Color=tcolor(SAND), GradientPercent=100, GradientData=gradient(((238, 214, 164), (214, 178, 112), 100)),
             HotColor=tcolor((222, 206, 172)), HotGradientPercent=100,
             HotGradientData=gradient(((234, 224, 200), (214, 200, 168), 100)))

SECTIONS = {
    "GLOBALINFO": dict(Color=8701156, FontColor="0 8780287 -1 -1 -1", HotFontColor="0 -1 -1 -1 -1",
                       GradientData=" ", HotColor=16777215),
    "SPLITTER": dict(Color=tcolor(BEIGE), HotColor=tcolor(SELECTION)),
    "MAINMENU": dict(Color=tcolor(CREAM)),
    "MENULINE": dict(HotFontColor=font_colors((110, 46, 14))),
    "SPEEDBUTTON_SMALL": dict(Color=15791348, Transparency=100, HotTransparency=50, FadingEnabled=True),
    "TOOLBAR": dict(Color=14215660, ImagePercent=100, HotGradientPercent=30,
                    HotGradientData="16777215;10846336;100;0;0;10846336;10846336;0;0;0", HotImagePercent=70),
    "DIVIDER": dict(),
    "DIALOG": dict(),
    "RADIOBUTTON": dict(TRANSPARENT, ShowFocus=True),
    "CHECKBOX": dict(TRANSPARENT, ShowFocus=True),
    "EDIT": dict(FIELD),
    "TABCONTROLBOTTOM": dict(), "TABCONTROL": dict(), "TABCONTROLLEFT": dict(), "TABCONTROLRIGHT": dict(),
    "PAGECONTROLBOTTOM": dict(), "PAGECONTROLRIGHT": dict(),
    "TABTOP": dict(TAB),
    "SPEEDBUTTON": dict(Color=15791348, Transparency=100, FadingEnabled=True, HotTransparency=50,
                        HotGradientPercent=100, HotGradientData="16777215;8421440;100;0;0;8421440;8421440;0;0;0"),
    "TRACKBAR": dict(TRANSPARENT),
    "SCROLLBTNBOTTOM": dict(SCROLL_PART), "SCROLLBTNLEFT": dict(SCROLL_PART), "SCROLLBTNRIGHT": dict(SCROLL_PART),
    "SCROLLSLIDERH": dict(BUTTON_FACE), "SCROLLSLIDERV": dict(BUTTON_FACE),
    "PANEL": dict(),
    "VELOCOMBOBOX": dict(FIELD), "COMBOBOX": dict(FIELD),
    "GROUPBOX": dict(TRANSPARENT, FontColor=font_colors((122, 58, 18)), HotFontColor=font_colors((122, 58, 18))),
    "DRAGBAR": dict(Color=tcolor(SAND), HotColor=tcolor(SELECTION)),
    "TABLEFT": dict(TAB), "TABRIGHT": dict(TAB),
    "PAGECONTROL": dict(), "PAGECONTROLLEFT": dict(),
    "STATUSBAR": dict(),
    "GAUGE": dict(Color=tcolor(CREAM), HotColor=tcolor(CREAM)),
    "BUTTON": dict(BUTTON_FACE),
    "PROGRESSH": dict(Color=tcolor((232, 160, 88)), GradientPercent=100,
                      GradientData=gradient(((244, 192, 132), (214, 128, 60), 100)), HotColor=tcolor((232, 160, 88))),
    "PROGRESSV": dict(Color=tcolor((232, 160, 88)), HotColor=tcolor((232, 160, 88))),
    "VELOEDIT": dict(FIELD),
    "BAR": dict(),
    "WEBBUTTON": dict(TRANSPARENT, FontColor=font_colors((36, 64, 130)), HotFontColor=font_colors((130, 50, 12))),
    "PANEL_LOW": dict(Color=tcolor((230, 224, 204)), HotColor=tcolor((230, 224, 204))),
    "TABBOTTOM": dict(TAB),
    "SCROLLBTNTOP": dict(SCROLL_PART),
    "BARTITLE": dict(TITLE),
    "FORM": dict(HotColor=tcolor(BEIGE)),
    "SCROLLBAR1H": dict(TRACK), "SCROLLBAR1V": dict(TRACK), "SCROLLBAR2H": dict(TRACK), "SCROLLBAR2V": dict(TRACK),
    "BARPANEL": dict(),
    "TOOLBUTTON": dict(Color=tcolor(BEIGE), Transparency=100, HotTransparency=0, HotColor=tcolor(WARM),
                       FadingEnabled=True),
    "MENUITEM": dict(Color=tcolor(CREAM), HotColor=tcolor(SELECTION)),
    "BUTTON_BIG": dict(BUTTON_FACE),
    "FORMTITLE": dict(TITLE),
}

# Published order of a section's properties.
GENERAL_PROPERTIES = ["SectionName", "ParentClass", "Color", "Bevel", "ShadowBlur", "ShadowColor", "ShadowDontUse",
                      "ShadowEnabled", "ReservedBoolean", "ShadowOffset", "ShadowTransparency", "FontColor",
                      "HotFontColor", "Transparency", "GradientPercent", "GradientData", "ImagePercent", "ShowFocus",
                      "FadingEnabled", "FadingIntervalIn", "FadingIntervalOut", "FadingIterations", "HotColor",
                      "HotTransparency", "HotBevel", "HotGradientPercent", "HotGradientData", "HotImagePercent",
                      "BorderColor1", "BorderColor2", "Name"]


def sections():
    """Every section's values; the last, nameless one holds zeros, false and empty texts."""
    result = []
    for name, parent in SECTION_ORDER:
        if not name:
            values = {key: (False if isinstance(v, bool) else "cbNone" if key.endswith("Bevel")
                            else "" if isinstance(v, str) else 0) for key, v in BASE.items()}
        else:
            values = dict(BASE, **SECTIONS[name], ParentClass=parent)
        values["SectionName"] = name
        values["Name"] = ""
        result.append(values)
    return result


SKIN = dict(Name=SKIN_NAME, Shadow1Color=0, Shadow1Offset=1, Shadow1Blur=3, Shadow1Transparency=50, Version=4.5,
            Author="Mira Kestrel", Description="Warm sand and beige with ember accents, calm and easy to read")


# --- The layout's collections ------------------------------------------------------------------------

class FileRef:
    """A picture that the layout embeds."""

    def __init__(self, name):
        self.name = name


def layout_value(value):
    if isinstance(value, FileRef):
        return f'file("{value.name}")'
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str) and value.startswith("cb"):
        return value
    if isinstance(value, str):
        return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
    return str(value)


def layout_item(pairs, indent):
    """One collection item on one line; empty texts are not stored."""
    body = " ".join(f"{key} = {layout_value(v)}" for key, v in pairs if v != "")
    return f"{indent}item {{ {body} }}"


MASTER_PICTURE = FileRef(f"skins/{BITMAP_NAME}")


def image_items():
    items = []
    for section, prop, art in IMAGES:
        if art is None:
            items.append([("SectionName", section), ("Image", MASTER_PICTURE), ("Name", "MASTER.BMP"),
                          ("PropertyName", prop),
                          ("Left", 0), ("Top", 0), ("Right", 0), ("Bottom", 0), ("ImageCount", 0), ("MaskType", 0),
                          ("BorderWidth", 0), ("StretchMode", 0)])
            continue
        left, top, right, bottom, images, mask_type, border, stretch = mask_record(art)
        items.append([("SectionName", section), ("PropertyName", prop), ("Left", left), ("Top", top),
                      ("Right", right), ("Bottom", bottom), ("ImageCount", images), ("MaskType", mask_type),
                      ("BorderWidth", border), ("StretchMode", stretch)])
    return items


def skin_region():
    """The lines between the markers: the manager's InternalSkins collection."""
    lines = ["    InternalSkins = <", "      item {", f"        Name = {layout_value(SKIN['Name'])}",
             "        GeneralData = <"]
    for values in sections():
        lines.append(layout_item([(key, values[key]) for key in GENERAL_PROPERTIES], "          "))
    lines.append("        >")
    lines.append("        Images = <")
    for pairs in image_items():
        lines.append(layout_item(pairs, "          "))
    lines.append("        >")
    lines.append("        Patterns = < >")
    lines.append(f"        MasterBitmap = {layout_value(MASTER_PICTURE)}")
    for key in ("Shadow1Color", "Shadow1Offset", "Shadow1Blur", "Shadow1Transparency", "Version", "Author",
                "Description"):
        lines.append(f"        {key} = {layout_value(SKIN[key])}")
    lines += ["      }", "    >"]
    return lines


def with_skin_region(layout, region):
    """The layout with the region between the markers replaced; the markers and the manager's block are
    added before the window's closing brace when the layout has none yet."""
    lines = layout.split("\n")
    if BEGIN_MARK not in lines:
        closing = max(i for i, line in enumerate(lines) if line.strip() == "}")
        block = ["  sSkinManager1: TsSkinManager {", BEGIN_MARK, END_MARK, '    SkinDirectory = "Skins"',
                 f"    SkinName = {layout_value(SKIN_NAME)}", f'    SkinInfo = "{SKIN["Version"]}"', "  }"]
        lines[closing:closing] = block
    begin, end = lines.index(BEGIN_MARK), lines.index(END_MARK)
    return "\n".join(lines[:begin + 1] + region + lines[end:])


# --- The folder skin ---------------------------------------------------------------------------------

INI_KEYS = [("COLOR", "Color"), ("BEVEL", "Bevel"), ("SHADOWBLUR", "ShadowBlur"), ("SHADOWOFFSET", "ShadowOffset"),
            ("SHADOWCOLOR", "ShadowColor"), ("SHADOWTRANSPARENCY", "ShadowTransparency"),
            ("SHADOWENABLED", "ShadowEnabled"), ("RESERVEDBOOLEAN", "ReservedBoolean"),
            ("TRANSPARENCY", "Transparency"), ("GRADIENTPERCENT", "GradientPercent"),
            ("IMAGEPERCENT", "ImagePercent"), ("GRADIENTDATA", "GradientData"), ("SHOWFOCUS", "ShowFocus"),
            ("FADINGENABLED", "FadingEnabled"), ("FADINGINTERVALIN", "FadingIntervalIn"),
            ("FADINGINTERVALOUT", "FadingIntervalOut"), ("FADINGITERATIONS", "FadingIterations"),
            ("HOTCOLOR", "HotColor"), ("HOTTRANSPARENCY", "HotTransparency"), ("HOTBEVEL", "HotBevel"),
            ("HOTGRADIENTPERCENT", "HotGradientPercent"), ("HOTGRADIENTDATA", "HotGradientData"),
            ("HOTIMAGEPERCENT", "HotImagePercent"), ("BORDERCOLOR1", "BorderColor1"),
            ("BORDERCOLOR2", "BorderColor2")]
FONT_KEYS = [("FONTCOLOR", "TCLEFT", "TCTOP", "TCRIGHT", "TCBOTTOM", "FontColor"),
             ("HOTFONTCOLOR", "HOTTCLEFT", "HOTTCTOP", "HOTTCRIGHT", "HOTTCBOTTOM", "HotFontColor")]
BEVELS = ["cbNone", "cbRaisedSoft", "cbLoweredSoft", "cbRaisedHard", "cbLoweredHard"]


def font_words(text):
    words = text.split(" ")
    return [int(w) for w in words] if len(words) == 5 and text else [0, -1, -1, -1, -1]


def ini_entries(values):
    """Key and value texts of a section. A number -1 and a gradient of one blank cannot be written (the
    reader takes them as missing), so they are left out; check_parity proves that nothing changes."""
    entries = [("PARENTCLASS", values["ParentClass"])] if values["ParentClass"] else []
    for key, prop in INI_KEYS:
        v = values[prop]
        if isinstance(v, bool):
            entries.append((key, "TRUE" if v else "FALSE"))
        elif prop.endswith("Bevel"):
            entries.append((key, str(BEVELS.index(v))))
        elif isinstance(v, int) and v != -1:
            entries.append((key, str(v)))
        elif isinstance(v, str) and v != " ":
            entries.append((key, v))
    for keys in FONT_KEYS:
        for key, number in zip(keys[:5], font_words(values[keys[5]])):
            if number != -1:
                entries.append((key, str(number)))
    return entries


def folder_value(entries_by_section, section, key, default, visited=()):
    """What the folder reader takes for a key: the section's own value, else its parent's, else the default."""
    own = dict(entries_by_section[section]).get(key)
    if own is not None:
        return own
    parent = dict(entries_by_section[section]).get("PARENTCLASS", "")
    if parent and parent != section and parent not in visited:
        return folder_value(entries_by_section, parent, key, default, visited + (section,))
    return default


def check_parity(all_sections, entries_by_section):
    """Every key that the folder skin leaves out must come back as the internal skin's value."""
    for values in all_sections:
        name = values["SectionName"]
        written = dict(entries_by_section[name])
        for key, prop in INI_KEYS:
            if key not in written:
                internal = values[prop]
                default = " " if key == "GRADIENTDATA" else "" if key == "HOTGRADIENTDATA" else None
                if folder_value(entries_by_section, name, key, default) != (internal if default is not None else None):
                    raise ValueError(f"{name} {key} would differ in the folder skin")
        for keys in FONT_KEYS:
            for key, number in zip(keys[:5], font_words(values[keys[5]])):
                if key not in written and folder_value(entries_by_section, name, key, None) is not None:
                    raise ValueError(f"{name} {key} would be inherited in the folder skin")


def options_lines(all_sections=None, record=SKIN, bitmap_name=BITMAP_NAME,
                  heading=f"; {SKIN_NAME}, as a folder skin: the same tables that the main window's layout holds"):
    """Options.dat of a folder skin with these sections, skin record and master bitmap."""
    all_sections = all_sections or sections()
    entries_by_section = {values["SectionName"]: ini_entries(values) for values in all_sections}
    check_parity(all_sections, entries_by_section)
    masks = {}
    for section, prop, art in IMAGES:
        if art is not None:
            left, top, right, bottom, images, mask_type, border, stretch = mask_record(art)
            masks.setdefault(section, []).append(
                (prop, f"# ({left},{top},{right},{bottom}) ({images},{mask_type},{border},{stretch})"))
    lines = [heading]
    for values in all_sections:
        name = values["SectionName"]
        lines.append(f"[{name}]")
        if name == "GLOBALINFO":
            lines += [f"VERSION={record['Version']}", f"AUTHOR={record['Author']}",
                      f"DESCRIPTION={record['Description']}", f"SHADOW1COLOR={record['Shadow1Color']}",
                      f"SHADOW1OFFSET={record['Shadow1Offset']}", f"SHADOW1BLUR={record['Shadow1Blur']}",
                      f"SHADOW1TRANSPARENCY={record['Shadow1Transparency']}", f"MASTERBITMAP={bitmap_name}"]
        lines += [f"{key}={value}" for key, value in entries_by_section[name]]
        lines += [f"{prop}={value}" for prop, value in masks.get(name, [])]
        lines.append("")
    return lines


# --- Writing -----------------------------------------------------------------------------------------

def bitmap_bytes(image=None):
    """The master bitmap as a file, or another palettised picture of it."""
    buffer = BytesIO()
    (image or palettised(master_image())).save(buffer, format="BMP")
    return buffer.getvalue()


def generate(root, layout_source=REPO / LAYOUT_PATH):
    """Writes below root: the master bitmap, the main window's layout with its skin region, and the folder
    skin. Returns the paths written, relative to root."""
    root = Path(root)
    bitmap = bitmap_bytes()
    written = {MASTER_PATH: bitmap, FOLDER_SKIN / BITMAP_NAME: bitmap}
    layout = layout_source.read_bytes().decode("utf-8")
    written[LAYOUT_PATH] = with_skin_region(layout, skin_region()).encode("utf-8")
    genlib.write_text(root / FOLDER_SKIN / "Options.dat", options_lines())
    for relative, data in written.items():
        (root / relative).parent.mkdir(parents=True, exist_ok=True)
        (root / relative).write_bytes(data)
    return sorted(list(written) + [FOLDER_SKIN / "Options.dat"])


if __name__ == "__main__":
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else REPO
    for path in generate(target):
        print(target / path)
