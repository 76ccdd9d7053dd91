#!/usr/bin/env python3
"""Makes the tile word-building game's files: its fixed levels, the word lists by length that decide what counts as an
extra word, and the categories of its generated levels, which are the word search's own."""

import json
import random
import re
import sys
from pathlib import Path

import english
import wordlists
import wordsearch

GAME = "Brickwise"
FOLDER = Path(__file__).resolve().parents[2] / "resources" / "game" / GAME
LEVELS_PER_CHAPTER = 12
CHAPTERS = 10
LIST_LENGTHS = range(3, 9)
EXTRA_WORD_SIZES = (10, 20, 35, 40, 50)
# The tutorial shows these two boards as they stand; their rows are fixed in the game.
# The letters of a tile: Ñ among them in Spanish; the lists spell every word without its accents.
PLAIN = {"en": re.compile("[a-z]+"), "es": re.compile("[a-zñ]+")}
TUTORIAL_LEVELS = {"en": ({"n": 1, "r": "BE|TO", "l": "1-1"}, {"n": 2, "r": "WE|US", "l": "1-0"}),
                   "es": ({"n": 1, "r": "YA|ES", "l": "1-1"}, {"n": 2, "r": "MI|TU", "l": "1-0"})}


def _compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def _replace(folder, files):
    folder.mkdir(parents=True, exist_ok=True)
    for stale in folder.glob("*.json"):
        stale.unlink()
    for name, value in files.items():
        (folder / f"{name}.json").write_text(_compact(value) + "\n", encoding="utf-8")


def _shape(number):
    """Word lengths and given letters of a fixed level: two short words at first, then three, then longer ones."""
    if number <= 12:
        return [3, 3], 1
    if number <= 30:
        return [3, 4], 1
    if number <= 48:
        return [4, 4] if number % 2 else [3, 3, 4], 1
    if number <= 72:
        return [4, 5] if number % 3 else [3, 4, 4], 1
    if number <= 96:
        return [5, 5] if number % 2 else [3, 4, 5], 1 if number % 4 else 0
    return [4, 5, 5] if number % 2 else [5, 6], 1 if number % 3 else 0


def _fits(category, lengths):
    return all(len(category[str(length)]) >= lengths.count(length) for length in lengths)


def levels(categories, language="en"):
    """Levels 1 to 120 in chapters of twelve, after an empty chapter 0. Every word is an everyday one from a category;
    a level never asks for one word twice, and each given count leaves at least one letter to deal. A category without
    enough words of the level's lengths passes the turn to the next one."""
    rng = random.Random(GAME if language == "en" else f"{GAME}-{language}")
    names = list(categories)
    chapters = [[] for _ in range(CHAPTERS + 1)]
    tutorial = TUTORIAL_LEVELS[language]
    chapters[1].extend(tutorial)
    skipped = 0
    # English boards may repeat a word of an earlier board; the others avoid it while their category has another.
    used = None if language == "en" else set()
    for number in range(len(tutorial) + 1, CHAPTERS * LEVELS_PER_CHAPTER + 1):
        lengths, given = _shape(number)
        while not _fits(categories[names[(number - 1 + skipped) % len(names)]], lengths):
            skipped += 1
        category = categories[names[(number - 1 + skipped) % len(names)]]
        words = []
        for length in lengths:
            choices = [word for word in category[str(length)] if word not in words]
            fresh = [word for word in choices if used is not None and word not in used]
            words.append(rng.choice(fresh or choices))
        if used is not None:
            used |= set(words)
        givens = [min(given, len(word) - 1) for word in words]
        chapters[(number - 1) // LEVELS_PER_CHAPTER + 1].append(
            {"n": number, "r": "|".join(words), "l": "-".join(map(str, givens))})
    return chapters


def length_lists(categories, chapters, lexicon=None):
    """Every word of each length that players may know, with every category and level word added: SCOWL's in
    English, and the lexicon's plain words in its language."""
    language = lexicon.language if lexicon else "en"
    blocked = lexicon.blocked if lexicon else wordlists.BlockList(language)
    if lexicon:
        words = set(lexicon.dictionary)
    else:
        words = {word for size in EXTRA_WORD_SIZES for word in english.scowl(size, ("english", "american"))}
        words |= set(wordlists.read("en-accepted"))
    words = {word.upper() for word in words if PLAIN[language].fullmatch(word) and word not in blocked}
    words |= {word for lists in categories.values() for group in lists.values() for word in group}
    words |= {word for chapter in chapters for level in chapter for word in level["r"].split("|")}
    return {str(length): sorted(word for word in words if len(word) == length) for length in LIST_LENGTHS}


def write(categories, lexicon=None):
    """English; or, with a lexicon, its language under its own folder."""
    if not english.SCOWL.exists():
        sys.exit("The dictionaries are missing: apt-get install scowl")
    language = lexicon.language if lexicon else "en"
    folder = FOLDER / ("" if language == "en" else language)
    chapters = levels(categories, language)
    _replace(folder / "Categories", categories)
    _replace(folder / "Lengths", length_lists(categories, chapters, lexicon))
    _replace(folder / "Levels", {f"Chapter_{index}": {"levels": chapter} for index, chapter in enumerate(chapters)})


if __name__ == "__main__":
    write(wordsearch.categories())
