"""The words of one language, sorted into those a board may ask for and those it merely accepts."""

import re
from collections import defaultdict
from itertools import combinations

import wordlists

MAX_TILES = 7
MIN_LETTERS = 3
PLAYABLE = re.compile(f"[a-zñ]{{{MIN_LETTERS},{MAX_TILES}}}")


def letters_of(word):
    return "".join(sorted(word))


class Lexicon:
    """`rarity` maps each possible answer to a figure from 0 (everyone's word) to 1; `accepted` holds all real words."""

    def __init__(self, language, rarity, accepted, blocked=None):
        blocked = self.blocked = blocked or wordlists.BlockList(language)
        never_asked = wordlists.with_plurals(wordlists.read(f"{language}-never-asked"))
        self.language = language
        # Every real word that is not blocked, of any length; the word-search categories are checked against it.
        self.dictionary = {word for word in {*accepted, *rarity} if word.isalpha() and word not in blocked}
        self.accepted = {word for word in {*accepted, *rarity} if PLAYABLE.fullmatch(word) and word not in blocked}
        self.rarity = {word: rarity[word] for word in sorted(rarity) if word in self.accepted and word not in never_asked}
        self._anagrams = defaultdict(list)
        for word in self.accepted:
            self._anagrams[letters_of(word)].append(word)
        self.wheels = {letters: self._spelled_by(letters) for letters in map(letters_of, self.rarity)}

    def _spelled_by(self, letters):
        picks = {"".join(pick) for size in range(MIN_LETTERS, len(letters) + 1) for pick in combinations(letters, size)}
        return sorted(word for pick in picks for word in self._anagrams.get(pick, ()))

    def is_plural(self, word):
        return word.endswith("s") and not word.endswith("ss") and (word[:-1] in self.accepted or (
            word.endswith("es") and word[:-2] in self.accepted))

    def offends(self, text):
        """Whether a blocked word of four letters or more can be read in the text."""
        return any(text[start:end] in self.blocked for start in range(len(text)) for end in range(start + 4, len(text) + 1))
