"""Components are made through NewComponent, the library's one creation path, which runs the step after
construction (the owner hears of the insert there, seeing the real class). A component made with a plain
new skips it. The program's sources are checked; tests may build components as they like."""

import re

import harness

REPO = harness.REPO
FOLDERS = ("ui", "engine", "app", "skin", "skin/controls", "skin/forms", "skin/dialogs")
CLASS = re.compile(r"^(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+)", re.M)
ALIAS = re.compile(r"^using\s+(\w+)\s*=\s*(\w+)\s*;", re.M)
NEW = re.compile(r"\bnew\s+(\w+)\s*[({]")


def sources(suffixes):
    for folder in FOLDERS:
        for path in sorted((REPO / folder).glob("*")):
            if path.suffix in suffixes:
                yield path, path.read_text(encoding="utf-8", errors="replace")


parents = {}
for _, text in sources((".h",)):
    parents.update(CLASS.findall(text))
    parents.update(ALIAS.findall(text))


def is_component(name):
    seen = set()
    while name != "TComponent" and name in parents and name not in seen:
        seen.add(name)
        name = parents[name]
    return name == "TComponent"


checks = harness.Checks()
checks.check("component classes found", is_component("TForm") and is_component("TMenuItem"))
for path, text in sources((".h", ".cpp")):
    relative = path.relative_to(REPO).as_posix()
    for number, line in enumerate(text.splitlines(), 1):
        for made in NEW.findall(line):
            checks.check(f"{relative}:{number} makes {made} through NewComponent", not is_component(made),
                         line.strip())
checks.finish()
