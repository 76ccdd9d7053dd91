"""Makes the crossword game's word lists by length and its fixed levels 1 to 120."""

import random
import re
import sys
from pathlib import Path

import wordlists
import wordsearch
from crossword import lay_out

GAME = "Chainlet"
LENGTHS = range(3, 7)
LEVELS_PER_CHAPTER = 12
CHAPTERS = 10
MAX_SIDE = 12
# Ñ is a letter of the grid; a word with accents is written without them.
PLAIN = re.compile("[a-zñ]+")
# The Spanish board also asks for the dictionary's words among this many of the most frequent, but for plain plurals,
# the forms of verbs and the very most frequent, which are articles, pronouns and the like.
SPANISH_COMMONEST = 0.2
SPANISH_FUNCTION_WORDS = 0.015


def everyday_words(language="en", lexicon=None):
    """The everyday words of the language's word-search categories and its hand-kept list, less the blocked ones;
    with a lexicon, only the words it holds, and the ones it may ask for added."""
    blocked = lexicon.blocked if lexicon else wordlists.BlockList(language)
    never = wordlists.with_plurals(wordlists.read(f"{language}-never-asked"))
    categories, filter_list = wordsearch.LISTS[language]
    filtered = wordlists.read(filter_list)
    pool = set(wordlists.read(f"{language}-everyday"))
    for line in wordlists.lines(categories):
        pool |= {word.lower() for word in line.split(":")[1].split()}
    if lexicon:
        pool = {word for word in pool if word in lexicon.dictionary}
        pool |= {word for word, rarity in lexicon.rarity.items() if SPANISH_FUNCTION_WORDS <= rarity < SPANISH_COMMONEST
                 and word in lexicon.plain and not lexicon.is_plural(word)}
    return sorted(word for word in pool
                  if PLAIN.fullmatch(word) and len(word) in LENGTHS and word not in blocked and word not in never
                  and not any(bad in word for bad in filtered))


def lengths(words):
    return {str(length): [word for word in words if len(word) == length] for length in LENGTHS}


def _word_count(number):
    if number <= 2:
        return number + 1
    return min(8, 3 + (number - 3) // 20 + (number % 3 == 0))


def _extra_count(number):
    return 0 if number <= 5 else min(3, 1 + number // 50)


def _level(number, pool, rng):
    count = _word_count(number)
    short = [word for word in pool if len(word) <= (3 if number <= 2 else 5 if number <= 30 else 6)]
    for _ in range(500):
        picks = rng.sample(short, count * 4)
        grid = lay_out(picks, count, rng)
        if len(grid.places) == count and max(grid.size()) <= MAX_SIDE:
            answers = [word for word in picks if word in grid.places]
            encoded = grid.encode(answers)
            return {"n": number, "r": "|".join(word.upper() for word in answers), "e": _extra_count(number),
                    "m": encoded["m"], "g": encoded["g"], "l": len({len(word) for word in answers})}
    sys.exit(f"no crossword for level {number}")


def chapters(pool, language="en"):
    """Chapter 0 is empty, so that the first one players see is chapter 1."""
    rng = random.Random(GAME if language == "en" else f"{GAME}-{language}")
    yield {}, []
    for chapter in range(CHAPTERS):
        first = chapter * LEVELS_PER_CHAPTER + 1
        yield {}, [_level(number, pool, rng) for number in range(first, first + LEVELS_PER_CHAPTER)]


def write(games_folder, replace_folder, write_chapters, compact, lexicon=None):
    """English, or with a lexicon its language: the levels under Levels/<language>, the lists under <language>/."""
    language = lexicon.language if lexicon else "en"
    words = everyday_words(language, lexicon)
    folder = Path(games_folder) / GAME
    lists = folder / ("" if language == "en" else language) / "Lengths"
    replace_folder(lists, {length: compact(listed) for length, listed in lengths(words).items()})
    write_chapters(folder / "Levels" / language, list(chapters(words, language)))


if __name__ == "__main__":
    import generate

    write(generate.GAMES_FOLDER, generate.replace_folder, generate.write_chapters, generate.compact)
