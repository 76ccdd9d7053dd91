#pragma once

#include "core/base/MonoSingleton.h"
#include "games/sudoku/board/SudokuModel.h"

class TimerText;

namespace Sudoku {

enum class GameState { None = 0, Generating = 1, Playing = 2, Paused = 3, Completed = 4 };

/// What the controller asks of the game screen. Every call does nothing until a screen is attached.
class SudokuView {
public:
    virtual ~SudokuView() = default;

    virtual void UpdateCell(int /*id*/) {}
    virtual void UpdateCells() {}
    virtual void SelectCell(int /*id*/) {}
    virtual void DeselectCell(int /*id*/) {}
    virtual void SelectConfirmedCell(int /*id*/, int /*number*/) {}
    virtual void DeselectConfirmedCell(int /*id*/) {}
    virtual void SelectNumber(int /*number*/) {}
    virtual void DeselectNumber(int /*number*/) {}
    virtual void AnimateIllegalPlacement(int /*id*/, int /*number*/) {}
    virtual void UpdatePickButton(bool /*selected*/) {}
    virtual void ShowNumberButton(int /*number*/) {}
    virtual void HideNumberButton(int /*number*/) {}
};

/// Runs one game of Sudoku: the difficulty and state, the play timer and the time kept for each difficulty, the
/// player's taps turned into placements and clears, auto-fill, the free hint, pick, check and solve, and the end with
/// its stars. The scene holds one; the model lives on the same node.
///
/// Taps count only once play has started: while the grid is still being built they are ignored. A pause counts only
/// when a popup made it, so closing a popup never restarts a finished game, and the time played is kept through
/// pauses and visits to the menu until the game ends.
class SudokuController : public MonoSingleton<SudokuController> {
public:
    engine::Ref<SudokuModel> sudoku;
    engine::Ref<TimerText> timer;
    GameState gameState = GameState::None;
    GameState prevState = GameState::None;
    Difficulty currentDifficulty = Difficulty::None;

    /// Raised when a pause made by a popup ends and play goes on.
    engine::Signal<> resumed;
    /// Raised each second of play, once the clock has counted it.
    engine::Signal<> ticked;

    static std::string timerKey(Difficulty difficulty);
    /// The stored seconds of the current difficulty; 0 when there are none or no difficulty is chosen.
    int timeValue() const;
    void setTimeValue(int seconds);

    template <class View>
    void setView(View& screen) {
        viewOwner = screen;
        viewTarget = &screen;
    }

    // Game flow.
    void LoadLevel();
    void StartGame();
    void EndGame();
    void CheckEndGame();
    void RestartLevel();
    void CompleteGame();
    void ResetLevel();
    void UpdateGameState(GameState next);
    void RevertGameState();
    /// A popup opened, or the last one closed.
    void PauseForPopup();
    void ResumeAfterPopup();
    void RunTimer();
    void StopTimer();
    void ClearTimer();
    int GetStars() const;
    /// Playing, or paused by a popup during play: the board is built and takes taps.
    bool InPlay() const;

    // Input.
    void OnCellClicked(int id);
    void OnNumberButtonClicked(int number);
    void OnPickClick();

    // Board operations.
    bool TrySetCell(int id, int number, bool confirm, bool save);
    void ClearCell(int id, bool save);
    bool TryPick(int id, bool save);
    /// Places the solution of one empty cell and locks it; false when there is no game in play or no empty cell.
    bool Hint();
    void Check();
    void TryAutoFill(int id);
    void TryAutoFillRow(int id) { fill(model().GetAutoFillRow(id)); }
    void TryAutoFillCol(int id) { fill(model().GetAutoFillCol(id)); }
    void TryAutoFillSquare(int id) { fill(model().GetAutoFillSquare(id)); }
    void RemoveIllegalDuplicatesAround(int id, int number);
    void UpdateNumberButtons(int number);

    void SelectCell(int id);
    void DeselectCell();
    void SelectNumber(int number);
    void DeselectNumber();
    void SelectPickButton();
    void DeselectPickButton();

    int GetCellNumber(int id) const { return model().GetCellNumber(id); }
    int GetCellSolution(int id) const { return model().GetCellSolution(id); }
    bool GetCellConfirmation(int id) const { return model().GetCellConfirmation(id); }
    bool IsLegal(int id, int number) const { return model().IsLegal(id, number); }
    int GetSelectedCell() const { return selectedCell; }
    int GetSelectedNumber() const { return selectedNumber; }
    bool IsPickSelected() const { return pickSelected; }
    int GetTimerValue() const;

protected:
    void InitMonoSingleton() override;

private:
    SudokuModel& model() const { return *sudoku; }
    SudokuView& view() const;
    void fill(std::pair<int, int> cell);
    void playSound(const char* id) const;
    void storeTime(Difficulty difficulty, int seconds) const;
    engine::Routine everySecond(Difficulty difficulty);

    engine::Ref<engine::Component> viewOwner;
    SudokuView* viewTarget = nullptr;
    /// Runs while the clock does and wakes with it: the game wakes once a second, for the clock's digits alone.
    engine::RoutineHandle playSeconds;
    int storedSeconds = 0;
    int selectedCell = -1;
    int selectedNumber = -1;
    bool pickSelected = false;
    bool pausedByPopup = false;
};

} // namespace Sudoku
