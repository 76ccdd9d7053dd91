"""Makes a letter-wheel game's levels in one language."""

import random
from collections import Counter

import crossword
from curve import along
from lexicon import letters_of

GAMES = ("Quillrush", "Pebblet", "Kindlet", "Glimmerbox", "Keelwise", "Saverly", "Zestrel")
CROSSWORD_GAME = "Pebblet"
CHAPTER_SIZES = [10] * 2 + [12] * 5 + [15] * 8 + [20] * 40
TUTORIAL = {"en": (("ymg", "my", "gym"), ("ebd", "be", "bed")), "es": (("ols", "lo", "sol"), ("nua", "un", "una"))}

# Curves as (level, value) points. A fractional wheel size mixes the two sizes beside it.
TILES = ((3, 3), (4, 3), (6, 4), (18, 4), (40, 5), (100, 5), (240, 6), (400, 6), (800, 7), (1000, 7))
ANSWERS = ((3, 2), (6, 2.6), (18, 4), (40, 5), (100, 6), (240, 7.5), (600, 9.5), (1000, 11))
RARITY = ((3, 0.5), (30, 0.62), (100, 0.8), (250, 1), (1000, 1))
MOST_ANSWERS = {3: 2, 4: 5, 5: 8, 6: 10, 7: 12}

REST_LEVELS = 5
# How much one game's own taste may weigh against a wheel's words, so that the games' packs differ from level 3 on.
TASTE = 0.6
FIRST_RESTED_LEVEL = 12
WHEELS_COMPARED = 40


def in_board_order(words):
    return sorted(words, key=lambda word: (len(word), word.replace("ñ", "n~")))


def is_plural_pair(one, other):
    short, long = sorted((one, other), key=len)
    return long in (short + "s", short + "es")


class Pack:
    """Chooses level after level, remembering what the player has already met."""

    def __init__(self, game, lexicon):
        self._lexicon = lexicon
        self._is_crossword = game == CROSSWORD_GAME
        self._rng = random.Random(f"{game}/{lexicon.language}")
        self._unused = {size: [wheel for wheel in lexicon.wheels if len(wheel) == size] for size in MOST_ANSWERS}
        self._boards = []
        self._times_asked = Counter()
        self._taste_rng = random.Random(f"{game}/taste")
        self._taste = {}

    def levels(self):
        for number, (tiles, *answers) in enumerate(TUTORIAL[self._lexicon.language], 1):
            if letters_of(tiles) in self._unused[len(tiles)]:
                self._unused[len(tiles)].remove(letters_of(tiles))
            yield self._record(number, tiles, *self._arrange(answers[::-1], len(answers)), [])
        for number in range(3, sum(CHAPTER_SIZES) + 1):
            yield self._level(number)

    def _level(self, number):
        size = int(along(TILES, number) + self._rng.random())
        wanted = min(max(round(along(ANSWERS, number) + self._rng.uniform(-0.9, 0.9)), 2), MOST_ANSWERS[size])
        self._rng.shuffle(self._unused[size])
        for count in range(wanted, 1, -1):
            for wheel, words in self._best_wheels(number, size, count):
                answers, grid = self._arrange(words, count)
                extras = [word for word in self._lexicon.wheels[wheel] if word not in answers]
                lacks_extra = self._is_crossword and number > CHAPTER_SIZES[0] and not extras
                if len(answers) == count and not lacks_extra:
                    self._unused[size].remove(wheel)
                    return self._record(number, self._scramble(wheel), answers, grid, extras)
        raise RuntimeError(f"no wheel is left for level {number} in {self._lexicon.language}")

    def _best_wheels(self, number, size, count):
        resting = set().union(*self._boards[-REST_LEVELS if number >= FIRST_RESTED_LEVEL else -1:])
        limit = along(RARITY, number)
        found = []
        for wheel in self._unused[size]:
            words = self._candidates(wheel, resting, limit)
            if len(words) >= count:
                found.append((wheel, words))
                if len(found) == WHEELS_COMPARED:
                    break
        return sorted(found, key=lambda option: self._cost(option[1][0]) + sum(map(self._cost, option[1][:count])) / count
                      + self._taste_of(option[0]))

    def _taste_of(self, wheel):
        if wheel not in self._taste:
            self._taste[wheel] = self._taste_rng.uniform(0, TASTE)
        return self._taste[wheel]

    def _candidates(self, wheel, resting, limit):
        """The wheel's possible answers, best first, led by one that uses every tile; none without such a word."""
        rarity = self._lexicon.rarity
        words = sorted((word for word in self._lexicon.wheels[wheel]
                        if word in rarity and rarity[word] <= limit and word not in resting), key=self._cost)
        chosen = [word for word in words if len(word) == len(wheel)][:1]
        if not chosen:
            return []
        for word in words:
            if not any(word == other or is_plural_pair(word, other) for other in chosen):
                chosen.append(word)
        return chosen

    def _cost(self, word):
        """Low for a word that is a pleasure to find: familiar, long, not a mere plural and not worn out."""
        return (self._lexicon.rarity[word] - 0.15 * len(word) + 0.6 * self._lexicon.is_plural(word)
                + 0.04 * self._times_asked[word])

    def _arrange(self, words, count):
        if not self._is_crossword:
            return words[:count], None
        grid = crossword.lay_out(words, count, self._rng)
        return list(grid.places), grid

    def _scramble(self, wheel):
        """An order of the tiles that does not give a word away when read round the wheel, where one exists."""
        tiles = list(wheel)
        longest = [word for word in self._lexicon.wheels[wheel] if len(word) == len(wheel)]
        for _ in range(20):
            self._rng.shuffle(tiles)
            ring = "".join(tiles) * 2
            if not self._lexicon.offends(ring) and not any(word in ring or word[::-1] in ring for word in longest):
                break
        return tiles

    def _record(self, number, tiles, answers, grid, extras):
        self._boards.append(answers)
        self._times_asked.update(answers)
        answers = in_board_order(answers)
        texts = {"l": tiles, "r": answers, "e": in_board_order(extras)}
        record = {"n": number, **{key: "|".join(parts).upper() for key, parts in texts.items()}}
        return record | grid.encode(answers) if grid else record


def chapters(game, lexicon):
    levels = Pack(game, lexicon).levels()
    for index, size in enumerate(CHAPTER_SIZES):
        yield {"name": str(index), "index": index}, [next(levels) for _ in range(size)]
