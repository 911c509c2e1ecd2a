"""Writes tables/LZ and tables/GZ, the start stars of the mountain and facing flying-star grids.

Each row covers the facing angles of one of the 24 mountains (the north mountain is split at 0), each
column is a period; a cell is the start star followed by "я" (flown forward) or "и" (flown backward).
After writing, the tables are read back the way the program reads them and the charts they give are
compared with charts computed independently from the classical yin-yang list of the mountains.
"""

import re
from fractions import Fraction

import genlib

FORWARD, BACKWARD = "я", "и"
PERIODS = range(1, 10)

# Later Heaven palaces by their Lo Shu number, with the bearing of each palace's middle.
PALACE_BEARINGS = {1: 0, 8: 45, 3: 90, 4: 135, 9: 180, 2: 225, 7: 270, 6: 315}
CARDINAL_PALACES = {1, 3, 7, 9}

# The order in which a star flies through the Lo Shu palaces: centre, then NW, W, NE, S, N, SW, E, SE.
FLIGHT_ORDER = (5, 6, 7, 8, 9, 1, 2, 3, 4)


def palace_and_place(bearing):
    """The palace of a mountain's middle bearing and its place 1..3 inside it, clockwise."""
    for palace, middle in PALACE_BEARINGS.items():
        offset = (bearing - middle + 180) % 360 - 180
        if abs(offset) <= 15:
            return palace, 2 + offset // 15
    raise ValueError(bearing)


def is_yang(palace, place):
    """Cardinal palaces run yang, yin, yin; corner palaces yin, yang, yang."""
    return (place == 1) == (palace in CARDINAL_PALACES)


def flown(start, step):
    """Palace -> star for a star set in the centre and flown along the Lo Shu order."""
    stars = {}
    star = start
    for palace in FLIGHT_ORDER:
        stars[palace] = (star - 1) % 9 + 1
        star += step
    return stars


def start_cell(period, bearing):
    """The cell for the grid whose star is taken from the palace of the mountain at the bearing."""
    palace, place = palace_and_place(bearing)
    star = flown(period, +1)[palace]
    home = period if star == 5 else star
    return f"{star}{FORWARD if is_yang(home, place) else BACKWARD}"


def angle_text(value):
    return f"{float(value):g}"


def facing_rows():
    """(row name, facing bearing of the mountain's middle) in ascending angle order."""
    rows = [("0-7.5", 0)]
    for middle in range(15, 360, 15):
        rows.append((f"{angle_text(middle - 7.5)}-{angle_text(middle + 7.5)}", middle))
    rows.append(("352.5-360", 0))
    return rows


def table_lines(grid_of):
    lines = [" ".join(str(p) for p in PERIODS)]
    for name, facing in facing_rows():
        cells = [start_cell(p, grid_of(facing)) for p in PERIODS]
        lines.append(" ".join([name] + cells))
    return lines


def sitting(facing):
    return (facing + 180) % 360


def generate(target):
    genlib.write_text(target / "tables" / "LZ", table_lines(sitting))
    genlib.write_text(target / "tables" / "GZ", table_lines(lambda facing: facing))
    verify_tables(target)
    return ["tables/LZ", "tables/GZ"]


# --- Independent check -------------------------------------------------------------------------

# Mountains of each palace in clockwise order, and the classical list of the yang mountains.
PALACE_MOUNTAINS = {1: "壬子癸", 8: "丑艮寅", 3: "甲卯乙", 4: "辰巽巳",
                    9: "丙午丁", 2: "未坤申", 7: "庚酉辛", 6: "戌乾亥"}
YANG_MOUNTAINS = set("乾坤艮巽甲庚壬丙寅申巳亥")
MOUNTAINS_CLOCKWISE_FROM_NORTH = "子癸丑艮寅甲卯乙辰巽巳丙午丁未坤申庚酉辛戌乾亥壬"

# Cell (x, y) of the program's north-up grid for each Lo Shu palace.
PALACE_CELLS = {4: (3, 3), 9: (2, 3), 2: (1, 3), 3: (3, 2), 5: (2, 2),
                7: (1, 2), 8: (3, 1), 1: (2, 1), 6: (1, 1)}


def mountain_at(bearing):
    return MOUNTAINS_CLOCKWISE_FROM_NORTH[int((bearing + Fraction(15, 2)) // 15) % 24]


def standard_chart(period, facing_mountain):
    """Palace -> (period star, mountain star, facing star), by the classical rule."""
    sitting_mountain = MOUNTAINS_CLOCKWISE_FROM_NORTH[
        (MOUNTAINS_CLOCKWISE_FROM_NORTH.index(facing_mountain) + 12) % 24]

    def palace_of(mountain):
        return next(p for p, names in PALACE_MOUNTAINS.items() if mountain in names)

    def star_on(palace, start, step):
        return (start - 1 + step * (palace - 5)) % 9 + 1

    def grid_start(mountain):
        star = star_on(palace_of(mountain), period, +1)
        home = period if star == 5 else star
        twin = PALACE_MOUNTAINS[home][PALACE_MOUNTAINS[palace_of(mountain)].index(mountain)]
        return star, (+1 if twin in YANG_MOUNTAINS else -1)

    mountain_start, mountain_step = grid_start(sitting_mountain)
    facing_start, facing_step = grid_start(facing_mountain)
    return {palace: (star_on(palace, period, +1),
                     star_on(palace, mountain_start, mountain_step),
                     star_on(palace, facing_start, facing_step))
            for palace in range(1, 10)}


def read_table(path):
    """Rows of (name, {key: cell}) read as the program reads a table file."""
    text = path.read_bytes().decode("cp1251")
    lines = text.split("\r\n")
    if lines[-1] == "":
        lines.pop()

    def fields(line):
        result = []
        for field in re.split("[ \t]", line):
            if field == "":
                break
            result.append(field)
        return result

    keys = fields(lines[0])
    rows = []
    for line in lines[1:]:
        values = fields(line)
        rows.append((values[0] if values else "", dict(zip(keys, values[1:]))))
    return rows


def start_star(rows, period, angle):
    """Signed start star of a grid: the first row whose range holds the angle, as the program finds it."""
    for name, cells in rows:
        low, _, high = name.partition("-")
        if Fraction(low) <= angle < Fraction(high):
            cell = cells.get(str(period), "")
            if len(cell) == 2 and cell[0].isdigit():
                return {FORWARD: 1, BACKWARD: -1}.get(cell[1], 0) * int(cell[0])
            return 0
    return 0


STAR_PATH = ((2, 2), (1, 1), (1, 2), (3, 1), (2, 3), (2, 1), (1, 3), (3, 2), (3, 3))


def fly_grid(start, step):
    """Cell -> star, as the program flies a grid along its star path."""
    def wrapped(value):
        if value >= 10:
            value -= 9
        if value < 1:
            value += 9
        return value

    stars = {}
    value = start
    for cell in STAR_PATH:
        value = wrapped(value)
        stars[cell] = value
        value += step
    return stars


def program_chart(folder, period, angle):
    """Cell -> (mountain star, facing star) from the table files."""
    grids = []
    for name in ("LZ", "GZ"):
        s = start_star(read_table(folder / "tables" / name), period, angle)
        grids.append(fly_grid(abs(s), 1 if s >= 0 else -1))
    return {cell: (grids[0][cell], grids[1][cell]) for cell in STAR_PATH}


def sample_angles():
    """Each mountain's lower bound, middle and a point just below its upper bound, and 0 and 359.9."""
    angles = {Fraction(0), Fraction(3599, 10)}
    for middle in range(0, 360, 15):
        for offset in (Fraction(-15, 2), 0, Fraction(149, 20)):
            angles.add((middle + offset) % 360)
    return sorted(angles)


def verify_tables(folder):
    """Raises AssertionError when a chart read from the tables differs from the standard chart."""
    for period in PERIODS:
        for angle in sample_angles():
            expected = standard_chart(period, mountain_at(angle))
            actual = program_chart(folder, period, angle)
            for palace, cell in PALACE_CELLS.items():
                want = expected[palace][1:]
                assert actual[cell] == want, (period, float(angle), palace, actual[cell], want)


if __name__ == "__main__":
    genlib.run(generate, genlib.DATA_DIR)
