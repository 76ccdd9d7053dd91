#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace CrosswordCreator {

/// A placed word: (x, y) is the cell of its first letter, x the column and y the row; dir 0 runs across, 1 down.
struct WordTuple {
    std::string word;
    int x = 0, y = 0, dir = 0;
};

/// A crossword under construction on a scratch board large enough to grow from its centre in any direction. The
/// first word goes in the middle; every later one must cross a letter of a placed word at an open crossing, and no two
/// words may touch side by side. The bounding box of the letters never exceeds the given limits.
class Crossword {
public:
    static constexpr char EMPTY = ' ';
    static constexpr int HORIZGAIN[2] = {1, 0};
    static constexpr int VERTGAIN[2] = {0, 1};

    /// A letter where a later word may still cross, in the direction across the word that put it there.
    struct Crosspoint {
        int x = 0, y = 0;
        char l = EMPTY;
        int dir = 0;
    };

    Crossword(int maxWidth, int maxHeight);

    void Reset();
    /// False, with the board unchanged, when the word fits nowhere.
    bool AddWord(const std::string& word, engine::Random& random);
    bool HasAvailableCrosspoints() const { return WordTuples.empty() || !crosspoints.empty(); }
    /// Turns the placements into window coordinates, and transposes a crossword taller than wide.
    void Trim();

    int Width() const { return xWindow; }
    int Height() const { return yWindow; }
    /// Window coordinates; valid as long as Trim did not transpose.
    char at(int i, int j) const { return cell(i + xOffset, j + yOffset); }
    std::string ToString() const;
    int CountFreeSpaces() const;

    /// By word; after Trim, in window coordinates.
    std::map<std::string, WordTuple> WordTuples;

    // The placement steps, public so that the rules can be tested one by one.
    bool IsValidPosition(int x, int y) const;
    bool CanPlaceWord(const std::string& word, int x, int y, int dir, int letterIndex) const;
    void PlaceWord(const WordTuple& tuple);
    bool IsLettercorner(int x, int y) const;
    bool IsSandwiched(int x, int y, int dir) const;

    const std::vector<Crosspoint>& Crosspoints() const { return crosspoints; }

private:
    char cell(int x, int y) const { return board[static_cast<std::size_t>(x * hDataMax + y)]; }
    char& cell(int x, int y) { return board[static_cast<std::size_t>(x * hDataMax + y)]; }
    bool avail(int x, int y) const { return isAvail[static_cast<std::size_t>(x * hDataMax + y)] != 0; }
    void ExtendWindow(int x, int y);
    void MarkUnavailable(int x, int y);
    const Crosspoint* CrosspointAt(int x, int y) const;

    int wMax, hMax, wDataMax, hDataMax;
    int xOffset = 0, yOffset = 0, xWindow = 1, yWindow = 1;
    std::vector<char> board;
    std::vector<char> isAvail;
    std::vector<Crosspoint> crosspoints;
};

/// Lays a whole word list out as one crossword. A run is synchronous; callers repeat runs and bound their time.
class CrosswordGenerator {
public:
    /// Shuffles the caller's list in place, then places its words in that order.
    void Generate(std::vector<std::string>& words, int maxWidth, int maxHeight, engine::Random& random);
    /// The last run placed every word.
    bool usedAllWords() const { return droppedWords.empty() && order.empty(); }
    const Crossword& GetBoard() const { return *board; }
    const std::vector<std::string>& DroppedWords() const { return droppedWords; }

private:
    void GenCrossword(engine::Random& random);

    std::optional<Crossword> board;
    std::deque<std::string> order;
    std::vector<std::string> droppedWords;
};

} // namespace CrosswordCreator
