"""The stem and branch pictures match their generator, carry the names the
program looks them up by, and show their character on their element's colour."""

import struct

from PIL import Image

import harness
import gen_pillar_pictures

# The program's lookup: stem element text or branch animal to picture file;
# here each file with the element text it stands for.
PICTURES = {
    "s_geng.bmp": ">мет", "s_xin.bmp": "<мет", "s_ren.bmp": ">вод", "s_gui.bmp": "<вод",
    "s_jia.bmp": ">дер", "s_yi.bmp": "<дер", "s_bing.bmp": ">ого", "s_ding.bmp": "<ого",
    "s_wu.bmp": ">зем", "s_ji.bmp": "<зем",
    "b_shen.bmp": ">мет", "b_you.bmp": "<мет", "b_xu.bmp": ">зем", "b_hai.bmp": "<вод",
    "b_zi.bmp": ">вод", "b_chou.bmp": "<зем", "b_yin.bmp": ">дер", "b_mao.bmp": "<дер",
    "b_chen.bmp": ">зем", "b_si.bmp": "<ого", "b_wu.bmp": ">ого", "b_wei.bmp": "<зем",
}


def element_of_colour(colour):
    r, g, b = colour
    if g > r and g > b:
        return "дер"
    if b > r and b > g:
        return "вод" if b - r > 30 else "мет"
    if r > g + 60:
        return "ого"
    if r > b + 40:
        return "зем"
    return "мет"


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_pillar_pictures.generate, harness.DATA_DIR, drawn_text=True)
    for name, element in PICTURES.items():
        path = harness.DATA_DIR / "Pic" / name
        width, height, planes, bits = struct.unpack("<iiHH", path.read_bytes()[18:30])
        checks.check(f"{name} is 41 x 41 x 24", (width, height, planes, bits) == (41, 41, 1, 24))
        image = Image.open(path).convert("RGB")
        background = image.getpixel((2, 2))
        checks.check(f"{name} on its element's colour", element_of_colour(background) == element[1:], background)
        yang = element.startswith(">")
        checks.check(f"{name}: yang on full colour, yin on a pale tint", (sum(background) > 450) != yang)
        ink = sum(1 for x in range(41) for y in range(41) if abs(sum(image.getpixel((x, y))) - sum(background)) > 150)
        checks.check(f"{name} shows its character", ink > 60, ink)
    checks.finish()


if __name__ == "__main__":
    main()
