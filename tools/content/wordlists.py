"""Reads the hand-kept lists in words/: entries apart by white space, with '#' starting a comment."""

from pathlib import Path

FOLDER = Path(__file__).parent / "words"

# A player types a word without its accents: the lists keep every word so, its Ñ a letter of its own.
_ACCENTS = str.maketrans("áéíóúüàèìòùâêîôûäëïöÁÉÍÓÚÜÀÈÌÒÙÂÊÎÔÛÄËÏÖ", "aeiouuaeiouaeiouaeioAEIOUUAEIOUAEIOUAEIO")


def fold(word):
    """The word as a player types it: its accents and diaeresis dropped, its Ñ kept."""
    return word.translate(_ACCENTS)


def lines(name):
    text = (FOLDER / f"{name}.txt").read_text(encoding="utf-8")
    return [entry for line in text.splitlines() if (entry := line.partition("#")[0].strip())]


def read(name):
    return [fold(word) for line in lines(name) for word in line.split()]


def with_plurals(words):
    return {*words, *(word + "s" for word in words if not word.endswith("s"))}


class BlockList:
    """Words kept out of a language altogether. An entry covers its plural in -s; "stem*" covers all that starts so;
    `forms` adds the further forms of the entries that the language's dictionary knows. "!word" keeps a word that is
    only a form of a blocked one by chance."""

    def __init__(self, language, forms=()):
        entries = read(f"{language}-blocked")
        self.kept = {entry[1:] for entry in entries if entry.startswith("!")}
        entries = [entry for entry in entries if not entry.startswith("!")]
        self._stems = tuple(entry[:-1] for entry in entries if entry.endswith("*"))
        self.entries = {entry for entry in entries if not entry.endswith("*")}
        self._words = with_plurals(self.entries | set(forms)) - self.kept

    def __contains__(self, word):
        word = fold(word)
        return word not in self.kept and (word in self._words or word.startswith(self._stems))

    def every_form(self):
        """Every word blocked by name, for the checks of the shipped files."""
        return sorted(self._words)
