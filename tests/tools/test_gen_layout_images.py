"""The layout pictures match their generator: trigram pictures read back line by line, tool-bar images
keyed on magenta without fringes, the logo's size, and an icon with 16, 32 and 48 pixel images."""

import struct

from PIL import Image

import harness
import gen_layout_images

IMAGES = harness.LAYOUT_IMAGES_DIR
KEY = (255, 0, 255)
# Trigram lines, bottom first, by description key (Early Heaven order).
TRIGRAM_LINES = {1: "111", 2: "110", 3: "101", 4: "100", 5: "011", 6: "010", 7: "001", 8: "000"}
TOOLBAR = ("toolbar_ruler.bmp", "toolbar_star_table.bmp", "toolbar_gua.bmp",
           "toolbar_pillars.bmp", "toolbar_directions.bmp", "toolbar_book.bmp")


def read_trigram(image):
    """A yang line has ink in the middle column, a yin line a gap; rows from the bottom line up."""
    return "".join("1" if sum(image.getpixel((30, 10 + row * 10))) < 200 else "0" for row in (2, 1, 0))


def check_trigrams(checks):
    backgrounds = set()
    for key, lines in TRIGRAM_LINES.items():
        image = Image.open(IMAGES / f"trigram{key}.bmp").convert("RGB")
        checks.check(f"trigram {key} is 60 x 60", image.size == (60, 60))
        checks.check(f"trigram {key} shows its lines", read_trigram(image) == lines, read_trigram(image))
        corner = image.getpixel((0, 59))
        checks.check(f"trigram {key} background fills the corners",
                     all(image.getpixel(p) == corner for p in ((0, 0), (59, 0), (59, 59))))
        checks.check(f"trigram {key} background is light", min(corner) > 180, corner)
        backgrounds.add(corner)
    checks.check("trigram backgrounds are distinct", len(backgrounds) == 8)


def check_toolbar(checks):
    for name in TOOLBAR:
        image = Image.open(IMAGES / name).convert("RGB")
        raw = (IMAGES / name).read_bytes()
        checks.check(f"{name} is a 32 x 32 24-bit bitmap", image.size == (32, 32) and raw[28] == 24)
        pixels = list(image.getdata())
        checks.check(f"{name} lower-left pixel is the key colour", image.getpixel((0, 31)) == KEY)
        drawn = sum(1 for p in pixels if p != KEY)
        checks.check(f"{name} is mostly drawn", drawn > 32 * 32 * 0.4, drawn)
        fringe = [p for p in pixels if p != KEY and p[0] > 200 and p[2] > 200 and p[1] < 100]
        checks.check(f"{name} has no pink fringe", not fringe, fringe[:3])


def icon_entries(data):
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    entries = []
    for i in range(count):
        w, _, _, _, _, bits, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        entries.append((w or 256, bits, data[offset:offset + size]))
    return (reserved, kind), entries


def check_icon(checks):
    header, entries = icon_entries((IMAGES / "Vantrel.ico").read_bytes())
    checks.check("icon header", header == (0, 1))
    checks.check("icon sizes 16, 32, 48", [e[0] for e in entries] == [16, 32, 48])
    for size, bits, body in entries:
        _, w, h, _, bpp, compression = struct.unpack("<IiiHHI", body[:20])
        checks.check(f"icon {size}: 32-bit DIB of double height",
                     (w, h, bpp, compression) == (size, 2 * size, 32, 0))
        colour = body[40:40 + size * size * 4]
        alphas = colour[3::4]
        checks.check(f"icon {size}: corner is clear", alphas[0] == 0 and alphas[-1] == 0)
        checks.check(f"icon {size}: centre is opaque", alphas[(size // 2) * size + size // 2] == 255)
        stride = (size + 31) // 32 * 4
        checks.check(f"icon {size}: AND mask follows", len(body) == 40 + size * size * 4 + stride * size)


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_layout_images.generate, IMAGES, drawn_text=True)
    check_trigrams(checks)
    check_toolbar(checks)
    logo = Image.open(IMAGES / "logo.bmp")
    checks.check("logo is 69 x 15", logo.size == (69, 15))
    check_icon(checks)
    checks.finish()


if __name__ == "__main__":
    main()
