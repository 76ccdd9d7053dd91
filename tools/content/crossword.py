"""Lays a board's answers out as a small connected crossword."""

MAX_SIDE = 9
ACROSS, DOWN = 0, 1
ATTEMPTS = 6


class Crossword:
    """Words on an endless grid; `places` maps each to its (row, column, direction)."""

    def __init__(self, first, direction):
        self.places = {}
        self._letters = {}
        self._taken = set()
        self._put(first, (0, 0, direction))

    def add(self, word, rng):
        """Crosses the word with the others where it keeps the grid tightest, if it fits anywhere."""
        starts = {(row - index * direction, column - index * (1 - direction), direction)
                  for (row, column), held in self._letters.items()
                  for index, letter in enumerate(word) if letter == held
                  for direction in (ACROSS, DOWN)}
        options = []
        for place in sorted(starts):
            if self._fits(word, place):
                squares = _squares(word, place)
                height, width = _extent([*self._letters, *squares])
                crossings = sum(square in self._letters for square in squares)
                if max(height, width) <= MAX_SIDE:
                    options.append((height + width + max(height, width) - 3 * crossings + 2 * rng.random(), place))
        if options:
            self._put(word, min(options)[1])

    def size(self):
        return _extent(self._letters)

    def encode(self, answers):
        """The level file's "m" and "g" for answers in the given order."""
        top, left = map(min, zip(*self._letters))
        places = (self.places[word] for word in answers)
        return {"m": "|".join(f"{row - top},{column - left},{direction}" for row, column, direction in places),
                "g": "{}|{}".format(*self.size())}

    def _put(self, word, place):
        self.places[word] = place
        for square, letter in zip(_squares(word, place), word):
            self._letters[square] = letter
            self._taken.add((square, place[2]))

    def _fits(self, word, place):
        row, column, direction = place
        down, right = direction, 1 - direction
        ends = (row - down, column - right), (row + down * len(word), column + right * len(word))
        if any(end in self._letters for end in ends):
            return False
        for (y, x), letter in zip(_squares(word, place), word):
            if (y, x) in self._letters:
                if self._letters[y, x] != letter or ((y, x), direction) in self._taken:
                    return False
            elif (y - right, x - down) in self._letters or (y + right, x + down) in self._letters:
                return False
        return True


def _squares(word, place):
    row, column, direction = place
    return [(row + index * direction, column + index * (1 - direction)) for index in range(len(word))]


def _extent(squares):
    return tuple(max(axis) - min(axis) + 1 for axis in zip(*squares))


def lay_out(words, count, rng):
    """The fullest, then smallest, crossword found of the first word and up to count - 1 others, earlier ones first."""
    def attempt():
        grid = Crossword(words[0], ACROSS if rng.random() < 0.7 else DOWN)
        for word in words[1:] * 2:
            if len(grid.places) < count and word not in grid.places:
                grid.add(word, rng)
        return grid

    return min((attempt() for _ in range(ATTEMPTS)), key=lambda grid: (-len(grid.places), sum(grid.size())))
