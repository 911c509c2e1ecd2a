"""The trigram descriptions match their generator and name each trigram's attributes."""

import harness
import gen_trigram_texts
from trigrams import TRIGRAMS


# The classical attributes, written out apart from the generator's table: name, lines from the
# bottom (yang "1"), element, family member, Later Heaven and Early Heaven directions.
CLASSICAL = {
    "1": ("Цянь", "111", "Металл", "Отец", "Северо-запад", "Юг"),
    "2": ("Дуй", "110", "Металл", "Младшая дочь", "Запад", "Юго-восток"),
    "3": ("Ли", "101", "Огонь", "Средняя дочь", "Юг", "Восток"),
    "4": ("Чжэнь", "100", "Дерево", "Старший сын", "Восток", "Северо-восток"),
    "5": ("Сюнь", "011", "Дерево", "Старшая дочь", "Юго-восток", "Юго-запад"),
    "6": ("Кань", "010", "Вода", "Средний сын", "Север", "Запад"),
    "7": ("Гэнь", "001", "Земля", "Младший сын", "Северо-восток", "Северо-запад"),
    "8": ("Кунь", "000", "Земля", "Мать", "Юго-запад", "Север"),
}
LINE_WORDS = {"1": "сплошная (ян)", "0": "прерванная (инь)"}


def check_classical(checks, items):
    for key, (name, lines, element, family, later, early) in CLASSICAL.items():
        text = items.get(key, "")
        stated = (f"Триграмма {name} ", "Черты снизу вверх: " + ", ".join(LINE_WORDS[c] for c in lines) + ".",
                  f"Стихия: {element}.", f"Член семьи: {family}.",
                  f"Направление: {later} (Позднее Небо), {early} (Прежнее Небо).")
        for part in stated:
            checks.check(f"trigram {key} says {part!r}", part in text)


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_trigram_texts.generate, harness.DATA_DIR)
    path = harness.DATA_DIR / "tables" / "trigramm"
    harness.check_text_file_form(checks, path)

    items = dict(harness.read_description(path))
    checks.check("keys are 1..8", sorted(items, key=int) == [str(n) for n in range(1, 9)])
    for t in TRIGRAMS:
        text = items.get(str(t.key), "")
        for label, value in (("name", t.name), ("image", t.image), ("element", t.element),
                             ("family", t.family), ("direction", t.later_direction)):
            checks.check(f"trigram {t.key} states its {label}", value in text, value)
    # Early Heaven order: Qian, Dui, Li, Zhen, Xun, Kan, Gen, Kun.
    checks.check("key 1 is Heaven", items["1"].startswith("Триграмма Цянь — «Небо»"))
    checks.check("key 6 is Water", items["6"].startswith("Триграмма Кань — «Вода»"))
    checks.check("key 8 is Earth", items["8"].startswith("Триграмма Кунь — «Земля»"))
    check_classical(checks, items)
    checks.finish()


if __name__ == "__main__":
    main()
