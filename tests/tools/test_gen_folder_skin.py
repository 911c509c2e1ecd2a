"""The folder skin "Lagoon" matches its generator, lies in the skin folder that the main window's layout
names, keeps the internal skin's tables with other colours, and its texts stay legible."""

import re

from PIL import Image

import harness
import gen_folder_skin as lagoon
import gen_internal_skin as internal
from test_internal_skin import check_legible

REPO = harness.REPO


def check_place(checks):
    layout = (REPO / "layouts" / "MainForm.layout").read_text(encoding="utf-8")
    folder = re.search(r'SkinDirectory = "([^"]*)"', layout).group(1)
    checks.check("the skin lies in the layout's skin folder beside the program",
                 (harness.DATA_DIR / folder / lagoon.NAME / "Options.dat").is_file(), folder)


def check_colours(checks):
    ours = (REPO / lagoon.FOLDER / lagoon.BITMAP_NAME)
    theirs = REPO / internal.MASTER_PATH
    a, b = Image.open(ours), Image.open(theirs)
    checks.check("master bitmap keeps its size and palette form", (a.size, a.mode) == (b.size, b.mode))
    checks.check("same pixels, other palette", list(a.getdata()) == list(b.getdata()) and
                 a.getpalette() != b.getpalette())
    colours = set(a.convert("RGB").getdata())
    checks.check("key colour kept", internal.KEY in colours)
    by_name = {values["SectionName"]: values for values in lagoon.sections()}
    theirs = {values["SectionName"]: values for values in internal.sections()}
    for name in ("MAINMENU", "MENUITEM", "FORM", "FORMTITLE", "BUTTON"):
        checks.check(f"{name} has a colour of its own", by_name[name]["Color"] != theirs[name]["Color"])
    checks.check("sections in the internal skin's order", list(by_name) == list(theirs))
    for name, values in by_name.items():
        if name:
            check_legible(checks, name, values)


def check_options(checks):
    text = (REPO / lagoon.FOLDER / "Options.dat").read_bytes().decode("cp1251")
    checks.check("the skin names its own master bitmap", f"MASTERBITMAP={lagoon.BITMAP_NAME}\r\n" in text)
    harness.check_text_file_form(checks, REPO / lagoon.FOLDER / "Options.dat")


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, lagoon.generate, REPO)
    check_place(checks)
    check_colours(checks)
    check_options(checks)
    checks.finish()


if __name__ == "__main__":
    main()
