#include "games/sudoku/play/SudokuController.h"
#include "engine/draw/Label.h"
#include "engine/storage/Preferences.h"
#include "games/sudoku/board/Puzzles.h"
#include "support/EngineTest.h"
#include "ui/displays/TimerText.h"

#include <set>

using namespace Sudoku;

namespace {

/// Remembers what the controller showed.
class RecordingView : public engine::Component, public SudokuView {
public:
    void AnimateIllegalPlacement(int id, int number) override { refused.emplace_back(id, number); }
    void HideNumberButton(int number) override { hidden.insert(number); }
    void ShowNumberButton(int number) override { hidden.erase(number); }
    void UpdatePickButton(bool selected) override { pickShown = selected; }

    std::vector<std::pair<int, int>> refused;
    std::set<int> hidden;
    bool pickShown = false;
};

/// Counted from 1, as a player reads the board.
constexpr int cell(int row, int column) {
    return 9 * (row - 1) + column - 1;
}

constexpr const char* kBoardKey = "sudoku_board_data_apprentice";
constexpr const char* kTimeKey = "sudoku_time_played_apprentice";

class SudokuControllerTest : public EngineTest {
protected:
    SudokuControllerTest() {
        engine::Node& clock = canvas().addChild("Clock");
        clock.add<engine::Label>();
        timer = clock.add<TimerText>();
        engine::Node& node = canvas().addChild("Play");
        play = node.add<SudokuController>();
        view = node.add<RecordingView>();
        play->timer = *timer;
        play->setView(*view);
        play->currentDifficulty = Difficulty::Apprentice;
        drive->frames(1);
    }

    /// Loads the puzzle and starts play, as the screen does once the grid is built.
    void startGame() {
        play->LoadLevel();
        play->StartGame();
    }

    SudokuModel& model() const { return *play->sudoku; }
    int popupsAsked() const {
        return static_cast<int>(std::ranges::count_if(
            log.errors, [](const std::string& line) { return line.find("SudokuLevelClearPopup") != line.npos; }));
    }
    /// Fills every empty cell with its solution, but those given.
    void fillAllBut(std::initializer_list<int> left) {
        for (int id = 0; id < 81; ++id)
            if (model().GetCellNumber(id) == 0 && std::ranges::find(left, id) == left.end())
                model().SetCell(id, model().GetCellSolution(id));
    }

    engine::Ref<TimerText> timer;
    engine::Ref<SudokuController> play;
    engine::Ref<RecordingView> view;
};

} // namespace

TEST_F(SudokuControllerTest, TapsWhileTheGridIsBuiltAreIgnored) {
    play->LoadLevel();
    ASSERT_EQ(play->gameState, GameState::Generating);
    play->OnNumberButtonClicked(2);
    play->OnCellClicked(cell(1, 3));
    play->OnPickClick();
    EXPECT_FALSE(play->Hint()) << "no hint is given before play starts";
    play->CompleteGame();
    EXPECT_EQ(play->GetSelectedNumber(), -1);
    EXPECT_EQ(model().GetNumberOccurrence(0), 81 - 34);
    EXPECT_EQ(play->gameState, GameState::Generating);
    // A popup that opens while building pauses; taps still wait for play.
    play->PauseForPopup();
    play->OnCellClicked(cell(1, 3));
    EXPECT_EQ(play->GetSelectedCell(), -1);
    play->ResumeAfterPopup();
    EXPECT_EQ(play->gameState, GameState::Generating);
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(SudokuControllerTest, PlacesNumberFirstOrCellFirstAndRefusesARepeat) {
    startGame();
    // Number first: the next tapped cell gets it, and the number is let go.
    play->OnNumberButtonClicked(2);
    play->OnCellClicked(cell(1, 3));
    EXPECT_EQ(play->GetCellNumber(cell(1, 3)), 2);
    EXPECT_EQ(play->GetSelectedNumber(), -1);
    EXPECT_TRUE(engine::prefs().has(kBoardKey));

    // A repeat in the row is refused, flies back, and stays selected.
    play->OnNumberButtonClicked(9);
    play->OnCellClicked(cell(1, 4));
    EXPECT_EQ(play->GetCellNumber(cell(1, 4)), 0);
    EXPECT_EQ(play->GetSelectedNumber(), 9);
    EXPECT_EQ(view->refused, (std::vector<std::pair<int, int>>{{cell(1, 4), 9}}));
    play->OnNumberButtonClicked(9);
    EXPECT_EQ(play->GetSelectedNumber(), -1);

    // Cell first: the cell stays chosen until a number lands; the number it shows clears it.
    play->OnCellClicked(cell(1, 4));
    EXPECT_EQ(play->GetSelectedCell(), cell(1, 4));
    play->OnNumberButtonClicked(3); // in its column
    EXPECT_EQ(play->GetSelectedCell(), cell(1, 4));
    play->OnNumberButtonClicked(6);
    EXPECT_EQ(play->GetCellNumber(cell(1, 4)), 6);
    EXPECT_EQ(play->GetSelectedCell(), -1);
    play->OnCellClicked(cell(1, 4));
    play->OnNumberButtonClicked(6);
    EXPECT_EQ(play->GetCellNumber(cell(1, 4)), 0);
    EXPECT_EQ(play->GetSelectedCell(), cell(1, 4));
    play->OnCellClicked(cell(1, 4));
    EXPECT_EQ(play->GetSelectedCell(), -1);

    // A given cannot change; tapping one picks its number.
    play->OnCellClicked(cell(1, 1));
    EXPECT_EQ(play->GetSelectedNumber(), 9);
    play->OnCellClicked(cell(1, 3));
    EXPECT_EQ(play->GetCellNumber(cell(1, 3)), 2);
    EXPECT_FALSE(play->TrySetCell(cell(1, 1), 1, false, true));
}

TEST_F(SudokuControllerTest, AutoFillRunsOnAndIsSavedWithThePlacement) {
    startGame();
    for (const auto& [row, column, number] : {std::tuple{5, 6, 1}, {6, 6, 8}, {7, 6, 9}}) {
        play->OnNumberButtonClicked(number);
        play->OnCellClicked(cell(row, column));
    }
    EXPECT_EQ(play->GetCellNumber(cell(4, 6)), 6);
    EXPECT_EQ(play->GetCellNumber(cell(5, 4)), 5);
    EXPECT_FALSE(play->GetCellConfirmation(cell(4, 6)));
    const std::optional<Cells> saved = readSavedBoard(engine::prefs().getString(kBoardKey));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, model().cellData);
}

TEST_F(SudokuControllerTest, ANumbersButtonHidesWhenAllNineArePlaced) {
    startGame();
    // The nines missing from the puzzle: rows 2, 4, 6, 8 and 9 have theirs.
    std::vector<int> nines;
    for (int id = 0; id < 81; ++id)
        if (model().GetCellSolution(id) == 9 && model().GetCellNumber(id) == 0)
            nines.push_back(id);
    ASSERT_FALSE(nines.empty());
    for (const int id : nines) {
        EXPECT_FALSE(view->hidden.contains(9));
        play->OnCellClicked(id);
        play->OnNumberButtonClicked(9);
    }
    EXPECT_TRUE(view->hidden.contains(9));
    play->OnNumberButtonClicked(9);
    play->OnCellClicked(nines.front());
    EXPECT_EQ(play->GetCellNumber(nines.front()), 0);
    EXPECT_FALSE(view->hidden.contains(9));
}

TEST_F(SudokuControllerTest, PickRevealsOneSolutionAndLocksIt) {
    startGame();
    // With a cell chosen, the pick fills it at once.
    play->OnCellClicked(cell(2, 1));
    play->OnPickClick();
    EXPECT_EQ(play->GetCellNumber(cell(2, 1)), 5);
    EXPECT_TRUE(play->GetCellConfirmation(cell(2, 1)));
    EXPECT_FALSE(play->IsPickSelected());

    // Without one, pick mode waits for a cell; a wrong entry in the way is cleared.
    play->OnCellClicked(cell(1, 4));
    play->OnNumberButtonClicked(1); // legal, but row 1 column 5 needs the 1
    ASSERT_EQ(play->GetCellNumber(cell(1, 4)), 1);
    play->OnPickClick();
    EXPECT_TRUE(play->IsPickSelected());
    EXPECT_TRUE(view->pickShown);
    play->OnCellClicked(cell(1, 5));
    EXPECT_EQ(play->GetCellNumber(cell(1, 5)), 1);
    EXPECT_TRUE(play->GetCellConfirmation(cell(1, 5)));
    EXPECT_EQ(play->GetCellNumber(cell(1, 4)), 0);
    EXPECT_FALSE(play->IsPickSelected());
    EXPECT_FALSE(view->pickShown);
    // A pick on a filled cell does nothing but switch the mode on.
    play->OnCellClicked(cell(1, 1));
    play->OnNumberButtonClicked(9);
    EXPECT_FALSE(play->TryPick(cell(1, 1), true));
}

TEST_F(SudokuControllerTest, AHintPlacesASolutionEvenPastWrongEntries) {
    startGame();
    const int empty = model().GetNumberOccurrence(0);
    EXPECT_TRUE(play->Hint());
    EXPECT_LE(model().GetNumberOccurrence(0), empty - 1);
    // A board whose every empty cell is blocked by one wrong entry: the hint clears it.
    fillAllBut({cell(1, 3), cell(1, 4), cell(2, 3), cell(2, 4)});
    for (const int id : {cell(1, 3), cell(1, 4), cell(2, 3), cell(2, 4)})
        model().SetCell(id, 0);
    // Row 1 needs 2 and 6 at columns 3 and 4, row 2 needs 8 and 9; a wrong 6 at row 1 column 3 blocks
    // row 1 column 4, and a wrong 9 at row 2 column 3 blocks row 2 column 4.
    model().SetCell(cell(1, 3), 6);
    model().SetCell(cell(2, 3), 9);
    EXPECT_TRUE(play->Hint());
    EXPECT_LT(model().GetNumberOccurrence(0), 2);
    EXPECT_EQ(popupsAsked(), 0);
    const int confirmedHinted = static_cast<int>(play->GetCellConfirmation(cell(1, 4))) +
                                static_cast<int>(play->GetCellConfirmation(cell(2, 4)));
    EXPECT_EQ(confirmedHinted, 1);
}

TEST_F(SudokuControllerTest, CheckLocksRightEntriesAndEmptiesWrongOnes) {
    startGame();
    play->TrySetCell(cell(1, 3), 2, false, true); // right
    play->TrySetCell(cell(1, 4), 1, false, true); // wrong
    play->Check();
    EXPECT_TRUE(play->GetCellConfirmation(cell(1, 3)));
    EXPECT_EQ(play->GetCellNumber(cell(1, 4)), 0);
    EXPECT_EQ(model().GetNumberOccurrence(0), 81 - 35);
    EXPECT_EQ(readSavedBoard(engine::prefs().getString(kBoardKey)), model().cellData);
    EXPECT_EQ(play->gameState, GameState::Playing);
}

TEST_F(SudokuControllerTest, AChainThatFillsTheLastCellEndsTheGameOnceAndSavesNothing) {
    startGame();
    drive->wait(2);
    // Two gaps in row 1; filling one fills the other, which ends the game inside the first placement.
    fillAllBut({cell(1, 3), cell(1, 4)});
    EXPECT_TRUE(play->TrySetCell(cell(1, 3), 2, false, true));
    EXPECT_EQ(play->GetCellNumber(cell(1, 4)), 6);
    EXPECT_EQ(play->gameState, GameState::Completed);
    EXPECT_EQ(popupsAsked(), 1);
    EXPECT_FALSE(engine::prefs().has(kBoardKey));
    EXPECT_FALSE(engine::prefs().has(kTimeKey));
    EXPECT_FALSE(timer->isRunning());
    drive->wait(2);
    EXPECT_FALSE(engine::prefs().has(kTimeKey));
}

TEST_F(SudokuControllerTest, SolveEndsTheGameAndANewGameForgetsTheSelection) {
    startGame();
    play->OnNumberButtonClicked(4);
    play->CompleteGame();
    EXPECT_EQ(model().GetNumberOccurrence(0), 0);
    EXPECT_EQ(play->gameState, GameState::Completed);
    EXPECT_EQ(popupsAsked(), 1);
    timer->SetTime(0);
    startGame();
    EXPECT_EQ(play->GetSelectedNumber(), -1);
    EXPECT_EQ(model().GetNumberOccurrence(0), 81 - 34);
    play->OnCellClicked(cell(1, 3));
    EXPECT_EQ(play->GetCellNumber(cell(1, 3)), 0);
}

TEST_F(SudokuControllerTest, TheTimeIsKeptThroughPausesAndVisitsToTheMenu) {
    startGame();
    drive->wait(3.5);
    EXPECT_EQ(engine::prefs().getInt(kTimeKey), 3);
    play->PauseForPopup();
    EXPECT_EQ(play->gameState, GameState::Paused);
    drive->wait(5);
    EXPECT_EQ(timer->timeValue, 3);
    EXPECT_EQ(engine::prefs().getInt(kTimeKey), 3);
    // Cells still answer during a pause.
    play->OnCellClicked(cell(1, 3));
    EXPECT_EQ(play->GetSelectedCell(), cell(1, 3));
    play->ResumeAfterPopup();
    EXPECT_EQ(play->gameState, GameState::Playing);
    drive->wait(3.5);
    EXPECT_NEAR(engine::prefs().getInt(kTimeKey), 6, 1);
    EXPECT_EQ(play->GetStars(), 3);

    // Leaving for the menu stores the time at once, and the next start of this difficulty goes on from it.
    const int played = timer->timeValue;
    play->UpdateGameState(GameState::None);
    play->StopTimer();
    drive->wait(3);
    EXPECT_EQ(engine::prefs().getInt(kTimeKey), played);
    timer->SetTime(0);
    startGame();
    EXPECT_EQ(timer->timeValue, played);
}

TEST_F(SudokuControllerTest, PlayWakesTheGameOnceASecondWithItsClockAndAPauseNotAtAll) {
    // The frames that a still window would wake for: those that something waits for by time.
    const auto wakesIn = [&](double seconds) {
        int wakes = 0;
        for (long frame = 0; frame < std::lround(seconds * 60); ++frame) {
            wakes += host->secondsUntilDue() < 1.5 / 60;
            drive->frames(1);
        }
        return wakes;
    };
    startGame();
    drive->wait(1.5);
    play->PauseForPopup();
    EXPECT_EQ(engine::prefs().getInt(kTimeKey), 1) << "the time is kept as the pause begins";
    EXPECT_EQ(wakesIn(3), 0) << "a pause waits for its popup to close";
    play->ResumeAfterPopup();
    EXPECT_EQ(wakesIn(5), 5) << "the clock and the time kept count in the same frames";
    EXPECT_EQ(timer->timeValue, 6);
    EXPECT_EQ(engine::prefs().getInt(kTimeKey), 6);
}

TEST_F(SudokuControllerTest, ClosingAPopupRestartsOnlyAPauseItMade) {
    startGame();
    play->CompleteGame();
    play->PauseForPopup();
    play->ResumeAfterPopup();
    EXPECT_EQ(play->gameState, GameState::Completed);
    EXPECT_FALSE(timer->isRunning());

    play->UpdateGameState(GameState::None);
    play->PauseForPopup();
    play->ResumeAfterPopup();
    EXPECT_EQ(play->gameState, GameState::None);
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(SudokuControllerTest, LoadingWithoutADifficultyDoesNothing) {
    play->currentDifficulty = Difficulty::None;
    play->LoadLevel();
    EXPECT_EQ(play->gameState, GameState::None);
    EXPECT_TRUE(log.saw("SudokuController: currentDifficulty not set when loading a new level."));
    EXPECT_EQ(play->timeValue(), 0);
}
