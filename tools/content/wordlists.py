"""Reads the hand-kept lists in words/: entries apart by white space, with '#' starting a comment."""

from pathlib import Path

FOLDER = Path(__file__).parent / "words"


def read(name):
    lines = (FOLDER / f"{name}.txt").read_text(encoding="utf-8").splitlines()
    return [word for line in lines for word in line.partition("#")[0].split()]


class BlockList:
    """Words kept out of a language altogether. An entry covers its plural in -s; "stem*" covers all that starts so."""

    def __init__(self, language):
        entries = read(f"{language}-blocked")
        self._stems = tuple(entry[:-1] for entry in entries if entry.endswith("*"))
        self._words = {entry + ending for entry in entries for ending in ("", "s")}

    def __contains__(self, word):
        return word in self._words or word.startswith(self._stems)
