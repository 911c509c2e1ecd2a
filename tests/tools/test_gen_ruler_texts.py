"""The ruler sectors match their generator, run in 1.35 steps to 43.2 and agree with the ruler's bands."""

from decimal import Decimal

import harness
import gen_ruler_texts

# The ruler paints groups of four sectors white (0), grey (1) or black (2).
RULER_BANDS = (0, 1, 1, 0, 0, 2, 1, 0)


def reading_at(items, value):
    """The sector whose key is the first one greater than the value, else the last."""
    for key, text in items:
        if Decimal(key.replace(",", ".")) > value:
            return text
    return items[-1][1]


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_ruler_texts.generate, harness.DATA_DIR)
    path = harness.DATA_DIR / "tables" / "GeomanticLine"
    harness.check_text_file_form(checks, path)

    items = harness.read_description(path)
    checks.check("32 sectors", len(items) == 32, len(items))
    bounds = [Decimal(key.replace(",", ".")) for key, _ in items]
    checks.check("bounds step by 1.35", bounds == [Decimal("1.35") * n for n in range(1, 33)])
    checks.check("last bound is 43.2", bounds[-1] == Decimal("43.2"))
    for index, (key, text) in enumerate(items):
        favourable = RULER_BANDS[index // 4] == 0
        verdict = ", благоприятно:" if favourable else ", неблагоприятно:"
        checks.check(f"sector {key} agrees with its band", verdict in text, text)
    checks.check("first group is Wealth", all(t.startswith("Цай «Богатство»") for _, t in items[:4]))
    checks.check("black group is Robbery", all(t.startswith("Цзе «Грабёж»") for _, t in items[20:24]))

    checks.check("0 reads the first sector", reading_at(items, Decimal(0)) == items[0][1])
    checks.check("a bound belongs to the next sector", reading_at(items, Decimal("1.35")) == items[1][1])
    checks.check("43.2 reads the last sector", reading_at(items, Decimal("43.2")) == items[-1][1])
    checks.finish()


if __name__ == "__main__":
    main()
