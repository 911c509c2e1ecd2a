"""The Gua descriptions match their generator and, read by the program's
rules, give every number its Eight Mansions directions."""

import harness
import gen_gua_descriptions

MANSIONS = ["Шэн Ци", "Тянь И", "Янь Нянь", "Фу Вэй", "Хо Хай", "У Гуй", "Лю Ша", "Цзюэ Мин"]
# Directions of the standard Eight Mansions tables, spelled as in the texts.
DIRECTIONS = {
    "1": {"Шэн Ци": "юго-восток", "Фу Вэй": "север", "Цзюэ Мин": "юго-запад"},
    "2": {"Шэн Ци": "северо-восток", "Фу Вэй": "юго-запад", "Цзюэ Мин": "север"},
    "6": {"Тянь И": "северо-восток", "Лю Ша": "север"},
    "9": {"Янь Нянь": "север", "У Гуй": "запад"},
}


def main():
    checks = harness.Checks()
    path = harness.DATA_DIR / "tables" / "Gua"
    harness.check_regenerated(checks, gen_gua_descriptions.generate, harness.DATA_DIR)
    harness.check_text_file_form(checks, path)
    items = harness.read_description(path)
    checks.check("keys 1..9 in order", [key for key, _ in items] == [str(n) for n in range(1, 10)])
    texts = dict(items)
    for key, text in texts.items():
        if key != "5":
            checks.check(f"Gua {key} text names its number", text.startswith(f"Число Гуа {key}."))
            checks.check(f"Gua {key} names all eight mansions", all(f"{name} («" in text for name in MANSIONS))
    for key, found in DIRECTIONS.items():
        for mansion, direction in found.items():
            after = texts[key].split(f"{mansion} («", 1)[1].split(") — ", 1)[1]
            named = after.startswith(direction + ";") or after.startswith(direction + ".")
            checks.check(f"Gua {key}: {mansion} is {direction}", named, after[:20])
    checks.check("Gua 1 is of the East group", "Восточная группа" in texts["1"])
    checks.check("Gua 2 is of the West group", "Западная группа" in texts["2"])
    checks.finish()


if __name__ == "__main__":
    main()
