"""The Eight Mansions: favourable and unfavourable directions of a Gua number.

The Gua number is the Lo Shu number of a trigram's Later Heaven palace; the
eight mansions follow from that trigram by the classical sequence of line
changes (upper, middle, lower, middle, upper, middle, lower), each change
landing on the trigram, and so the direction, of the next mansion.
"""

from collections import namedtuple

import trigrams

Mansion = namedtuple("Mansion", "name favourable short meaning")

MANSIONS = {
    "sheng_qi": Mansion("Шэн Ци", True, "успех",
                        "«жизненная энергия»: успех, процветание, богатство, карьера"),
    "tian_yi": Mansion("Тянь И", True, "здоровье",
                       "«небесный лекарь»: здоровье, исцеление, помощь влиятельных людей"),
    "yan_nian": Mansion("Янь Нянь", True, "отношения",
                        "«долголетие»: гармония в отношениях, любовь, семья, брак"),
    "fu_wei": Mansion("Фу Вэй", True, "стабильность",
                      "«стабильность»: саморазвитие, ясность мысли, спокойствие, учёба"),
    "huo_hai": Mansion("Хо Хай", False, "неудачи",
                       "«неприятности»: мелкие неудачи, раздражение, препятствия"),
    "wu_gui": Mansion("У Гуй", False, "ссоры",
                      "«пять духов»: ссоры, пожары, кражи, обман"),
    "liu_sha": Mansion("Лю Ша", False, "потери",
                       "«шесть убийств»: скандалы, судебные тяжбы, потери, несчастные случаи"),
    "jue_ming": Mansion("Цзюэ Мин", False, "крах",
                        "«полная гибель»: тяжёлые болезни, разорение, крах"),
}
# Favourable from the best down, unfavourable from the mildest up.
MANSION_ORDER = ["sheng_qi", "tian_yi", "yan_nian", "fu_wei", "huo_hai", "wu_gui", "liu_sha", "jue_ming"]

# The line changed to reach each mansion (0 lower, 1 middle, 2 upper), in
# the classical sequence starting from Fu Wei.
LINE_CHANGES = [
    ("sheng_qi", 2), ("wu_gui", 1), ("yan_nian", 0), ("liu_sha", 1), ("huo_hai", 2), ("tian_yi", 1), ("jue_ming", 0),
]

SHORT_NAMES = {
    "Север": "С", "Северо-восток": "СВ", "Восток": "В", "Юго-восток": "ЮВ",
    "Юг": "Ю", "Юго-запад": "ЮЗ", "Запад": "З", "Северо-запад": "СЗ",
}
GUA_NUMBERS = sorted(trigrams.LO_SHU.values())
WEST_GROUP = {2, 6, 7, 8}

# The standard table, written out by hand: the derivation must agree with it.
# Directions in MANSION_ORDER: Sheng Qi, Tian Yi, Yan Nian, Fu Wei,
# Huo Hai, Wu Gui, Liu Sha, Jue Ming.
STANDARD = {
    1: "ЮВ В Ю С З СВ СЗ ЮЗ",
    2: "СВ З СЗ ЮЗ В ЮВ Ю С",
    3: "Ю С ЮВ В ЮЗ СЗ СВ З",
    4: "С Ю В ЮВ СЗ ЮЗ З СВ",
    6: "З СВ ЮЗ СЗ ЮВ В С Ю",
    7: "СЗ ЮЗ СВ З С Ю ЮВ В",
    8: "ЮЗ СЗ З СВ Ю С В ЮВ",
    9: "В ЮВ С Ю СВ З ЮЗ СЗ",
}


def trigram_of(number):
    return next(t for t in trigrams.TRIGRAMS if trigrams.LO_SHU[t.later_direction] == number)


def derived_directions(number):
    """{mansion: direction name} by the line changes."""
    trigram = trigram_of(number)
    lines = list(trigram.lines)
    result = {"fu_wei": trigram.later_direction}
    for mansion, line in LINE_CHANGES:
        lines[line] = "1" if lines[line] == "0" else "0"
        result[mansion] = trigrams.by_lines("".join(lines)).later_direction
    return result


def directions(number):
    """{mansion: direction name} of a Gua number (5 is not a trigram: it is
    read as 2 for a man and 8 for a woman)."""
    derived = derived_directions(number)
    if [SHORT_NAMES[derived[m]] for m in MANSION_ORDER] != STANDARD[number].split():
        raise AssertionError(f"Gua {number}: derived {derived} differs from the standard table")
    favourable = {derived[m] for m in MANSION_ORDER if MANSIONS[m].favourable}
    if favourable != set(group_directions(number)):
        raise AssertionError(f"Gua {number}: favourable directions leave its group")
    return derived


def group_directions(number):
    """The home directions of the numbers of the same group, clockwise from north."""
    west = number in WEST_GROUP
    found = [trigram_of(n).later_direction for n in GUA_NUMBERS if (n in WEST_GROUP) == west]
    return sorted(found, key=trigrams.BEARINGS.get)


def gua_for_five(female):
    return 8 if female else 2
