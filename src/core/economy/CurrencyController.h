#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Static.h"
#include "engine/values/Decimal.h"

/// The wallet through which coins are spent and granted. The balance itself is the player's; the source names the
/// reason for analytics.
class CurrencyController {
public:
    static inline engine::Static<engine::Signal<>> onBalanceChanged;
    /// Raised after a grant, with its amount.
    static inline engine::Static<engine::Signal<engine::Decimal>> onBalanceIncreased;

    static engine::Decimal GetBalance();
    static void CreditBalance(engine::Decimal value, const std::string& source);
    /// False, with nothing changed, when the balance is too low.
    static bool DebitBalance(engine::Decimal value, const std::string& source);
    /// Tells the displays of a change that was made elsewhere.
    static void HandleBalanceChanged() { onBalanceChanged->emit(); }
    static void Debug_SetBalance(engine::Decimal value);
};
