"""Dependencies point one way: app on the skin's dialogs, dialogs on shell browsing, shell browsing on the form skinning, the form skinning
on the skin's controls, controls on the skin core, the core on the class library; the engine on the class library alone. The skin core knows
controls only through the class library's base classes (TControl, TWinControl, TGraphicControl and the
TCustom ones), never by a concrete control class. The skin crosses between the system's RECT and its own TRect in one
header only. Within the class library, the base controls reach forms, menus, the application and hints through
ui/ControlHost.h alone. No two modules of the class library (a header with its source) include each other, directly
or through others, and the headers of the class library's controls reach neither forms, menus, the application,
hints and dialogs nor the layout reader."""

import re

import harness

REPO = harness.REPO

# What each folder's sources may include, besides the standard and system headers.
ALLOWED = {
    "ui": {"ui"},
    "engine": {"ui", "engine"},
    "skin": {"ui", "skin"},
    "skin/controls": {"ui", "skin", "skin/controls"},
    "skin/forms": {"ui", "skin", "skin/controls", "skin/forms"},
    "skin/shell": {"ui", "skin", "skin/controls", "skin/forms", "skin/shell"},
    "skin/dialogs": {"ui", "skin", "skin/controls", "skin/forms", "skin/shell", "skin/dialogs"},
}

BASE_CONTROLS = {"TControl", "TWinControl", "TGraphicControl"}
CLASS = re.compile(r"^class\s+(T\w+)\s*(?:final\s*)?:\s*public\s+(T\w+)", re.M)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
RECT_TO_TRECT = re.compile(r"\{\s*(\w+)\.left,\s*\1\.top,\s*\1\.right,\s*\1\.bottom\s*\}")
TRECT_TO_RECT = re.compile(r"RECT\s+\w+\s*(=\s*)?\{\s*(\w+)\.Left,\s*\2\.Top,\s*\2\.Right,\s*\2\.Bottom\s*\}")
RECT_CONVERSION = "skin/RectConversion.h"

BASE_CONTROL_MODULE = ("ui/Control.h", "ui/Control.cpp")
ABOVE_BASE_CONTROLS = {"ui/Application.h", "ui/Dialogs.h", "ui/Form.h", "ui/Hint.h", "ui/LayoutReader.h",
                       "ui/Menus.h"}


LAYOUT_READING = {"ui/LayoutReader.h", "ui/LayoutParser.h"}


def layer_of_include(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "skin" and len(parts) > 2 else parts[0]


def concrete_controls():
    """The class library's control classes that are neither a base nor a TCustom one."""
    parents = {}
    for header in (REPO / "ui").glob("*.h"):
        parents.update(CLASS.findall(header.read_text(encoding="utf-8", errors="replace")))

    def is_control(name):
        while name in parents and name not in BASE_CONTROLS:
            name = parents[name]
        return name in BASE_CONTROLS

    return {name for name in parents if is_control(name) and name not in BASE_CONTROLS
            and not name.startswith("TCustom")}


def module_cycles(folder):
    """The include cycles among a folder's modules (a header and its source are one module), each as the
    modules on it in order; empty when the includes form no cycle."""
    graph = {}
    for path, text in sources(folder):
        module = f"{folder}/{path.stem}"
        graph.setdefault(module, set()).update(
            included.removesuffix(".h") for included in INCLUDE.findall(text)
            if included.startswith(folder + "/") and included.removesuffix(".h") != module)
    cycles, done = [], set()

    def visit(module, path):
        if module in path:
            cycles.append(path[path.index(module):] + [module])
            return
        if module in done:
            return
        for included in sorted(graph.get(module, ())):
            visit(included, path + [module])
        done.add(module)

    for module in sorted(graph):
        visit(module, [])
    return cycles


def included_by(header):
    """Every class-library header a header includes, directly or through others."""
    found, pending = set(), [header]
    while pending:
        path = REPO / pending.pop()
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if included.startswith("ui/") and included not in found:
                found.add(included)
                pending.append(included)
    return found


def control_headers():
    """The class library's headers that declare a control class."""
    controls = concrete_controls() | BASE_CONTROLS
    for header in sorted((REPO / "ui").glob("*.h")):
        declared = {name for name, _ in CLASS.findall(header.read_text(encoding="utf-8", errors="replace"))}
        if declared & controls:
            yield header.relative_to(REPO).as_posix()


def sources(folder):
    for path in sorted((REPO / folder).glob("*")):
        if path.suffix in (".h", ".cpp"):
            yield path, path.read_text(encoding="utf-8", errors="replace")


checks = harness.Checks()
CONCRETE = re.compile(r"\b(" + "|".join(sorted(concrete_controls())) + r")\b")
for folder, allowed in ALLOWED.items():
    for path, text in sources(folder):
        relative = path.relative_to(REPO).as_posix()
        if folder == "skin":
            named = sorted(set(CONCRETE.findall(text)))
            checks.check(f"{relative} names no concrete control", not named, ", ".join(named))
        if folder.startswith("skin") and relative != RECT_CONVERSION:
            checks.check(f"{relative} converts rectangles", not RECT_TO_TRECT.search(text)
                         and not TRECT_TO_RECT.search(text), f"by hand instead of through {RECT_CONVERSION}")
        for included in INCLUDE.findall(text):
            name = f"{relative} includes {included}"
            checks.check(name, layer_of_include(included) in allowed, "against the direction of the layers")
            if relative in BASE_CONTROL_MODULE:
                checks.check(f"{name} below forms and menus", included not in ABOVE_BASE_CONTROLS,
                             "a base control reaches it through ui/ControlHost.h")
for header in control_headers():
    reached = sorted(included_by(header) & (ABOVE_BASE_CONTROLS | LAYOUT_READING))
    checks.check(f"{header} stays below forms and the layout reader", not reached, ", ".join(reached))
for cycle in module_cycles("ui"):
    checks.check("ui modules include each other", False, " -> ".join(cycle))
checks.finish()
