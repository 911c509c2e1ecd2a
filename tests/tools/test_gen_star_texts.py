"""The star descriptions and star-pair readings match their generator and carry every key."""

import harness
import gen_star_texts


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_star_texts.generate, harness.DATA_DIR)
    tables = harness.DATA_DIR / "tables"
    for name in ("Stars", "Table"):
        harness.check_text_file_form(checks, tables / name)

    stars = harness.read_description(tables / "Stars")
    checks.check("Stars keys are 1..9", [k for k, _ in stars] == [str(n) for n in range(1, 10)])
    checks.check("every star has a description", all(len(text) > 200 for _, text in stars))
    colours = ("Белая", "Чёрная", "Нефритовая", "Зелёная", "Жёлтая", "Белая", "Красная", "Белая", "Пурпурная")
    for (key, text), colour in zip(stars, colours):
        checks.check(f"star {key} is the {colour} one", text.startswith(f"«{colour} "), text[:30])

    # Element and Later Heaven palace of each star: the palace where it rests in the Lo Shu square.
    palaces = ("Вода, триграмма Кань, север", "Земля, триграмма Кунь, юго-запад", "Дерево, триграмма Чжэнь, восток",
               "Дерево, триграмма Сюнь, юго-восток", "Земля, центр", "Металл, триграмма Цянь, северо-запад",
               "Металл, триграмма Дуй, запад", "Земля, триграмма Гэнь, северо-восток", "Огонь, триграмма Ли, юг")
    for (key, text), palace in zip(stars, palaces):
        checks.check(f"star {key}: {palace}", f"Стихия {palace}" in text)

    pairs = harness.read_description(tables / "Table")
    expected = [f"{a}-{b}" for a in range(1, 10) for b in range(a, 10)]
    checks.check("Table holds the 45 pairs, smaller first", [k for k, _ in pairs] == expected)
    checks.check("every pair has a reading", all(len(text) > 40 for _, text in pairs))
    checks.check("readings are distinct", len({text for _, text in pairs}) == 45)
    checks.finish()


if __name__ == "__main__":
    main()
