"""The flying-star angle tables match their generator and give the standard Xuan Kong charts."""

from fractions import Fraction

import harness
import gen_angle_tables as tables

SOUTH, NORTH_EAST, SOUTH_WEST = (2, 3), (3, 1), (1, 3)


def chart(period, angle):
    return tables.program_chart(harness.DATA_DIR, period, Fraction(angle))


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, tables.generate, harness.DATA_DIR)
    for name in ("LZ", "GZ"):
        harness.check_text_file_form(checks, harness.DATA_DIR / "tables" / name)
    checks.run("committed tables give the standard charts", lambda: tables.verify_tables(harness.DATA_DIR))

    # Period 8, sitting north, facing south (180): both 8s meet in the facing palace.
    checks.check("P8 facing 180: 8 and 8 in the south", chart(8, 180)[SOUTH] == (8, 8), chart(8, 180)[SOUTH])
    # Period 8, facing 0: both 8s meet in the sitting (south) palace.
    checks.check("P8 facing 0: 8 and 8 in the south", chart(8, 0)[SOUTH] == (8, 8))
    # Period 8, sitting Chou facing Wei (210): mountain 8 at the back, facing 8 at the front.
    p8_wei = chart(8, 210)
    checks.check("P8 facing 210: mountain 8 in the north-east", p8_wei[NORTH_EAST][0] == 8)
    checks.check("P8 facing 210: facing 8 in the south-west", p8_wei[SOUTH_WEST][1] == 8)
    # Period 8, sitting Gen facing Kun (225): both stars reversed.
    p8_kun = chart(8, 225)
    checks.check("P8 facing 225: mountain 8 in the south-west", p8_kun[SOUTH_WEST][0] == 8)
    checks.check("P8 facing 225: facing 8 in the north-east", p8_kun[NORTH_EAST][1] == 8)
    # The north mountain is split at 0: both halves give the same chart, the bounds belong upward.
    checks.check("359.9 and 7 give one chart", chart(8, Fraction(3599, 10)) == chart(8, 7))
    checks.check("352.5 starts the next mountain",
                 chart(8, Fraction(705, 2)) != chart(8, Fraction(3524, 10)))
    checks.check("352.5 equals 359.9", chart(8, Fraction(705, 2)) == chart(8, Fraction(3599, 10)))
    checks.finish()


if __name__ == "__main__":
    main()
