"""Reads the hand-kept lists in words/: entries apart by white space, with '#' starting a comment."""

from pathlib import Path

FOLDER = Path(__file__).parent / "words"


def lines(name):
    text = (FOLDER / f"{name}.txt").read_text(encoding="utf-8")
    return [entry for line in text.splitlines() if (entry := line.partition("#")[0].strip())]


def read(name):
    return [word for line in lines(name) for word in line.split()]


def with_plurals(words):
    return {*words, *(word + "s" for word in words if not word.endswith("s"))}


class BlockList:
    """Words kept out of a language altogether. An entry covers its plural in -s; "stem*" covers all that starts so."""

    def __init__(self, language):
        entries = read(f"{language}-blocked")
        self._stems = tuple(entry[:-1] for entry in entries if entry.endswith("*"))
        self._words = with_plurals(entries)

    def __contains__(self, word):
        return word in self._words or word.startswith(self._stems)
