/*
 * Checks how the dialog controller refuses, stacks and replaces dialogs, and that achievement
 * progress outlives the object that holds it.
 */
#include "ui/dialogs/Dialog.h"
#include "games/letterwheel/kit/KitRecords.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

using namespace engine;
using DialogKit = EngineTest;

TEST_F(DialogKit, DialogsStackReplaceAndRefuse) {
    DialogController& dialogs = canvas().add<DialogController>();
    for (DialogType type : {DialogType::Ok, DialogType::Pause})
        dialogs.baseDialogs[type] = [](Node& node) { node.add<Dialog>().enableAd = false; };
    dialogs.ShowDialog(DialogType::Ok);
    const Ref<Dialog> first = dialogs.current;

    // Without a mode, a second dialog is ignored while one is showing.
    dialogs.ShowDialog(DialogType::Pause);
    EXPECT_EQ(canvas().childCount(), 1);

    dialogs.ShowDialog(DialogType::Pause, DialogShow::STACK);
    EXPECT_FALSE(first->node().activeSelf());
    // Escape closes the stacked Pause and brings the hidden Ok back.
    drive->key("Escape");
    ASSERT_TRUE(dialogs.IsDialogShowing(DialogType::Ok));
    EXPECT_TRUE(first->node().activeSelf());

    dialogs.ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    dialogs.CloseDialog(DialogType::Pause);
    // The child count is read after one more frame, once the closed dialogs are gone.
    drive->frames(1);
    EXPECT_FALSE(dialogs.IsDialogShowing());
    EXPECT_EQ(canvas().childCount(), 0);
}

TEST_F(DialogKit, AnAchievementRewardsOnceAcrossLoads) {
    int rewards = 0;
    for (int run = 0; run < 3; ++run) {
        // A new object each run, so progress comes only from storage: 2, then 4 capped at 3 with
        // the reward, then 3 without another.
        Achievements goals;
        goals.onReward = [&](const Tindrel::Achievement&) { ++rewards; };
        goals.Load(*parseJson(R"([{"id":"words","totalStep":3}])"));
        goals.AddSteps("words", 2);
        EXPECT_EQ(goals.all().at(0).currentStep, run == 0 ? 2 : 3);
    }
    EXPECT_EQ(rewards, 1);
}
