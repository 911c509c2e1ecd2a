"""Table files as the program reads them.

Fields are separated by exactly one blank, so the writer refuses a field that
is empty or holds a blank. The reader follows the program's rules (header keys
up to the first empty field, the last matching row wins a lookup, neighbours
wrap), so the generators can prove their tables by the program's own lookups.
"""

from pathlib import Path

import genlib


def table_lines(header, rows):
    """The header of column keys, then one line per (row name, [cells])."""
    return [join_fields(header)] + [join_fields([name] + list(cells)) for name, cells in rows]


def join_fields(fields):
    for field in fields:
        if not field or " " in field or "\t" in field:
            raise ValueError(f"table field {field!r} would break the line")
    return " ".join(fields)


def write_table(path, header, rows):
    genlib.write_text(path, table_lines(header, rows))


class Table:
    def __init__(self, lines):
        self.keys = leading_fields(lines[0]) if lines else []
        self.rows = []
        for line in lines[1:]:
            fields = leading_fields(line)
            self.rows.append((fields[0] if fields else "", fields[1:]))

    @classmethod
    def load(cls, path):
        lines = Path(path).read_bytes().decode("cp1251").split("\r\n")
        if lines and lines[-1] == "":
            lines.pop()
        return cls(lines)

    def get(self, key, row_name):
        value = ""
        for name, cells in self.rows:
            if name != row_name or not cells:
                continue
            for index, cell in enumerate(cells):
                if index < len(self.keys) and self.keys[index] == key:
                    value = cell
                    break
        return value

    def row_names(self):
        return [name for name, _ in self.rows]

    def first_row_keys(self):
        """The keys that the cells of the first row carry (the program's KeyAt)."""
        cells = self.rows[0][1]
        return [self.keys[i] if i < len(self.keys) else "" for i in range(len(cells))]

    def neighbour_row(self, name, step):
        return neighbour(self.row_names(), name, step)

    def neighbour_key(self, key, step):
        return neighbour(self.first_row_keys(), key, step)


def leading_fields(line):
    """Fields 1, 2, ... of a line up to (not including) the first empty one."""
    fields = []
    for field in line.replace("\t", " ").split(" "):
        if field == "":
            break
        fields.append(field)
    return fields


def neighbour(entries, name, step):
    """The entry `step` places from the last occurrence of `name`, wrapping."""
    candidate = None
    for index, entry in enumerate(entries):
        if entry == name:
            candidate = index + step
    if candidate < 0:
        candidate = len(entries) - 1
    elif candidate > len(entries) - 1:
        candidate = 0
    return entries[candidate]
