/*
 * Checks that each way of changing the balance moves the coins, sends the right signals and books
 * the amount under its reason. The fixture begins with 100 coins, counts the changes and collects
 * the increases; account() reads one reason from the saved books. Payments, refusals, set balances
 * and damaged books are then compared on all these sides.
 */
#include "core/economy/Wallet.h"
#include "core/app/App.h"
#include "core/base/DefaultHandler.h"
#include "core/economy/CurrencyController.h"
#include "core/player/Player.h"
#include "engine/storage/Preferences.h"
#include "shell/frame/LevelRoad.h"
#include "support/EngineTest.h"

#include <functional>

namespace {

using engine::Decimal;

struct PlayerOnlyApp : App {
    // App::Player() needs nothing more than this player, so the wallet can be tested without
    // booting the application.
    PlayerOnlyApp() { playerData = std::make_shared<WordPlayer>(); }
};

struct WalletTest : EngineTest {
    WalletTest() {
        canvas().addChild("App").add<PlayerOnlyApp>();
        // The app has to exist first, since the balance belongs to its player. The signals are
        // connected only afterwards, so these 100 coins count neither as a change nor as an
        // increase, though the books do hold them.
        CurrencyController::Debug_SetBalance(100);
        CurrencyController::onBalanceChanged->connect(&canvas(), [this] { ++changes; });
        CurrencyController::onBalanceIncreased->connect(&canvas(),
                                                        [this](Decimal amount) { raised.push_back(amount); });
    }

    static Player& player() { return *App::Player(); }
    static Wallet::Account account(const std::string& why) {
        const Wallet::Books books = Wallet::books();
        const auto found = books.find(why);
        // A reason that was never booked reads as an empty account, so callers need not tell it
        // from a missing one.
        return found == books.end() ? Wallet::Account{} : found->second;
    }

    int changes = 0;
    std::vector<Decimal> raised;
};

TEST_F(WalletTest, EveryPayerPaysOnceWithOneSignalAndItsReasonBooked) {
    // The last entry pays 25.9 and has to act like the others: the fraction is cut off, not
    // rounded up to 26.
    const struct {
        const char* payer;
        std::function<void()> pay;
    } payers[] = {
        {"CurrencyController::CreditBalance", [] { CurrencyController::CreditBalance(25, "Extra Words"); }},
        {"LevelRoad::pay", [] { LevelRoad::pay(25, "Level Complete"); }},
        {"Player::AddCredits", [] { player().AddCredits(25, "Chapter Complete"); }},
        {"HandlerBase::RewardPlayer", [] { HandlerBase::RewardPlayer(Consumable::Credits, 25, "Award"); }},
        {"a fraction", [] { CurrencyController::CreditBalance(Decimal::parse("25.9").value(), "Word Coin Bonus"); }},
    };
    Decimal balance = 100;
    Wallet::Books booked = Wallet::books();
    for (const auto& [payer, pay] : payers) {
        changes = 0;
        raised.clear();
        pay();
        balance += 25;
        EXPECT_EQ(player().credits(), balance) << payer;
        EXPECT_EQ(changes, 1) << payer;
        EXPECT_EQ(raised, std::vector<Decimal>{Decimal(25)}) << payer;
        // The balance is saved in the frame that books it, so one commit takes both.
        EXPECT_EQ(engine::prefs().getString("player_credits"), balance.toString()) << payer;
        const Wallet::Books books = Wallet::books();
        // The growth is summed over all reasons, so a payment booked twice under different names
        // would show up as 50.
        std::int64_t in = 0;
        for (const auto& [why, account] : books)
            in += account.in - (booked.contains(why) ? booked.at(why).in : 0);
        EXPECT_EQ(in, 25) << payer;
        booked = books;
    }
    EXPECT_EQ(account("Level Complete").in, 25);
}

TEST_F(WalletTest, ADebitBeyondTheBalanceIsRefusedAndNothingElseIsPaid) {
    EXPECT_FALSE(CurrencyController::DebitBalance(101, "Hint"));
    EXPECT_FALSE(player().AddCredits(-101, "Hint"));
    // Half a coin has no whole part to pay, so it is refused and not booked.
    EXPECT_FALSE(player().AddCredits(Decimal::parse("0.5").value(), "Link"));
    CurrencyController::CreditBalance(-40, "Award");
    EXPECT_EQ(player().credits(), Decimal(100));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(account("Hint"), Wallet::Account{});

    EXPECT_TRUE(CurrencyController::DebitBalance(60, "Hint"));
    // Together with the 60 before it, this takes exactly the whole balance, which is allowed. Each
    // debit signals a change, but neither counts as an increase.
    EXPECT_TRUE(player().AddCredits(-40, "Mega Hint"));
    EXPECT_EQ(player().credits(), Decimal(0));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(account("Hint").out, 60);
    EXPECT_EQ(account("Mega Hint").out, 40);
}

TEST_F(WalletTest, ASetBalanceIsBookedAsTheDifference) {
    // The fixture's own 100 coins are already booked under this reason, so only the difference
    // from here on is compared.
    const Wallet::Account console = account("Console");
    // A negative balance is held at 0, so 100 coins leave the books and not 110.
    CurrencyController::Debug_SetBalance(-10);
    EXPECT_EQ(player().credits(), Decimal(0));
    player().SetCredits(30);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(raised.empty()) << "a set balance is no grant";
    EXPECT_EQ(account("Console").out - console.out, 100);
    EXPECT_EQ(account("Set").in, 30);
}

TEST_F(WalletTest, DamagedBooksBeginAgainAndTooManyReasonsShareOneAccount) {
    // The JSON itself is well formed; the negative amount is what makes the books unreadable.
    engine::prefs().setString("wallet_books", R"({"Hint":[1,-2]})");
    EXPECT_TRUE(Wallet::books().empty());
    EXPECT_TRUE(log.saw("the saved books do not read"));

    // The books are empty now, so each of the first kMostReasons reasons gets its own account and
    // the last three share one.
    for (std::size_t reason = 0; reason < Wallet::kMostReasons + 3; ++reason)
        CurrencyController::CreditBalance(1, "Reason " + std::to_string(reason));
    const Wallet::Books books = Wallet::books();
    EXPECT_EQ(books.size(), Wallet::kMostReasons + 1);
    EXPECT_EQ(account(Wallet::kOtherReasons).in, 3);
    // The 67 is kMostReasons + 3 with a limit of 64, so it has to change whenever the limit does.
    EXPECT_EQ(player().credits(), Decimal(100 + 67));
}

} // namespace
