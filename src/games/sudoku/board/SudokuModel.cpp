/*
 * Holds a Sudoku board's 81 cells, moves them to and from the preferences, and answers questions
 * about rows, columns and blocks. Loading takes the saved board if it reads well, else the
 * built-in puzzle, and then works out the candidates. The queries read cellData, and the candidate
 * ones also candidateBoard, which is derived from it, so a change of number must be followed by
 * rebuildCandidates. Saving and clearing go by difficulty() while loading goes by its argument, so
 * the two must agree for a board to come back under its own key.
 */
#include "games/sudoku/board/SudokuModel.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Json.h"
#include "games/sudoku/board/Puzzles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Sudoku {
namespace {

const Puzzle* puzzleOf(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Apprentice: return &kApprentice;
    case Difficulty::Scholar: return &kScholar;
    case Difficulty::Master: return &kMaster;
    case Difficulty::None: break;
    }
    return nullptr;
}

// Ids run row by row from 0 to 80, so row 4 is 36 to 44.
std::array<int, 9> rowIds(int id) {
    std::array<int, 9> ids{};
    for (int i = 0; i < 9; ++i)
        ids[i] = 9 * rowOf(id) + i;
    return ids;
}

std::array<int, 9> columnIds(int id) {
    std::array<int, 9> ids{};
    for (int i = 0; i < 9; ++i)
        ids[i] = 9 * i + columnOf(id);
    return ids;
}

// blockOf must give the id of the block's top left cell: from 30 come 30, 31, 32, then 39, 40, 41,
// then 48, 49, 50.
std::array<int, 9> blockIds(int id) {
    std::array<int, 9> ids{};
    for (int i = 0; i < 9; ++i)
        ids[i] = blockOf(id) + 9 * (i / 3) + i % 3;
    return ids;
}

} // namespace

// The three field names must stay those that readSavedBoard looks up. A comma goes before each
// cell but the first, as the text then holds only its opening bracket.
std::string writeSavedBoard(const Cells& cells) {
    // The board is saved with every move, so its text is written straight out, as the JSON writer would write it,
    // rather than through a tree of 81 objects.
    std::string text = "[";
    for (const CellData& cell : cells)
        fmt::format_to(std::back_inserter(text), R"({}{{"number":{},"solution":{},"confirmed":{}}})",
                       text.size() > 1 ? "," : "", cell.number, cell.solution, cell.confirmed);
    return text + "]";
}

// All or nothing: one bad cell rejects the whole board, and the reason is written only on failure
// and only if the caller passed a place for it.
std::optional<Cells> readSavedBoard(std::string_view text, std::string* reason) {
    const auto fail = [reason](std::string why) -> std::optional<Cells> {
        if (reason)
            *reason = std::move(why);
        return std::nullopt;
    };
    const std::optional<engine::Json> json = engine::parseJson(text);
    if (!json || !json->is_array())
        return fail("it is not a JSON list");
    if (json->size() != 81)
        return fail(fmt::format("it has {} cells", json->size()));
    Cells cells{};
    for (int id = 0; id < 81; ++id) {
        const engine::Json& item = (*json)[id];
        const engine::Json& numberJson = engine::member(item, "number");
        const engine::Json& solutionJson = engine::member(item, "solution");
        const engine::Json& confirmedJson = engine::member(item, "confirmed");
        if (!numberJson.is_number_integer() || !solutionJson.is_number_integer() || !confirmedJson.is_boolean())
            return fail(fmt::format("cell {} is not a number, a solution and a lock", id));
        // An integer in the JSON may still be too large for an int, so the conversion can fail
        // after the type check has passed.
        const std::optional<int> number = engine::asInt(numberJson);
        const std::optional<int> solution = engine::asInt(solutionJson);
        const bool confirmed = confirmedJson.get<bool>();
        if (!number || !solution)
            return fail(fmt::format("cell {} is out of range", id));
        // Zero is a valid number, an empty cell, but not a valid solution.
        if (*number < 0 || *number > 9 || *solution < 1 || *solution > 9)
            return fail(fmt::format("cell {} is out of range", id));
        // This also turns down a locked cell that is empty, since 0 never equals a solution of 1
        // to 9.
        if (confirmed && *number != *solution)
            return fail(fmt::format("cell {} is locked on a wrong number", id));
        cells[id] = {*number, *solution, confirmed};
    }
    return cells;
}

// Both limits are inclusive: a time equal to threeStarThreshold still earns three stars, and the
// lowest result is one.
int GetStars(int seconds) {
    if (seconds <= SudokuModel::threeStarThreshold)
        return 3;
    return seconds <= SudokuModel::twoStarThreshold ? 2 : 1;
}

int randomIndex(int from, int to) {
    return engine::random().range(from, to);
}

// None gives an empty key, which loading, saving and clearing all take as nothing to do.
std::string SudokuModel::boardDataKey(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Apprentice: return "sudoku_board_data_apprentice";
    case Difficulty::Scholar: return "sudoku_board_data_scholar";
    case Difficulty::Master: return "sudoku_board_data_master";
    case Difficulty::None: break;
    }
    return {};
}

void SudokuModel::LoadSudokuData(Difficulty difficulty) {
    if (!puzzleOf(difficulty)) {
        engine::logError("Can't load sudoku data: Sudoku difficulty not set.");
        return;
    }
    load(difficulty);
}

// The difficulty must have a puzzle, as the pointer is followed unchecked; LoadSudokuData tests
// that first.
void SudokuModel::load(Difficulty difficulty) {
    if (!ParseStoredData(difficulty)) {
        const Puzzle& puzzle = *puzzleOf(difficulty);
        for (int id = 0; id < 81; ++id) {
            CellData& cell = cellData[id];
            cell.number = puzzle.givens[id];
            cell.solution = puzzle.solution[id];
            // The givens start out locked; a given of 0 is a cell for the player to fill.
            cell.confirmed = puzzle.givens[id] != 0;
            if (cell.confirmed && cell.number != cell.solution)
                engine::logError(fmt::format("Warning: confirmed cell {} doesn't have equal number and the solution "
                                             "upon initialization.",
                                             id));
        }
    }
    rebuildCandidates();
}

bool SudokuModel::ParseStoredData(Difficulty difficulty) {
    const std::string key = boardDataKey(difficulty);
    if (key.empty() || !engine::prefs().has(key))
        return false;
    const std::string text = engine::prefs().getString(key);
    if (text.empty())
        return false;
    std::string reason;
    std::optional<Cells> cells = readSavedBoard(text, &reason);
    if (!cells) {
        engine::logError(
            fmt::format("[SudokuModel] The saved board \"{}\" is damaged and is set aside: {}.", key, reason));
        // Removing the damaged text means that the next load starts from the puzzle without
        // reporting it again.
        engine::prefs().remove(key);
        return false;
    }
    // Assigned only once the whole text has passed, so a failed read leaves cellData as it was.
    cellData = *cells;
    return true;
}

void SudokuModel::SaveSudokuData() const {
    if (const std::string key = boardDataKey(difficulty()); !key.empty())
        engine::prefs().setString(key, writeSavedBoard(cellData));
}

void SudokuModel::ClearSudokuData() const {
    if (const std::string key = boardDataKey(difficulty()); !key.empty())
        engine::prefs().remove(key);
}

// Takes 0 to empty the cell, or 1 to 9. The range is the caller's to keep, because
// rebuildCandidates uses number - 1 as an index, and a confirmed cell is overwritten like any
// other.
void SudokuModel::SetCell(int id, int number) {
    cellData[id].number = number;
    rebuildCandidates();
}

void SudokuModel::ConfirmCell(int id) {
    cellData[id].confirmed = true;
    rebuildCandidates();
}

void SudokuModel::Solve() {
    for (CellData& cell : cellData) {
        cell.number = cell.solution;
        cell.confirmed = true;
    }
    rebuildCandidates();
}

// Locks the cell when its number is right. A wrong or empty cell gives false and keeps its number.
// The candidates need no rebuild here, since they depend on numbers and not on locks.
bool SudokuModel::CheckCell(int id) {
    CellData& cell = cellData[id];
    if (cell.number != 0 && cell.number == cell.solution) {
        cell.confirmed = true;
        return true;
    }
    if (cell.confirmed)
        engine::logWarning(fmt::format("Alert: confirmed cell {} doesn't have equal number and solution.", id));
    return false;
}

std::vector<int> SudokuModel::GetEmptyCells() const {
    std::vector<int> empty;
    for (int id = 0; id < 81; ++id)
        if (cellData[id].number == 0)
            empty.push_back(id);
    Shuffle(empty);
    return empty;
}

// Counts wrong entries as well as right ones; asking for 0 counts the empty cells.
int SudokuModel::GetNumberOccurrence(int number) const {
    return static_cast<int>(std::ranges::count(cellData, number, &CellData::number));
}

// The cell itself is left out, so the test works both before n is placed there and after.
bool SudokuModel::IsLegalRow(int id, int n) const {
    return std::ranges::none_of(rowIds(id), [&](int other) { return other != id && cellData[other].number == n; });
}

bool SudokuModel::IsLegalCol(int id, int n) const {
    return std::ranges::none_of(columnIds(id), [&](int other) { return other != id && cellData[other].number == n; });
}

bool SudokuModel::IsLegalSquare(int id, int n) const {
    return std::ranges::none_of(blockIds(id), [&](int other) { return other != id && cellData[other].number == n; });
}

std::vector<int> SudokuModel::GetIllegalDuplicatesAround(int id, int n) const {
    std::vector<int> found;
    // A cell can share both a row and a block with id, as 0 and 1 do, so each find is checked
    // against the list to keep it there once.
    for (const auto& group : {columnIds(id), rowIds(id), blockIds(id)})
        for (const int other : group)
            if (other != id && cellData[other].number == n && std::ranges::find(found, other) == found.end())
                found.push_back(other);
    return found;
}

// Gives the id and number that complete a group with exactly one empty cell, else {-1, 0}. The
// digits 1 to 9 add up to 45, so eight cells with a sum of 38 leave 7. This holds only while those
// eight numbers are all different.
std::pair<int, int> SudokuModel::autoFill(const std::array<int, 9>& ids) const {
    int empty = -1;
    int sum = 0;
    for (const int id : ids) {
        if (cellData[id].number != 0) {
            sum += cellData[id].number;
            continue;
        }
        if (empty != -1)
            return {-1, 0};
        empty = id;
    }
    return empty == -1 ? std::pair{-1, 0} : std::pair{empty, 45 - sum};
}

std::pair<int, int> SudokuModel::GetAutoFillRow(int id) const {
    return autoFill(rowIds(id));
}

std::pair<int, int> SudokuModel::GetAutoFillCol(int id) const {
    return autoFill(columnIds(id));
}

std::pair<int, int> SudokuModel::GetAutoFillSquare(int id) const {
    return autoFill(blockIds(id));
}

// Each empty cell starts with all nine candidates and loses those shown in its column, row and
// block; a 7 clears index 6. Its own id is in the groups too, but holds 0 and strikes nothing.
// Wrong entries strike candidates just as right ones do.
void SudokuModel::rebuildCandidates() {
    for (int id = 0; id < 81; ++id) {
        // Filled cells are skipped and keep their old marks, so a candidate count means something
        // only for an empty cell.
        if (cellData[id].number != 0)
            continue;
        candidateBoard[id].fill(true);
        for (const auto& group : {columnIds(id), rowIds(id), blockIds(id)})
            for (const int other : group)
                if (const int shown = cellData[other].number; shown != 0)
                    candidateBoard[id][shown - 1] = false;
    }
}

int SudokuModel::GetCellCandidateCount(int id) const {
    return static_cast<int>(std::ranges::count(candidateBoard[id], true));
}

std::vector<int> SudokuModel::GetExposedSingles() const {
    std::vector<int> singles;
    // The number is tested first because a filled cell's leftover marks could also count to one.
    for (int id = 0; id < 81; ++id)
        if (cellData[id].number == 0 && GetCellCandidateCount(id) == 1)
            singles.push_back(id);
    return singles;
}

std::vector<int> SudokuModel::GetShuffledTraversal() const {
    std::vector<int> ids(81);
    for (int id = 0; id < 81; ++id)
        ids[id] = id;
    Shuffle(ids);
    return ids;
}

} // namespace Sudoku
