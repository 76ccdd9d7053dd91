#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Sudoku {

/// The three puzzles, as the menu's Easy, Medium and Hard choose them.
enum class Difficulty { None = 0, Apprentice = 1, Scholar = 2, Master = 3 };

/// One cell of the board. A confirmed cell is locked, and its number always equals its solution.
struct CellData {
    int number = 0;
    int solution = 0;
    bool confirmed = false;

    CellData() = default;
    CellData(int number, int solution, bool confirmed) : number(number), solution(solution), confirmed(confirmed) {}
    bool operator==(const CellData&) const = default;
};

using Cells = std::array<CellData, 81>;

/// Cells are numbered 0 to 80 row by row; these give a cell's row, column and the top-left cell of its block.
constexpr int rowOf(int id) {
    return id / 9;
}
constexpr int columnOf(int id) {
    return id % 9;
}
constexpr int blockOf(int id) {
    return 27 * (rowOf(id) / 3) + 3 * (columnOf(id) / 3);
}

/// The saved form of a board: a JSON array of the 81 cells in id order.
std::string writeSavedBoard(const Cells& cells);
/// Null, with the reason, for text that is not 81 well-formed cells: a number of 0 to 9, a solution of 1 to 9, and a
/// lock only where the number is the solution.
std::optional<Cells> readSavedBoard(std::string_view text, std::string* reason = nullptr);

/// Stars for a game solved in so many seconds: three within ten minutes, two within fifteen, else one.
int GetStars(int seconds);

/// The board of one game: what each cell shows, its solution and its lock, the rules the controller asks about, and
/// the saved board of each difficulty. It knows nothing of the screen. The difficulty under which it saves is the
/// controller's, read through `difficulty`.
class SudokuModel : public engine::Component {
public:
    static constexpr int threeStarThreshold = 10 * 60;
    static constexpr int twoStarThreshold = 15 * 60;

    Cells cellData{};
    /// [id][n - 1]: whether n may still go into the empty cell id.
    std::array<std::array<bool, 9>, 81> candidateBoard{};
    std::function<Difficulty()> difficulty = [] { return Difficulty::None; };

    /// Empty for None.
    static std::string boardDataKey(Difficulty difficulty);

    /// The saved board of that difficulty, else its fixed puzzle.
    void LoadSudokuData(Difficulty difficulty);
    void LoadEasySudoku() { load(Difficulty::Apprentice); }
    void LoadScholarSudoku() { load(Difficulty::Scholar); }
    void LoadMasterSudoku() { load(Difficulty::Master); }
    /// Whether a saved board of that difficulty was restored. One that is damaged is set aside with one log line.
    bool ParseStoredData(Difficulty difficulty);
    void SaveSudokuData() const;
    void ClearSudokuData() const;

    int GetCellNumber(int id) const { return cellData[id].number; }
    int GetCellSolution(int id) const { return cellData[id].solution; }
    bool GetCellConfirmation(int id) const { return cellData[id].confirmed; }
    void SetCell(int id, int number);
    void ConfirmCell(int id);
    void Solve();
    /// Locks a cell whose number is its solution, and says whether it did.
    bool CheckCell(int id);
    /// In random order.
    std::vector<int> GetEmptyCells() const;
    int GetNumberOccurrence(int number) const;

    /// Whether no other cell of the row, column or block shows n; the solution plays no part.
    bool IsLegalRow(int id, int n) const;
    bool IsLegalCol(int id, int n) const;
    bool IsLegalSquare(int id, int n) const;
    bool IsLegal(int id, int n) const { return IsLegalRow(id, n) && IsLegalCol(id, n) && IsLegalSquare(id, n); }
    /// The other cells that show n: the column top to bottom, then the row, then the block, each once.
    std::vector<int> GetIllegalDuplicatesAround(int id, int n) const;

    /// The one empty cell of the row, column or block, with the number that completes it; (-1, 0) unless exactly one
    /// is empty.
    std::pair<int, int> GetAutoFillRow(int id) const;
    std::pair<int, int> GetAutoFillCol(int id) const;
    std::pair<int, int> GetAutoFillSquare(int id) const;

    int GetCellCandidateCount(int id) const;
    std::vector<int> GetExposedSingles() const;
    std::vector<int> GetShuffledTraversal() const;

    /// Shuffles in place with the engine's random numbers.
    template <class T>
    static void Shuffle(std::vector<T>& list);

private:
    void load(Difficulty difficulty);
    void rebuildCandidates();
    std::pair<int, int> autoFill(const std::array<int, 9>& ids) const;
};

int randomIndex(int from, int to);

template <class T>
void SudokuModel::Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i)
        std::swap(list[i], list[randomIndex(i, count)]);
}

} // namespace Sudoku
