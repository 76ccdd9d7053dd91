/*
 * Checks how CurrencyController spends, grants and announces the balance of the player held by the
 * application object. The fixture creates that object first, sets 100 coins and then listens to
 * both events. Each test makes its calls and compares the balance with what the listeners
 * recorded.
 */
#include "core/economy/CurrencyController.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "support/EngineTest.h"

namespace {

using engine::Decimal;

/// An application object with a word player and nothing else.
struct PlayerOnlyApp : App {
    PlayerOnlyApp() { playerData = std::make_shared<WordPlayer>(); }
};

struct CurrencyControllerTest : EngineTest {
    CurrencyControllerTest() {
        canvas().addChild("App").add<PlayerOnlyApp>();
        // Debug_SetBalance announces a change itself, so it runs before the listeners are
        // connected and changes starts at 0.
        CurrencyController::Debug_SetBalance(100);
        CurrencyController::onBalanceChanged->connect(&canvas(), [this] { ++changes; });
        CurrencyController::onBalanceIncreased->connect(&canvas(),
                                                        [this](Decimal amount) { grants.push_back(amount); });
    }

    int changes = 0;
    std::vector<Decimal> grants;
};

TEST_F(CurrencyControllerTest, ASpendThatTheBalanceCannotCoverChangesNothing) {
    EXPECT_FALSE(CurrencyController::DebitBalance(101, "Hint"));
    EXPECT_EQ(CurrencyController::GetBalance(), Decimal(100));
    EXPECT_EQ(changes, 0);
    // Spending exactly the whole balance is allowed, while 101 out of 100 is refused without an
    // event.
    EXPECT_TRUE(CurrencyController::DebitBalance(100, "Hint"));
    EXPECT_EQ(CurrencyController::GetBalance(), Decimal(0));
    EXPECT_EQ(changes, 1);
}

TEST_F(CurrencyControllerTest, AGrantIsAnnouncedOnceWithItsAmount) {
    CurrencyController::CreditBalance(25, "Level Complete");
    EXPECT_EQ(CurrencyController::GetBalance(), Decimal(125));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grants, std::vector<Decimal>{Decimal(25)});
}

TEST_F(CurrencyControllerTest, TheDebugBalanceIsNeverNegativeAndIsAnnouncedOnceAsNoGrant) {
    CurrencyController::Debug_SetBalance(-10);
    EXPECT_EQ(CurrencyController::GetBalance(), Decimal(0));
    EXPECT_EQ(changes, 1);
    // Only a credit reaches onBalanceIncreased; setting the balance raises the change event alone.
    EXPECT_TRUE(grants.empty());
}

} // namespace
