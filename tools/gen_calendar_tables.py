"""Writes the solar-month start tables and the Chinese calendar table.

tables/SunMonth     read by the engine: columns "1".."12" (Gregorian month),
                    rows by year, cell = the day of that month on which the
                    solar month opening in it begins (UTC+8).
tables/Showsunmonth the same days for the table window, months named.
tables/China        the stem-branch name, element and animal of each year.

Usage: gen_calendar_tables.py [target folder]   (default: the repo's data/)
"""

import genlib
import sexagenary
import solar_terms
from tablefiles import write_table

MONTH_NAMES = [
    "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь",
    "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь",
]
# The calendar lists the years the program reckons with; 1923 stays in the
# solar-month table only for dates that fall before the 1924 solar year.
CHINA_FIRST_YEAR = 1924
MONTHS = range(1, 13)


def year_rows(days, years):
    return [(str(year), [str(days[year, month]) for month in MONTHS]) for year in years]


def sun_month_table(days, years):
    return [str(month) for month in MONTHS], year_rows(days, years)


def show_sun_month_table(days, years):
    return MONTH_NAMES, year_rows(days, years)


def china_table(days, years):
    header = ["Название_года", "Стихия", "Животное", "Начало_года"]
    rows = []
    for year in years:
        index = sexagenary.year_index(year)
        stem, branch = sexagenary.pair(index)
        element = f"{sexagenary.polarity_name(stem.element)}_{sexagenary.element_name(stem.element)}"
        # The solar year opens with the Start of Spring, always in February.
        start = f"{days[year, 2]}_февраля"
        rows.append((str(year), [sexagenary.pair_name(index), element, branch.animal.capitalize(), start]))
    return header, rows


def generate(target):
    days = solar_terms.start_days(solar_terms.jie_table())
    years = range(solar_terms.FIRST_YEAR, solar_terms.LAST_YEAR + 1)
    tables = target / "tables"
    write_table(tables / "SunMonth", *sun_month_table(days, years))
    write_table(tables / "Showsunmonth", *show_sun_month_table(days, years))
    china_years = range(CHINA_FIRST_YEAR, solar_terms.LAST_YEAR + 1)
    write_table(tables / "China", *china_table(days, china_years))
    return ["tables/SunMonth", "tables/Showsunmonth", "tables/China"]


if __name__ == "__main__":
    genlib.run(generate, genlib.DATA_DIR)
