#include "games/letterwheel/hints/WGHintButtons.h"

#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/hints/HintPickerController.h"
#include "games/letterwheel/hints/WGMegaHintController.h"

void WGHintButton::OnButtonClick() {
    if (WordRegion* board = WordRegion::instance())
        board->HintClick(false);
}

void WGHintPickerButton::OnButtonClick() {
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
    if (WGMegaHintController* mega = WGMegaHintController::Instance())
        mega->OnMegaHintPressed(false);
}
