"""The open/save window's tool-button pictures match their generator, are 16 x 16 and keyed on magenta
in the lower-left pixel, and are four different pictures."""

from PIL import Image

import harness
import gen_open_dialog_glyphs

KEY = (255, 0, 255)


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_open_dialog_glyphs.generate, harness.LAYOUT_IMAGES_DIR)
    pictures = set()
    for name in gen_open_dialog_glyphs.GLYPHS:
        image = Image.open(harness.LAYOUT_IMAGES_DIR / name).convert("RGB")
        checks.check(f"{name} is 16 x 16", image.size == (16, 16))
        checks.check(f"{name} is keyed in the lower-left pixel", image.getpixel((0, 15)) == KEY)
        inked = sum(1 for x in range(16) for y in range(16) if image.getpixel((x, y)) != KEY)
        checks.check(f"{name} shows a picture", inked > 40, inked)
        pictures.add(image.tobytes())
    checks.check("the four pictures differ", len(pictures) == 4)
    checks.finish()


if __name__ == "__main__":
    main()
