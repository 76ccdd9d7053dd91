"""Spanish words: the spelling dictionary says what is a word, and a frequency list which ones people use."""

import re
from collections import defaultdict
from pathlib import Path

import wordlists
from lexicon import Lexicon

HUNSPELL = Path("/usr/share/hunspell")
HEADWORDS = Path("/usr/share/dict/spanish")
GENDER_AND_NUMBER = "GS"
CONJUGATIONS = "REIX"
# A conjugated verb is asked for only if it is among this many of the most frequent words.
ASKED_CONJUGATIONS = 2500


def read_suffixes():
    """Maps each flag to its rules: (ending to strip, ending to add, flags of the result, condition)."""
    rules = defaultdict(list)
    for line in (HUNSPELL / "es_ES.aff").read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if len(fields) >= 5 and fields[0] == "SFX":
            flag, strip, addition, condition = fields[1:5]
            ending, _, flags = addition.partition("/")
            rules[flag].append((strip.strip("0"), ending.strip("0"), flags, re.compile(f"{condition}$")))
    return rules


def read_stems():
    for line in (HUNSPELL / "es_ES.dic").read_text(encoding="utf-8").splitlines()[1:]:
        stem, _, flags = line.strip().partition("/")
        if stem.islower():
            yield stem, flags


def inflect(stem, flags, wanted, rules):
    forms = set()
    for flag in set(flags) & set(wanted):
        for strip, ending, further, condition in rules[flag]:
            if stem.endswith(strip) and condition.search(stem):
                form = stem.removesuffix(strip) + ending
                forms |= {form} | inflect(form, further, "S", rules)
    return forms


def load(frequency_folder):
    ranked = (frequency_folder / "spanish.txt").read_text(encoding="utf-8").split()
    frequent = set(ranked)
    headwords = set(HEADWORDS.read_text(encoding="utf-8").split())
    rules = read_suffixes()
    plain, inflected = set(), set()
    for stem, flags in read_stems():
        declined = {stem} | inflect(stem, flags, GENDER_AND_NUMBER, rules)
        conjugated = inflect(stem, flags, CONJUGATIONS, rules)
        if stem in headwords or declined & frequent:
            plain |= declined
        if (conjugated | {stem}) & frequent:
            inflected |= conjugated
        inflected |= inflect(stem, flags, rules, rules) & frequent
    everyday = wordlists.read("es-everyday")
    rarity = dict.fromkeys(everyday, 0.5)
    for place, word in enumerate(ranked):
        if word in plain or (word in inflected and place < ASKED_CONJUGATIONS):
            rarity.setdefault(word, place / len(ranked))
    lexicon = Lexicon("es", rarity, plain | inflected | set(wordlists.read("es-accepted")))
    # The dictionary's words and their feminines and plurals, without the forms of verbs.
    lexicon.plain = plain | set(everyday)
    return lexicon
