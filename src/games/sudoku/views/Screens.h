#pragma once

#include "engine/motion/Ease.h"
#include "games/sudoku/play/SudokuController.h"
#include "games/sudoku/views/SudokuCell.h"
#include "ui/screens/UIScreenController.h"

#include <array>

namespace engine {
class Label;
}
namespace look {
class Button;
}
namespace WordSearch {
class OptionButton;
}

/// The play screen. Each time it is switched to it has the controller load the game, builds the 81 cells block by
/// block with a short build-up, adds the number buttons and then starts play. It shows the selection and its
/// highlights, refused placements, the running stars, and pauses play while a popup is open.
///
/// The model numbers cells row by row; the screen builds them block by block, so a cell is reached by its id in
/// `cells`, never by its place among its parent's children.
class UIScreenGame_Sudoku : public UIScreen, public Sudoku::SudokuView {
public:
    std::array<engine::Ref<Sudoku::SudokuCell>, 81> cells;
    std::array<engine::Ref<Sudoku::SudokuNumberButton>, 9> numberButtons;
    engine::Ease easeInType = engine::Ease::OutQuad, easeOutType = engine::Ease::InCubic;
    float easeInTime = 0.5f, easeOutTime = 0.3f;
    /// How long the grid takes to build.
    float effectTime = 0.6f;
    engine::Ref<engine::Node> rect, numberButtonGrid;
    engine::Ref<look::Button> hintButton, checkButton, solveButton, pauseButton;
    engine::Ref<Sudoku::SudokuPickButton> pickButton;
    engine::Ref<engine::Label> stars, title;

    void Initialize() override;
    void SetupUI();
    /// Play has started and is not paused.
    bool AllowUserAction() const;
    void OnHintClicked();
    void OnCheckClicked();
    void OnSolveClicked();
    void OnPauseClicked();
    void OnPopupWindowOpened(bool isPopupExclusiveMode);
    void OnPopupWindowClosed();

    void UpdateCell(int id) override;
    void UpdateCells() override;
    void SelectCell(int id) override;
    void DeselectCell(int id) override;
    void SelectConfirmedCell(int id, int number) override;
    void DeselectConfirmedCell(int id) override;
    void SelectNumber(int number) override;
    void DeselectNumber(int number) override;
    void AnimateIllegalPlacement(int id, int number) override;
    void UpdatePickButton(bool selected) override;
    void ShowNumberButton(int number) override;
    void HideNumberButton(int number) override;
    void HighlightAdjacent(int id, bool isOn);
    void HighlightNumberInstances(int number);
    void TurnOffHighlights();

protected:
    void onFrame() override;

private:
    engine::Routine buildGrid();
    /// The stars that the time played earns, and the clock's hours once there are any.
    void showStars();

    engine::RoutineHandle building;
    bool fade = false;
};

namespace Burrowly {

/// The Sudoku lobby: a button for each difficulty. Each starts or restores that difficulty's board.
class UIScreenMain_Sudoku : public UIScreen {
public:
    engine::Ref<look::Button> playEasyButton, playMediumButton, playHardButton;

    void Initialize() override;
    void OnPlayButtonClicked_Easy() { play(Sudoku::Difficulty::Apprentice); }
    void OnPlayButtonClicked_Medium() { play(Sudoku::Difficulty::Scholar); }
    void OnPlayButtonClicked_Hard() { play(Sudoku::Difficulty::Master); }
    /// Goes on with the difficulty chosen last.
    void OnPlayOrContinueButtonClicked();
    void OnChooseLevelButtonClicked();
    /// Marks the one at that place chosen and the others not, for a row of choices.
    static void SetButtonsSelected(const std::vector<engine::Ref<WordSearch::OptionButton>>& buttons,
                                   int selectedButtonIndex);

private:
    static void play(Sudoku::Difficulty difficulty);
};

} // namespace Burrowly

/// Closes a solved game with its time and stars. Only its button closes it, and it starts the difficulty again.
class SudokuLevelClearPopup : public engine::Component {
public:
    engine::Ref<engine::Label> timerText, stars;
    std::array<engine::Ref<engine::Label>, 3> starIcons;

    void UpdateUI();
    void OnClick_TapToContinue();

protected:
    void onEnable() override;
};

namespace Sudoku {

/// The time of a game as the clear popup shows it: minutes and seconds, with hours before them when there are any.
std::string formatPlayTime(int seconds);
/// Builds the game's one scene: the controller, the menu, the play screen and the level list.
void buildSudokuScene(engine::Node& scene);
void registerSudokuPopups();

} // namespace Sudoku
