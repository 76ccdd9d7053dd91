"""Spanish words: the spelling dictionary says what is a word, and a frequency list which ones people use.

Every word is kept as a player types it, without accents and with Ñ a letter of its own (wordlists.fold): DIA for
día, ARBOL for árbol, AÑO for año."""

import re
from collections import defaultdict
from pathlib import Path

import wordlists
from lexicon import Lexicon

HUNSPELL = Path("/usr/share/hunspell")
HEADWORDS = Path("/usr/share/dict/spanish")
GENDER_AND_NUMBER = "GS"
CONJUGATIONS = "REIXD"
# The everyday band of answers: a word is asked for only if it is among this many of the most frequent, a conjugated
# verb among the second figure.
ASKED_WORDS = 6000
ASKED_CONJUGATIONS = 2000
EVERYDAY_RARITY = 0.5
# Verb forms that Mexico does not use, or hardly: those of vosotros, and the past subjunctive in -se. They are accepted
# but never asked.
NOT_MEXICAN = re.compile("(áis|éis|ais|eis|ís|[aei]d|[aá]se|[aá]ses|[aá]sen|ásemos|[ií]ese|[ií]eses|[ií]esen|iésemos)$")
# An infinitive with a pronoun that the dictionary lists as a word of its own (haberte): accepted, never asked.
CLITIC = re.compile("(me|te|se|le|les|lo|los|la|las|nos)$")
# The same among the dictionary's irregular forms, which it lists as words of their own (sois, fuese), but SEIS.
NOT_MEXICAN_WORD = re.compile("(áis|éis|[^e]ais|[^s]eis|[aá]se|[aá]ses|[aá]sen|[ií]ese|[ií]eses|[ií]esen)$")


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


def read_stems(names=False):
    """The dictionary's words and their flags; with names, its words written with a capital instead."""
    for line in (HUNSPELL / "es_ES.dic").read_text(encoding="utf-8").splitlines()[1:]:
        stem, _, flags = line.strip().partition("/")
        if stem.islower() or (names and stem[:1].isupper()):
            yield stem, flags


def inflect(stem, flags, wanted, rules):
    forms = set()
    for flag in set(flags) & set(wanted):
        for strip, ending, further, condition in rules[flag]:
            if stem.endswith(strip) and condition.search(stem):
                form = stem.removesuffix(strip) + ending
                forms |= {form} | inflect(form, further, "S", rules)
    return forms


def folded(words):
    return {wordlists.fold(word) for word in words}


def load(frequency_folder):
    ranked = (frequency_folder / "spanish.txt").read_text(encoding="utf-8").split()
    place = {}
    for index, word in enumerate(ranked):
        place.setdefault(wordlists.fold(word), index)
    frequent = set(place)
    headwords = {word for word in HEADWORDS.read_text(encoding="utf-8").split() if word.isalpha() and word.islower()}
    rules = read_suffixes()
    entries = wordlists.BlockList("es").entries
    stems = list(read_stems())
    infinitives = {stem for stem, _ in stems if stem.endswith(("ar", "er", "ir", "ír"))}
    # The headword list holds words that the spelling dictionary lacks (dedo, tortilla), and names in lower case
    # (londres), which the dictionary writes with a capital.
    names = {wordlists.fold(stem.lower()) for stem, _ in read_stems(names=True) if not stem.islower()}
    listed = folded(word for word in headwords if not NOT_MEXICAN_WORD.search(word)) - names
    plain = set(listed)
    conjugations, further, blocked_forms, verb_forms = set(), folded(headwords) - listed - names, set(), set()
    # As the dictionaries spell them, accents and all, to tell which accentless spellings are words of their own.
    spelled = set(headwords)
    for stem, flags in stems:
        declined = {stem} | inflect(stem, flags, GENDER_AND_NUMBER, rules)
        conjugated = inflect(stem, flags, CONJUGATIONS, rules)
        every = inflect(stem, flags, rules, rules)
        spelled |= declined | every
        verb_forms |= conjugated
        plain_forms, every_form = folded(declined), folded(every)
        # A blocked word takes all its forms with it: a verb every conjugation, a noun or adjective its feminine and
        # plural.
        if wordlists.fold(stem) in entries:
            blocked_forms |= plain_forms | (every_form if conjugated else set())
        if not flags and (NOT_MEXICAN_WORD.search(stem) or CLITIC.sub("", stem) in infinitives):
            further |= plain_forms
        elif stem in headwords or plain_forms & frequent:
            plain |= plain_forms
        asked = folded(form for form in conjugated if not NOT_MEXICAN.search(form))
        if (folded(conjugated) | {wordlists.fold(stem)}) & frequent:
            conjugations |= asked
        further |= every_form & frequent
    blocked = wordlists.BlockList("es", blocked_forms)
    # Where the accentless spelling is a word of its own (sera, tenia, papa), a board asks for it only if it is chosen;
    # a conjugation spelled as another of the same verb (hablo, habló) is no such case.
    clashes = {wordlists.fold(word) for word in ranked if word != wordlists.fold(word) and word in spelled
               and wordlists.fold(word) in spelled and wordlists.fold(word) not in verb_forms}
    clashes -= set(wordlists.read("es-accent-answers"))
    everyday = wordlists.read("es-everyday")
    rarity = dict.fromkeys(everyday, EVERYDAY_RARITY)
    for word, index in sorted(place.items(), key=lambda item: item[1]):
        if word in clashes:
            continue
        if (word in plain and index < ASKED_WORDS) or (word in conjugations and index < ASKED_CONJUGATIONS):
            rarity.setdefault(word, index / len(ranked))
    accepted = plain | conjugations | further | set(wordlists.read("es-accepted")) | set(everyday)
    lexicon = Lexicon("es", rarity, accepted, blocked)
    # The dictionary's words and their feminines and plurals, without the forms of verbs.
    lexicon.plain = plain | set(everyday)
    return lexicon
