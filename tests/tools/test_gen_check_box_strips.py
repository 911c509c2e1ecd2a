"""The check-box glyph strips match their generator and keep the strip rule the check box reads them
by: three states side by side over mask rows as high as the pictures, the mask opaque wherever the
picture is inked, clear wherever it is the key colour, and a box colour of its own in every state."""

from PIL import Image

import harness
import gen_check_box_strips as gen

SIZE = gen.SIZE


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen.generate, gen.STRIPS_DIR)
    boxes = []
    for name in gen.BOXES:
        raw = Image.open(gen.STRIPS_DIR / f"{name}Strip.bmp")
        checks.check(f"{name} is a 24-bit picture", raw.mode == "RGB", raw.mode)
        image = raw.convert("RGB")
        checks.check(f"{name} holds three states over their mask rows", image.size == (3 * SIZE, 2 * SIZE))
        misfits = [(x, y) for x in range(image.width) for y in range(SIZE)
                   if (image.getpixel((x, y + SIZE)) == gen.CLEAR) != (image.getpixel((x, y)) == gen.KEY)]
        checks.check(f"{name}: the mask is clear exactly where the picture is keyed", not misfits, misfits[:5])
        boxes += [image.getpixel((state * SIZE + 4, 4)) for state in range(3)]
    checks.check("every state of every strip has a box colour of its own", len(set(boxes)) == 6, boxes)
    checks.finish()


if __name__ == "__main__":
    main()
