#!/usr/bin/env python3
"""Makes the tile word-building game's files: its fixed levels, the word lists by length that decide what counts as an
extra word, and the categories of its generated levels, which are the word search's own."""

import json
import random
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
TUTORIAL_LEVELS = ({"n": 1, "r": "BE|TO", "l": "1-1"}, {"n": 2, "r": "WE|US", "l": "1-0"})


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


def levels(categories):
    """Levels 1 to 120 in chapters of twelve, after an empty chapter 0. Every word is an everyday one from a category;
    a level never asks for one word twice, and each given count leaves at least one letter to deal."""
    rng = random.Random(GAME)
    names = list(categories)
    chapters = [[] for _ in range(CHAPTERS + 1)]
    chapters[1].extend(TUTORIAL_LEVELS)
    for number in range(len(TUTORIAL_LEVELS) + 1, CHAPTERS * LEVELS_PER_CHAPTER + 1):
        lengths, given = _shape(number)
        category = categories[names[(number - 1) % len(names)]]
        words = []
        for length in lengths:
            choices = [word for word in category[str(length)] if word not in words]
            words.append(rng.choice(choices))
        givens = [min(given, len(word) - 1) for word in words]
        chapters[(number - 1) // LEVELS_PER_CHAPTER + 1].append(
            {"n": number, "r": "|".join(words), "l": "-".join(map(str, givens))})
    return chapters


def length_lists(categories, chapters):
    """Every English word of each length that players may know, with every category and level word added."""
    blocked = wordlists.BlockList("en")
    words = {word for size in EXTRA_WORD_SIZES for word in english.scowl(size, ("english", "american"))}
    words |= set(wordlists.read("en-accepted"))
    words = {word.upper() for word in words if word.isalpha() and word.isascii() and word.islower()
             and word not in blocked}
    words |= {word for lists in categories.values() for group in lists.values() for word in group}
    words |= {word for chapter in chapters for level in chapter for word in level["r"].split("|")}
    return {str(length): sorted(word for word in words if len(word) == length) for length in LIST_LENGTHS}


def write(categories):
    if not english.SCOWL.exists():
        sys.exit("The dictionaries are missing: apt-get install scowl")
    chapters = levels(categories)
    _replace(FOLDER / "Categories", categories)
    _replace(FOLDER / "Lengths", length_lists(categories, chapters))
    _replace(FOLDER / "Levels", {f"Chapter_{index}": {"levels": chapter} for index, chapter in enumerate(chapters)})


if __name__ == "__main__":
    write(wordsearch.categories())
