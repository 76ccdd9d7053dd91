/*
 * Checks where GameEcon takes its prices, rewards and level tables from. It starts with built-in
 * values, which ReadFromConfig and ReadFromKnobs then replace. The read helper wraps a
 * "word_gameplay" object in a KnobsModel and passes it on, so each test only states the knobs it
 * cares about. The word search values come from a preference that the registered game names.
 */
#include "core/economy/GameEcon.h"
#include "core/app/App.h"
#include "core/ports/GameRegistry.h"
#include "core/storage/KnobsModel.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Decimal;
using engine::Json;
using testing::ElementsAre;

struct GameEconTest : EngineTest {
    /// Reads the knobs of a game whose default document holds this "word_gameplay".
    void read(Json gameplay) {
        const quorvane::storage::KnobsModel model(Json{{"word_gameplay", std::move(gameplay)}});
        GameEcon::ReadFromKnobs(model);
    }
};

TEST_F(GameEconTest, TheBuildsValuesHoldUntilTheKnobsAreRead) {
    EXPECT_EQ(*GameEcon::InitialPlayerCoins, Decimal(500));
    EXPECT_EQ(GameEcon::HintCostUnaltered(), Decimal(120));
    // The discounted price is half the unaltered one: 60 for 120 here, and 12.5 for 25 after the
    // config is read.
    EXPECT_EQ(GameEcon::HintCostDiscounted(), Decimal(60));
    EXPECT_EQ(*GameEcon::numberFormatInt, "#,##0");

    EconConfig config;
    config.DefaultPlayerCoins = 250;
    config.HintCost = 25;
    GameEcon::ReadFromConfig(config);
    EXPECT_EQ(*GameEcon::InitialPlayerCoins, Decimal(250));
    EXPECT_EQ(GameEcon::HintCostDiscounted(), Decimal::parse("12.5").value());
    EXPECT_EQ(GameEcon::HintCost(), Decimal(25)) << "no discount runs";
}

TEST_F(GameEconTest, KnobsNeedTwoMembersAtLeast) {
    // A lone member is refused as a whole and logged as one error, so the hint still costs 120.
    // That is why the other tests pass a second member or more.
    read({{"hint_cost", 60}});
    EXPECT_EQ(GameEcon::HintCostUnaltered(), Decimal(120));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(GameEconTest, KnobTextsAreReadInOneFormAndUnreadableOnesGiveZero) {
    // Numbers and number texts are both accepted. "lots" and "1,5" cannot be read and give 0,
    // whereas an absent knob leaves the old value.
    read({{"hint_cost", 60},
          {"hp_c", "lots"},
          {"mh_c", "650.5"},
          {"hint_tutorial_level", "-1"},
          {"cso_p1", "TRUE"},
          {"daily_bonus_economy", {{"d0", "35"}, {"friend", 2}}},
          {"chapter_cleared_reward", "1,5"}});
    EXPECT_EQ(GameEcon::HintCostUnaltered(), Decimal(60));
    EXPECT_EQ(GameEcon::HintPickerCostUnaltered(), Decimal(0));
    EXPECT_EQ(GameEcon::HintMEGACostUnaltered(), Decimal::parse("650.5").value());
    EXPECT_EQ(*GameEcon::hintTutorialLevel, -1);
    EXPECT_TRUE(*GameEcon::coinStorePack1Override);
    EXPECT_EQ(*GameEcon::dailyReward_0, Decimal(35));
    EXPECT_EQ(*GameEcon::dailyReward_1, Decimal(40)) << "absent, so kept";
    EXPECT_EQ(*GameEcon::dailyBonusPerFriend, Decimal(2));
    EXPECT_EQ(*GameEcon::ChapterClearedReward, Decimal(0));
    EXPECT_EQ(GameEcon::GetGameplayKnobs()["hint_cost"], 60);
}

TEST_F(GameEconTest, ListsFillTheirTablesFromTheStart) {
    read(
        {{"hint_cost", 60},
         {"level_generation",
          {{"plv_ewc", "[9, 8]"}, {"plv_rwd", "[1.5, \"x\", 2.5]"}, {"plv_dnrwb", "7.25"}, {"plv_la", "not a list"}}}});
    // The list of two replaces only the first two of the twenty entries, and the rest keep their
    // built-in counts.
    EXPECT_THAT(*GameEcon::plvExtraWordCounts, ElementsAre(9, 8, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0));
    // A bad item in a list keeps the old value at its own place, and the items after it do not
    // move up: 2.5 still lands at index 2.
    EXPECT_EQ((*GameEcon::plvReqWordDeviations)[0], 1.5f);
    EXPECT_EQ((*GameEcon::plvReqWordDeviations)[1], -1.25f) << "not a number, so kept";
    EXPECT_EQ((*GameEcon::plvReqWordDeviations)[2], 2.5f);
    EXPECT_EQ(*GameEcon::plvDesiredNumReqWordsBase, 7.25f);
    // A text that is not a list leaves the whole table as it was.
    EXPECT_EQ((*GameEcon::plvLettersArray)[0], 15);
}

TEST_F(GameEconTest, TheWordSearchKnobIsReadOnlyInTheWordSearchGame) {
    // This setting is saved in preferences and is not part of the gameplay knobs, so both games
    // below read the same gameplay object and differ only in their registration.
    engine::prefs().setString("word_search", R"({"grsize": 11.5, "mywrdqtarray": [[0.5, 2], [-1, 3]]})");
    // As the games register themselves: only the word search names a setting of its own knobs.
    registerGame({.id = WordGames::GameNames::Quillrush});
    registerGame({.id = WordGames::GameNames::Seekrush, .economyKnobsKey = "word_search"});
    const Json gameplay = {{"hint_cost", 60}, {"hp_c", 90}};
    App::SetGame(WordGames::GameNames::Quillrush);
    read(gameplay);
    // Quillrush names no key, so the grid size and the twenty built-in mystery levels stay
    // although the setting exists.
    EXPECT_EQ(*GameEcon::skrDefaultGridSize, 10.0f);
    EXPECT_EQ(GameEcon::getMysteryLevelInfo().size(), 20u);

    App::SetGame(WordGames::GameNames::Seekrush);
    read(gameplay);
    EXPECT_EQ(*GameEcon::skrDefaultGridSize, 11.5f);
    // The two pairs replace the whole table instead of filling its start. In a pair the grid size
    // deviation comes first and the number of hidden words second, so [-1, 3] is the entry at
    // index 1.
    ASSERT_EQ(GameEcon::getMysteryLevelInfo().size(), 2u);
    EXPECT_EQ(GameEcon::getMysteryLevelInfo()[1].gridSizeDeviation, -1.0f);
    EXPECT_EQ(GameEcon::getMysteryLevelInfo()[1].hiddenWords, 3);
}

} // namespace
