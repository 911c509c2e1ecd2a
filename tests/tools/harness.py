"""Shared frame of the generator tests: named checks, a regenerated copy, and the closing tally."""

import sys
import tempfile
import traceback
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools"))

DATA_DIR = REPO / "data"
LAYOUT_IMAGES_DIR = REPO / "layouts" / "images"


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, condition, detail=""):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print(f"FAILED: {name} {detail}")

    def run(self, name, function):
        """Runs a check that raises on failure (an assertion or any error)."""
        try:
            function()
            self.passed += 1
        except Exception:
            self.failed += 1
            print(f"FAILED: {name}")
            traceback.print_exc()

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed")
        sys.exit(1 if self.failed else 0)


def check_regenerated(checks, generate, committed_dir, drawn_text=False):
    """Regenerates into a temporary folder and compares every written file with the committed one.

    JPEG pictures, and with drawn_text every BMP picture (its letters come from the installed
    FreeType and fonts), are compared by their decoded pixels within a tolerance: their bytes
    depend on the installed Pillow, libjpeg and fonts, not on the generator."""
    with tempfile.TemporaryDirectory() as temp:
        written = generate(Path(temp))
        checks.check("generator wrote files", len(written) > 0)
        for relative in written:
            fresh = Path(temp) / relative
            committed = committed_dir / relative
            checks.check(f"{relative} committed", committed.is_file())
            if not committed.is_file():
                continue
            suffix = Path(relative).suffix.lower()
            if suffix == ".jpg" or (drawn_text and suffix == ".bmp"):
                difference = picture_difference(committed, fresh)
                checks.check(f"{relative} matches its generator", difference is None, difference)
            else:
                checks.check(f"{relative} matches its generator", committed.read_bytes() == fresh.read_bytes())


def picture_difference(committed, fresh, mean_limit=2.0, far=64, far_share=0.005):
    """None when two pictures agree: the same size, channels that differ by mean_limit on average,
    and at most far_share of the pixels off by more than far in a channel (the edges of letters drawn
    by another FreeType). Else what differs."""
    from PIL import Image, ImageChops

    a, b = Image.open(committed).convert("RGB"), Image.open(fresh).convert("RGB")
    if a.size != b.size:
        return f"size {a.size} against {b.size}"
    difference = ImageChops.difference(a, b)
    channels = list(difference.getdata())
    count = len(channels)
    mean = sum(sum(p) for p in channels) / (3 * count)
    off = sum(1 for p in channels if max(p) > far)
    if mean <= mean_limit and off <= far_share * count:
        return None
    return f"mean difference {mean:.2f}, {off} of {count} pixels off by more than {far}"


def read_description(path):
    """Items (key, text) of a description file, parsed by the program's line rule."""
    items = []
    for line in path.read_bytes().decode("cp1251").split("\r\n"):
        if line == "":
            continue
        key, text = parse_description_line(line)
        if key:
            items.append([key, text])
        elif items:
            items[-1][1] += text
    return [tuple(item) for item in items]


def parse_description_line(line):
    wanted = "["
    in_key = in_text = False
    key = text = ""
    if "[" not in line:
        in_text, wanted = True, "{"
    for ch in line:
        if ch == wanted:
            if ch == "[":
                in_key, wanted = True, "]"
            elif ch == "]":
                in_key, wanted = False, "{"
            elif ch == "{":
                in_text, wanted = True, "}"
            else:
                break
        if in_key:
            key += ch
        if in_text:
            text += ch
    key = key.replace("[", "", 1).replace("]", "", 1)
    text = text.replace("{", "", 1).replace("}", "", 1)
    return key, text


def check_text_file_form(checks, path):
    """Windows-1251 with CR LF line ends and no bare CR or LF."""
    raw = path.read_bytes()
    checks.check(f"{path.name} ends with CR LF", raw.endswith(b"\r\n"))
    stripped = raw.replace(b"\r\n", b"")
    checks.check(f"{path.name} has only CR LF line ends", b"\r" not in stripped and b"\n" not in stripped)
    try:
        raw.decode("cp1251")
        checks.check(f"{path.name} is Windows-1251", True)
    except UnicodeDecodeError as error:
        checks.check(f"{path.name} is Windows-1251", False, str(error))
