"""The skin's glyph strips match their generator, are 24-bit pictures keyed on magenta, and hold the
glyphs their resource names promise, each inked and each leaving its background transparent."""

from PIL import Image, ImageOps

import harness
import gen_skin_glyphs

KEY = (255, 0, 255)
SIZE = 13
GLYPH_COUNTS = {"SF": 5, "SR": 3, "SD": 4, "SE": 3, "SC": 3}


def glyphs(image):
    return [image.crop((i * SIZE, 0, (i + 1) * SIZE, SIZE)) for i in range(image.width // SIZE)]


def ink(glyph):
    return sum(1 for pixel in glyph.getdata() if pixel != KEY)


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_skin_glyphs.generate, gen_skin_glyphs.GLYPHS_DIR)
    strips = {}
    for name, count in GLYPH_COUNTS.items():
        raw = Image.open(gen_skin_glyphs.GLYPHS_DIR / f"{name}.bmp")
        checks.check(f"{name} is a 24-bit picture", raw.mode == "RGB", raw.mode)
        image = raw.convert("RGB")
        strips[name] = image
        checks.check(f"{name} holds {count} glyphs", image.size == (count * SIZE, SIZE), image.size)
        for index, glyph in enumerate(glyphs(image)):
            inked = ink(glyph)
            checks.check(f"{name} glyph {index} is inked and keyed", 8 <= inked < SIZE * SIZE - 8, inked)
    for name in ("SR", "SC"):
        empty, marked, _ = glyphs(strips[name])
        checks.check(f"{name}: the marked glyph carries more ink than the empty one", ink(marked) > ink(empty))
    down, up, left, right = glyphs(strips["SD"])
    checks.check("SD: up is down turned over", ImageOps.flip(down).tobytes() == up.tobytes())
    checks.check("SD: left is right mirrored", ImageOps.mirror(right).tobytes() == left.tobytes())
    checks.finish()


if __name__ == "__main__":
    main()
