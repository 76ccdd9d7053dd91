#include "games/letterwheel/hints/WGHintButtons.h"

#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/hints/HintPickerController.h"
#include "games/letterwheel/hints/WGMegaHintController.h"

void WGHintButton::OnButtonClick() {
    if (WordRegion* board = WordRegion::instance())
        board->HintClick(false);
}

namespace {

/// The alternate board shows only the rows found, so the hints that act on hidden rows are not offered on it.
bool boardTakesWideHints() {
    const WordRegion* board = WordRegion::instance();
    return board && !WordRegion::IsAlternate(*board);
}

} // namespace

void WGHintPickerButton::OnButtonClick() {
    if (buttonType == HintPickerButtonType::pick && !boardTakesWideHints())
        return;
    MyButton::OnButtonClick();
    HintPickerController* picker = HintPickerController::Instance();
    if (!picker)
        return;
    switch (buttonType) {
    case HintPickerButtonType::pick: return picker->OnHintPickButtonClicked(false);
    case HintPickerButtonType::confirm: return picker->OnHintPickConfirmButtonClicked();
    case HintPickerButtonType::cancel: return picker->OnHintPickCancelButtonClicked();
    case HintPickerButtonType::close: return picker->OnHintPickCloseButtonClicked();
    }
}

void WGMegaHintButton::OnButtonClick() {
    if (!boardTakesWideHints())
        return;
    if (WGMegaHintController* mega = WGMegaHintController::Instance())
        mega->OnMegaHintPressed(false);
}
