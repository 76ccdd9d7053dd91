#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

/// A word-search board and the rules that lay one out: words along straight lines, crossing where they can, spelling
/// no filter word, and random letters in the cells that are left. Everything here is plain data and functions, safe
/// to run on a worker thread.
namespace WordSearch {

/// One cell: rows count from the top, columns from the left.
struct Position {
    int row = 0;
    int col = 0;

    bool operator==(const Position&) const = default;
    /// "row-column", as a saved board writes it.
    std::string text() const;
};

/// A step to the next cell of a line, each part -1, 0 or +1.
struct Step {
    int row = 0;
    int col = 0;

    bool operator==(const Step&) const = default;
};

namespace Direction {
enum names { UpLeft, Up, UpRight, Right, DownRight, Down, DownLeft, Left };
/// The eight steps, in the order of the names.
const std::array<Step, 8>& All();
Step of(names name);
} // namespace Direction

/// A start cell with the directions that are still to be tried from it.
struct DirectionedPosition {
    Position position;
    std::vector<Step> validDirections;
};

struct WordPlacement {
    std::string word;
    Position startingPosition;
    int verticalDirection = 0;
    int horizontalDirection = 0;
    bool starred = false;

    /// The cell of a letter; the start, with an error logged, for an index outside the word.
    Position GetLetterPosition(int letterIndex) const;
    Position end() const { return GetLetterPosition(length() - 1); }
    int length() const;
    Step step() const { return {verticalDirection, horizontalDirection}; }
};

struct WeightedDirection {
    Direction::names direction = Direction::UpLeft;
    int weight = 0;
};

inline constexpr char32_t kBlankChar = U' ';

struct Board {
    int rowSize = 0;
    int columnSize = 0;
    /// [row][column].
    std::vector<std::u32string> boardCharacters;
    /// In placement order; the game then sorts it for the word list.
    std::vector<std::string> usedWords;
    std::vector<WordPlacement> wordPlacements;
    std::vector<Direction::names> usedDirections;
    int letterCount = 0;
    int uniqueLetters = 0;
    /// Every direction but Down, which no word runs along.
    std::vector<WeightedDirection> weightedDirections;

    /// Blank cells, and the seven weights at 0.
    static Board empty(int rows, int columns);

    bool inside(Position cell) const {
        return cell.row >= 0 && cell.row < rowSize && cell.col >= 0 && cell.col < columnSize;
    }
    char32_t at(Position cell) const { return boardCharacters[cell.row][cell.col]; }
    /// The letters from one cell to another along one of the eight lines.
    std::string lineText(Position start, Position end) const;

    /// Least used first, in the fixed order that the quicksort gives.
    std::vector<WeightedDirection> SortedDirections() const;
    void IncreaseWeight(Step step);
    double Score(std::size_t configuredWords) const;
    bool IsWordStarred(const std::string& word) const;
    int GetWordIndex(const std::string& word) const;
    const WordPlacement* GetWordPlacement(const std::string& word) const;
    void UpdateWordPlacement(const WordPlacement& placement);
};

struct BoardConfig {
    int rowSize = 0;
    int columnSize = 0;
    /// Sorted in place by a run, longest first.
    std::vector<std::string> words;
    std::vector<std::string> filterWords;
    /// The filler's letters: one given several times is drawn as many times as often.
    std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz";
    std::int64_t algoTimeoutInMilliseconds = 2100;
    /// Filled by a run: each word's start cells. A run uses each start and direction once over all its candidates.
    std::map<std::string, std::vector<DirectionedPosition>> possibleWordDirections;
    /// Start and direction pairs of that table that a candidate could still try.
    int startsLeft = 0;
    /// The starred-word rule: with it on, a word that ends in "*", and with forceStar the last word of the sorted
    /// list, is placed without its stars and marked starred.
    bool useStarredWords = false;
    bool forceStar = false;

    void CalculatePossibleWordPlacements(engine::Random& random);
};

/// The in-place quicksort that the generator uses; it stays within its range even when the comparison answers at
/// random.
template <class T, class Compare>
void quickSort(std::vector<T>& items, Compare compare, int lo, int hi) {
    if (lo >= hi)
        return;
    const T pivot = items[lo + (hi - lo) / 2];
    int i = lo, j = hi;
    while (true) {
        while (i < hi && compare(items[i], pivot) < 0)
            ++i;
        while (j > lo && compare(pivot, items[j]) < 0)
            --j;
        if (i > j)
            break;
        std::swap(items[i], items[j]);
        ++i;
        --j;
    }
    if (lo < j)
        quickSort(items, compare, lo, j);
    if (i < hi)
        quickSort(items, compare, i, hi);
}
template <class T, class Compare>
void quickSort(std::vector<T>& items, Compare compare) {
    quickSort(items, compare, 0, static_cast<int>(items.size()) - 1);
}

/// The words that a board must never spell, looked up by their letters.
class FilterWords {
public:
    explicit FilterWords(const std::vector<std::string>& filterWords);

    /// Whether a filter word runs through the cell, in any of the eight directions.
    bool spelledThrough(const Board& board, Position position) const;

private:
    std::vector<std::u32string> words;
    /// For each letter, the filter words that hold it, and where.
    std::unordered_map<char32_t, std::vector<std::pair<std::size_t, std::size_t>>> byLetter;
};

/// The filler's letters for boards of that language ("en" or "es"): A to Z equally often, and in Spanish Ñ as well, as
/// rare as it is in Spanish text.
std::string fillerLetters(const std::string& language);

/// What decides how long a run goes on: true while candidates may still be built.
using KeepGoing = std::function<bool()>;

/// Builds candidates while keepGoing answers true, and at least one, until no later candidate could do better; then
/// fills the best one's blanks. Nothing when the filler letters cannot avoid a filter word.
std::optional<Board> generateBoard(BoardConfig& config, engine::Random& random, const KeepGoing& keepGoing);

} // namespace WordSearch
