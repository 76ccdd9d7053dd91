/*
 * Checks the default answers of GameBehavior for a game that overrides nothing. They cover the
 * store bonus text, the removal of one credit pack and the requests made without a level.
 */
#include "core/ports/GameBehavior.h"
#include "core/economy/PurchaseModel.h"
#include "support/EngineTest.h"

namespace {

using GameBehaviorTest = EngineTest;

TEST_F(GameBehaviorTest, TheStoreBonusIsAWholePercentRoundedToEven) {
    GameBehavior behavior;
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 12.5 gives 12.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0.25", "25% EXTRA"}, {"0.005", "0% EXTRA"}, {"0.015", "2% EXTRA"}, {"0.125", "12% EXTRA"}};
    for (const auto& [fraction, text] : cases)
        EXPECT_EQ(behavior.StoreBonusAmountText(*engine::Decimal::parse(fraction)), text) << fraction;
}

TEST_F(GameBehaviorTest, OnlyTheFirstPackAtOneNinetyNineIsTakenOut) {
    GameBehavior behavior;
    std::vector<PurchaseModel> packs = {{"small", 0.99f}, {"first", 1.99f}, {"second", 1.99f}};
    behavior.FilterStoreCreditPacksPerGame(packs);
    ASSERT_EQ(packs.size(), 2u);
    // Only the first of the two packs at 1.99 goes, and the order of the others is kept.
    EXPECT_EQ(packs[1].id, "second");

    std::vector<PurchaseModel> without = {{"small", 0.99f}};
    behavior.FilterStoreCreditPacksPerGame(without);
    EXPECT_EQ(without.size(), 1u);
    EXPECT_TRUE(log.saw("Couldn't find 1.99 package to remove"));
}

TEST_F(GameBehaviorTest, WithoutALevelThereIsNoCountOfHints) {
    GameBehavior behavior;
    EXPECT_THROW(behavior.GetHintsUsed(), std::logic_error);
    EXPECT_EQ(behavior.getSceneType(), SceneType::Other);
    EXPECT_TRUE(log.saw("Requesting scene type for "));
}

} // namespace
