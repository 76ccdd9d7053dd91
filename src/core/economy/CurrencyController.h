#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Static.h"
#include "engine/values/Decimal.h"

/// The running player's coins, through the Wallet; the source names the reason in its books and for analytics.
class CurrencyController {
public:
    /// Raised by the wallet once for each change of the balance.
    static inline engine::Static<engine::Signal<>> onBalanceChanged;
    /// Raised after a grant, with its amount.
    static inline engine::Static<engine::Signal<engine::Decimal>> onBalanceIncreased;

    static engine::Decimal GetBalance();
    static void CreditBalance(engine::Decimal value, const std::string& source);
    /// False, with nothing changed, when the balance is too low.
    static bool DebitBalance(engine::Decimal value, const std::string& source);
    /// Has the displays show the balance again, as a coin animation does while its coins land.
    static void HandleBalanceChanged() { onBalanceChanged->emit(); }
    static void Debug_SetBalance(engine::Decimal value);
};
