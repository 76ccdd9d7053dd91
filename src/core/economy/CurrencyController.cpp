/*
 * Passes each operation on the balance to the Wallet for the app's current player. While there is
 * no player, the balance is a default Decimal, credits and console changes do nothing, and a debit
 * returns false.
 */
#include "core/economy/CurrencyController.h"

#include "core/app/App.h"
#include "core/economy/Wallet.h"
#include "core/player/Player.h"

engine::Decimal CurrencyController::GetBalance() {
    const ::Player* player = App::Player();
    return player ? player->credits() : engine::Decimal();
}

void CurrencyController::CreditBalance(engine::Decimal value, const std::string& source) {
    if (::Player* player = App::Player())
        Wallet::credit(*player, value, source);
}

bool CurrencyController::DebitBalance(engine::Decimal value, const std::string& source) {
    ::Player* player = App::Player();
    return player && Wallet::debit(*player, value, source);
}

// Gives the Wallet the new balance itself, not a difference.
void CurrencyController::Debug_SetBalance(engine::Decimal value) {
    if (::Player* player = App::Player())
        Wallet::settle(*player, value, "Console");
}
