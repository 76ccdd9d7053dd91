/*
 * Plays Sudoku by tapping what the screen offers and checks each result against the text in the
 * cells, the puzzle tables, the saved preferences and the player's coins and level. The fixture
 * finds cells by their place in the scene path, so every helper works on what is on screen at that
 * moment. A test launches, then calls play() with a difficulty, which has to come before the first
 * cell is tapped. Some tests leave the board, restart the game or resize the window, and then
 * expect the same numbers and times again.
 */
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Json.h"
#include "games/common/PlayArea.h"
#include "games/sudoku/board/Puzzles.h"
#include "games/sudoku/board/SudokuModel.h"
#include "games/sudoku/views/Screens.h"
#include "support/PlayTest.h"

#include <map>
#include <set>

using namespace engine;

namespace {

/// Counted from 1, as the puzzle tables are.
constexpr int cell(int row, int column) {
    // Gives row-major ids from 0 to 80: cell(1, 1) is 0, cell(5, 8) is 9 * 4 + 7 = 43 and cell(9,
    // 9) is 80. The puzzle tables and the saved board are indexed by the same ids.
    return 9 * (row - 1) + column - 1;
}

/// Plays Sudoku through the pointer alone, reading the numbers off the screen.
class SudokuPlay : public PlayTest {
protected:
    SudokuPlay() { options.game = "Sudoku"; }

    /// The cells on screen by id, which the screen gives as each cell's name.
    std::map<int, Item> cells() const {
        // The cell's number has to follow this fragment directly in the path. An item whose
        // remainder does not parse is passed over, so a renamed node shows up as a missing cell.
        static constexpr std::string_view kBlock = "/Board/Face/Blocks/Block/";
        std::map<int, Item> found;
        for (Item& item : see()) {
            const auto at = item.path.find(kBlock);
            if (!item.button || at == std::string::npos)
                continue;
            // emplace keeps the first item found for an id, so a second button with the same
            // number would not replace it or raise the count of cells.
            if (const auto id = parseInt(item.path.substr(at + kBlock.size())))
                found.emplace(*id, std::move(item));
        }
        return found;
    }

    // A cell that is not on screen gives "?", while an empty one gives "". Expecting an empty cell
    // therefore fails when the cell is missing.
    std::string shown(int id) const {
        const auto all = cells();
        const auto found = all.find(id);
        return found == all.end() ? "?" : found->second.text;
    }

    // Counts givens and placed numbers alike, so a board fresh from its table counts just its
    // givens.
    int filled() const {
        return static_cast<int>(std::ranges::count_if(cells(), [](const auto& c) { return !c.second.text.empty(); }));
    }

    // The ASSERT ends only this helper and the test runs on after it, so the first failure printed
    // is the one to read. The two frames let the game handle the tap before the screen is read
    // again.
    void tapCell(int id) {
        const auto all = cells();
        ASSERT_TRUE(all.contains(id)) << describe();
        drive->tap(all.at(id).rect.center());
        drive->frames(2);
    }

    // The button must exist and be reachable, so this fails for a number whose nine places are
    // filled, since its button is gone.
    void tapNumber(int number) {
        const auto button = find(fmt::format("NumberButton {}", number));
        ASSERT_TRUE(button && button->reachable) << number << "\n" << describe();
        drive->tap(button->rect.center());
        drive->frames(2);
    }

    // Number first, then cell. The game also takes the other order, which tests use by calling
    // tapCell() before tapNumber().
    void place(int id, int number) {
        tapNumber(number);
        tapCell(id);
    }

    /// Closes what the start shows, taps the difficulty and waits for its board to take taps.
    void play(std::string_view difficulty) {
        // Each pass closes one popup or waits a quarter of a second, so the waiting is bounded at
        // 40 * 0.25 = 10 seconds. The loop ends as soon as the difficulty can be found.
        for (int i = 0; i < 40 && !find(difficulty); ++i)
            if (const auto close = find("Close"))
                drive->tap(close->rect.center());
            else
                drive->wait(0.25);
        tap(difficulty);
        drive->wait(2.5);
        ASSERT_EQ(cells().size(), 81u) << describe();
    }

    // Turns "01:05" into 65. Without a Time item, or with text that is not two parts, it gives -1,
    // which fails any check against a saved time.
    int seconds() const {
        const auto time = find("Time");
        const auto parts = split(time ? time->text : "", ':');
        return parts.size() == 2 ? parseInt(parts[0]).value_or(0) * 60 + parseInt(parts[1]).value_or(0) : -1;
    }

    // Empty both when nothing is saved and when the saved text cannot be read as a board. The key
    // takes the table's name, such as "apprentice", not the button's label.
    static std::optional<Sudoku::Cells> savedBoard(const char* difficulty) {
        const std::string key = fmt::format("sudoku_board_data_{}", difficulty);
        return prefs().has(key) ? Sudoku::readSavedBoard(prefs().getString(key)) : std::nullopt;
    }
};

} // namespace

TEST_F(SudokuPlay, EasyLocksItsGivensRefusesRepeatsAndFillsOnItsOwn) {
    launch();
    play("Easy");
    EXPECT_EQ(filled(), 34);
    // The table marks an empty cell with 0, which the screen shows as no text.
    for (int id = 0; id < 81; ++id)
        EXPECT_EQ(shown(id), Sudoku::kApprentice.givens[id] ? std::to_string(Sudoku::kApprentice.givens[id]) : "");

    // A given stays as it is.
    tapCell(cell(1, 1));
    tapNumber(4);
    EXPECT_EQ(shown(cell(1, 1)), "9");

    // 9 is already in row 1: refused, and still selected for the next tap.
    tapNumber(9);
    tapCell(cell(1, 4));
    EXPECT_EQ(shown(cell(1, 4)), "");
    // The refused number needs its moment to fly back before the next cell is tapped.
    drive->wait(1);
    tapCell(cell(5, 8)); // row 5 has its 9
    EXPECT_EQ(shown(cell(5, 8)), "");
    // No number is tapped again here: the 9 has stayed chosen through both refusals.
    tapCell(cell(2, 4)); // free in its row, column and block

    EXPECT_EQ(shown(cell(2, 4)), "9");

    // Three numbers are placed but five appear. Cells (4, 6) and (5, 4) are never tapped, so their
    // 6 and 5 can only come from the game filling them in.
    place(cell(5, 6), 1);
    place(cell(6, 6), 8);
    place(cell(7, 6), 9);
    EXPECT_EQ(shown(cell(4, 6)), "6");
    EXPECT_EQ(shown(cell(5, 4)), "5");
    const auto saved = savedBoard("apprentice");
    ASSERT_TRUE(saved);
    // The numbers the game filled in must be saved along with the placed ones, or a restart would
    // lose them.
    for (const auto& [id, number] :
         {std::pair{cell(5, 6), 1}, {cell(6, 6), 8}, {cell(7, 6), 9}, {cell(4, 6), 6}, {cell(5, 4), 5}})
        EXPECT_EQ((*saved)[id].number, number) << id;
    EXPECT_TRUE(log.errors.empty()) << join(log.errors, "\n");
}

TEST_F(SudokuPlay, ANumbersButtonLeavesWhenAllNineArePlacedAndComesBack) {
    launch();
    play("Easy");
    std::vector<int> fours;
    // The fours a player has to place: those in the solution that are not already givens.
    for (int id = 0; id < 81; ++id)
        if (Sudoku::kApprentice.solution[id] == 4 && Sudoku::kApprentice.givens[id] == 0)
            fours.push_back(id);
    for (const int id : fours) {
        // Checked before each placement, so the button may go only after the last four and not
        // earlier.
        EXPECT_TRUE(find("NumberButton 4"));
        tapCell(id);
        tapNumber(4);
        EXPECT_EQ(shown(id), "4");
    }
    EXPECT_FALSE(find("NumberButton 4"));
    // Choosing one of them brings its button back, which clears it.
    tapCell(fours.front());
    // Tapping the number that the chosen cell already holds takes it out again.
    tapNumber(4);
    EXPECT_EQ(shown(fours.front()), "");
    tapCell(fours.front());
    EXPECT_TRUE(find("NumberButton 4"));
}

TEST_F(SudokuPlay, PickHintAndCheckAreFreeAndSolvingShowsTheTimeAndStars) {
    launch();
    EXPECT_FALSE(find("CoinCounter")) << "a game that never spends coins shows no balance";
    play("Easy");
    // Read once the board is up and compared after the helps and again after Solve, so a charge by
    // any of them would show.
    const Decimal coins = App::Player()->credits();

    tapCell(cell(1, 3));
    tap("Pick");
    drive->frames(2);
    EXPECT_EQ(shown(cell(1, 3)), "2");

    tap("Pick"); // on with no cell chosen: the next empty cell tapped shows its solution
    tapCell(cell(2, 1));
    EXPECT_EQ(shown(cell(2, 1)), "5");

    place(cell(9, 9), 5); // legal, wrong: its solution is 3
    ASSERT_EQ(shown(cell(9, 9)), "5");
    place(cell(9, 8), 4); // right
    // Check takes out the wrong 5 and leaves the right 4 standing.
    tap("Check");
    drive->frames(2);
    EXPECT_EQ(shown(cell(9, 9)), "");
    EXPECT_EQ(shown(cell(9, 8)), "4");

    const int before = filled();
    tap("Hint");
    drive->frames(2);
    // More rather than exactly one more, because a new number can lead the game to fill in others
    // by itself.
    EXPECT_GT(filled(), before);
    EXPECT_EQ(App::Player()->credits(), coins);

    drive->wait(3);
    // The key must exist before Solve, otherwise finding it gone afterwards would prove nothing.
    ASSERT_TRUE(prefs().has("sudoku_time_played_apprentice"));
    const int level = App::Player()->level();
    tap("Solve");
    drive->wait(1.5);
    EXPECT_TRUE(showing("SudokuLevelClearPopup")) << describe();
    EXPECT_TRUE(sees("You get 3 stars!")) << describe();
    const auto time = find("Time");
    ASSERT_TRUE(time);
    // The prefix admits 00:00 to 00:09.
    EXPECT_TRUE(time->text.starts_with("00:0")) << time->text;
    EXPECT_FALSE(prefs().has("sudoku_board_data_apprentice"));
    EXPECT_FALSE(prefs().has("sudoku_time_played_apprentice"));
    EXPECT_EQ(App::Player()->credits(), coins);
    EXPECT_EQ(App::Player()->level(), level) << "a solved board raises no level of the player";

    // Only Continue closes it, and the puzzle starts again.
    drive->key("Escape");
    drive->wait(1);
    EXPECT_TRUE(showing("SudokuLevelClearPopup"));
    tap("Continue");
    drive->wait(2.5);
    EXPECT_FALSE(showing("SudokuLevelClearPopup"));
    // Back to the 34 givens. The fresh board is not saved until the first number is placed, as the
    // next lines show.
    EXPECT_EQ(filled(), 34);
    EXPECT_FALSE(prefs().has("sudoku_board_data_apprentice"));
    place(cell(1, 3), 2);
    EXPECT_EQ(shown(cell(1, 3)), "2");
    EXPECT_TRUE(prefs().has("sudoku_board_data_apprentice"));
}

TEST_F(SudokuPlay, EachDifficultyComesBackAfterARestartWithItsTime) {
    launch();
    // Each entry holds the button's label, the name used in the preference keys, a cell and the
    // number to place there.
    const std::tuple<const char*, const char*, int, int> games[] = {
        {"Easy", "apprentice", cell(1, 3), 2}, {"Medium", "scholar", cell(1, 1), 9}, {"Hard", "master", cell(1, 2), 9}};
    std::map<std::string, int> times;
    for (const auto& [button, key, id, number] : games) {
        play(button);
        place(id, number);
        ASSERT_EQ(shown(id), std::to_string(number)) << button;
        // Four seconds of play leave room for the saved time to reach the 3 demanded below.
        drive->wait(4);
        tap("Pause");
        tap("Home");
        drive->wait(1.5);
        times[key] = prefs().getInt(fmt::format("sudoku_time_played_{}", key));
        EXPECT_GE(times[key], 3) << button;
        EXPECT_TRUE(savedBoard(key)) << button;
    }
    // All three boards are played before the one restart, so each save must also survive the
    // playing of the others.
    relaunch();
    for (const auto& [button, key, id, number] : games) {
        play(button);
        EXPECT_EQ(shown(id), std::to_string(number)) << button;
        EXPECT_GE(seconds(), times[key]) << button;
        // Returns to the main screen, where the next play() finds its difficulty button.
        tap("Pause");
        tap("Home");
        drive->wait(1.5);
    }
    EXPECT_TRUE(log.errors.empty()) << join(log.errors, "\n");
}

TEST_F(SudokuPlay, HighlightsFollowTheChoiceAndARefusedNumberFliesBack) {
    launch();
    play("Easy");
    // Reads the highlight from the cell components, since an Item's text does not tell it. Without
    // a game screen the set is empty.
    const auto lit = [] {
        std::set<int> ids;
        if (const auto* screen = findComponent<UIScreenGame_Sudoku>())
            for (int id = 0; id < 81; ++id)
                if (screen->cells[id] && screen->cells[id]->IsHighlighted())
                    ids.insert(id);
        return ids;
    };
    // An empty cell lights its row and column, not the rest of its block.
    tapCell(cell(1, 3));
    std::set<int> lines;
    // Row 1 and column 3 cross at the chosen cell, which is left out, so 8 + 8 = 16 ids remain.
    for (int i = 1; i <= 9; ++i)
        for (const int id : {cell(1, i), cell(i, 3)})
            if (id != cell(1, 3))
                lines.insert(id);
    EXPECT_EQ(lit(), lines);
    tapCell(cell(1, 3));
    EXPECT_TRUE(lit().empty());

    // A number lights every cell that shows it.
    tapNumber(7);
    std::set<int> sevens;
    for (int id = 0; id < 81; ++id)
        if (Sudoku::kApprentice.givens[id] == 7)
            sevens.insert(id);
    EXPECT_EQ(lit(), sevens);

    // Refused where its row has one: it flies to the cell and back, and goes.
    tapCell(cell(1, 3));
    // Has to be looked for right after the tap, while the number is still in flight.
    EXPECT_TRUE(find("FlyText"));
    drive->wait(1);
    EXPECT_FALSE(find("FlyText"));
    // The refused 7 is still chosen, so a second tap on its button lets it go and the lights go
    // out.
    tapNumber(7);
    EXPECT_TRUE(lit().empty());
    EXPECT_TRUE(log.errors.empty()) << join(log.errors, "\n");
}

TEST_F(SudokuPlay, AWideWindowStandsTheBoardBesideItsControlsAndATallOneUnderIt) {
    // Set before launching, so that the banner takes its height from the layout under test.
    houseAds = true;
    launch();
    App::Player()->setLevel(30);
    App::Player()->SaveState();
    relaunch();
    play("Easy");
    const auto controls = [this] {
        std::vector<Item> found;
        for (Item& item : see())
            if (item.button && (item.path.find("/Numbers/NumberButton") != std::string::npos ||
                                item.path.find("/Tools/") != std::string::npos))
                found.push_back(std::move(item));
        return found;
    };
    const auto board = [this] {
        std::vector<Item> all;
        for (auto& [id, item] : cells())
            all.push_back(item);
        return around(all);
    };
    // Used before and after the wide layout; the trace names which call failed. The y axis grows
    // downwards, so a control under the board has its top edge at or past the board's bottom. The
    // 13 controls are the nine number buttons and four tools.
    const auto expectTall = [&](const std::string& at) {
        SCOPED_TRACE(at);
        ASSERT_GT(Port<AdsPort>::get().bannerHeight(), 0);
        ASSERT_EQ(controls().size(), 13u) << describe();
        for (const Item& control : controls())
            EXPECT_GE(control.rect.min.y, board().max.y) << control.path;
    };
    expectTall("at 540x960");
    const Rect tall = board();

    drive->resize({1600, 900});
    drive->wait(1);
    ASSERT_GT(Port<AdsPort>::get().bannerHeight(), 0);
    const Rect wide = board();
    EXPECT_GT(wide.height(), tall.height() * 1.2f) << "the board takes the window's height";
    // The division turns the cell's height on screen into the units that kFingerSide is given in,
    // so the limit does not depend on the window's scale.
    for (const auto& [id, cell] : cells())
        EXPECT_GE(cell.rect.height() / pixelsPerUnit(), PlayArea::kFingerSide) << id;
    ASSERT_EQ(controls().size(), 13u) << describe();
    for (const Item& control : controls()) {
        EXPECT_GE(control.rect.min.x, wide.max.x) << control.path << " stands right of the board";
        EXPECT_TRUE(control.reachable) << control.path;
        EXPECT_GT(control.rect.min.y, wide.min.y) << control.path << " within the board's height";
        EXPECT_LT(control.rect.max.y, wide.max.y) << control.path << " within the board's height";
    }
    // Pressed beside the stage, the numbers and the cells play as anywhere else.
    place(cell(2, 4), 9);
    EXPECT_EQ(shown(cell(2, 4)), "9");

    drive->resize({540, 960});
    drive->wait(1);
    expectTall("back at 540x960");
    // Going wide and back must restore the first layout to within 1, and keep the number placed in
    // between.
    EXPECT_NEAR(board().height(), tall.height(), 1);
    EXPECT_EQ(shown(cell(2, 4)), "9");
}
