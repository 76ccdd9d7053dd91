/*
 * Pays a popup's reward, commits it, and then either starts the coin flight or closes the popup.
 */
#include "events/Rewards.h"

#include "core/economy/CurrencyController.h"
#include "engine/storage/Preferences.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/windows/WGWindow.h"

void payReward(engine::Decimal reward, const std::string& source, GridCoinCollectAnimationInstantiator* flight,
               engine::Node& popup) {
    // Read before the credit, since the flight needs both ends: 100 and a reward of 50 give
    // Play(100, 150).
    const engine::Decimal before = CurrencyController::GetBalance();
    CurrencyController::CreditBalance(reward, source);
    engine::commitPreferences();
    if (flight)
        flight->Play(before, CurrencyController::GetBalance());
    else
        WGWindow::CloseWindow(popup);
}
