/*
 * Connects a hint button and the Space key to OnHintClick, keeps the price label current, and
 * offers the steps of a purchase: CanPurchase, DeductCoins and openStore. Nothing here charges on
 * a click by itself.
 */
#include "games/common/ShowWordHint.h"

#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/Port.h"
#include "core/ports/StorePort.h"
#include "engine/draw/Label.h"
#include "engine/input/Input.h"
#include "engine/widgets/Button.h"
#include "shell/Notices.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace WordSearch {

void ShowWordHint::onCreate() {
    if (!hintButton)
        hintButton = node().get<Button>();
    if (hintButton)
        hintButton->clicked.connect(this, [this] { OnHintClick(); });
}

void ShowWordHint::onStart() {
    if (hintPriceText)
        hintPriceText->text = cost().toString();
}

void ShowWordHint::onFrame() {
    // Read again each frame, so a change in the hint's cost shows without an event.
    if (hintPriceText)
        hintPriceText->text = cost().toString();
    if (!spaceGivesHint || !input::keyPressed("Space"))
        return;
    // A key reaches the screen under a popup too, so a popup in front refuses it.
    if (const WGWindowManager* windows = WGWindowManager::Instance(); windows && windows->HasQueuedWindows())
        return;
    OnHintClick();
}

Decimal ShowWordHint::cost() const {
    return GameEcon::HintCost();
}

bool ShowWordHint::CanPurchase() const {
    // Without a player nothing can be bought, which also lets DeductCoins use the player unchecked
    // after this test.
    const Player* player = App::Player();
    return player && player->credits() >= cost();
}

bool ShowWordHint::DeductCoins() {
    if (!CanPurchase())
        return false;
    if (!CurrencyController::DebitBalance(cost(), "Hint"))
        return false;
    // Saved only once the debit has succeeded; a true result means that the coins are gone and the
    // hint is owed.
    App::Player()->SaveState();
    return true;
}

void ShowWordHint::openStore() {
    // A store button that is switched off blocks the offer too; with no button set, the offer goes
    // ahead.
    if (storeButton && !storeButton->interactable())
        return;
    offerCoinsForHint(TrackerPurchasePoints::Game_Hint_OOC);
}

void ShowWordHint::OnHintClick() {}

} // namespace WordSearch
