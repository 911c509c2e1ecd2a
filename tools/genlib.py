"""Shared helpers of the data generators: target folders, Windows-1251 text files, fonts, bitmaps."""

import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

REPO = Path(__file__).resolve().parent.parent
DATA_DIR = REPO / "data"
LAYOUT_IMAGES_DIR = REPO / "layouts" / "images"

FONT_DIR = Path("/usr/share/fonts/truetype")
SANS = FONT_DIR / "dejavu" / "DejaVuSans.ttf"
SANS_BOLD = FONT_DIR / "dejavu" / "DejaVuSans-Bold.ttf"
SERIF_BOLD = FONT_DIR / "dejavu" / "DejaVuSerif-Bold.ttf"
CHINESE = FONT_DIR / "wqy" / "wqy-zenhei.ttc"


def target_dir(default):
    """The folder named on the command line, else the default; created when absent."""
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def run(generate, default):
    """Command-line entry of a generator: write into the chosen folder and list what was written."""
    folder = target_dir(default)
    for relative in generate(folder):
        print(folder / relative)


def write_text(path, lines):
    """Writes lines as the program reads them: Windows-1251, CR LF after every line."""
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp1251"))


def description_lines(items):
    """One "[key]{text}" line per (key, text).

    The reader knows no escapes, so brackets and braces in a key or text are refused."""
    lines = []
    for key, text in items:
        for forbidden in "[]{}\r\n":
            if forbidden in key or forbidden in text:
                raise ValueError(f"item {key!r} holds {forbidden!r}")
        lines.append(f"[{key}]{{{text}}}")
    return lines


def font(path, size, index=0):
    return ImageFont.truetype(str(path), size, index=index)


def text_size(draw, text, face):
    left, top, right, bottom = draw.textbbox((0, 0), text, font=face)
    return right - left, bottom - top


def draw_centred_text(draw, centre, text, face, fill):
    """Centres the ink of the text on the point, so short and tall words line up alike."""
    left, top, right, bottom = draw.textbbox((0, 0), text, font=face)
    x = centre[0] - (left + right) / 2
    y = centre[1] - (top + bottom) / 2
    draw.text((round(x), round(y)), text, font=face, fill=fill)


def supersampled(size, background, factor, paint):
    """Paints at factor times the size and scales down, for smooth curves and slanted lines."""
    big = Image.new("RGB", (size[0] * factor, size[1] * factor), background)
    paint(ImageDraw.Draw(big), factor)
    return big.resize(size, Image.LANCZOS)


def save_bmp(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, format="BMP")
