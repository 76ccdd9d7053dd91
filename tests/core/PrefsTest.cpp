/*
 * Checks the saved progress helpers: hint counts, the order of a level's wheel and its extra
 * words, and the flags for used hints. Per-level values have keys built from three numbers and a
 * language, and the wheel and words go to the encrypted store. The hint flags are not stored as
 * such but derive from lifetime counts in the player's properties, so the fixture needs an app
 * with a player.
 */
#include "core/player/Prefs.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

namespace {

// The least an app needs here: Prefs reaches the properties through App::Player(). The player is
// never initialised, so its properties are not loaded from the stores.
struct PlayerOnlyApp : App {
    PlayerOnlyApp() { playerData = std::make_shared<WordPlayer>(); }
};

struct PrefsTest : EngineTest {
    PrefsTest() { canvas().addChild("App").add<PlayerOnlyApp>(); }
    PlayerProperties& properties() { return *App::Player()->Properties(); }
};

TEST_F(PrefsTest, AFreshInstallHasNoProgress) {
    EXPECT_EQ(Prefs::freePlayLevel(), -1);
    EXPECT_EQ(Prefs::extraTarget(), 0);
    EXPECT_TRUE(Prefs::GetPanWordIndexes(0, 3, 7).empty());
    EXPECT_EQ(Prefs::currentGameMode(), GameMode::Normal);
}

TEST_F(PrefsTest, HintsAreCountedPerLevel) {
    Prefs::AddToNumHint(0, 3, 7);
    Prefs::AddToNumHint(0, 3, 7);
    // The key joins the three numbers, as 0, 3 and 7 here, so level 8 has a count of its own that
    // is still 0.
    EXPECT_EQ(engine::prefs().getInt("numhint_used_0_3_7"), 2);
    EXPECT_EQ(Prefs::GetNumHint(0, 3, 8), 0);
}

TEST_F(PrefsTest, ALevelsWheelAndExtraWordsAreKeptEncrypted) {
    Prefs::SetPanWordIndexes(0, 3, 7, {2, 0, 1});
    Prefs::SetExtraWords(0, 3, 7, {"tea", "eat"});
    EXPECT_EQ(Prefs::GetPanWordIndexes(0, 3, 7), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Prefs::GetExtraWords(0, 3, 7), (std::vector<std::string>{"tea", "eat"}));
    EXPECT_FALSE(engine::prefs().has("pan_word_indexes_0_3_7"));
    EXPECT_TRUE(engine::securePrefs().has("extra_words_0_3_7"));
}

TEST_F(PrefsTest, EachLanguageKeepsALevelsWheelWordsAndHintsOfItsOwn) {
    Prefs::SetPanWordIndexes(0, 3, 7, {2, 0, 1});
    Prefs::SetPanWordIndexes(0, 3, 7, {1, 2, 0}, "es");
    Prefs::SetExtraWords(0, 3, 7, {"tea"});
    Prefs::SetExtraWords(0, 3, 7, {"sol", "los"}, "es");
    Prefs::AddToNumHint(0, 3, 7, "es");
    // Passing "en" reads what was written without a language: English is the default and adds
    // nothing to the key.
    EXPECT_EQ(Prefs::GetPanWordIndexes(0, 3, 7, "en"), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Prefs::GetPanWordIndexes(0, 3, 7, "es"), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Prefs::GetExtraWords(0, 3, 7), (std::vector<std::string>{"tea"}));
    EXPECT_EQ(Prefs::GetExtraWords(0, 3, 7, "es"), (std::vector<std::string>{"sol", "los"}));
    // The one hint was counted for Spanish, so the English count of the same level stays 0.
    EXPECT_EQ(Prefs::GetNumHint(0, 3, 7), 0);
    EXPECT_EQ(Prefs::GetNumHint(0, 3, 7, "es"), 1);
    // English keeps the keys of the saves made before.
    EXPECT_TRUE(engine::securePrefs().has("extra_words_0_3_7"));
}

TEST_F(PrefsTest, AnOlderHintFlagBecomesOneHint) {
    for (const bool used : {true, false}) {
        // Reset for each pass, as the first one leaves a count of 1 that would make the second
        // report a used hint.
        properties().LifetimeHints = 0;
        engine::securePrefs().setBool("hint_used", used);
        // Reading is what converts: a stored true becomes a count of 1, a false adds nothing, and
        // the old flag is removed in both cases. A second read therefore cannot count it twice.
        EXPECT_EQ(Prefs::HasUsedHint(), used);
        EXPECT_EQ(properties().LifetimeHints, used ? 1 : 0);
        EXPECT_FALSE(engine::securePrefs().has("hint_used"));
    }
}

TEST_F(PrefsTest, SettingAHintFlagCountsOrForgets) {
    // Setting true adds one each time, so two calls give 2, while false puts the count back to 0.
    Prefs::SetHasUsedHintMega(true);
    Prefs::SetHasUsedHintMega(true);
    EXPECT_EQ(properties().LifetimeMegaHints, 2);
    EXPECT_TRUE(Prefs::HasUsedHintMega());
    Prefs::SetHasUsedHintMega(false);
    EXPECT_EQ(properties().LifetimeMegaHints, 0);
    EXPECT_FALSE(Prefs::HasUsedHintPicker());
}

} // namespace
