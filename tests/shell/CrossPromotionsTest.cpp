/*
 * Checks how PromoteController reads a promotions text, stores it and brings it back after a
 * restart. Each test hands the text to ApplyPromotion() and compares GetPromotes() with it or with
 * the saved preference.
 */
#include "shell/promo/CrossPromotions.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

namespace {

using Promote = PromoteController::Promote;

class CrossPromotionsTest : public EngineTest {
protected:
    // The controller is made on first use, so a test that clears made after restart() gets a new
    // one that knows only the saved copy. The version set here becomes part of the key,
    // "promotes_v3".
    PromoteController& controller() {
        if (!made) {
            made = engine::createNode("Promotions").add<PromoteController>();
            made->versionAPI = "v3";
        }
        return *made;
    }

    engine::Ref<PromoteController> made;
};

TEST_F(CrossPromotionsTest, AFileThatDoesNotReadLeavesNoPromotionsButIsKeptAsReceived) {
    controller().ApplyPromotion("{not json");

    EXPECT_FALSE(controller().GetPromotes());
    EXPECT_EQ(engine::prefs().getString("promotes_v3"), "{not json");
}

TEST_F(CrossPromotionsTest, ReadsEachPromotionAndComesBackFromTheSavedCopy) {
    controller().ApplyPromotion(R"({"promotes": [
        {"type": 0, "package": "com.example.a", "message": "Try A", "rewardType": 2, "rewardValue": 100},
        {"type": 1, "package": "com.example.b", "rewardType": 1},
        {"type": 1, "message": "no package"}]})");
    restart();
    made = nullptr;

    const std::optional<std::vector<Promote>> read = controller().GetPromotes();
    ASSERT_TRUE(read);
    // Three entries went in and two come out: the one without a package is left out.
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(read->at(0).type, PromoteController::PromoteType::QuitDialog);
    EXPECT_EQ(read->at(0).rewardType, PromoteController::RewardType::Currency);
    EXPECT_EQ(read->at(0).rewardValue, 100);
    EXPECT_EQ(read->at(1).rewardType, PromoteController::RewardType::RemoveAds);
    EXPECT_EQ(controller().GetPackages(), (std::vector<std::string>{"com.example.a", "com.example.b"}));
}

} // namespace
