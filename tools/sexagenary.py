"""The sexagenary cycle: ten heavenly stems, twelve earthly branches.

A cycle index 0..59 names a stem-branch pair: stem = index mod 10, branch =
index mod 12 (0 = jia-zi). The texts are the program's: an element text is the
polarity (">" yang, "<" yin) followed by a three-letter element code.
"""

from collections import namedtuple
from datetime import date

Stem = namedtuple("Stem", "pinyin hanzi russian element")
Branch = namedtuple("Branch", "pinyin hanzi russian element animal")

ELEMENT_NAMES = {
    "дер": "Дерево",
    "ого": "Огонь",
    "зем": "Земля",
    "мет": "Металл",
    "вод": "Вода",
}

STEMS = [
    Stem("jia", "甲", "цзя", ">дер"),
    Stem("yi", "乙", "и", "<дер"),
    Stem("bing", "丙", "бин", ">ого"),
    Stem("ding", "丁", "дин", "<ого"),
    Stem("wu", "戊", "у", ">зем"),
    Stem("ji", "己", "цзи", "<зем"),
    Stem("geng", "庚", "гэн", ">мет"),
    Stem("xin", "辛", "синь", "<мет"),
    Stem("ren", "壬", "жэнь", ">вод"),
    Stem("gui", "癸", "гуй", "<вод"),
]

BRANCHES = [
    Branch("zi", "子", "цзы", ">вод", "крыса"),
    Branch("chou", "丑", "чоу", "<зем", "бык"),
    Branch("yin", "寅", "инь", ">дер", "тигр"),
    Branch("mao", "卯", "мао", "<дер", "кролик"),
    Branch("chen", "辰", "чэнь", ">зем", "дракон"),
    Branch("si", "巳", "сы", "<ого", "змея"),
    Branch("wu", "午", "у", ">ого", "лошадь"),
    Branch("wei", "未", "вэй", "<зем", "овца"),
    Branch("shen", "申", "шэнь", ">мет", "обезьяна"),
    Branch("you", "酉", "ю", "<мет", "петух"),
    Branch("xu", "戌", "сюй", ">зем", "собака"),
    Branch("hai", "亥", "хай", "<вод", "свинья"),
]

# A year (or any count of the same kind) whose number leaves 4 mod 60 is a
# jia-zi one: 1984 is the jia-zi year of the present cycle.
JIA_ZI_YEAR = 1984
# An anchor day of the day cycle, independent of any table.
JIA_ZI_DAY = date(1949, 10, 1)


def cycle_index(stem, branch):
    """The index 0..59 of a stem-branch pair (both of one parity)."""
    if (stem - branch) % 2:
        raise ValueError("stem and branch of different parity form no pair")
    return next(i for i in range(60) if i % 10 == stem and i % 12 == branch)


def pair(index):
    return STEMS[index % 10], BRANCHES[index % 12]


def pair_name(index):
    """Russian name of a pair, for example "Цзя-цзы"."""
    stem, branch = pair(index)
    return f"{stem.russian.capitalize()}-{branch.russian}"


def polarity_name(element_text):
    return "Ян" if element_text.startswith(">") else "Инь"


def element_name(element_text):
    return ELEMENT_NAMES[element_text[1:]]


def year_index(year):
    return (year - JIA_ZI_YEAR) % 60


def day_index(day):
    return (day.toordinal() - JIA_ZI_DAY.toordinal()) % 60


def stem_groups():
    """The five groups of stems that share a month and an hour sequence, in
    cycle order: jia/ji, yi/geng, bing/xin, ding/ren, wu/gui."""
    return [(first, first + 5) for first in range(5)]


def group_key(group):
    first, second = group
    return STEMS[first].element + STEMS[second].element
