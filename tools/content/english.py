"""English words: SCOWL says how common a word is, and a frequency list orders the common ones."""

from pathlib import Path

import wordlists
from lexicon import Lexicon

SCOWL = Path("/usr/share/dict/scowl")
RARITY_OF_SIZE = {20: 0.45, 10: 0.1}
ACCEPTED_SIZES = (10, 20, 35, 40, 50)
EVERYDAY_RARITY = 0.45
UNRANKED_PENALTY = 0.35


def scowl(size, spellings):
    files = (SCOWL / f"{spelling}-words.{size}" for spelling in spellings)
    return {word for file in files if file.exists() for word in file.read_text(encoding="latin-1").split()}


def load(frequency_folder):
    ranked = (frequency_folder / "english.txt").read_text(encoding="utf-8").split()
    rank = {word: place / len(ranked) for place, word in enumerate(ranked)}
    rarity = dict.fromkeys(wordlists.read("en-everyday"), EVERYDAY_RARITY)
    for size, base in RARITY_OF_SIZE.items():
        for word in scowl(size, ("english", "american")):
            rarity[word] = base + UNRANKED_PENALTY * rank.get(word, 1)
    accepted = set(wordlists.read("en-accepted"))
    for size in ACCEPTED_SIZES:
        accepted |= scowl(size, ("english", "american", "british", "variant_1"))
    return Lexicon("en", rarity, accepted)
