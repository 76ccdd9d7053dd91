/*
 * Tests the sudoku board, its star and level rules and its saved form against the three built-in
 * puzzles. The fixture owns one model and the difficulty that this model asks for through a
 * callback, so a test switches difficulty by assigning a member. Most tests load the Apprentice
 * puzzle, change a few cells by id and then question the model. Ids run from 0 to 80 row by row,
 * id = 9 * row + column counted from 0, while the comments count rows and columns from 1. Saved
 * boards go through the engine's preferences under a key that names the difficulty.
 */
#include "games/sudoku/board/SudokuModel.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Json.h"
#include "games/sudoku/board/Puzzles.h"
#include "games/sudoku/play/SudokuPlayer.h"
#include "games/sudoku/views/Screens.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

using namespace Sudoku;

namespace {

class SudokuModelTest : public EngineTest {
protected:
    SudokuModelTest() {
        // The callback reads the member at the moment it is called, so a later assignment decides
        // which board SaveSudokuData and ClearSudokuData work on. LoadSudokuData takes its level
        // as an argument instead.
        model.difficulty = [this] { return difficulty; };
    }

    // Counts locked cells, so a number that the player got right and had confirmed counts as well
    // as the puzzle's own givens.
    int givens() const {
        return static_cast<int>(std::ranges::count_if(model.cellData, [](const CellData& c) { return c.confirmed; }));
    }

    SudokuModel model;
    Difficulty difficulty = Difficulty::Apprentice;
};

// Walks the rows, columns and blocks together and marks the digits met in each. Nine cells can
// mark all of 1 to 9 only if none repeats, so a missing mark also reveals a duplicate. A 0 marks
// the spare slot 0 and leaves some digit missing. Values must lie in 0 to 9, since they index the
// arrays directly.
bool isSolvedGrid(const std::array<int, 81>& grid) {
    for (int unit = 0; unit < 9; ++unit) {
        std::array<bool, 10> row{}, column{}, block{};
        for (int i = 0; i < 9; ++i) {
            row[grid[9 * unit + i]] = true;
            column[grid[9 * i + unit]] = true;
            // The first two terms give the block's top left cell, the last two the step inside it.
            // Unit 4 and i 5 give 27 + 3 = 30, then 9 + 2 more: cell 41, which is row 4, column 5
            // from 0.
            block[grid[27 * (unit / 3) + 3 * (unit % 3) + 9 * (i / 3) + i % 3]] = true;
        }
        for (int n = 1; n <= 9; ++n)
            if (!row[n] || !column[n] || !block[n])
                return false;
    }
    return true;
}

} // namespace

TEST_F(SudokuModelTest, EachDifficultyLoadsItsValidPuzzleWithItsGivensLocked) {
    const std::tuple<Difficulty, const Puzzle*, int> cases[] = {{Difficulty::Apprentice, &kApprentice, 34},
                                                                {Difficulty::Scholar, &kScholar, 28},
                                                                {Difficulty::Master, &kMaster, 24}};
    // One model serves all three levels, so a load must replace every number, solution and lock of
    // the level before it.
    for (const auto& [level, puzzle, count] : cases) {
        SCOPED_TRACE(static_cast<int>(level));
        EXPECT_TRUE(isSolvedGrid(puzzle->solution));
        model.LoadSudokuData(level);
        EXPECT_EQ(givens(), count);
        for (int id = 0; id < 81; ++id) {
            EXPECT_EQ(model.GetCellSolution(id), puzzle->solution[id]);
            EXPECT_EQ(model.GetCellNumber(id), puzzle->givens[id]);
            if (puzzle->givens[id] != 0) {
                EXPECT_EQ(puzzle->givens[id], puzzle->solution[id]);
            }
        }
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SudokuModelTest, LoadingWithoutADifficultyLeavesTheBoard) {
    model.LoadSudokuData(Difficulty::Apprentice);
    // Held by value, so that a load which cleared or replaced cells would show in the comparison.
    const Cells before = model.cellData;
    model.LoadSudokuData(Difficulty::None);
    EXPECT_EQ(model.cellData, before);
    EXPECT_TRUE(log.saw("Can't load sudoku data: Sudoku difficulty not set."));
}

TEST(SudokuStars, ByTimeWithTheThresholdsWithin) {
    // Each limit is paired with the second after it: 600 still earns three stars and 601 two, 900
    // still two and 901 one.
    const std::pair<int, int> cases[] = {{0, 3}, {600, 3}, {601, 2}, {900, 2}, {901, 1}, {3725, 1}};
    for (const auto& [seconds, stars] : cases)
        EXPECT_EQ(GetStars(seconds), stars) << seconds;
}

TEST(SudokuStars, TheClearTimeShowsHoursOnlyWhenThereAreAny) {
    // 3599 is the last second without an hour field. Hours are not folded into days: 90061 = 25 *
    // 3600 + 61 shows as 25:01:01.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {754, "12:34"}, {3599, "59:59"}, {3725, "01:02:05"}, {90061, "25:01:01"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatPlayTime(seconds), text) << seconds;
}

TEST_F(SudokuModelTest, LegalityLooksAtTheOtherCellsOfRowColumnAndBlockOnly) {
    model.LoadSudokuData(Difficulty::Apprentice);
    // Cell 2 (row 1, column 3) is empty; its solution is 2.
    EXPECT_TRUE(model.IsLegal(2, 2));
    EXPECT_FALSE(model.IsLegalRow(2, 9));    // 9 is in its row
    EXPECT_FALSE(model.IsLegalCol(2, 3));    // 3 is in its column (row 5)
    EXPECT_FALSE(model.IsLegalSquare(2, 3)); // and in its block (row 3)
    EXPECT_TRUE(model.IsLegalRow(2, 1));
    // A legal number may be wrong: 1 fits cell 2 by the rules, not by the solution.
    EXPECT_TRUE(model.IsLegal(2, 1));
    // A cell's own number does not count against it.
    EXPECT_TRUE(model.IsLegal(0, 9));
}

TEST_F(SudokuModelTest, DuplicatesAroundComeColumnRowBlockEachOnce) {
    model.LoadSudokuData(Difficulty::Apprentice);
    // 3 at cell 20 collides with the 3 in its row (18), its column (38) and its block (18 again).
    EXPECT_EQ(model.GetIllegalDuplicatesAround(20, 3), (std::vector<int>{38, 18}));
    EXPECT_TRUE(model.GetIllegalDuplicatesAround(2, 2).empty());
}

TEST_F(SudokuModelTest, AutoFillFindsTheOneEmptyCellAndItsMissingNumber) {
    model.LoadSudokuData(Difficulty::Apprentice);
    model.cellData[0] = {9, 9, true};
    for (int id = 0; id < 9; ++id)
        model.SetCell(id, kApprentice.solution[id]);
    // The pair is the empty cell's id and its missing number, with -1 and 0 when there is no
    // single answer. The argument only picks the row, so asking from cell 7 finds cell 3.
    EXPECT_EQ(model.GetAutoFillRow(4), std::pair(-1, 0)); // full
    model.SetCell(3, 0);
    EXPECT_EQ(model.GetAutoFillRow(7), std::pair(3, 6)); // the other eight sum to 39
    model.SetCell(4, 0);
    EXPECT_EQ(model.GetAutoFillRow(7), std::pair(-1, 0)); // two empty
    // Column 6 of the puzzle with rows 5 to 7 filled leaves row 4 empty; block of row 5 leaves column 4.
    model.LoadSudokuData(Difficulty::Apprentice);
    // These fill cells 41, 50 and 59, so the column's last empty cell is 9 * 3 + 5 = 32. The other
    // eight sum to 39, and 45 - 39 = 6.
    model.SetCell(9 * 4 + 5, 1);
    model.SetCell(9 * 5 + 5, 8);
    model.SetCell(9 * 6 + 5, 9);
    EXPECT_EQ(model.GetAutoFillCol(9 * 4 + 5), std::pair(9 * 3 + 5, 6));
}

// CheckCell compares with the solution, not with the rules, and locks the cell as a side effect of
// a match. So the legal 1 in cell 2 stays open and the 2 is locked.
TEST_F(SudokuModelTest, CheckLocksOnlyRightNumbers) {
    model.LoadSudokuData(Difficulty::Apprentice);
    model.SetCell(2, 1);
    EXPECT_FALSE(model.CheckCell(2));
    EXPECT_FALSE(model.GetCellConfirmation(2));
    model.SetCell(2, 2);
    EXPECT_TRUE(model.CheckCell(2));
    EXPECT_TRUE(model.GetCellConfirmation(2));
    EXPECT_FALSE(model.CheckCell(3)); // empty
}

TEST_F(SudokuModelTest, EmptyCellsComeInRandomOrderAndSolveLocksEverything) {
    model.LoadSudokuData(Difficulty::Apprentice);
    std::vector<int> empty = model.GetEmptyCells();
    EXPECT_EQ(empty.size(), 81u - 34u);
    // 47 ids in random order come out sorted once in 47 factorial times, so chance does not fail
    // this. The later sort puts equal ids side by side, where adjacent_find would meet them.
    EXPECT_FALSE(std::ranges::is_sorted(empty));
    std::ranges::sort(empty);
    EXPECT_EQ(std::ranges::adjacent_find(empty), empty.end());
    model.Solve();
    EXPECT_EQ(model.GetNumberOccurrence(0), 0);
    EXPECT_EQ(givens(), 81);
}

TEST_F(SudokuModelTest, CandidatesFollowTheBoard) {
    model.LoadSudokuData(Difficulty::Apprentice);
    EXPECT_EQ(model.GetCellCandidateCount(2), 3); // 1, 2 and 6 remain for row 1 column 3
    // Cells 10 and 11 share the block with cell 2, so the 1 and the 6 leave its candidates and
    // only 2 remains.
    model.SetCell(10, 1);                         // same block
    model.SetCell(11, 6);
    EXPECT_EQ(model.GetCellCandidateCount(2), 1);
    const std::vector<int> singles = model.GetExposedSingles();
    // Other cells may be down to one candidate too, so the list is searched rather than compared
    // whole.
    EXPECT_NE(std::ranges::find(singles, 2), singles.end());
}

TEST_F(SudokuModelTest, ASavedBoardComesBackExactlyAndOnlyForItsDifficulty) {
    model.LoadSudokuData(Difficulty::Apprentice);
    model.SetCell(2, 1); // legal, but wrong
    model.SetCell(3, 6);
    model.ConfirmCell(3);
    model.SaveSudokuData();
    const std::string saved = engine::prefs().getString("sudoku_board_data_apprentice");
    EXPECT_TRUE(saved.starts_with(R"([{"number":9,"solution":9,"confirmed":true},{"number":7,)")) << saved;
    EXPECT_EQ(saved, engine::writeJson(*engine::parseJson(saved))) << "written as the JSON writer writes it";
    const Cells played = model.cellData;

    difficulty = Difficulty::Scholar;
    model.LoadSudokuData(Difficulty::Scholar);
    EXPECT_EQ(givens(), 28);
    EXPECT_TRUE(engine::prefs().has("sudoku_board_data_apprentice"));

    // This model has no difficulty callback: loading goes by the argument alone and finds the save
    // that the first model left, with the wrong 1 still unlocked in cell 2.
    SudokuModel again;
    again.LoadSudokuData(Difficulty::Apprentice);
    EXPECT_EQ(again.cellData, played);

    // Clearing goes by the callback, so it has to answer Apprentice again before the Apprentice
    // save can be removed.
    difficulty = Difficulty::Apprentice;
    model.ClearSudokuData();
    again.LoadSudokuData(Difficulty::Apprentice);
    EXPECT_EQ(again.GetCellNumber(2), 0);
    EXPECT_EQ(std::ranges::count_if(again.cellData, [](const CellData& c) { return c.confirmed; }), 34);

    difficulty = Difficulty::None;
    model.SaveSudokuData();
    EXPECT_FALSE(engine::prefs().has("sudoku_board_data_apprentice"));
}

TEST_F(SudokuModelTest, ADamagedSavedBoardIsSetAsideAndThePuzzleLoads) {
    model.LoadSudokuData(Difficulty::Apprentice);
    const std::string good = writeSavedBoard(model.cellData);
    engine::Json cells = *engine::parseJson(good);
    // Edits a fresh copy on each call, so every text made here differs from the good board in a
    // single field.
    const auto with = [&](int id, const char* key, engine::Json value) {
        engine::Json copy = cells;
        copy[id][key] = std::move(value);
        return engine::writeJson(copy);
    };
    engine::Json shorter = cells;
    shorter.erase(shorter.size() - 1);
    const std::string damaged[] = {
        "not json",
        "{}",
        engine::writeJson(shorter),
        with(5, "number", 10),
        with(5, "number", -1),
        with(5, "solution", 0),
        with(5, "number", "5"),
        with(2, "confirmed", true), // locked while empty
        with(0, "number", 8),       // locked on a wrong number
        with(0, "confirmed", 1),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 60));
        engine::prefs().setString("sudoku_board_data_apprentice", text);
        // Emptied for each text, because exactly one error is expected per damaged board.
        log.errors.clear();
        SudokuModel fresh;
        fresh.LoadSudokuData(Difficulty::Apprentice);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_FALSE(engine::prefs().has("sudoku_board_data_apprentice"));
        EXPECT_EQ(fresh.cellData, model.cellData);
    }
    // The unedited text is accepted, so the refusals above come from the edits and not from the
    // form.
    EXPECT_TRUE(readSavedBoard(good));
}

TEST(SudokuRanks, StarsRaiseADifficultysLevelOneAtATime) {
    const std::pair<int, int> required[] = {{0, 1}, {1, 1},  {2, 3},  {3, 3},   {4, 4},   {7, 5},  {8, 6},
                                            {9, 7}, {10, 8}, {11, 9}, {12, 10}, {20, 10}, {21, 15}};
    for (const auto& [level, stars] : required)
        EXPECT_EQ(SudokuEconomy::getStarRequired(level), stars) << level;

    SudokuPlayer player;
    player.BuildReflectedLists();
    player.AddStar(Difficulty::Scholar, 3); // level 1 asks for 1: rises once, keeps 2
    EXPECT_EQ(player.GetLevel(Difficulty::Scholar), 2);
    EXPECT_EQ(player.GetStar(Difficulty::Scholar), 2);
    // The 2 left over and 10 more make 12; level 2 asks for 3, which leaves 9. Level 3 also asks
    // for only 3, but one AddStar raises the level once at most, so the 9 stay.
    player.AddStar(Difficulty::Scholar, 10); // 12 of 3: still one level
    EXPECT_EQ(player.GetLevel(Difficulty::Scholar), 3);
    EXPECT_EQ(player.GetStar(Difficulty::Scholar), 9);
    EXPECT_EQ(player.GetLevel(Difficulty::Apprentice), 1);
    // None has no entry, so these stars change nothing and the text below still holds three
    // entries, with Scholar's under "medium".
    player.AddStar(Difficulty::None, 5);
    EXPECT_EQ(player.sudokuLevelData_json(),
              R"({"easy":{"level":1,"star":0},"medium":{"level":3,"star":9},"hard":{"level":1,"star":0}})");
    engine::Json payload = engine::Json::object();
    player.AddHardSaves(payload);
    EXPECT_TRUE(payload.contains("machine_ranks"));
}
