/*
 * Moves coins in and out of a player's balance and keeps the books beside it. Credits, debits and
 * settlements check and truncate their amounts, then go through one private routine that updates
 * the balance, books the movement, saves, reports to analytics and finally signals listeners. The
 * books live in preferences as JSON and are read afresh for each change.
 */
#include "core/economy/Wallet.h"

#include "core/economy/CurrencyController.h"
#include "core/player/Player.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/DebugConsolePort.h"
#include "core/ports/PlayModePort.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kBooksKey = "wallet_books";

/// The sources whose coins were paid for, and so are not free coins.
constexpr std::array kBoughtSources = {"PurchasesHandler", "Not Tracked"};

// Each reason maps to a pair with coins in first and coins out second, as in {"Other":[500,120]}.
// The reader depends on that order.
void writeBooks(const Wallet::Books& books) {
    engine::Json saved = engine::Json::object();
    for (const auto& [why, account] : books)
        saved[why] = engine::Json::array({account.in, account.out});
    engine::prefs().setString(kBooksKey, engine::writeJson(saved));
}

// Reads the balance and the previous balance from the player, so it must run after both have been
// updated.
void trackCoins(const Player& player, const char* event, const char* amountName, engine::Decimal amount,
                const std::string& source) {
    engine::Json fields = {{"Source", source}};
    fields[amountName] = amount;
    fields["Current Coins"] = player.credits();
    fields["Previous Balance"] = player.prevBalance;
    fields["Current Lvl"] = Player::GetLevelForTracking();
    fields["Current Lvl Name"] = Player::GetLevelNameForTracking();
    fields["Daily Challenge"] = Port<PlayModePort>::get().playingChallenge();
    // Spending arrives here as a negative amount, so it is tracked without this log line.
    if (amount > 0)
        engine::logInfo("Attempting to track free coins!\n" + PrettyPrint::printJSON(fields));
    Port<AnalyticsPort>::get().track(event, fields);
}

} // namespace

Wallet::Books Wallet::books() {
    const std::string text = engine::prefs().getString(kBooksKey);
    Books books;
    if (text.empty())
        return books;
    const std::optional<engine::Json> saved = engine::parseJson(text);
    // The limit leaves room for the catch-all account on top of the separately kept reasons: 64 +
    // 1 = 65 entries.
    bool sound = saved && saved->is_object() && saved->size() <= kMostReasons + 1;
    for (auto entry = sound ? saved->begin() : engine::Json::const_iterator(); sound && entry != saved->end();
         ++entry) {
        const engine::Json& pair = entry.value();
        // One bad entry condemns the whole set; the entries read before it are dropped too.
        sound = pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer() &&
                pair[0].get<std::int64_t>() >= 0 && pair[1].get<std::int64_t>() >= 0;
        if (sound)
            books[entry.key()] = {pair[0].get<std::int64_t>(), pair[1].get<std::int64_t>()};
    }
    if (!sound) {
        engine::logWarning("Wallet: the saved books do not read, so they are begun again");
        return {};
    }
    return books;
}

void Wallet::change(Player& player, engine::Decimal delta, const std::string& why, bool tracked) {
    player.prevBalance = player._credits;
    player._credits = Player::WholeCoins(player._credits + delta);
    // Measured from the balances and not from the requested delta, so the books match what the
    // balance really did.
    const std::int64_t moved = (player._credits - player.prevBalance).toInt64();

    Books all = books();
    // A reason already booked keeps its account even when the books are full. With 64 entries
    // present, a new reason goes to the catch-all.
    const bool known = all.contains(why) || all.size() < kMostReasons;
    Account& account = all[known ? why : std::string(kOtherReasons)];
    (moved > 0 ? account.in : account.out) += moved > 0 ? moved : -moved;
    writeBooks(all);
    // The balance goes into the same frame's commit as its books.
    player.SoftSave();
    Port<DebugConsolePort>::get().propertyChanged("Credits");

    if (tracked && moved < 0) {
        // The movement is negative, so adding it lowers the purchased figure: 300 after spending
        // 50 is set to 250.
        if (PlayerProperties* properties = player.Properties())
            properties->SetCreditsPurchased(properties->CreditsPurchased() + engine::Decimal(moved));
        trackCoins(player, "Coins Spent", "Coins Spent", engine::Decimal(moved), why);
    } else if (tracked && std::ranges::find(kBoughtSources, why) == kBoughtSources.end()) {
        trackCoins(player, "Free Coins", "Amount Collected", engine::Decimal(moved), why);
    }
    // Signalled last, so listeners find the balance and books already updated. A settlement
    // reaches this signal but not the next one.
    CurrencyController::onBalanceChanged->emit();
    if (tracked && moved > 0)
        CurrencyController::onBalanceIncreased->emit(engine::Decimal(moved));
}

// Amounts from 0 up to just under 1 fail quietly, while a negative one is also logged.
bool Wallet::credit(Player& player, engine::Decimal amount, const std::string& why) {
    const engine::Decimal whole = amount.truncate();
    if (whole <= engine::Decimal()) {
        if (amount < engine::Decimal())
            engine::logWarning(fmt::format("Wallet: a credit of {} for {} is refused", amount.toString(), why));
        return false;
    }
    change(player, whole, why, true);
    return true;
}

// The truncated amount is what counts: 5.7 takes 5 and needs a balance of 5.
bool Wallet::debit(Player& player, engine::Decimal amount, const std::string& why) {
    const engine::Decimal whole = amount.truncate();
    if (whole < engine::Decimal() || player.credits() < whole)
        return false;
    if (whole > engine::Decimal())
        change(player, engine::Decimal() - whole, why, true);
    return true;
}

// Booked by difference: settling 120 at 100 books 20 out, and an equal balance books nothing.
void Wallet::settle(Player& player, engine::Decimal amount, const std::string& why) {
    const engine::Decimal target = Player::WholeCoins(amount);
    if (target != player.credits())
        change(player, target - player.credits(), why, false);
}
