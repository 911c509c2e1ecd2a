"""Writes the pillar tables of the Four Pillars (folder Stolps).

The tables encode the standard sexagenary reckoning:
- years and days share one layout: the number n (year, or the day number of
  the K5 formula) has the stem of its last digit and the branch of n mod 12,
  with 4 = jia and 4 mod 12 = rat, so 1984 is a jia-zi year;
- month stems by the five-tiger rule, solar month 2 being the tiger month;
- hour stems by the five-rat rule, the late rat hour (23-24) taking the stem
  of the next day's rat hour;
- K5 holds, per Gregorian month and kind of year, the constant that makes the
  day number run with the unbroken 60-day cycle.

Before writing, the tables are read back by the program's rules and the
program's formulas are checked against an independent count of years, solar
months, days and double hours for every day of 1924..2030.

Usage: gen_stolps.py [target folder]   (default: the repo's data/)
"""

import calendar
from datetime import date, timedelta

import gen_calendar_tables
import genlib
import sexagenary
import solar_terms
from sexagenary import BRANCHES, STEMS
from tablefiles import Table, table_lines, write_table

ELEMENT_ROW = "Стихия"
ANIMAL_ROW = "Животное"
K5_ROWS = {False: "К5_об", True: "К5_ви"}
HOUR_ROWS = ["0-1"] + [f"{h}-{h + 2}" for h in range(1, 23, 2)] + ["23-24"]
MONTHS = range(1, 13)
CHECK_FIRST_DAY = date(1924, 1, 1)
CHECK_LAST_DAY = date(2030, 12, 31)
# The number n of a year or day shows the pair of cycle index n - 4 (mod 60).
NUMBER_OFFSET = 4


# --- the tables -------------------------------------------------------------

def stem_by_digit_table():
    return [str(d) for d in range(10)], [(ELEMENT_ROW, [STEMS[(d - NUMBER_OFFSET) % 10].element for d in range(10)])]


def branch_by_remainder_table():
    branches = [BRANCHES[(r - NUMBER_OFFSET) % 12] for r in range(12)]
    return [str(r) for r in range(12)], [
        (ELEMENT_ROW, [b.element for b in branches]),
        (ANIMAL_ROW, [b.animal for b in branches]),
    ]


def month_branch(month):
    """Solar month 2 is the tiger month, so month m has branch m mod 12."""
    return BRANCHES[month % 12]


def month_stem(year_stem, month):
    """Five-tiger rule: the tiger month of a jia or ji year is bing-yin, and
    each following group of years starts two stems further."""
    tiger_stem = (year_stem % 5) * 2 + 2
    return STEMS[(tiger_stem + (month - 2) % 12) % 10]


def hour_stem(day_stem, row):
    """Five-rat rule: the rat hour of a jia or ji day is jia-zi. Row 12 is the
    late rat hour, whose stem is that of the next day's rat hour."""
    rat_stem = (day_stem % 5) * 2
    return STEMS[(rat_stem + row) % 10]


def hour_branch(row):
    return BRANCHES[row % 12]


def group_table(row_names, stem_of):
    groups = sexagenary.stem_groups()
    header = [sexagenary.group_key(g) for g in groups]
    rows = [(name, [stem_of(g[0], i).element for g in groups]) for i, name in row_names]
    return header, rows


def month_stem_table():
    return group_table([(m, str(m)) for m in MONTHS], month_stem)


def hour_stem_table():
    return group_table(list(enumerate(HOUR_ROWS)), hour_stem)


def element_animal_table(names, branch_of):
    return [ELEMENT_ROW, ANIMAL_ROW], [(name, [branch_of(i).element, branch_of(i).animal]) for i, name in names]


def month_branch_table():
    return element_animal_table([(m, str(m)) for m in MONTHS], month_branch)


def hour_branch_table():
    return element_animal_table(list(enumerate(HOUR_ROWS)), hour_branch)


def year_sum(year):
    """The year part of the day number formula, for the year before `year`."""
    y = year - 1
    return 5 * y + y // 4 - y // 100 + y // 400


def k5_constant(leap, month):
    """The constant that gives the first of the month its right number; the
    checks below prove it right for every day."""
    year = 2000 if leap else 2001
    first = date(year, month, 1)
    wanted = sexagenary.day_index(first) + NUMBER_OFFSET
    return (wanted - year_sum(year) - 1) % 60


def k5_table():
    rows = [(K5_ROWS[leap], [str(k5_constant(leap, m)) for m in MONTHS]) for leap in (False, True)]
    return [str(m) for m in MONTHS], rows


def all_tables():
    return {
        "YearSky": stem_by_digit_table(),
        "YearEarth": branch_by_remainder_table(),
        "MonthSky": month_stem_table(),
        "MonthEarth": month_branch_table(),
        "DaySky": stem_by_digit_table(),
        "DayEarth": branch_by_remainder_table(),
        "HourSky": hour_stem_table(),
        "HourEarth": hour_branch_table(),
        "K5": k5_table(),
    }


# --- the program's formulas over the written tables -------------------------

def solar_date(sun_month, day):
    """Solar year and month of a calendar date; the start day itself counts
    for the new month."""
    year, month = day.year, day.month
    if int(sun_month.get(str(month), str(year))) > day.day:
        month -= 1
    if month in (0, 1):
        year -= 1
    return year, 12 if month == 0 else month


def group_column(table, element):
    keys = table.first_row_keys()
    for key in keys[:4]:
        if element in key:
            return key
    return keys[4]


def stem_of_number(table, number):
    """Stem of a year or day number: the column of its last digit."""
    return table.get(str(number)[-1], ELEMENT_ROW)


def branch_of_number(table, number):
    """Branch of a year or day number: the column of the number mod 12."""
    key = str(number % 12)
    return table.get(key, ELEMENT_ROW), table.get(key, ANIMAL_ROW)


def branch_of_row(table, row):
    """Branch of a solar month or an hour row."""
    return table.get(ELEMENT_ROW, row), table.get(ANIMAL_ROW, row)


def day_number(k5, day):
    row = K5_ROWS[calendar.isleap(day.year)]
    return int(k5.get(str(day.month), row)) + year_sum(day.year) + day.day


def hour_row(table, hour):
    chosen = ""
    for name in table.row_names():
        low, _, high = name.partition("-")
        if int(low) <= hour < int(high.replace("-", "")):
            chosen = name
    return chosen


def stem_text(index):
    return STEMS[index % 10].element


def branch_texts(index):
    branch = BRANCHES[index % 12]
    return branch.element, branch.animal


# --- independent reference and the checks -----------------------------------

def days_between(first, last):
    day = first
    while day <= last:
        yield day
        day += timedelta(days=1)


def reference_months(jie):
    """{date: cycle index of its month pillar}, counting solar months one by
    one from the tiger month of 1984 (bing-yin, index 2); a month starts on
    the calendar day (UTC+8) of its jie term."""
    starts = sorted((moment.date(), key) for key, moment in jie.items())
    origin = next(i for i, (_, key) in enumerate(starts) if key == (1984, 2))
    result, position = {}, 0
    for day in days_between(CHECK_FIRST_DAY, CHECK_LAST_DAY):
        while position + 1 < len(starts) and starts[position + 1][0] <= day:
            position += 1
        result[day] = (2 + position - origin) % 60
    return result


def reference_solar_year(jie, day):
    spring = jie[day.year, 2].date()
    return day.year if day >= spring else day.year - 1


def require(condition, message):
    if not condition:
        raise AssertionError(message)


def verify(tables, sun_month, jie):
    """Raises AssertionError unless the tables, read and used as the program
    does, agree with the reference for every day and hour of 1924..2030."""
    require(sexagenary.day_index(date(2000, 1, 1)) == sexagenary.cycle_index(4, 6), "1 Jan 2000 is wu-wu")
    require(sexagenary.day_index(date(1949, 10, 1)) == 0, "1 Oct 1949 is jia-zi")
    verify_years(tables)
    verify_days(tables)
    verify_months(tables, sun_month, jie)
    verify_hours(tables)
    verify_luck_walks(tables)


def verify_years(tables):
    for year in range(1924, solar_terms.LAST_YEAR + 1):
        index = sexagenary.year_index(year)
        require(stem_of_number(tables["YearSky"], year) == stem_text(index), f"year stem {year}")
        require(branch_of_number(tables["YearEarth"], year) == branch_texts(index), f"year branch {year}")


def verify_days(tables):
    for day in days_between(CHECK_FIRST_DAY, CHECK_LAST_DAY):
        number = day_number(tables["K5"], day)
        index = sexagenary.day_index(day)
        require(stem_of_number(tables["DaySky"], number) == stem_text(index), f"day stem {day}")
        require(branch_of_number(tables["DayEarth"], number) == branch_texts(index), f"day branch {day}")


def verify_months(tables, sun_month, jie):
    months = reference_months(jie)
    for day in days_between(jie[1924, 2].date(), CHECK_LAST_DAY):
        solar_year, solar_month = solar_date(sun_month, day)
        require(solar_year == reference_solar_year(jie, day), f"solar year {day}")
        column = group_column(tables["MonthSky"], stem_of_number(tables["YearSky"], solar_year))
        index = months[day]
        require(tables["MonthSky"].get(column, str(solar_month)) == stem_text(index), f"month stem {day}")
        require(branch_of_row(tables["MonthEarth"], str(solar_month)) == branch_texts(index), f"month branch {day}")


def verify_hours(tables):
    """The double hours run on without a break: the hour h of a day with cycle
    index d is period 12 d + (h + 1) div 2, so 23-24 is the next day's rat."""
    for day in days_between(CHECK_FIRST_DAY, CHECK_LAST_DAY):
        day_stem = stem_of_number(tables["DaySky"], day_number(tables["K5"], day))
        column = group_column(tables["HourSky"], day_stem)
        for hour in range(24):
            index = (sexagenary.day_index(day) * 12 + (hour + 1) // 2) % 60
            stem = tables["HourSky"].get(column, hour_row(tables["HourSky"], hour))
            require(stem == stem_text(index), f"hour stem {day} {hour}")
            branch = branch_of_row(tables["HourEarth"], hour_row(tables["HourEarth"], hour))
            require(branch == branch_texts(index), f"hour branch {day} {hour}")


def verify_luck_walks(tables):
    """A walk over the month-stem table the way the luck pillars take it
    (neighbour rows, the column stepping where a solar year is passed) must
    follow the unbroken month cycle in both directions."""
    month_sky = tables["MonthSky"]
    for year in range(1984, 1994):
        year_stem = stem_text(sexagenary.year_index(year))
        for month in MONTHS:
            start = (2 + 12 * (year - 1984) + (month - 2) % 12) % 60
            for step in (1, -1):
                column, row = group_column(month_sky, year_stem), str(month)
                for count in range(1, 13):
                    row = month_sky.neighbour_row(row, step)
                    if row == ("2" if step > 0 else "1"):
                        column = month_sky.neighbour_key(column, step)
                    stem = month_sky.get(column, row)
                    require(stem == stem_text(start + step * count), f"luck walk {year}-{month} {step}")


def parsed(tables):
    return {name: Table(table_lines(*table)) for name, table in tables.items()}


def generate(target):
    jie = solar_terms.jie_table()
    years = range(solar_terms.FIRST_YEAR, solar_terms.LAST_YEAR + 1)
    sun_month = Table(table_lines(*gen_calendar_tables.sun_month_table(solar_terms.start_days(jie), years)))
    tables = all_tables()
    verify(parsed(tables), sun_month, jie)
    for name, (header, rows) in tables.items():
        write_table(target / "Stolps" / name, header, rows)
    return [f"Stolps/{name}" for name in tables]


if __name__ == "__main__":
    genlib.run(generate, genlib.DATA_DIR)
