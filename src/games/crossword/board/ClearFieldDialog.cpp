/*
 * Passes each button's click to the action last given to Setup. The action is read at click time,
 * so Setup may run before or after onStart, and a click with no action set does nothing.
 */
#include "games/crossword/board/ClearFieldDialog.h"

#include "engine/scene/Node.h"

namespace Chainlet {

void ClearFieldDialog::onStart() {
    if (button_yes)
        button_yes->clicked.connect(this, [this] { OnYesClick(); });
    if (button_no)
        button_no->clicked.connect(this, [this] { OnNoClick(); });
}

void ClearFieldDialog::Setup(std::function<void()> yes, std::function<void()> no) {
    callback_yes = std::move(yes);
    callback_no = std::move(no);
}

void ClearFieldDialog::OnYesClick() {
    if (callback_yes)
        callback_yes();
}

void ClearFieldDialog::OnNoClick() {
    if (callback_no)
        callback_no();
}

void ClearFieldDialog::KillYourself() {
    callback_yes = nullptr;
    callback_no = nullptr;
    node().destroy();
}

} // namespace Chainlet
