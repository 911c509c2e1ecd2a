"""Dependencies point one way: app on the skin's dialogs, dialogs on the skin's controls, controls on the
skin core, the core on the class library; the engine on the class library alone. The skin core knows
controls only through the class library's base classes, never a concrete control's header. The skin crosses between the system's RECT and its own TRect in one
header only."""

import re

import harness

REPO = harness.REPO

# What each folder's sources may include, besides the standard and system headers.
ALLOWED = {
    "ui": {"ui"},
    "engine": {"ui", "engine"},
    "skin": {"ui", "skin"},
    "skin/controls": {"ui", "skin", "skin/controls"},
    "skin/dialogs": {"ui", "skin", "skin/controls", "skin/dialogs"},
}

CONCRETE_CONTROL_HEADERS = {
    "ui/Animate.h", "ui/Button.h", "ui/CheckBox.h", "ui/ComboBox.h", "ui/CommonControls.h", "ui/DateTime.h",
    "ui/Edit.h", "ui/Grid.h", "ui/GroupBox.h", "ui/Image.h", "ui/Label.h", "ui/Memo.h", "ui/MonthCalendar.h",
    "ui/Panel.h", "ui/ScrollBar.h", "ui/SpeedButton.h", "ui/StandardControls.h", "ui/ToolBar.h",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
RECT_TO_TRECT = re.compile(r"\{\s*(\w+)\.left,\s*\1\.top,\s*\1\.right,\s*\1\.bottom\s*\}")
TRECT_TO_RECT = re.compile(r"RECT\s+\w+\s*(=\s*)?\{\s*(\w+)\.Left,\s*\2\.Top,\s*\2\.Right,\s*\2\.Bottom\s*\}")
RECT_CONVERSION = "skin/RectConversion.h"


def layer_of_include(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "skin" and len(parts) > 2 else parts[0]


def sources(folder):
    for path in sorted((REPO / folder).glob("*")):
        if path.suffix in (".h", ".cpp"):
            yield path, path.read_text(encoding="utf-8", errors="replace")


checks = harness.Checks()
for folder, allowed in ALLOWED.items():
    for path, text in sources(folder):
        relative = path.relative_to(REPO).as_posix()
        if folder.startswith("skin") and relative != RECT_CONVERSION:
            checks.check(f"{relative} converts rectangles", not RECT_TO_TRECT.search(text)
                         and not TRECT_TO_RECT.search(text), f"by hand instead of through {RECT_CONVERSION}")
        for included in INCLUDE.findall(text):
            name = f"{relative} includes {included}"
            checks.check(name, layer_of_include(included) in allowed, "against the direction of the layers")
            if folder == "skin":
                checks.check(name, included not in CONCRETE_CONTROL_HEADERS, "a concrete control in the skin core")
checks.finish()
