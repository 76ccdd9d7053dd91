/*
 * Lays out word-search boards by repeated random trial. generateBoard sorts the words, lists the
 * start cells and directions that keep each one on the grid, builds candidate boards word by word,
 * and fills the blanks of the one that scores best. Each word first tries to cross letters already
 * placed and falls back on the listed starts. That list lives in the config and shrinks as
 * candidates draw from it, so it is shared state of the whole run: a start and direction tried in
 * one candidate is gone for the next.
 */
#include "games/wordsearch/board/Board.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/values/Text.h"

#include <fmt/format.h>

namespace WordSearch {

std::string Position::text() const {
    return fmt::format("{}-{}", row, col);
}

namespace Direction {

const std::array<Step, 8>& All() {
    // The position in the array is the enum value, since of() indexes with it: Right is 3 and
    // steps[3] is {0, 1}. Changing one order means changing the other.
    static constexpr std::array<Step, 8> steps{{{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};
    return steps;
}

Step of(names name) {
    return All()[name];
}

} // namespace Direction

namespace {

// Checks no bounds. A negative count walks backwards, which the searches use to get from a letter
// to the start of its word: {2, 5} with step {0, 1} and count -3 gives {2, 2}.
Position along(Position start, Step step, int count) {
    return {start.row + count * step.row, start.col + count * step.col};
}

// This order seeds weightedDirections, so it also decides how SortedDirections arranges directions
// of equal weight.
constexpr std::array kWeightedOrder{Direction::UpLeft,    Direction::Up,       Direction::UpRight, Direction::Right,
                                    Direction::DownRight, Direction::DownLeft, Direction::Left};

} // namespace

int WordPlacement::length() const {
    return engine::length(word);
}

// Indexes count from 0: a three-letter word that starts at {2, 5} and runs {-1, -1} has its letter
// 2 at {0, 3}. For an empty word, end() asks for index -1 and so gets the start and a logged
// error.
Position WordPlacement::GetLetterPosition(int letterIndex) const {
    if (letterIndex < 0 || letterIndex >= length()) {
        engine::logError(fmt::format("can't get index for letter with letterIndex {}", letterIndex));
        return startingPosition;
    }
    return along(startingPosition, step(), letterIndex);
}

Board Board::empty(int rows, int columns) {
    Board board;
    board.rowSize = rows;
    board.columnSize = columns;
    board.boardCharacters.assign(rows, std::u32string(columns, kBlankChar));
    for (Direction::names name : kWeightedOrder)
        board.weightedDirections.push_back({name, 0});
    return board;
}

std::string Board::lineText(Position start, Position end) const {
    // Each part is the sign of the difference. From {4, 1} to {1, 4} the step is {-1, 1} and the
    // count is 3, which reads four letters because both ends are included. Equal cells give a step
    // of {0, 0} and one letter.
    const Step step{(end.row > start.row) - (end.row < start.row), (end.col > start.col) - (end.col < start.col)};
    const int count = std::max(std::abs(end.row - start.row), std::abs(end.col - start.col));
    std::u32string text;
    for (int k = 0; k <= count; ++k)
        if (const Position cell = along(start, step, k); inside(cell))
            text += at(cell);
    return engine::encode(text);
}

std::vector<WeightedDirection> Board::SortedDirections() const {
    // Sorts a copy, so the base order stays put and equal weights give the same sequence on every
    // call. The quicksort is not stable: directions of equal weight may come out in another order
    // than they went in.
    std::vector<WeightedDirection> sorted = weightedDirections;
    quickSort(sorted, [](const WeightedDirection& a, const WeightedDirection& b) { return a.weight - b.weight; });
    return sorted;
}

// Keeps two records in step: the weight, which steers later words to less used directions, and
// usedDirections, which holds a direction once however often it is used and feeds Score. Down has
// no weight, so a step of Down changes nothing.
void Board::IncreaseWeight(Step step) {
    for (WeightedDirection& weighted : weightedDirections)
        if (Direction::of(weighted.direction) == step) {
            ++weighted.weight;
            if (std::ranges::find(usedDirections, weighted.direction) == usedDirections.end())
                usedDirections.push_back(weighted.direction);
            return;
        }
}

// Adds three shares: words placed, letters saved by crossing, and directions used out of eight.
// With 9 of 10 words, 50 letters on 40 cells and 6 directions, that is 0.9 + 0.2 + 0.75 = 1.85.
// The last share stops at 7/8, as Down is not used.
double Board::Score(std::size_t configuredWords) const {
    const double placed = configuredWords == 0 ? 0 : static_cast<double>(usedWords.size()) / configuredWords;
    const double shared = letterCount == 0 ? 0 : 1 - static_cast<double>(uniqueLetters) / letterCount;
    return placed + shared + static_cast<double>(usedDirections.size()) / Direction::All().size();
}

bool Board::IsWordStarred(const std::string& word) const {
    const WordPlacement* placement = GetWordPlacement(word);
    return placement && placement->starred;
}

// A word placed twice is found at its first placement, and the lookups and the update below
// inherit that.
int Board::GetWordIndex(const std::string& word) const {
    for (std::size_t i = 0; i < wordPlacements.size(); ++i)
        if (wordPlacements[i].word == word)
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into wordPlacements, so it must not be kept across a change that adds or
// removes placements.
const WordPlacement* Board::GetWordPlacement(const std::string& word) const {
    const int index = GetWordIndex(word);
    return index < 0 ? nullptr : &wordPlacements[index];
}

// Replaces the record alone; the letters on the board stay as they are, and an unknown word is
// ignored.
void Board::UpdateWordPlacement(const WordPlacement& placement) {
    if (const int index = GetWordIndex(placement.word); index >= 0)
        wordPlacements[index] = placement;
}

void BoardConfig::CalculatePossibleWordPlacements(engine::Random& random) {
    possibleWordDirections.clear();
    startsLeft = 0;
    for (const std::string& word : words) {
        const int length = engine::length(word);
        std::vector<DirectionedPosition> starts;
        for (int row = 0; row < rowSize; ++row)
            for (int col = 0; col < columnSize; ++col) {
                DirectionedPosition start{{row, col}, {}};
                for (const Step step : Direction::All()) {
                    // The start is inside and the line is straight, so checking the last cell
                    // covers the whole word. A four-letter word at {0, 0} of a 10 by 10 grid keeps
                    // Right, ending at {0, 3}, and DownRight, ending at {3, 3}.
                    const Position last = along(start.position, step, length - 1);
                    // Down is never tried, so it is never listed.
                    if (step != Direction::of(Direction::Down) && last.row >= 0 && last.row < rowSize &&
                        last.col >= 0 && last.col < columnSize)
                        start.validDirections.push_back(step);
                }
                if (!start.validDirections.empty())
                    starts.push_back(std::move(start));
            }
        random.shuffle(starts);
        possibleWordDirections[word] = std::move(starts);
    }
    // Counted from the finished map, because a repeated word overwrites its own entry and would
    // otherwise be counted twice.
    for (const auto& [word, starts] : possibleWordDirections)
        for (const DirectionedPosition& start : starts)
            startsLeft += static_cast<int>(start.validDirections.size());
}

FilterWords::FilterWords(const std::vector<std::string>& filterWords) {
    for (const std::string& filter : filterWords) {
        if (filter.empty())
            continue;
        words.push_back(engine::decode(filter));
        const std::u32string& letters = words.back();
        // Each occurrence gets its own entry: "ABA" is listed under A at 0 and at 2, and under B
        // at 1. Words are kept by index, as pointers would break when the vector grows.
        for (std::size_t at = 0; at < letters.size(); ++at)
            byLetter[letters[at]].push_back({words.size() - 1, at});
    }
}

// Lines each filter word up so that its matching letter falls on the cell, then compares the whole
// word. For "BAD" and an A at {3, 3}, the step Right starts at {3, 2}. Down is tried here too,
// since filler letters can spell a word downwards. The position itself must be inside the board.
bool FilterWords::spelledThrough(const Board& board, Position position) const {
    const char32_t c = board.at(position);
    if (c == kBlankChar)
        return false;
    const auto uses = byLetter.find(c);
    if (uses == byLetter.end())
        return false;
    for (const auto& [word, at] : uses->second) {
        const std::u32string& filter = words[word];
        for (const Step step : Direction::All()) {
            const Position start = along(position, step, -static_cast<int>(at));
            bool spelled = true;
            for (std::size_t i = 0; i < filter.size() && spelled; ++i) {
                const Position cell = along(start, step, static_cast<int>(i));
                // The bounds test must come first, as at() indexes without one.
                spelled = board.inside(cell) && board.at(cell) == filter[i];
            }
            if (spelled)
                return true;
        }
    }
    return false;
}

namespace {

// The working state of one generateBoard call. The config is held by reference, so the table that
// candidates use up is the caller's own. generateBoard initialises the members by position, so
// their order matters.
struct Run {
    BoardConfig& config;
    engine::Random& random;
    FilterWords filters;
    // Reused from word to word and candidate to candidate.
    std::vector<DirectionedPosition> hingeList;
    // Points into hingeList or into the word's table entry; neither vector may grow or lose
    // elements while these pointers are in use.
    std::vector<DirectionedPosition*> current;
    // The cells that the present attempt turned from blank to letter, which are the ones to blank
    // again if it is rejected.
    std::vector<Position> written;

    /// Every line through a letter already on the board that the word could share. Down is never tried.
    void findHinges(const Board& board, const std::u32string& word) {
        // With letter k on the cell, k letters lie before it and length - 1 - k after it. Only
        // that letter and the two ends are checked here; tryEntry compares the rest. A line that
        // crosses several matching letters is listed once for each.
        hingeList.clear();
        const int length = static_cast<int>(word.size());
        for (int row = 0; row < board.rowSize; ++row)
            for (int col = 0; col < board.columnSize; ++col)
                for (int k = 0; k < length; ++k) {
                    if (board.boardCharacters[row][col] != word[k])
                        continue;
                    for (const Step step : Direction::All()) {
                        if (step == Direction::of(Direction::Down))
                            continue;
                        const Position start = along({row, col}, step, -k);
                        if (board.inside(start) && board.inside(along({row, col}, step, length - 1 - k)))
                            hingeList.push_back({start, {step}});
                    }
                }
    }

    /// Tries the entry's remaining directions in the board's order; true once the word is placed.
    bool tryEntry(Board& board, DirectionedPosition& entry, const std::vector<WeightedDirection>& order,
                  const std::string& word, const std::u32string& letters, bool precomputed, bool starred) {
        const int length = static_cast<int>(letters.size());
        // k moves on when the direction is not in the entry or the word does not fit. After a
        // filter word is found it stays, and the next pass moves it on because the direction has
        // been erased.
        for (std::size_t k = 0; !entry.validDirections.empty() && k < order.size();) {
            const Step step = Direction::of(order[k].direction);
            const auto slot = std::ranges::find(entry.validDirections, step);
            if (slot == entry.validDirections.end()) {
                ++k;
                continue;
            }
            // Erased before the outcome is known, so success and failure both use it up. For a
            // table entry this lasts for the rest of the run, and startsLeft has to follow.
            entry.validDirections.erase(slot);
            if (precomputed)
                --config.startsLeft;
            bool fits = true;
            for (int i = 0; i < length && fits; ++i) {
                // No bounds check is needed, as both sources list only lines that stay on the
                // board.
                const char32_t c = board.at(along(entry.position, step, i));
                fits = c == kBlankChar || c == letters[i];
            }
            if (!fits) {
                ++k;
                continue;
            }
            written.clear();
            for (int i = 0; i < length; ++i)
                if (const Position cell = along(entry.position, step, i); board.at(cell) == kBlankChar) {
                    board.boardCharacters[cell.row][cell.col] = letters[i];
                    written.push_back(cell);
                }
            // The board spelled no filter word before, so a new one runs through a letter just written.
            if (std::ranges::any_of(written, [&](Position cell) { return filters.spelledThrough(board, cell); })) {
                // Letters shared with earlier words are not in the list, so undoing this word
                // leaves those words whole.
                for (const Position cell : written)
                    board.boardCharacters[cell.row][cell.col] = kBlankChar;
                continue;
            }
            board.wordPlacements.push_back({word, entry.position, step.row, step.col, starred});
            board.usedWords.push_back(word);
            board.IncreaseWeight(step);
            // The whole length counts here but only the new cells below: a four-letter word that
            // crosses one letter adds 4 and 3, and Score turns the gap into its crossing share.
            board.letterCount += length;
            board.uniqueLetters += static_cast<int>(written.size());
            return true;
        }
        return false;
    }

    void place(Board& board, const std::string& word, const std::u32string& letters, bool starred) {
        findHinges(board, letters);
        // Taken once per word, since weights change only when a word is placed.
        const std::vector<WeightedDirection> order = board.SortedDirections();
        // Hinge entries belong to this word alone; precomputed ones are the table's own.
        current.clear();
        for (DirectionedPosition& entry : hingeList)
            current.push_back(&entry);
        bool precomputed = false;
        while (true) {
            if (current.empty()) {
                // The first time the entries run out, the search moves from hinges to the table;
                // the second time it gives up. The word is then missing from this candidate, which
                // lowers its score.
                if (precomputed)
                    return;
                precomputed = true;
                const auto table = config.possibleWordDirections.find(word);
                if (table == config.possibleWordDirections.end()) {
                    engine::logWarning(fmt::format("BoardConfig. Asked for orders of inexisting word {}", word));
                    return;
                }
                // A start whose directions are all used up can place nothing again.
                std::erase_if(table->second,
                              [](const DirectionedPosition& entry) { return entry.validDirections.empty(); });
                for (DirectionedPosition& entry : table->second)
                    current.push_back(&entry);
                if (current.empty())
                    return;
            }
            // Drawn at random, each entry once.
            const int index = random.below(static_cast<int>(current.size()));
            DirectionedPosition& entry = *current[index];
            // Fills the gap with the last pointer instead of shifting the rest. The entry stays
            // valid, as it refers to the start itself and not to the slot in current.
            current[index] = current.back();
            current.pop_back();
            if (tryEntry(board, entry, order, word, letters, precomputed, starred))
                return;
        }
    }

    Board candidate(const std::vector<std::u32string>& letters) {
        Board board = Board::empty(config.rowSize, config.columnSize);
        for (std::size_t i = 0; i < config.words.size(); ++i) {
            if (config.words[i].empty()) {
                engine::logWarning("[WordSearch] One of the words what an empty string.");
                continue;
            }
            // Starred words are a dormant rule: the switch is off, and then every word is placed as written.
            const std::string& word = config.words[i];
            if (config.useStarredWords && (word.ends_with('*') || (config.forceStar && i + 1 == config.words.size()))) {
                // "CAT**" becomes "CAT": the last character that is no star is at 2, so three are
                // kept.
                const std::string trimmed = word.substr(0, word.find_last_not_of('*') + 1);
                // The start cells are listed under the word as written, so a trimmed one crosses letters only.
                place(board, trimmed, engine::decode(trimmed), true);
            } else {
                place(board, word, letters[i], false);
            }
        }
        return board;
    }

    bool fill(Board& board) {
        const std::u32string pool = engine::decode(config.randomCharacters);
        for (int row = 0; row < board.rowSize; ++row)
            for (int col = 0; col < board.columnSize; ++col) {
                if (board.boardCharacters[row][col] != kBlankChar)
                    continue;
                // Every cell starts again from the full pool. Repeated letters keep their odds,
                // and a rejected letter loses all its copies at once: from "AAB", rejecting A
                // leaves B.
                std::u32string left = pool;
                while (true) {
                    if (left.empty()) {
                        engine::logError("[WordSearch] A random character could not be placed because all letters in "
                                         "the randomCharacters list create a word in filterWords.");
                        return false;
                    }
                    const char32_t letter = left[random.below(static_cast<int>(left.size()))];
                    board.boardCharacters[row][col] = letter;
                    // Checking this one cell is enough, because a filter word is complete only
                    // when its last blank is filled, and that cell is checked then.
                    if (!filters.spelledThrough(board, {row, col}))
                        break;
                    std::erase(left, letter);
                }
            }
        return true;
    }
};

} // namespace

std::string fillerLetters(const std::string& language) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (language != "es")
        return letters;
    // Ñ is about a third of a percent of Spanish text: once beside twelve of each other letter.
    std::string pool;
    for (int copies = 0; copies < 12; ++copies)
        pool += letters;
    // The pool holds 12 * 26 + 1 = 313 letters. Ñ takes more than one byte in UTF-8, so fill
    // decodes the pool before it draws.
    return pool + "Ñ";
}

std::optional<Board> generateBoard(BoardConfig& config, engine::Random& random, const KeepGoing& keepGoing) {
    Run run{config, random, FilterWords(config.filterWords), {}, {}, {}};
    // Longer words first; words of one length in a random order, which the bounded quicksort allows.
    quickSort(config.words, [&random](const std::string& x, const std::string& y) {
        // Negative puts x first: lengths 7 and 4 give 4 - 7 = -3.
        const int difference = engine::length(y) - engine::length(x);
        return difference != 0 ? difference : (random.below(2) == 0 ? -1 : 1);
    });
    config.CalculatePossibleWordPlacements(random);
    // Runs parallel to config.words by index, so it is built after the sort and the words must
    // keep their order from here on.
    std::vector<std::u32string> letters;
    for (const std::string& word : config.words)
        letters.push_back(engine::decode(word));

    std::optional<Board> best;
    double bestScore = 0;
    // The body runs before the first test, so best holds a board even when there are no starts or
    // keepGoing is false at once.
    do {
        Board next = run.candidate(letters);
        const double score = next.Score(config.words.size());
        // On equal scores the earlier candidate stays.
        if (!best || bestScore < score) {
            best = std::move(next);
            bestScore = score;
        }
        // Once every start is used up a candidate places nothing, and cannot beat the best.
    } while (config.startsLeft > 0 && keepGoing());
    // Only the winner is filled, since the score does not depend on filler letters.
    if (!run.fill(*best))
        return std::nullopt;
    return best;
}

} // namespace WordSearch
