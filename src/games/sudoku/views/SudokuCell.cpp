/*
 * Draws the board's buttons from the controller's state and hands taps back to it. A cell stores
 * its id and highlight flag but reads its number and lock from the controller, so a change there
 * shows only once UpdateUI runs again.
 */
#include "games/sudoku/views/SudokuCell.h"

#include "engine/base/Log.h"
#include "engine/draw/Label.h"
#include "games/sudoku/play/SudokuController.h"
#include "ui/audio/WGAudioController.h"

namespace Sudoku {
namespace {

WGSoundController* cellSounds() {
    return engine::findComponent<WGSoundController>();
}

} // namespace

void SudokuCell::Setup(int cellId) {
    // Must come before UpdateUI, which logs an error and draws nothing while the id is -1.
    id = cellId;
    SetIsOn(false);
    UpdateUI();
}

void SudokuCell::UpdateUI() {
    if (id == -1) {
        engine::logError("SudokuCell not initialized");
        return;
    }
    const SudokuController* play = SudokuController::Instance();
    if (!play || !label || !bkg)
        return;
    const int number = play->GetCellNumber(id);
    const bool confirmed = play->GetCellConfirmation(id);
    // Zero marks an empty cell and gives a blank label, while 7 gives "7".
    label->text = number == 0 ? std::string{} : std::to_string(number);
    label->color = confirmed ? confirmedInk : unconfirmedInk;
    bkg->color = confirmed ? confirmedColor : unconfirmedColor;
}

std::string SudokuCell::GetString() const {
    return label ? label->text : std::string{};
}

void SudokuCell::DoChangeHighlight(bool isOn) {
    // Kept even without a highlight layer, so IsHighlighted still reports the last request.
    isHighlighted = isOn;
    if (highlight)
        highlight->DoChange(isOn);
}

void SudokuCell::OnButtonClick() {
    if (WGSoundController* player = cellSounds())
        player->PlayButtonSound();
    if (SudokuController* play = SudokuController::Instance())
        play->OnCellClicked(id);
}

void SudokuNumberButton::Setup(int value) {
    SetIsOn(false);
    number = value;
    if (label)
        label->text = std::to_string(value);
}

void SudokuNumberButton::OnButtonClick() {
    if (WGSoundController* player = cellSounds())
        player->PlayGameSpecificSound("SelectTile", 0);
    if (SudokuController* play = SudokuController::Instance())
        play->OnNumberButtonClicked(number);
}

void SudokuPickButton::OnButtonClick() {
    SudokuController* play = SudokuController::Instance();
    // Outside play the tap ends here, silently; cell and number buttons sound and forward theirs
    // in any game state.
    if (!play || play->gameState != GameState::Playing)
        return;
    play->OnPickClick();
    if (WGSoundController* player = cellSounds())
        player->PlayButtonSound();
}

} // namespace Sudoku
