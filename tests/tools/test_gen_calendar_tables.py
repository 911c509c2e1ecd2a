"""The solar-month tables and the Chinese calendar match their generator and
agree with published solar terms."""

import ephem

import harness
import gen_calendar_tables
import solar_terms
from tablefiles import Table

TABLES = harness.DATA_DIR / "tables"
# Published moments in UTC+8, several of them minutes from midnight:
# (year, month, day, hour, minute).
PUBLISHED_TERMS = [
    (1984, 2, 4, 23, 19),
    (2014, 3, 6, 0, 2),
    (2016, 7, 7, 0, 3),
    (2020, 12, 7, 0, 9),
    (2024, 2, 4, 16, 27),
]


def check_sun_month_layout(checks):
    table = Table.load(TABLES / "SunMonth")
    checks.check("SunMonth keys are the months 1..12", table.keys == [str(m) for m in range(1, 13)])
    checks.check("SunMonth rows are the years 1923..2030", table.row_names() == [str(y) for y in range(1923, 2031)])
    days = [int(table.get(str(m), str(y))) for y in range(1923, 2031) for m in range(1, 13)]
    checks.check("every start day lies between the 3rd and the 9th", all(3 <= d <= 9 for d in days))
    checks.check("Start of Spring 1984 on 4 February", table.get("2", "1984") == "4")
    checks.check("Start of Spring 1924 on 5 February", table.get("2", "1924") == "5")


def check_published_terms(checks):
    table = Table.load(TABLES / "SunMonth")
    for year, month, day, hour, minute in PUBLISHED_TERMS:
        moment = solar_terms.jie_moment(year, month)
        published = moment.replace(day=day, hour=hour, minute=minute, second=0, microsecond=0)
        # Published minutes are rounded or cut: the moment lies within
        # [-30 s, +60 s] of the published one, give or take the precision.
        difference = (moment - published).total_seconds()
        checks.check(f"jie {year}-{month} as published", -35 <= difference <= 65, f"{moment} vs {published}")
        checks.check(f"SunMonth {year}-{month}", table.get(str(month), str(year)) == str(day))


def check_longitude_against_ephem_finder(checks):
    """The apparent longitude must agree with ephem's own equinox and solstice
    finder, which works by another route (equinoxes by the declination, which
    the Sun's tiny ecliptic latitude moves by seconds)."""
    worst = 0.0
    for year in range(1924, 2031, 3):
        moment = ephem.next_equinox(f"{year}/1/1")
        for _ in range(4):
            longitude = solar_terms.apparent_longitude(moment)
            worst = max(worst, abs((longitude + 45) % 90 - 45))
            moment = ephem.next_solstice(moment) if round(longitude) % 180 == 0 else ephem.next_equinox(moment)
    # The Sun moves about 0.000694 degrees a minute: this is under 20 seconds.
    checks.check("longitude at equinoxes and solstices within 20 s", worst < 0.00023, f"worst {worst} deg")


def check_no_term_too_near_midnight(checks):
    """The moments are computed to well under a second; a term less than a
    minute from midnight would still deserve a second opinion."""
    minutes = [t.hour * 60 + t.minute for t in solar_terms.jie_table().values()]
    margin = min(min(m, 24 * 60 - 1 - m) for m in minutes)
    checks.check("no jie term within a minute of midnight", margin >= 1, f"closest {margin} min")


def check_show_and_china(checks):
    show = Table.load(TABLES / "Showsunmonth")
    sun = Table.load(TABLES / "SunMonth")
    checks.check("Showsunmonth has twelve month columns", len(show.keys) == 12)
    same = all(show.get(show.keys[m - 1], y) == sun.get(str(m), y) for y in sun.row_names() for m in range(1, 13))
    checks.check("Showsunmonth shows the SunMonth days", same)
    china = Table.load(TABLES / "China")
    checks.check("China rows are the years 1924..2030", china.row_names() == [str(y) for y in range(1924, 2031)])
    cases = {
        "1924": ["Цзя-цзы", "Ян_Дерево", "Крыса", "5_февраля"],
        "1984": ["Цзя-цзы", "Ян_Дерево", "Крыса", "4_февраля"],
        "2000": ["Гэн-чэнь", "Ян_Металл", "Дракон", "4_февраля"],
        "2005": ["И-ю", "Инь_Дерево", "Петух", "4_февраля"],
    }
    for year, expected in cases.items():
        row = [china.get(key, year) for key in china.keys]
        checks.check(f"China {year}", row == expected, row)


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_calendar_tables.generate, harness.DATA_DIR)
    for name in ("SunMonth", "Showsunmonth", "China"):
        harness.check_text_file_form(checks, TABLES / name)
    check_sun_month_layout(checks)
    check_published_terms(checks)
    check_longitude_against_ephem_finder(checks)
    check_no_term_too_near_midnight(checks)
    check_show_and_china(checks)
    checks.finish()


if __name__ == "__main__":
    main()
