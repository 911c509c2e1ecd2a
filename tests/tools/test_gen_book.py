"""The hexagram texts match their generator and sit under the numbers the line codes give."""

import harness
import gen_book


def number_of(code):
    return gen_book.LINE_CODES.index(code) + 1


def main():
    checks = harness.Checks()
    harness.check_regenerated(checks, gen_book.generate, harness.DATA_DIR)
    path = harness.DATA_DIR / "tables" / "book"
    harness.check_text_file_form(checks, path)
    checks.run("trigrams agree with the line codes", gen_book.check_against_codes)

    items = harness.read_description(path)
    checks.check("keys are 1..64 in order", [k for k, _ in items] == [str(n) for n in range(1, 65)])
    texts = dict(items)
    for key, text in items:
        checks.check(f"hexagram {key} is numbered", text.startswith(f"Гексаграмма {key}. "))
        checks.check(f"hexagram {key} has judgement and image", "Суждение: " in text and " Образ: " in text)

    # Six yang lines, six yin lines, and yang, yang, yin, yang, yin, yin from the bottom.
    for code, start in (("111111", "Гексаграмма 1. Цянь — «Творчество»"),
                        ("000000", "Гексаграмма 2. Кунь — «Исполнение»"),
                        ("110100", "Гексаграмма 54. Гуй-мэй — «Невеста»"),
                        ("101010", "Гексаграмма 63. Цзи-цзи"),
                        ("010101", "Гексаграмма 64. Вэй-цзи")):
        text = texts[str(number_of(code))]
        checks.check(f"code {code} reads {start}", text.startswith(start), text[:40])
    checks.check("54 is thunder over the lake", "Вверху Гром (Чжэнь), внизу Водоём (Дуй)" in texts["54"])
    checks.finish()


if __name__ == "__main__":
    main()
