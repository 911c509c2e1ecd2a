"""Moments of the twelve jie terms, which open the solar months.

The solar month that opens in Gregorian month m begins when the Sun's
apparent geocentric ecliptic longitude (true equinox and ecliptic of date)
reaches 285 + 30 * (m - 1) degrees. Chinese calendars date it in China
Standard Time, UTC+8.
"""

import math
from datetime import datetime, timedelta

import ephem

CHINA_OFFSET = timedelta(hours=8)
FIRST_YEAR = 1923
LAST_YEAR = 2030
# Bisection stops when the bracket is narrower than this (in days): 0.1 s.
PRECISION = 0.1 / 86400


def apparent_longitude(moment):
    """The Sun's apparent geocentric ecliptic longitude in degrees at an
    ephem date (UT)."""
    sun = ephem.Sun()
    sun.compute(moment)
    of_date = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=moment)
    return math.degrees(ephem.Ecliptic(of_date, epoch=moment).lon)


def jie_longitude(month):
    return (285 + 30 * (month - 1)) % 360


def longitude_moment(target, start, end):
    """The moment (ephem date, UT) within [start, end] at which the Sun's
    longitude passes `target`; the bracket must hold exactly one passage."""

    def past(moment):
        return (apparent_longitude(moment) - target + 180) % 360 - 180

    low, high = float(start), float(end)
    if not (past(low) < 0 <= past(high)):
        raise ValueError(f"longitude {target} is not passed between {start} and {end}")
    while high - low > PRECISION:
        middle = (low + high) / 2
        if past(middle) < 0:
            low = middle
        else:
            high = middle
    return ephem.Date(high)


def jie_moment(year, month):
    """The jie term of a Gregorian month as a datetime in UTC+8."""
    month_start = ephem.Date(datetime(year, month, 1)) - 8 * ephem.hour
    moment = longitude_moment(jie_longitude(month), month_start, month_start + 15)
    local = moment.datetime() + CHINA_OFFSET
    if (local.year, local.month) != (year, month):
        raise ValueError(f"jie term of {year}-{month} falls outside its month: {local}")
    return local


def jie_table(first_year=FIRST_YEAR, last_year=LAST_YEAR):
    """{(year, month): moment in UTC+8} for every month of the years."""
    return {
        (year, month): jie_moment(year, month)
        for year in range(first_year, last_year + 1)
        for month in range(1, 13)
    }


def start_days(jie):
    """{(year, month): day of the month on which its solar month begins}."""
    return {key: moment.day for key, moment in jie.items()}
