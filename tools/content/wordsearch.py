"""Makes the word-search game's categories and its fixed levels."""

import random
from itertools import permutations

import wordlists
from curve import along

GAME = "Seekrush"
CHAPTER_SIZES = (0, 5, 7, 8, 10, 12, 13, 15, 15, 15, 20)
WORD_LENGTHS = range(3, 9)
GRID_SIZE = ((1, 5), (6, 5.6), (14, 6.6), (30, 7.6), (55, 8.6), (85, 9.6), (120, 10.4))
FIRST_MYSTERY_LEVEL = 16
SECOND_MYSTERY_LEVEL = 60


def filter_words():
    return sorted(word.upper() for word in wordlists.read("filter"))


def _inside(part, word):
    return part in word or part[::-1] in word


def _faults(name, words):
    yield from (f"{name}: {word} has the wrong length" for word in words if len(word) not in WORD_LENGTHS)
    yield from (f"{name}: {part} lies in {word}" for part, word in permutations(words, 2) if _inside(part, word))
    yield from (f"{name}: {word} holds {bad}" for bad in filter_words() for word in words if _inside(bad, word))


def categories():
    """Maps each category's name to its words by length. Words that would make a board ambiguous are an error."""
    listed = {name: words.upper().split() for name, words in (line.split(":") for line in wordlists.lines("categories"))}
    if faults := [fault for name, words in listed.items() for fault in _faults(name, words)]:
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


def chapters(names):
    """Every category comes up once, in the list's order, before any comes again."""
    rng = random.Random(GAME)
    first = 1
    for size in CHAPTER_SIZES:
        yield {}, [_level(number, names[(number - 1) % len(names)], rng) for number in range(first, first + size)]
        first += size
