/*
 * Runs a dialog whose buttons answer through callbacks, optionally followed by coins flying to the
 * balance. The build makes the controls, onCreate wires them by index, and SetupMessage fills them
 * for each message. A click runs its callback, which decides whether the popup closes, at once or
 * after the flight. Clicks are ignored while coins fly.
 */
#include "ui/messages/WGMessagePopup.h"

#include "core/economy/CurrencyController.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Screens.h"

using namespace engine;

namespace {

constexpr float kCoinsAboveButton = 1.2f;

} // namespace

void WGMessagePopup::build() {
    const look::Popup popup = look::popup(node(), {.title = look::literal("")});
    title = popup.title;
    close_button = popup.closeButton;
    message = look::body(*popup.panel, {}, {});
    // The order fixes the indices that both button lists, the callbacks and SetupMessage's lists
    // share: 0 is the main button, 1 and 2 the secondary ones.
    for (const auto makeButton : {look::mainButton, look::secondaryButton, look::secondaryButton}) {
        look::Button& button = makeButton(*popup.panel, look::sized(560), {}, {});
        response_buttons.emplace_back(button);
        response_buttons_text.push_back(button.label);
    }
}

void WGMessagePopup::onCreate() {
    for (std::size_t i = 0; i < response_buttons.size(); ++i)
        response_buttons[i]->clicked.connect(this, [this, i] { OnDialogClick(i); });
}

void WGMessagePopup::onDisable() {
    current_button_callbacks.clear();
    // The flight's completion, detached below, can no longer reset this, and a flag left set would
    // make the popup ignore clicks when it is next opened.
    collecting = false;
    if (coinCollectAnimation)
        coinCollectAnimation->OnCompleteCallback = {};
}

void WGMessagePopup::SetupMessage(const std::string& titleTxt, const std::string& messageTxt,
                                  const std::vector<bool>& shownButtons, const std::vector<std::string>& buttonTexts,
                                  bool showClose, std::vector<Callback> buttonCallbacks,
                                  Decimal showCoinCollectWithAmount) {
    title->text = titleTxt;
    message->text = messageTxt;
    current_button_callbacks = std::move(buttonCallbacks);
    showCoinCollectAmount = showCoinCollectWithAmount;
    for (std::size_t i = 0; i < response_buttons.size(); ++i) {
        response_buttons[i]->node().setActive(i < shownButtons.size() && shownButtons[i]);
        response_buttons_text[i]->text = i < buttonTexts.size() ? buttonTexts[i] : "";
    }
    close_button->node().setActive(showClose);
    // Made for the first message with an amount, then reused. An amount of 0 counts too; only -1
    // or less means no coins.
    if (showCoinCollectAmount > -1 && !coinCollectAnimation)
        coinCollectAnimation = look::coinFlight(node());
    if (coinCollectAnimation)
        coinCollectAnimation->StatViewObject()->setActive(false);
}

void WGMessagePopup::OnDialogClick(std::size_t index) {
    if (collecting)
        return;
    // Both are taken first, since the callback may set up the next message.
    const Decimal amount = std::exchange(showCoinCollectAmount, -1);
    // A copy, because a callback that calls SetupMessage replaces the list while it is still
    // running.
    const Callback callback = index < current_button_callbacks.size() ? current_button_callbacks[index] : Callback{};
    const bool finished = !callback || callback();
    if (amount > -1)
        flyCoins(amount, response_buttons[index]->node(), finished);
    else if (finished)
        Close();
}

void WGMessagePopup::flyCoins(Decimal amount, const Node& from, bool closeAfter) {
    collecting = true;
    coinCollectAnimation->OnCompleteCallback = [this, closeAfter] {
        collecting = false;
        if (closeAfter)
            Close();
    };
    // Read after the callback, so the amount is already in it: with 50 given and a balance of 250,
    // the flight is played from 200 to 250.
    const Decimal balance = CurrencyController::GetBalance();
    coinCollectAnimation->SetCoinStartPosition(from.worldPosition() + Vec2(0, kCoinsAboveButton));
    coinCollectAnimation->Play(balance - amount, balance);
}

void WGMessagePopup::Close() {
    WGWindow::CloseWindow(node());
}
