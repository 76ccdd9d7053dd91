#include "games/letterwheel/hints/WGHintButtons.h"

#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/hints/HintPickerController.h"
#include "games/letterwheel/hints/WGMegaHintController.h"

namespace {

/// The first levels teach the wheel, not the hints: their board refuses every hint, so a press that reaches a hint
/// button before the tutorial window covers it, or while another window has taken its place, is let go.
bool boardTakesHints() {
    const WordRegion* board = WordRegion::instance();
    return board && !board->showsTutorial();
}

/// The alternate board shows only the rows found, so the hints that act on hidden rows are not offered on it.
bool boardTakesWideHints() {
    return boardTakesHints() && !WordRegion::IsAlternate(*WordRegion::instance());
}

} // namespace

void WGHintButton::OnButtonClick() {
    if (boardTakesHints())
        WordRegion::instance()->HintClick(false);
}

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
