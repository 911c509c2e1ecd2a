"""The pillar tables match their generator, carry the keys the program looks
up, and, read and used as the program does, give the standard reckoning for
every day and hour of 1924..2030."""

from datetime import date

import harness
import gen_stolps
import solar_terms
from tablefiles import Table

NAMES = ["YearSky", "YearEarth", "MonthSky", "MonthEarth", "DaySky", "DayEarth", "HourSky", "HourEarth", "K5"]
HOUR_ROWS = ["0-1", "1-3", "3-5", "5-7", "7-9", "9-11", "11-13", "13-15", "15-17", "17-19", "19-21", "21-23", "23-24"]


def check_keys_the_readers_need(checks, tables):
    expectations = [
        ("year stem keys", tables["YearSky"].keys, [str(d) for d in range(10)]),
        ("year stem row", tables["YearSky"].row_names(), ["Стихия"]),
        ("year branch keys", tables["YearEarth"].keys, [str(r) for r in range(12)]),
        ("year branch rows", tables["YearEarth"].row_names(), ["Стихия", "Животное"]),
        ("month stem rows", tables["MonthSky"].row_names(), [str(m) for m in range(1, 13)]),
        ("five month stem columns", len(tables["MonthSky"].first_row_keys()), 5),
        ("month branch keys", tables["MonthEarth"].keys, ["Стихия", "Животное"]),
        ("hour stem rows", tables["HourSky"].row_names(), HOUR_ROWS),
        ("hour branch rows", tables["HourEarth"].row_names(), HOUR_ROWS),
        ("K5 rows", tables["K5"].row_names(), ["К5_об", "К5_ви"]),
        ("K5 keys", tables["K5"].keys, [str(m) for m in range(1, 13)]),
    ]
    for name, actual, expected in expectations:
        checks.check(name, actual == expected, actual)


def check_anchors(checks, tables):
    checks.check("1984 is a jia year", tables["YearSky"].get("4", "Стихия") == ">дер")
    checks.check("1984 is a rat year", tables["YearEarth"].get("4", "Животное") == "крыса")
    checks.check("1980 is a monkey year", tables["YearEarth"].get("0", "Животное") == "обезьяна")
    k = int(tables["K5"].get("1", "К5_ви"))
    checks.check("day number of 1 January 2000", gen_stolps.day_number(tables["K5"], date(2000, 1, 1)) == k + 10480)
    for day, stem, animal in ((date(2000, 1, 1), ">зем", "лошадь"), (date(1949, 10, 1), ">дер", "крыса")):
        number = gen_stolps.day_number(tables["K5"], day)
        checks.check(f"day stem of {day}", tables["DaySky"].get(str(number)[-1], "Стихия") == stem)
        checks.check(f"day animal of {day}", tables["DayEarth"].get(str(number % 12), "Животное") == animal)
    jia_months = gen_stolps.group_column(tables["MonthSky"], ">дер")
    checks.check("the tiger month of a jia year is bing-yin", tables["MonthSky"].get(jia_months, "2") == ">ого")
    jia_hours = gen_stolps.group_column(tables["HourSky"], ">дер")
    checks.check("early rat hour of a jia day is jia-zi", tables["HourSky"].get(jia_hours, "0-1") == ">дер")
    checks.check("late rat hour of a jia day is bing-zi", tables["HourSky"].get(jia_hours, "23-24") == ">ого")
    checks.check("hour 23 falls in 23-24", gen_stolps.hour_row(tables["HourSky"], 23) == "23-24")


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_stolps.generate, harness.DATA_DIR)
    for name in NAMES:
        harness.check_text_file_form(checks, harness.DATA_DIR / "Stolps" / name)
    tables = {name: Table.load(harness.DATA_DIR / "Stolps" / name) for name in NAMES}
    check_keys_the_readers_need(checks, tables)
    check_anchors(checks, tables)
    sun_month = Table.load(harness.DATA_DIR / "tables" / "SunMonth")
    checks.run("committed tables give the standard reckoning every day",
               lambda: gen_stolps.verify(tables, sun_month, solar_terms.jie_table()))
    checks.finish()


if __name__ == "__main__":
    main()
