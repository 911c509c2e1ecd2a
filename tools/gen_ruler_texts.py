"""Writes tables/GeomanticLine: the 32 sectors of the geomantic ruler, 43.2 long.

Eight groups of four sectors, each sector 1.35 long; the key of a sector is its upper bound.
"""

from decimal import Decimal

import genlib

SECTOR_LENGTH = Decimal("1.35")

# (group name, its meaning, favourable?, the four sectors as (name, reading)).
GROUPS = (
    ("Цай", "Богатство", True, (
        ("Цай-дэ", "приток денег и достатка"),
        ("Бао-ку", "накопление сбережений"),
        ("Лю-хэ", "удача и согласие во всех делах"),
        ("Ин-фу", "добрые вести и удача"))),
    ("Бин", "Болезнь", False, (
        ("Туй-цай", "денежные потери"),
        ("Гун-ши", "тяжбы и споры с властями"),
        ("Лао-чжи", "заточение и несвобода"),
        ("Гу-гуа", "одиночество и вдовство"))),
    ("Ли", "Разлука", False, (
        ("Чан-ку", "застой средств и долги"),
        ("Цзе-цай", "кражи и вымогательство"),
        ("Гуань-гуй", "притеснения со стороны власти"),
        ("Ши-то", "утрата имущества и расставания"))),
    ("И", "Справедливость", True, (
        ("Тянь-дин", "прибавление в семье"),
        ("И-ли", "польза и прибыль"),
        ("Гуй-цзы", "благородные, успешные дети"),
        ("Да-цзи", "великое счастье"))),
    ("Гуань", "Служба", True, (
        ("Шунь-кэ", "успех на экзаменах и в учёбе"),
        ("Хэн-цай", "неожиданное богатство"),
        ("Цзинь-и", "рост дохода и повышение"),
        ("Фу-гуй", "богатство и знатность"))),
    ("Цзе", "Грабёж", False, (
        ("Сы-бе", "разлука навеки, тяжёлые утраты"),
        ("Туй-коу", "убыль в семье, уход близких"),
        ("Ли-сян", "вынужденный уход из родных мест"),
        ("Цай-ши", "потеря богатства"))),
    ("Хай", "Вред", False, (
        ("Цзай-чжи", "приход бедствия"),
        ("Сы-цзюэ", "упадок рода и пресечение удачи"),
        ("Бин-линь", "приход болезни"),
        ("Коу-шэ", "ссоры, сплетни и наветы"))),
    ("Бэнь", "Основа", True, (
        ("Цай-чжи", "приход богатства"),
        ("Дэн-кэ", "успех на экзаменах и признание"),
        ("Цзинь-бао", "приобретение сокровищ"),
        ("Син-ван", "процветание дома и рода"))),
)


def bound_text(value):
    """1.35, 2.7, ... 27, ... 43.2: the shortest decimal text with "."."""
    text = format(value, "f")
    return text.rstrip("0").rstrip(".") if "." in text else text


def sectors():
    bound = Decimal(0)
    for group, meaning, favourable, parts in GROUPS:
        verdict = "благоприятно" if favourable else "неблагоприятно"
        for name, reading in parts:
            bound += SECTOR_LENGTH
            yield bound_text(bound), f"{group} «{meaning}», {verdict}: {name} — {reading}."


def generate(target):
    genlib.write_text(target / "tables" / "GeomanticLine", genlib.description_lines(sectors()))
    return ["tables/GeomanticLine"]


if __name__ == "__main__":
    genlib.run(generate, genlib.DATA_DIR)
