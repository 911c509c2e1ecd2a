"""The five-element and Ba-Gua pictures match their generator; the drawn trigrams and elements are read
back from the pixels and compared with the classical arrangements."""

import math

from PIL import Image

import harness
import gen_reference_pictures as pictures

# Screen angle of each compass direction on a Ba-Gua drawn south up, east left (clockwise from the top).
SCREEN = {"S": 0, "SW": 45, "W": 90, "NW": 135, "N": 180, "NE": 225, "E": 270, "SE": 315}
# Lines of each trigram, bottom first.
LINES = {"Qian": "111", "Dui": "110", "Li": "101", "Zhen": "100",
         "Xun": "011", "Kan": "010", "Gen": "001", "Kun": "000"}
EARLY = {"S": "Qian", "SW": "Xun", "W": "Kan", "NW": "Gen", "N": "Kun", "NE": "Zhen", "E": "Li", "SE": "Dui"}
LATER = {"S": "Li", "SW": "Kun", "W": "Dui", "NW": "Qian", "N": "Kan", "NE": "Gen", "E": "Zhen", "SE": "Xun"}


def is_ink(pixel):
    return sum(pixel) < 200


def read_trigram(image, degrees):
    """Lines bottom (innermost) first: a yang line has ink in its middle, a yin line has a gap there."""
    a = math.radians(degrees - 90)
    lines = ""
    for step in (-1, 0, 1):
        r = pictures.MARK_RADIUS + step * 5.5
        x = pictures.BAGUA_CENTRE[0] + r * math.cos(a)
        y = pictures.BAGUA_CENTRE[1] + r * math.sin(a)
        lines += "1" if is_ink(image.getpixel((round(x), round(y)))) else "0"
    return lines


def check_bagua(checks, name, arrangement):
    image = Image.open(harness.DATA_DIR / name).convert("RGB")
    checks.check(f"{name} is 207 x 252", image.size == (207, 252))
    for direction, trigram in arrangement.items():
        drawn = read_trigram(image, SCREEN[direction])
        checks.check(f"{name}: {trigram} in the {direction}", drawn == LINES[trigram], drawn)
    # The yin-yang circle: yang (light) on the east side, where the yang trigrams rise to Qian.
    cx, cy = pictures.BAGUA_CENTRE
    east, west = image.getpixel((round(cx - 14), round(cy))), image.getpixel((round(cx + 14), round(cy)))
    checks.check(f"{name}: yang on the east side", sum(east) > 600 and is_ink(west), (east, west))


def check_usin(checks):
    image = Image.open(harness.DATA_DIR / "usin.bmp").convert("RGB")
    checks.check("usin.bmp is 207 x 252", image.size == (207, 252))
    dominant = {"Огонь": 0, "Дерево": 1, "Вода": 2}
    for index, (name, fill, _) in enumerate(pictures.ELEMENTS):
        x, y = pictures.element_point(index)
        pixel = image.getpixel((round(x), round(y) - 16))
        checks.check(f"{name} disc has its colour", max(abs(p - f) for p, f in zip(pixel, fill)) < 12, pixel)
        if name in dominant:
            channel = dominant[name]
            checks.check(f"{name} is {'RGB'[channel]}-dominant",
                         all(pixel[channel] > pixel[c] + 60 for c in range(3) if c != channel), pixel)
    # The generating order runs clockwise from Fire at the top.
    names = [name for name, _, _ in pictures.ELEMENTS]
    checks.check("generating order", names == ["Огонь", "Земля", "Металл", "Вода", "Дерево"])


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, pictures.generate, harness.DATA_DIR, drawn_text=True)
    for name in ("usin.bmp", "earlysky.bmp", "lastsky.bmp"):
        raw = (harness.DATA_DIR / name).read_bytes()
        checks.check(f"{name} is a 24-bit bitmap", raw[:2] == b"BM" and raw[28] == 24)
    check_bagua(checks, "earlysky.bmp", EARLY)
    check_bagua(checks, "lastsky.bmp", LATER)
    check_usin(checks)
    checks.finish()


if __name__ == "__main__":
    main()
