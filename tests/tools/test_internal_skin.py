"""The internal skin matches its generator: the master bitmap, the skin region of the main window's layout
and the folder twin are what the generator writes; the stored skin has the sections, parents, images and
telling values that the program relies on; and every section's text is legible on its background."""

import re
import struct

from PIL import Image

import harness
import gen_internal_skin as skin

REPO = harness.REPO
KEY = (255, 0, 255)

SECTIONS = [
    ("GLOBALINFO", ""), ("SPLITTER", "SPEEDBUTTON_SMALL"), ("MAINMENU", ""), ("MENULINE", ""),
    ("SPEEDBUTTON_SMALL", ""), ("TOOLBAR", "PANEL"), ("DIVIDER", ""), ("DIALOG", "FORM"), ("RADIOBUTTON", ""),
    ("CHECKBOX", ""), ("EDIT", ""), ("TABCONTROLBOTTOM", ""), ("TABCONTROL", ""), ("TABCONTROLLEFT", ""),
    ("TABCONTROLRIGHT", ""), ("PAGECONTROLBOTTOM", "PAGECONTROL"), ("PAGECONTROLRIGHT", "PAGECONTROL"),
    ("TABTOP", ""), ("SPEEDBUTTON", ""), ("TRACKBAR", ""), ("SCROLLBTNBOTTOM", ""), ("SCROLLBTNLEFT", ""),
    ("SCROLLBTNRIGHT", ""), ("SCROLLSLIDERH", ""), ("SCROLLSLIDERV", ""), ("PANEL", ""),
    ("VELOCOMBOBOX", "VELOEDIT"), ("COMBOBOX", "EDIT"), ("GROUPBOX", ""), ("DRAGBAR", ""), ("TABLEFT", ""),
    ("TABRIGHT", ""), ("PAGECONTROL", ""), ("PAGECONTROLLEFT", "PAGECONTROL"), ("STATUSBAR", ""), ("GAUGE", ""),
    ("BUTTON", ""), ("PROGRESSH", ""), ("PROGRESSV", ""), ("VELOEDIT", ""), ("BAR", ""), ("WEBBUTTON", ""),
    ("PANEL_LOW", ""), ("TABBOTTOM", ""), ("SCROLLBTNTOP", ""), ("BARTITLE", ""), ("FORM", ""),
    ("SCROLLBAR1H", ""), ("SCROLLBAR1V", ""), ("SCROLLBAR2H", ""), ("SCROLLBAR2V", ""), ("BARPANEL", ""),
    ("TOOLBUTTON", ""), ("MENUITEM", ""), ("BUTTON_BIG", ""), ("FORMTITLE", ""), ("", ""),
]

IMAGE_GROUPS = [
    (["GLOBALINFO"], ["BOXCHECKED", "BOXUNCHECKED", "MASTERBITMAP", "RADIOCHECKED", "RADIOUNCHECKED", "SMALLCHECKED",
                      "SMALLUNCHECKED", "GRIPIMAGE", "BICONCLOSE", "BICONHELP", "BICONMAX", "BICONNORM",
                      "TITLEBUTTON", "BOXGRAYED", "BICONMIN", "SICONCLOSE", "SICONMAX", "SICONNORM", "SICONMIN"]),
    (["FORM"], ["GRIPIMAGE", "BICONCLOSE", "BICONHELP", "BICONMAX", "BICONMIN", "BICONNORM", "TITLEBUTTON",
                "BORDERSMASK", "PATTERN", "HOTPATTERN"]),
    (["TRACKBAR"], ["SLIDERCHANNEL", "SLIDERMASK", "SLIDERVMASK"]),
    (["SPEEDBUTTON"], ["BORDERSMASK", "SICONCLOSE"]),
    (["VELOCOMBOBOX", "COMBOBOX"], ["GLYPHMASK", "BORDERSMASK"]),
    (["SCROLLBTNTOP", "SCROLLBTNBOTTOM", "SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLSLIDERH", "SCROLLSLIDERV"],
     ["BORDERSMASK", "GLYPHMASK"]),
    (["TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT", "PANEL", "PANEL_LOW", "DRAGBAR", "BARTITLE", "BARPANEL",
      "BUTTON_BIG", "FORMTITLE"], ["BORDERSMASK", "PATTERN", "HOTPATTERN"]),
    (["DIALOG"], ["PATTERN", "HOTPATTERN"]),
    (["TABCONTROLBOTTOM", "TABCONTROL", "PAGECONTROLRIGHT", "PAGECONTROL", "STATUSBAR", "GAUGE", "BAR"],
     ["BORDERSMASK", "PATTERN"]),
    (["MAINMENU", "TOOLBAR", "TABCONTROLLEFT", "TABCONTROLRIGHT"], ["PATTERN"]),
    (["SPLITTER", "SPEEDBUTTON_SMALL", "DIVIDER", "EDIT", "PAGECONTROLBOTTOM", "PAGECONTROLLEFT", "GROUPBOX",
      "BUTTON", "PROGRESSH", "PROGRESSV", "VELOEDIT", "SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H", "SCROLLBAR2V",
      "TOOLBUTTON", "MENUITEM"], ["BORDERSMASK"]),
]

# (section, property): Left, Top, Right, Bottom, ImageCount, MaskType, BorderWidth, StretchMode
TELLING_MASKS = {
    ("FORM", "BORDERSMASK"): (0, 102, 90, 147, 2, 0, 5, 1),
    ("BUTTON", "BORDERSMASK"): (0, 54, 63, 102, 3, 1, 0, 1),
    ("COMBOBOX", "BORDERSMASK"): (219, 156, 240, 180, 1, 0, 2, 1),
}


def region_lines():
    lines = (REPO / "layouts" / "MainForm.layout").read_text(encoding="utf-8").split("\n")
    return lines[lines.index(skin.BEGIN_MARK) + 1:lines.index(skin.END_MARK)]


def collection(lines, name):
    """The item lines of one collection of the stored skin, as property dictionaries."""
    start = next(i for i, line in enumerate(lines) if line.strip() == f"{name} = <")
    items = []
    for line in lines[start + 1:]:
        if line.strip() == ">":
            return items
        pairs = re.findall(r'(\w+) = ("(?:[^"\\]|\\.)*"|file\("[^"]*"\)|[-\w.]+)', line)
        items.append({key: value.strip('"') for key, value in pairs})
    raise AssertionError(f"{name} is not closed")


def contrast(a, b):
    def luminance(rgb):
        channels = [c / 255 for c in rgb]
        linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def rgb(value):
    value = int(value)
    return value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF


def check_bitmap(checks):
    raw = (REPO / skin.MASTER_PATH).read_bytes()
    width, height, planes, bits = struct.unpack("<iiHH", raw[18:30])
    checks.check("master bitmap is 806 x 207 with 8 bits per pixel", (width, height, bits) == (806, 207, 8))
    image = Image.open(REPO / skin.MASTER_PATH)
    checks.check("master bitmap has a palette", image.mode == "P")
    colours = set(image.convert("RGB").getdata())
    checks.check("key colour is in the master bitmap", KEY in colours)
    near = [c for c in colours if c != KEY and abs(c[0] - 255) + c[1] + abs(c[2] - 255) < 96]
    checks.check("no colour close to the key colour", not near, near)
    twin = (REPO / skin.FOLDER_SKIN / skin.BITMAP_NAME).read_bytes()
    checks.check("folder skin carries the same bitmap", twin == raw)


def check_sections(checks, lines):
    general = collection(lines, "GeneralData")
    checks.check("57 sections in order with their parents",
                 [(g.get("SectionName", ""), g.get("ParentClass", "")) for g in general] == SECTIONS)
    by_name = {g.get("SectionName", ""): g for g in general}
    glob = by_name["GLOBALINFO"]
    checks.check("GLOBALINFO values", (glob["Color"], glob["FontColor"], glob["HotFontColor"], glob["GradientData"],
                                       glob["FadingIntervalIn"], glob["FadingIntervalOut"], glob["FadingIterations"],
                                       glob["HotColor"]) ==
                 ("8701156", "0 8780287 -1 -1 -1", "0 -1 -1 -1 -1", " ", "5", "5", "5", "16777215"))
    tool = by_name["TOOLBAR"]
    checks.check("TOOLBAR values", (tool["Color"], tool["ImagePercent"], tool["HotGradientPercent"],
                                    tool["HotGradientData"], tool["HotImagePercent"]) ==
                 ("14215660", "100", "30", "16777215;10846336;100;0;0;10846336;10846336;0;0;0", "70"))
    speed = by_name["SPEEDBUTTON"]
    checks.check("SPEEDBUTTON values", (speed["Color"], speed["Transparency"], speed["FadingEnabled"],
                                        speed["HotTransparency"], speed["HotGradientPercent"],
                                        speed["HotGradientData"]) ==
                 ("15791348", "100", "true", "50", "100", "16777215;8421440;100;0;0;8421440;8421440;0;0;0"))
    empty = by_name[""]
    checks.check("the last section is empty", all(v in ("0", "false", "cbNone") for v in empty.values()), empty)
    for name, values in by_name.items():
        if name:
            check_legible(checks, name, values)


def backgrounds(values, hot):
    """What a section's text stands on: its own colour, and each gradient colour taking its share of the
    background; the usual beige behind a see-through section."""
    prefix = "Hot" if hot else ""
    if int(values[prefix + "Transparency"]) >= 50:
        return [skin.BEIGE]
    colour = rgb(values[prefix + "Color"])
    share = min(int(values[prefix + "GradientPercent"]), 100) / 100
    words = [w for w in values[prefix + "GradientData"].split(";") if w] if share else []
    stops = [rgb(w) for i, w in enumerate(words) if i % 5 in (0, 1)]
    return [colour] + [tuple(round(c * (1 - share) + g * share) for c, g in zip(colour, stop)) for stop in stops]


def check_legible(checks, name, values):
    for hot in (False, True):
        text = rgb(values["HotFontColor" if hot else "FontColor"].split()[0])
        worst = min(contrast(text, background) for background in backgrounds(values, hot))
        checks.check(f"{name} {'hot ' if hot else ''}text is legible", worst >= 4.5, f"contrast {worst:.2f}")


def check_images(checks, lines):
    images = collection(lines, "Images")
    expected = [(s, p) for sections, properties in IMAGE_GROUPS for s in sections for p in properties]
    checks.check("120 images with their sections and properties",
                 [(i["SectionName"], i["PropertyName"]) for i in images] == expected)
    own = [i for i in images if i["ImageCount"] == "0"]
    checks.check("only the master bitmap item has its own picture",
                 [(i["SectionName"], i["PropertyName"], i["Name"], i["Image"]) for i in own] ==
                 [("GLOBALINFO", "MASTERBITMAP", "MASTER.BMP", 'file("skins/Emberline.bmp")')])
    records = {(i["SectionName"], i["PropertyName"]): tuple(int(i[k]) for k in (
        "Left", "Top", "Right", "Bottom", "ImageCount", "MaskType", "BorderWidth", "StretchMode")) for i in images}
    for key, record in TELLING_MASKS.items():
        checks.check(f"mask {key}", records[key] == record, records[key])
    close = records[("FORM", "BICONCLOSE")]
    checks.check("mask FORM BICONCLOSE", close[:6] == (66, 186, 129, 207, 3, 0), close)
    checks.check("every rectangle mask stretches its sides",
                 all(r[7] == 1 for r in records.values() if r[4] > 0))


def is_grey(pixel):
    return pixel[0] == pixel[1] == pixel[2]


def state_cells(record):
    """The picture of every state: (left, top, width, height) in the master bitmap."""
    left, top, right, bottom, images, mask_type = record[:6]
    width, height = (right - left) // images, (bottom - top) // (mask_type + 1)
    return [(left + i * width, top, width, height) for i in range(images)]


def frame_inside(cell):
    """The sides and middle of a nine-slice cell: everything but its four corner pieces."""
    left, top, width, height = cell
    for y in range(top, top + height):
        for x in range(left, left + width):
            if top + height // 3 <= y < top + height - height // 3 or left + width // 3 <= x < left + width - width // 3:
                yield x, y


def check_masks(checks, lines):
    """Every rectangle mask fits the master bitmap, cuts into whole nine-slice cells, keeps grey blending
    masks in the lower half of a type 1 mask, and uses the key colour only where transparency is meant:
    around glyphs and outside rounded corners, never in a frame's sides, a texture or a blending mask."""
    image = Image.open(REPO / skin.MASTER_PATH).convert("RGB")
    pixels = image.load()
    records = [((i["SectionName"], i["PropertyName"]), tuple(int(i[k]) for k in (
        "Left", "Top", "Right", "Bottom", "ImageCount", "MaskType", "BorderWidth", "StretchMode")))
        for i in collection(lines, "Images") if i["ImageCount"] != "0"]
    covered = set()
    for name, record in records:
        left, top, right, bottom, images, mask_type = record[:6]
        inside = 0 <= left < right <= image.width and 0 <= top < bottom <= image.height
        checks.check(f"mask {name} lies in the master bitmap", inside, record)
        checks.check(f"mask {name} cuts into whole nine-slice cells",
                     images >= 1 and mask_type >= 0 and (right - left) % (3 * images) == 0
                     and (bottom - top) % (3 * (mask_type + 1)) == 0, record)
        if not inside:
            continue
        covered.update((x, y) for y in range(top, bottom) for x in range(left, right))
        band = (bottom - top) // (mask_type + 1)
        if mask_type == 1:
            blend = [pixels[x, y] for y in range(top + band, bottom) for x in range(left, right)]
            checks.check(f"mask {name} has grey blending masks below", all(is_grey(p) for p in blend))
            see_through = [(x, y) for y in range(top, top + band) for x in range(left, right) if pixels[x, y] == KEY]
            checks.check(f"mask {name} keeps what lies beneath its key pixels",
                         all(pixels[x, y + band] == (255, 255, 255) for x, y in see_through))
        if name[1] in ("PATTERN", "HOTPATTERN"):
            texture = [pixels[x, y] for y in range(top, top + band) for x in range(left, right)]
            checks.check(f"texture {name} has no key colour", KEY not in texture)
        if name[1] in ("BORDERSMASK", "SLIDERCHANNEL"):
            sides = [pixels[x, y] for cell in state_cells(record) for x, y in frame_inside(cell)]
            checks.check(f"frame {name} keeps the key colour to its corners", KEY not in sides)
    stray = [(x, y) for y in range(image.height) for x in range(image.width)
             if pixels[x, y] == KEY and (x, y) not in covered]
    checks.check("no key colour outside the masks", not stray, stray[:5])


def check_skin_values(checks, lines):
    text = "\n".join(lines)
    for expected in ('Name = "Emberline (internal)"', "Patterns = < >", 'MasterBitmap = file("skins/Emberline.bmp")',
                     "Shadow1Color = 0", "Shadow1Offset = 1", "Shadow1Blur = 3", "Shadow1Transparency = 50",
                     "Version = 4.5"):
        checks.check(f"stored skin holds {expected}", expected in text)


def check_folder_twin(checks):
    text = (REPO / skin.FOLDER_SKIN / "Options.dat").read_bytes().decode("cp1251")
    checks.check("Options.dat has CR LF lines", "\r\n" in text and "\n" not in text.replace("\r\n", ""))
    names = re.findall(r"^\[(.*)\]\r?$", text, re.MULTILINE)
    checks.check("folder skin sections in the same order", names == [s for s, _ in SECTIONS])


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, skin.generate, REPO)
    lines = region_lines()
    check_bitmap(checks)
    check_sections(checks, lines)
    check_images(checks, lines)
    check_masks(checks, lines)
    check_skin_values(checks, lines)
    check_folder_twin(checks)
    checks.finish()


if __name__ == "__main__":
    main()
