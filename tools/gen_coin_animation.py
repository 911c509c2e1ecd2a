"""Writes Pic/Money.avi: a spinning coin for the hexagram window's animation controls.

The system's animation control plays only uncompressed (or RLE) video without sound, so the file is an
uncompressed 8-bit palettised AVI written here directly. Ten frames turn the coin once round its upright
axis: frame 1 shows the inscribed face (the coin counts 1), frame 6 the plain face (the coin counts 0).
"""

import math
import struct

from PIL import Image, ImageDraw

import genlib

SIZE = 64
FRAMES = 10
MICROSECONDS_PER_FRAME = 80000
SCALE = 8
BACKGROUND = (238, 234, 222)
RADIUS, RIM, HOLE, HOLE_RIM = 30.5, 3.2, 6, 8.6
THICKNESS = 3.0
INSCRIPTION = "天下太平"   # read top, bottom, right, left


def disc_mask(centre, radius):
    mask = Image.new("L", (SIZE * SCALE, SIZE * SCALE), 0)
    ImageDraw.Draw(mask).ellipse((centre - radius, centre - radius, centre + radius, centre + radius),
                                 fill=255)
    return mask


def shaded(light, dark):
    """Metal lit from the upper left: a diagonal blend from the light to the dark colour."""
    n = SIZE * SCALE
    ramp = Image.linear_gradient("L").rotate(45, resample=Image.BICUBIC).resize((n, n), Image.BICUBIC)
    return Image.composite(Image.new("RGB", (n, n), dark), Image.new("RGB", (n, n), light), ramp)


def face(light, dark, inscribed):
    """One face as RGBA at the drawing scale, the hole and the outside clear."""
    n, c, s = SIZE * SCALE, SIZE * SCALE / 2, SCALE
    metal = shaded(light, dark)
    flat = shaded(tuple(int(v * 0.86) for v in light), tuple(int(v * 0.86) for v in dark))
    result = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    result.paste(metal, (0, 0), disc_mask(c, RADIUS * s))
    result.paste(flat, (0, 0), disc_mask(c, (RADIUS - RIM) * s))
    draw = ImageDraw.Draw(result)
    edge = tuple(int(v * 0.55) for v in dark)
    draw.ellipse((c - RADIUS * s, c - RADIUS * s, c + RADIUS * s, c + RADIUS * s), outline=edge, width=s)
    inner = (RADIUS - RIM) * s
    draw.ellipse((c - inner, c - inner, c + inner, c + inner), outline=edge, width=s)
    square, hole = HOLE_RIM * s, HOLE * s
    draw.rectangle((c - square, c - square, c + square, c + square), fill=light, outline=edge, width=s)
    draw.rectangle((c - hole - s, c - hole - s, c + hole + s, c + hole + s), fill=edge)
    draw.rectangle((c - hole, c - hole, c + hole, c + hole), fill=(0, 0, 0, 0))
    if inscribed:
        glyphs = genlib.font(genlib.CHINESE, 12 * s)
        ink = (96, 56, 16)
        spot = (RADIUS - RIM + HOLE_RIM) / 2 * s
        for ch, (dx, dy) in zip(INSCRIPTION, ((0, -1), (0, 1), (1, 0), (-1, 0))):
            genlib.draw_centred_text(draw, (c + dx * spot, c + dy * spot), ch, glyphs, ink)
    return result


def frame(front, back, degrees):
    """The coin turned by the angle round its upright axis, on the background."""
    n = SIZE * SCALE
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    width = max(SCALE, round(n * abs(cos)))
    shown = front if cos >= 0 else back
    squeezed = shown.resize((width, n), Image.BICUBIC)
    edge_colour = (120, 84, 30, 255)
    side = Image.new("RGBA", (width, n), edge_colour)
    side.putalpha(squeezed.getchannel("A").point(lambda a: 255 if a > 0 else 0))
    canvas = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    left = (n - width) // 2
    shift = round(THICKNESS * SCALE * sin)
    for step in range(0, abs(shift) + 1, max(1, SCALE // 2)):
        canvas.alpha_composite(side, (left + (step if shift > 0 else -step) // 2, 0))
    canvas.alpha_composite(squeezed, (left - shift // 2, 0))
    return on_background(canvas.resize((SIZE, SIZE), Image.LANCZOS))


def on_background(coin):
    """The coin's own colours where it covers at least half a pixel, the background elsewhere. The
    player swaps exactly the background colour for the window's face: an edge blended with the
    background would stay as a light ring round the coin on a darker face."""
    result = Image.new("RGB", coin.size, BACKGROUND)
    result.paste(coin.convert("RGB"), (0, 0), coin.getchannel("A").point(lambda a: 255 if a >= 128 else 0))
    return result


def frames():
    front = face((250, 222, 120), (176, 120, 32), inscribed=True)
    back = face((214, 170, 110), (128, 84, 40), inscribed=False)
    return [frame(front, back, k * 360 / FRAMES) for k in range(FRAMES)]


def palettised(images):
    """Indexes into one shared 256-colour palette; index 0 is exactly the background."""
    strip = Image.new("RGB", (SIZE * len(images), SIZE))
    for i, image in enumerate(images):
        strip.paste(image, (i * SIZE, 0))
    reduced = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    colours = reduced.getpalette()[:255 * 3]
    colours += [0] * (255 * 3 - len(colours))
    palette = [BACKGROUND] + [tuple(colours[i:i + 3]) for i in range(0, 255 * 3, 3)]
    indexed = []
    for image in images:
        mapped = image.quantize(palette=reduced, dither=Image.Dither.NONE)
        pixels = bytes(0 if rgb == BACKGROUND else index + 1
                       for rgb, index in zip(image.getdata(), mapped.getdata()))
        indexed.append(pixels)
    return palette, indexed


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, body):
    return kind + struct.pack("<I", len(body) + 4) + fourcc + body


def dib_rows(pixels):
    """Bottom-up rows, each padded to four bytes."""
    stride = (SIZE + 3) // 4 * 4
    rows = [pixels[y * SIZE:(y + 1) * SIZE] + b"\0" * (stride - SIZE) for y in range(SIZE)]
    return b"".join(reversed(rows))


def avi_bytes(palette, indexed):
    frame_data = [dib_rows(p) for p in indexed]
    frame_size = len(frame_data[0])
    avih = struct.pack("<14I", MICROSECONDS_PER_FRAME, frame_size * 1000000 // MICROSECONDS_PER_FRAME,
                       0, 0x10, len(frame_data), 0, 1, frame_size, SIZE, SIZE, 0, 0, 0, 0)
    strh = (b"vids" + b"DIB " + struct.pack("<IHHIIIIIIiI", 0, 0, 0, 0, MICROSECONDS_PER_FRAME, 1000000, 0,
                                            len(frame_data), frame_size, -1, 0)
            + struct.pack("<4h", 0, 0, SIZE, SIZE))
    bitmap_info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 8, 0, frame_size, 0, 0, 256, 0)
    bitmap_info += b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", bitmap_info))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)
    movi_body, index, offset = b"", b"", 4
    for data in frame_data:
        piece = chunk(b"00db", data)
        index += b"00db" + struct.pack("<III", 0x10, offset, len(data))
        movi_body += piece
        offset += len(piece)
    movi = riff_list(b"LIST", b"movi", movi_body)
    return riff_list(b"RIFF", b"AVI ", hdrl + movi + chunk(b"idx1", index))


def generate(target):
    path = target / "Pic" / "Money.avi"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(avi_bytes(*palettised(frames())))
    return ["Pic/Money.avi"]


if __name__ == "__main__":
    genlib.run(generate, genlib.DATA_DIR)
