"""Makes the word-search game's categories and its fixed levels."""

import random
import re
from itertools import permutations

import wordlists
from curve import along

GAME = "Seekrush"
CHAPTER_SIZES = (0, 5, 7, 8, 10, 12, 13, 15, 15, 15, 20)
WORD_LENGTHS = range(3, 9)
GRID_SIZE = ((1, 5), (6, 5.6), (14, 6.6), (30, 7.6), (55, 8.6), (85, 9.6), (120, 10.4))
# The letters of the grids: A to Z, and Ñ, which Spanish counts as a letter of its own.
LETTERS = re.compile("[A-ZÑ]+")
FIRST_MYSTERY_LEVEL = 16
SECOND_MYSTERY_LEVEL = 60


# Each language's hand-kept lists: its categories, and what the filler must never spell.
LISTS = {"en": ("categories", "filter"), "es": ("es-categories", "es-filter")}


def filter_words(language="en"):
    return sorted(word.upper() for word in wordlists.read(LISTS[language][1]))


def _inside(part, word):
    return part in word or part[::-1] in word


def _faults(name, words, language, lexicon):
    yield from (f"{name}: {word} has the wrong length" for word in words if len(word) not in WORD_LENGTHS)
    yield from (f"{name}: {word} appears twice" for word in set(words) if words.count(word) > 1)
    yield from (f"{name}: {part} lies in {word}" for part, word in permutations(set(words), 2) if _inside(part, word))
    yield from (f"{name}: {word} holds {bad}" for bad in filter_words(language) for word in words if _inside(bad, word))
    if lexicon:
        # The grid shows no accents: a word is written without them, as the lexicon keeps it.
        yield from (f"{name}: {word} is no plain {language} word" for word in words
                    if not LETTERS.fullmatch(word) or word.lower() not in lexicon.dictionary)


def categories(language="en", lexicon=None):
    """Maps each category's name to its words by length. Words that would make a board ambiguous are an error, and so
    is a word that the lexicon, when one is given, does not hold or blocks."""
    lines = wordlists.lines(LISTS[language][0])
    listed = {name.strip(): words.upper().split() for name, words in (line.split(":") for line in lines)}
    if faults := [fault for name, words in listed.items() for fault in _faults(name, words, language, lexicon)]:
        raise ValueError("\n".join(faults))
    return {name: {str(length): sorted(word for word in words if len(word) == length) for length in WORD_LENGTHS}
            for name, words in listed.items()}


def _level(number, category, rng):
    size = int(along(GRID_SIZE, number))
    words = 3 if number <= 2 else size - rng.choice((0, 1, 1, 2) if size > 5 else (1,))
    hidden = 0
    if number >= FIRST_MYSTERY_LEVEL and number % 3 == FIRST_MYSTERY_LEVEL % 3:
        hidden = 1 if number < SECOND_MYSTERY_LEVEL else rng.choice((1, 2, 2))
    return {"n": number, "l": category, "r": words, "g": size, "e": hidden}


def chapters(names, language="en"):
    """Every category comes up once, in the list's order, before any comes again."""
    rng = random.Random(GAME if language == "en" else f"{GAME}-{language}")
    first = 1
    for size in CHAPTER_SIZES:
        yield {}, [_level(number, names[(number - 1) % len(names)], rng) for number in range(first, first + size)]
        first += size
