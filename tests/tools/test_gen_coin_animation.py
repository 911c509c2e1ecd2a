"""The coin animation matches its generator and is an AVI that the system's animation control plays:
one uncompressed 8-bit video stream, no sound, frame 1 the inscribed face and frame 6 the plain one, the
coin's edge not blended with the background that the player makes transparent."""

import struct

import harness
import gen_coin_animation as coin

PATH = harness.DATA_DIR / "Pic" / "Money.avi"


def chunks(data, start, end, path=()):
    """(path of list types, fourcc, payload) of every chunk, walking into RIFF and LIST."""
    result = []
    pos = start
    while pos < end:
        fourcc, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if fourcc in (b"RIFF", b"LIST"):
            kind = data[pos + 8:pos + 12]
            result.append((path, fourcc, kind))
            result += chunks(data, pos + 12, pos + 8 + size, path + (kind,))
        else:
            result.append((path, fourcc, data[pos + 8:pos + 8 + size]))
        pos += 8 + size + (size & 1)
    return result


def frame_rows(pixels, width, height):
    stride = (width + 3) // 4 * 4
    return [pixels[(height - 1 - y) * stride:(height - 1 - y) * stride + width] for y in range(height)]


def coin_width(rows):
    """Columns that hold anything but the background (index 0) in the middle row."""
    middle = rows[len(rows) // 2 + 12]
    return sum(1 for v in middle if v != 0)


def halo_pixels(rows, palette):
    """Coin pixels beside the background whose colour is near the background's: the player swaps only
    the background's exact colour for the window's face, so these would ring the coin in it."""
    background = palette[0]
    found = 0
    for y, row in enumerate(rows):
        for x, value in enumerate(row):
            if value == 0:
                continue
            beside = [rows[y + dy][x + dx] for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                      if 0 <= y + dy < len(rows) and 0 <= x + dx < len(row)]
            near = max(abs(a - b) for a, b in zip(palette[value], background)) < 64
            found += 0 in beside and near
    return found


def stroke_pixels(rows, palette, box):
    """Pixels much darker than the median of the box: the strokes of an inscription."""
    x0, y0, x1, y1 = box
    light = sorted(sum(palette[v]) for y in range(y0, y1) for v in rows[y][x0:x1])
    median = light[len(light) // 2]
    return sum(1 for value in light if value < median - 100)


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, coin.generate, harness.DATA_DIR)
    data = PATH.read_bytes()
    checks.check("RIFF AVI", data[:4] == b"RIFF" and data[8:12] == b"AVI ")
    checks.check("RIFF size is the file size", struct.unpack("<I", data[4:8])[0] == len(data) - 8)
    found = chunks(data, 12, len(data))
    payload = {fourcc: body for _, fourcc, body in found if fourcc not in (b"LIST", b"00db")}
    frames = [body for path, fourcc, body in found if fourcc == b"00db" and path == (b"movi",)]

    avih = struct.unpack("<14I", payload[b"avih"])
    checks.check("one stream", avih[6] == 1 and sum(1 for _, f, _ in found if f == b"strh") == 1)
    checks.check("ten frames in the header", avih[4] == 10 and len(frames) == 10)
    strh = payload[b"strh"]
    checks.check("video stream, uncompressed handler",
                 strh[:4] == b"vids" and strh[4:8] in (b"DIB ", b"\0\0\0\0"))
    checks.check("no sound", all(body[:4] != b"auds" for _, f, body in found if f == b"strh"))
    size, width, height, planes, bits, compression = struct.unpack("<IiiHHI", payload[b"strf"][:20])
    checks.check("8-bit uncompressed 64 x 64", (width, height, bits, compression) == (64, 64, 8, 0))
    checks.check("frames are whole DIBs", all(len(f) == 64 * 64 for f in frames))
    index = payload[b"idx1"]
    checks.check("index lists every frame", len(index) == 16 * 10 and index[:4] == b"00db")

    raw = payload[b"strf"][40:40 + 1024]
    palette = [(raw[i + 2], raw[i + 1], raw[i]) for i in range(0, 1024, 4)]
    rows = [frame_rows(f, 64, 64) for f in frames]
    checks.check("background is index 0 in the first pixel", all(r[0][0] == 0 for r in rows))
    halos = [halo_pixels(r, palette) for r in rows]
    checks.check("no ring of the background's colour round the coin", not any(halos), halos)
    widths = [coin_width(r) for r in rows]
    checks.check("frames 1 and 6 show the coin face on", widths[0] > 55 and widths[5] > 55, widths)
    checks.check("the coin turns edge-on between them",
                 min(widths[1:5]) < 30 and min(widths[6:]) < 30, widths)
    above_hole = (25, 8, 39, 20)   # where the top character of the inscription stands
    ink_front = stroke_pixels(rows[0], palette, above_hole)
    ink_back = stroke_pixels(rows[5], palette, above_hole)
    checks.check("frame 1 is the inscribed face, frame 6 the plain one", ink_front > 20 and ink_back == 0,
                 (ink_front, ink_back))
    checks.finish()


if __name__ == "__main__":
    main()
