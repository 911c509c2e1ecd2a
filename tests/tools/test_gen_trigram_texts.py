"""The trigram descriptions match their generator and name each trigram's attributes."""

import harness
import gen_trigram_texts
from trigrams import TRIGRAMS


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
    checks.finish()


if __name__ == "__main__":
    main()
