#pragma once

#include "engine/values/Decimal.h"

#include <cstdint>
#include <map>
#include <string>

class Player;

/// The one place where a player's coins change. Each change saves the balance together with the books, the running
/// totals of coins in and out by reason, so that the end of the frame commits both in one transaction; it is then
/// tracked, and the displays hear of it once through CurrencyController::onBalanceChanged. Coins are whole and never
/// below 0: a fraction is dropped, and a debit that the balance cannot cover changes nothing.
class Wallet {
public:
    /// What the books hold for one reason, in whole coins since the books were begun.
    struct Account {
        std::int64_t in = 0, out = 0;
        bool operator==(const Account&) const = default;
    };
    using Books = std::map<std::string, Account, std::less<>>;

    /// Pays the whole coins of `amount` for `why`. False, with nothing changed, when there is not one whole coin.
    static bool credit(Player& player, engine::Decimal amount, const std::string& why);
    /// Takes the whole coins of `amount` for `why`. False, with nothing changed, when the balance is too low; true with
    /// nothing changed when there is nothing to take.
    static bool debit(Player& player, engine::Decimal amount, const std::string& why);
    /// Puts the balance at `amount` (the testers' console, a server's trusted record), booking the difference under
    /// `why`. Neither tracked as coins earned or spent nor raised as a grant.
    static void settle(Player& player, engine::Decimal amount, const std::string& why);

    /// The saved books. Damaged books read as empty, with one log line.
    static Books books();
    /// The most reasons the books keep apart; the rest are booked together under kOtherReasons.
    static constexpr std::size_t kMostReasons = 64;
    static constexpr const char* kOtherReasons = "Other";

private:
    static void change(Player& player, engine::Decimal delta, const std::string& why, bool tracked);
};
