"""The step-button glyphs of the ruler window match their generator, are keyed on magenta in the
lower-left pixel and point the way their buttons step."""

from PIL import Image

import harness
import gen_ruler_glyphs

KEY = (255, 0, 255)


def ink_columns(image):
    """Inked pixels per column, left to right."""
    width, height = image.size
    return [sum(1 for y in range(height) if image.getpixel((x, y)) != KEY) for x in range(width)]


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_ruler_glyphs.generate, harness.LAYOUT_IMAGES_DIR)
    for name, points_left in (("ruler_left.bmp", True), ("ruler_right.bmp", False)):
        image = Image.open(harness.LAYOUT_IMAGES_DIR / name).convert("RGB")
        checks.check(f"{name} is 16 x 16", image.size == (16, 16))
        checks.check(f"{name} is keyed in the lower-left pixel", image.getpixel((0, 15)) == KEY)
        inked = [count for count in ink_columns(image) if count]
        widening = inked == sorted(inked)
        checks.check(f"{name} points {'left' if points_left else 'right'}",
                     len(inked) > 4 and widening == points_left and inked[0] != inked[-1], inked)
    checks.finish()


if __name__ == "__main__":
    main()
