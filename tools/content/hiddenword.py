"""Makes the hidden-word game's word lists and its fixed levels.

The words it may hide are everyday ones: SCOWL's two commonest sizes and the hand-kept everyday list, with the words a
board never asks for, plain plurals and blocked words left out. Every other real word of SCOWL 50 is accepted as a
guess. Levels 1 to 120 hide words of the commonest size first and grow from three letters to seven."""

import random
import re

import english
import wordlists
from curve import along

GAME = "Burrowly"
LENGTHS = range(3, 8)
MOST_BUTTONS = 18
CHAPTER_SIZES = (0,) + (12,) * 10
PLAYABLE = re.compile("[a-z]{3,7}")

# The tutorial's two levels: the letter pool fixes the word, and the steps walk through one guess and the answer (CAR
# then CAT, GOD then DOG; ROL then SOL, LAS then SAL). The English pools are fixed by the game; the others are given in
# the level as "p".
TUTORIAL = {"en": ({"r": "CAT", "l": 4}, {"r": "DOG", "l": 4}),
            "es": ({"r": "SOL", "l": 4, "p": "OSRL"}, {"r": "SAL", "l": 4, "p": "UASL"})}
# A Spanish word among this many of the most frequent is one of the commonest, which the first levels hide; the very
# most frequent are articles, pronouns and the like, which make poor puzzles.
SPANISH_COMMONEST = 0.25
SPANISH_FUNCTION_WORDS = 0.015

# Ñ is rare in Spanish text: every so many levels, a Spanish level hides a word with it where one is left.
ENYE_EVERY = 40

# Curves as (level, value) points.
WORD_LENGTH = ((3, 3), (8, 3.4), (20, 4), (45, 4.7), (80, 5.4), (110, 6), (120, 6.3))
EXTRA_BUTTONS = ((3, 3), (15, 4), (40, 6), (80, 7), (120, 9))
GIVEN_CHANCE = ((3, 0.9), (30, 0.6), (80, 0.4), (120, 0.3))


def _words(sizes, spellings=("english", "american")):
    return {word for size in sizes for word in english.scowl(size, spellings) if PLAYABLE.fullmatch(word)}


def _plain_plural(word, known):
    return word.endswith("s") and not word.endswith("ss") and (word[:-1] in known or (
        word.endswith("es") and word[:-2] in known))


def lists():
    """The common and the uncommon words by length, in capitals and in alphabetical order."""
    blocked = wordlists.BlockList("en")
    never_asked = wordlists.with_plurals(wordlists.read("en-never-asked"))
    accepted = {word for word in _words(english.ACCEPTED_SIZES, ("english", "american", "british", "variant_1"))
                | set(wordlists.read("en-accepted")) | set(wordlists.read("en-everyday"))
                if PLAYABLE.fullmatch(word) and word not in blocked}
    everyday = (_words((10, 20)) | set(wordlists.read("en-everyday"))) & accepted
    common = {word for word in everyday if word not in never_asked and not _plain_plural(word, accepted)}
    uncommon = accepted - common
    by_length = lambda words: {length: sorted(w.upper() for w in words if len(w) == length) for length in LENGTHS}
    return by_length(common), by_length(uncommon), _words((10,)) & common


def _given(word, rng, number):
    return rng.choice(word) if rng.random() < along(GIVEN_CHANCE, number) else ""


def spanish_lists(lexicon):
    """As lists(), from the Spanish lexicon: its possible answers less plain plurals and verb forms are asked, and
    every other word it accepts is a guess. Ñ is a letter; words are spelled without accents, as players type them."""
    accepted = {word for word in lexicon.accepted if len(word) in LENGTHS}
    common = {word for word, rarity in lexicon.rarity.items() if word in accepted and word in lexicon.plain
              and not lexicon.is_plural(word) and rarity >= SPANISH_FUNCTION_WORDS}
    commonest = {word for word in common if lexicon.rarity[word] < SPANISH_COMMONEST}
    by_length = lambda words: {length: sorted(w.upper() for w in words if len(w) == length) for length in LENGTHS}
    return by_length(common), by_length(accepted - common), commonest


def levels(common, commonest, language="en"):
    """The fixed levels in order: the tutorial's two, then words that grow longer, each hidden once."""
    rng = random.Random(GAME if language == "en" else f"{GAME}-{language}")
    tutorial = TUTORIAL[language]
    used = {level["r"] for level in tutorial}
    for number, level in enumerate(tutorial, 1):
        yield {"n": number, "r": level["r"], "e": "", "l": level["l"], **({"p": level["p"]} if "p" in level else {})}
    for number in range(3, sum(CHAPTER_SIZES) + 1):
        length = min(max(int(along(WORD_LENGTH, number) + rng.random()), LENGTHS[0]), LENGTHS[-1])
        pool = [word for word in common[length] if word not in used and word.lower() in commonest]
        pool = pool or [word for word in common[length] if word not in used]
        if language == "es" and number % ENYE_EVERY == 0:
            pool = [word for word in pool if "Ñ" in word] or pool
        word = rng.choice(pool)
        used.add(word)
        buttons = min(len(set(word)) + round(along(EXTRA_BUTTONS, number) + rng.uniform(-1, 1)), MOST_BUTTONS)
        yield {"n": number, "r": word, "e": _given(word, rng, number), "l": max(buttons, len(word))}


def chapters(common, commonest, language="en"):
    every = list(levels(common, commonest, language))
    first = 0
    for size in CHAPTER_SIZES:
        chapter = every[first:first + size]
        yield {}, [{**level, "o": place} for place, level in enumerate(chapter)]
        first += size


def write(games_folder, write_chapters, lexicon=None):
    """English by SCOWL; another language, under its own folder, by its lexicon."""
    language = lexicon.language if lexicon else "en"
    common, uncommon, commonest = spanish_lists(lexicon) if lexicon else lists()
    folder = games_folder / GAME / ("" if language == "en" else language)
    words = folder / "Words"
    words.mkdir(parents=True, exist_ok=True)
    for stale in words.glob("*.txt"):
        stale.unlink()
    for kind, table in (("Common", common), ("Uncommon", uncommon)):
        for length, entries in table.items():
            (words / f"{kind}_{length}.txt").write_text("".join(f"{word}\n" for word in entries), encoding="utf-8")
    write_chapters(folder / "Levels", list(chapters(common, commonest, language)))
