#include "core/economy/CurrencyController.h"

#include "core/app/App.h"
#include "core/player/Player.h"

engine::Decimal CurrencyController::GetBalance() {
    const ::Player* player = App::Player();
    return player ? player->credits() : engine::Decimal();
}

void CurrencyController::CreditBalance(engine::Decimal value, const std::string& source) {
    ::Player* player = App::Player();
    if (!player)
        return;
    player->AddCredits(value, source);
    onBalanceChanged->emit();
    onBalanceIncreased->emit(value);
}

bool CurrencyController::DebitBalance(engine::Decimal value, const std::string& source) {
    ::Player* player = App::Player();
    if (!player || player->credits() < value)
        return false;
    player->AddCredits(-value, source);
    onBalanceChanged->emit();
    return true;
}

void CurrencyController::Debug_SetBalance(engine::Decimal value) {
    if (::Player* player = App::Player())
        player->SetCredits(value);
}
