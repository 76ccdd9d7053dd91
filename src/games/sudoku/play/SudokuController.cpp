/*
 * Drives a game from loading to its end by changing the model first and then telling the view what
 * to redraw. Taps end in TrySetCell or ClearCell, and a placement can set off further placements
 * through auto-fill before it saves and tests for the end. The game state decides whether taps
 * count, whether a popup may pause, and whether the once-a-second routine goes on storing the
 * time. LoadLevel must come before StartGame, and the difficulty must be set before LoadLevel.
 */
#include "games/sudoku/play/SudokuController.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "ui/audio/WGAudioController.h"
#include "ui/displays/TimerText.h"
#include "ui/ports/Popups.h"
#include "ui/screens/UIScreenController.h"

namespace Sudoku {
namespace {

WGSoundController* sounds() {
    return engine::findComponent<WGSoundController>();
}

} // namespace

std::string SudokuController::timerKey(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Apprentice: return "sudoku_time_played_apprentice";
    case Difficulty::Scholar: return "sudoku_time_played_scholar";
    case Difficulty::Master: return "sudoku_time_played_master";
    case Difficulty::None: break;
    }
    // The empty key stands for no difficulty; the methods that read, store or remove a time test
    // for it and do nothing with the preferences.
    return {};
}

void SudokuController::InitMonoSingleton() {
    sudoku = node().getOrAdd<SudokuModel>();
    // The model asks for the difficulty at the time of each save, so a later change of
    // currentDifficulty needs no call to the model.
    sudoku->difficulty = [this] { return currentDifficulty; };
}

// The raw viewTarget is used only while viewOwner still refers to a component; otherwise calls go
// to a shared view whose methods are empty.
SudokuView& SudokuController::view() const {
    static SudokuView nothing;
    return viewOwner ? *viewTarget : nothing;
}

int SudokuController::timeValue() const {
    const std::string key = timerKey(currentDifficulty);
    // A negative stored value counts as 0.
    return key.empty() ? 0 : std::max(0, engine::prefs().getInt(key, 0));
}

void SudokuController::setTimeValue(int seconds) {
    storedSeconds = seconds;
    storeTime(currentDifficulty, seconds);
}

void SudokuController::storeTime(Difficulty difficulty, int seconds) const {
    if (const std::string key = timerKey(difficulty); !key.empty())
        engine::prefs().setInt(key, seconds);
}

int SudokuController::GetTimerValue() const {
    return timer ? timer->timeValue : 0;
}

// Game flow.

void SudokuController::LoadLevel() {
    if (currentDifficulty == Difficulty::None) {
        engine::logError("SudokuController: currentDifficulty not set when loading a new level.");
        return;
    }
    // The clock and its routine stop before the state and time change, so the last game's seconds
    // are not stored over the time read below.
    StopTimer();
    UpdateGameState(GameState::Generating);
    // A new game starts with nothing selected, so that the first tap cannot act on the last game's choice.
    selectedCell = -1;
    selectedNumber = -1;
    pickSelected = false;
    storedSeconds = timeValue();
    if (timer) {
        timer->countUp = true;
        timer->SetTime(storedSeconds);
    }
    model().LoadSudokuData(currentDifficulty);
    playSound("StartLevel");
}

void SudokuController::StartGame() {
    UpdateGameState(GameState::Playing);
    RunTimer();
}

// The difficulty is a copy taken at the start, so the seconds go under the game that the routine
// was started for, even if currentDifficulty changes.
engine::Routine SudokuController::everySecond(Difficulty difficulty) {
    // The time is kept through pauses and visits to the menu; only the end of the game deletes it.
    while (gameState == GameState::Playing) {
        co_await engine::seconds(1.0);
        // The state may have changed during the wait. Without this second test, a finished game
        // could store its time again after EndGame removed it.
        if (gameState != GameState::Playing)
            break;
        storeTime(difficulty, GetTimerValue());
        ticked.emit();
    }
}

void SudokuController::EndGame() {
    if (gameState == GameState::Completed)
        return;
    // The state changes first: a nested or repeated call then returns at once, and the popup
    // opened below cannot pause a completed game or store its time again.
    UpdateGameState(GameState::Completed);
    ClearTimer();
    StopTimer();
    model().ClearSudokuData();
    showPopup("SudokuLevelClearPopup");
}

void SudokuController::CheckEndGame() {
    // A cell showing 0 is empty. Only fullness is tested here, since TrySetCell has already
    // refused numbers that clash.
    if (gameState != GameState::Completed && model().GetNumberOccurrence(0) == 0)
        EndGame();
}

void SudokuController::RestartLevel() {
    if (timer)
        timer->SetTime(0);
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->RefreshGameScene();
}

void SudokuController::CompleteGame() {
    if (!InPlay())
        return;
    // Solve changes the model directly, without TrySetCell, so the whole view is redrawn at once
    // and auto-fill plays no part.
    model().Solve();
    view().UpdateCells();
    EndGame();
}

void SudokuController::ResetLevel() {
    for (int id = 0; id < 81; ++id)
        if (!GetCellConfirmation(id) && GetCellNumber(id) != 0) {
            model().SetCell(id, 0);
            view().UpdateCell(id);
        }
}

void SudokuController::UpdateGameState(GameState next) {
    // Repeating a state must not touch prevState: a second popup during a pause would otherwise
    // make it Paused, and the way back to Playing would be lost.
    if (next == gameState)
        return;
    if (next == GameState::Paused && gameState != GameState::Generating && gameState != GameState::Playing)
        return;
    // Leaving a game for the menu keeps its time, so that it goes on from there.
    if (next == GameState::None && InPlay())
        storeTime(currentDifficulty, GetTimerValue());
    // Any other state cancels the popup's claim, so closing a popup after leaving the game reverts
    // nothing.
    if (next != GameState::Paused)
        pausedByPopup = false;
    prevState = gameState;
    gameState = next;
}

void SudokuController::RevertGameState() {
    std::swap(gameState, prevState);
}

void SudokuController::PauseForPopup() {
    const GameState before = gameState;
    UpdateGameState(GameState::Paused);
    // Pausing can be refused, for example after completion, so the flag is set only when this call
    // really made the pause.
    if (gameState == GameState::Paused && before != GameState::Paused)
        pausedByPopup = true;
    if (before == GameState::Playing)
        storeTime(currentDifficulty, GetTimerValue());
    StopTimer();
}

void SudokuController::ResumeAfterPopup() {
    if (!std::exchange(pausedByPopup, false))
        return;
    // A popup opened during building brings back Generating, not Playing. The clock then stays
    // stopped until StartGame.
    RevertGameState();
    if (gameState != GameState::Playing)
        return;
    RunTimer();
    resumed.emit();
}

void SudokuController::RunTimer() {
    if (!timer)
        return;
    // Read before Run, which may start the clock. A clock that was already running keeps its
    // present routine, so calling this twice does not start a second one.
    const bool restarted = !timer->isRunning();
    timer->Run();
    // Started in the same frame as the clock, its waits end in the clock's frames.
    if (!timer->isRunning())
        playSeconds.stop();
    else if (restarted || !playSeconds.running()) {
        playSeconds.stop();
        playSeconds = start(everySecond(currentDifficulty));
    }
    engine::logInfo("Timer started");
}

void SudokuController::StopTimer() {
    playSeconds.stop();
    if (!timer)
        return;
    timer->Stop();
    engine::logInfo("Timer stopped");
}

void SudokuController::ClearTimer() {
    const std::string key = timerKey(currentDifficulty);
    if (key.empty() || !engine::prefs().has(key))
        return;
    engine::prefs().remove(key);
    engine::logInfo("Timer cleared");
}

int SudokuController::GetStars() const {
    return Sudoku::GetStars(GetTimerValue());
}

bool SudokuController::InPlay() const {
    return gameState == GameState::Playing || (gameState == GameState::Paused && prevState == GameState::Playing);
}

// Input.

void SudokuController::OnCellClicked(int id) {
    if (!InPlay() || id < 0 || id > 80)
        return;
    // Tapping the selected cell only deselects it. Any other tap first drops the old cell, then
    // tries the armed pick, then the chosen number, and selects something only if neither applies.
    if (id == selectedCell) {
        DeselectCell();
        return;
    }
    if (selectedCell != -1)
        DeselectCell();
    if (pickSelected) {
        if (TryPick(id, true)) {
            DeselectCell();
            DeselectPickButton();
            return;
        }
        // The pick fails on a cell that already shows a number; it is disarmed, and the tap goes
        // on as an ordinary one.
        DeselectPickButton();
    }
    const bool confirmed = GetCellConfirmation(id);
    if (selectedNumber != -1) {
        const int number = selectedNumber;
        if (!confirmed) {
            if (GetCellNumber(id) == number) {
                ClearCell(id, true);
                // A successful placement or clear uses up the chosen number. A refused one leaves
                // it selected, so the player can try another cell.
                DeselectNumber();
            } else if (TrySetCell(id, number, false, true)) {
                DeselectNumber();
            }
            return;
        }
        DeselectNumber();
        // Tapping a locked 5 while 3 is chosen switches the choice to 5; while 5 is chosen it only
        // drops the choice.
        if (GetCellNumber(id) != number)
            SelectNumber(GetCellNumber(id));
        return;
    }
    if (confirmed)
        SelectNumber(GetCellNumber(id));
    else
        SelectCell(id);
}

void SudokuController::OnNumberButtonClicked(int number) {
    if (!InPlay() || number < 1 || number > 9)
        return;
    if (number == selectedNumber) {
        DeselectNumber();
        return;
    }
    if (selectedCell == -1) {
        if (pickSelected)
            DeselectPickButton();
        DeselectNumber();
        SelectNumber(number);
        return;
    }
    if (GetCellNumber(selectedCell) == number) {
        // The cell stays selected after a clear, ready for another number. After a placement it is
        // deselected, and after a refusal it is kept.
        ClearCell(selectedCell, true);
        return;
    }
    if (TrySetCell(selectedCell, number, false, true))
        DeselectCell();
}

void SudokuController::OnPickClick() {
    if (!InPlay())
        return;
    if (!pickSelected) {
        // With no cell selected the id is -1, which TryPick refuses, so the button is armed for
        // the next cell tapped instead.
        const bool picked = TryPick(selectedCell, true);
        DeselectCell();
        if (!picked) {
            DeselectNumber();
            SelectPickButton();
            return;
        }
    }
    DeselectPickButton();
}

// Board operations.

bool SudokuController::TrySetCell(int id, int number, bool confirm, bool save) {
    // A locked cell is refused silently, a clashing number with an animation and a sound. In both
    // cases the board is unchanged.
    if (GetCellConfirmation(id))
        return false;
    if (!IsLegal(id, number)) {
        view().AnimateIllegalPlacement(id, number);
        playSound("IncorrectTile");
        return false;
    }
    const int old = GetCellNumber(id);
    model().SetCell(id, number);
    // Locking relies on the caller: pick and hint, which ask for it, pass the cell's solution, as
    // a locked cell must show it.
    if (confirm)
        model().ConfirmCell(id);
    view().UpdateCell(id);
    // Auto-fill calls back into this method with save false, so a chain of fills is written once,
    // by the outermost call.
    TryAutoFill(id);
    // A chain of fills may have ended the game, which deletes the saved board; it must stay deleted.
    if (save && gameState != GameState::Completed)
        model().SaveSudokuData();
    UpdateNumberButtons(number);
    // Replacing a 4 by a 7 can complete the 7s and leaves one 4 fewer, so both buttons need a new
    // look.
    if (old != 0 && old != number)
        UpdateNumberButtons(old);
    CheckEndGame();
    playSound("PlaceTile");
    return true;
}

void SudokuController::ClearCell(int id, bool save) {
    const int old = GetCellNumber(id);
    if (GetCellConfirmation(id) || old == 0)
        return;
    model().SetCell(id, 0);
    view().UpdateCell(id);
    UpdateNumberButtons(old);
    if (save)
        model().SaveSudokuData();
}

bool SudokuController::TryPick(int id, bool save) {
    if (id < 0 || id > 80 || GetCellNumber(id) != 0)
        return false;
    const int solution = GetCellSolution(id);
    // The solution can be refused because a number the player placed clashes with it. Those
    // numbers are cleared and the placement is tried again.
    if (!TrySetCell(id, solution, true, save)) {
        RemoveIllegalDuplicatesAround(id, solution);
        TrySetCell(id, solution, true, save);
    }
    return true;
}

bool SudokuController::Hint() {
    if (!InPlay())
        return false;
    const std::vector<int> empty = model().GetEmptyCells();
    if (empty.empty())
        return false;
    // Cells whose solution fits as the board stands come first. Only when none does are the
    // player's clashing numbers cleared, around the first empty cell.
    for (const int id : empty)
        if (TrySetCell(id, GetCellSolution(id), true, true)) {
            if (WGSoundController* player = sounds())
                player->PlayGeneralSound(WGAudioDefinition::GeneralClip::UseHint, true);
            return true;
        }
    const int first = empty.front();
    RemoveIllegalDuplicatesAround(first, GetCellSolution(first));
    return TrySetCell(first, GetCellSolution(first), true, true);
}

void SudokuController::Check() {
    if (!InPlay())
        return;
    for (int id = 0; id < 81; ++id) {
        if (GetCellConfirmation(id))
            continue;
        if (model().CheckCell(id))
            view().UpdateCell(id);
        else
            ClearCell(id, false);
    }
    model().SaveSudokuData();
}

void SudokuController::TryAutoFill(int id) {
    // Each line is read from the board anew, so the column and the block take account of what the
    // row's fill, and any chain it began, has placed.
    TryAutoFillRow(id);
    TryAutoFillCol(id);
    TryAutoFillSquare(id);
}

void SudokuController::fill(std::pair<int, int> cell) {
    // The number that completes a row can still clash in its column or block; TrySetCell then
    // refuses it and the cell stays empty.
    if (cell.first != -1)
        TrySetCell(cell.first, cell.second, false, false);
}

void SudokuController::RemoveIllegalDuplicatesAround(int id, int number) {
    for (const int other : model().GetIllegalDuplicatesAround(id, number))
        ClearCell(other, false);
}

void SudokuController::UpdateNumberButtons(int number) {
    if (number < 1 || number > 9)
        return;
    // The button goes once all nine copies are on the board and returns when one is cleared.
    if (model().GetNumberOccurrence(number) > 8)
        view().HideNumberButton(number);
    else
        view().ShowNumberButton(number);
}

void SudokuController::SelectCell(int id) {
    selectedCell = id;
    if (GetCellConfirmation(id))
        view().SelectConfirmedCell(id, GetCellNumber(id));
    else
        view().SelectCell(id);
    // If the cell holds the ninth 7, that button is hidden; showing it lets the player tap 7 again
    // to clear the cell. DeselectCell hides it again if the count is still nine.
    view().ShowNumberButton(GetCellNumber(id));
}

void SudokuController::DeselectCell() {
    if (selectedCell == -1)
        return;
    const int id = std::exchange(selectedCell, -1);
    // The lock is read now, not when the cell was selected: a pick may have locked it in between,
    // and the view then turns off every highlight.
    if (GetCellConfirmation(id))
        view().DeselectConfirmedCell(id);
    else
        view().DeselectCell(id);
    UpdateNumberButtons(GetCellNumber(id));
}

void SudokuController::SelectNumber(int number) {
    selectedNumber = number;
    view().SelectNumber(number);
}

void SudokuController::DeselectNumber() {
    if (selectedNumber == -1)
        return;
    view().DeselectNumber(std::exchange(selectedNumber, -1));
}

void SudokuController::SelectPickButton() {
    pickSelected = true;
    view().UpdatePickButton(true);
    playSound("SelectTile");
}

void SudokuController::DeselectPickButton() {
    pickSelected = false;
    view().UpdatePickButton(false);
}

void SudokuController::playSound(const char* id) const {
    if (WGSoundController* player = sounds())
        player->PlayGameSpecificSound(id, 0);
}

} // namespace Sudoku
