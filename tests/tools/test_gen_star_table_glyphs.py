"""The button glyphs of the flying-star window match their generator and are keyed on magenta in the
lower-left pixel, so that the buttons show them without a background."""

from PIL import Image

import harness
import gen_star_table_glyphs

KEY = (255, 0, 255)


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_star_table_glyphs.generate, harness.LAYOUT_IMAGES_DIR)
    for name in ("star_table_calculate.bmp", "star_table_save.bmp"):
        image = Image.open(harness.LAYOUT_IMAGES_DIR / name).convert("RGB")
        checks.check(f"{name} is 16 x 16", image.size == (16, 16))
        checks.check(f"{name} is keyed in the lower-left pixel", image.getpixel((0, 15)) == KEY)
        inked = sum(1 for x in range(16) for y in range(16) if image.getpixel((x, y)) != KEY)
        checks.check(f"{name} shows a picture", inked > 100, inked)
    checks.finish()


if __name__ == "__main__":
    main()
