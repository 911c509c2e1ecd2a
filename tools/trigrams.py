"""The eight trigrams, numbered in the Early Heaven (Fu Xi) order, which is also the order of their keys."""

from dataclasses import dataclass

# Compass bearing of each direction name, north 0, clockwise.
BEARINGS = {
    "Север": 0, "Северо-восток": 45, "Восток": 90, "Юго-восток": 135,
    "Юг": 180, "Юго-запад": 225, "Запад": 270, "Северо-запад": 315,
}


@dataclass(frozen=True)
class Trigram:
    key: int
    name: str          # Russian transcription
    hanzi: str
    lines: str         # "1" yang, "0" yin, bottom line first
    image: str         # the natural image
    element: str
    family: str
    later_direction: str   # Later Heaven (King Wen) placement
    early_direction: str   # Early Heaven (Fu Xi) placement
    quality: str
    body: str
    animal: str


TRIGRAMS = (
    Trigram(1, "Цянь", "乾", "111", "Небо", "Металл", "Отец", "Северо-запад", "Юг",
            "творческая сила, крепость, неустанное движение", "голова", "конь"),
    Trigram(2, "Дуй", "兌", "110", "Водоём", "Металл", "Младшая дочь", "Запад", "Юго-восток",
            "радость, открытость, убеждающее слово", "рот", "баран"),
    Trigram(3, "Ли", "離", "101", "Огонь", "Огонь", "Средняя дочь", "Юг", "Восток",
            "сияние, ясность, привязанность", "глаза", "фазан"),
    Trigram(4, "Чжэнь", "震", "100", "Гром", "Дерево", "Старший сын", "Восток", "Северо-восток",
            "возбуждение, пробуждение, начало движения", "ноги", "дракон"),
    Trigram(5, "Сюнь", "巽", "011", "Ветер", "Дерево", "Старшая дочь", "Юго-восток", "Юго-запад",
            "мягкое проникновение, гибкость", "бёдра", "петух"),
    Trigram(6, "Кань", "坎", "010", "Вода", "Вода", "Средний сын", "Север", "Запад",
            "опасность, глубина, скрытое течение", "уши", "свинья"),
    Trigram(7, "Гэнь", "艮", "001", "Гора", "Земля", "Младший сын", "Северо-восток", "Северо-запад",
            "остановка, покой, сосредоточенность", "руки", "собака"),
    Trigram(8, "Кунь", "坤", "000", "Земля", "Земля", "Мать", "Юго-запад", "Север",
            "податливость, вместимость, исполнение", "живот", "корова"),
)

# Number of each Later Heaven palace in the Lo Shu square, by direction.
LO_SHU = {
    "Север": 1, "Юго-запад": 2, "Восток": 3, "Юго-восток": 4,
    "Северо-запад": 6, "Запад": 7, "Северо-восток": 8, "Юг": 9,
}


def by_lines(lines):
    return next(t for t in TRIGRAMS if t.lines == lines)
