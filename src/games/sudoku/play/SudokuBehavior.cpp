#include "games/sudoku/play/SudokuBehavior.h"

#include "games/sudoku/play/SudokuController.h"
#include "ui/screens/UIScreenController.h"

namespace {

std::string currentScreen() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens ? screens->CurrentScreenId() : std::string{};
}

void show(const char* id) {
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->Show(id, false, true, false);
}

} // namespace

bool SudokuBehavior::AdsAllowedByScene() {
    return currentScreen() == UIScreenController::GameScreenId;
}

void SudokuBehavior::OnClickHome() {
    show(UIScreenController::MainScreenId);
}

void SudokuBehavior::PlayGame() {
    const Sudoku::SudokuController* play = Sudoku::SudokuController::Instance();
    const bool chosen = play && play->currentDifficulty != Sudoku::Difficulty::None;
    show(chosen ? UIScreenController::GameScreenId : UIScreenController::MainScreenId);
}

SceneType SudokuBehavior::getSceneType() {
    const std::string screen = currentScreen();
    if (screen == UIScreenController::MainScreenId)
        return SceneType::Lobby;
    if (screen == UIScreenController::GameScreenId)
        return SceneType::Game;
    if (screen == UIScreenController::ChooseLevelScreenId)
        return SceneType::Chapters;
    return SceneType::Other;
}

void SudokuBehavior::Hack_CompleteLevelBehavior() {
    if (Sudoku::SudokuController* play = Sudoku::SudokuController::Instance())
        play->CompleteGame();
}
