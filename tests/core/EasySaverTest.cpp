/*
 * Checks how EasySaver moves the members of a Record to preferences, to the encrypted store and to
 * a payload, and back again. The record describes itself through SavedMembers, and the saver
 * follows that description for saving and loading. Soft saves write to the stores under the "k_"
 * keys, while AddHardSavesToDictionary fills a JSON object under separate names.
 */
#include "core/player/EasySaver.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

/// A record with one member of each kind that the saver knows.
struct Record {
    int count = 3;
    float price = 4.5f;
    bool flag = true;
    std::string label = "plain";
    engine::Decimal coins = engine::Decimal::parse("1234.5").value();
    engine::DateTime when{2026, 3, 4, 12, 30, 15};
    std::string token = "secret-token";

    // An entry holds the source, the soft-save options and the payload name. Empty last braces
    // keep a member out of the payload, as for label and token. The entries point into this
    // record, so it must stay in place while they are in use.
    std::vector<SavedMember> SavedMembers() {
        return {
            {&count, {"k_count", true}, {"count"}},
            {&price, {"k_price"}, {"price"}},
            {&flag, {"k_flag"}, {"flag"}},
            {&label, {"k_label"}, {}},
            {&coins, {"k_coins", true}, {"coins"}},
            {&when, {"k_when"}, {"when"}},
            {&token, {.serializedName = "k_token", .secret = true}, {}},
            {[] { return std::string(R"(["a","b"])"); }, {"k_list"}, {"list"}},
        };
    }
};

struct EasySaverTest : EngineTest {
    // Declared before the saver, which is built from it.
    Record record;
    EasySaver<Record> saver{record};
};

TEST_F(EasySaverTest, TheLiteSaveWritesOnlyTheHighPriorityMembers) {
    saver.SoftSaveLite();
    // Only count and coins carry the true flag in their options, so the lite save writes these two
    // and skips the rest.
    EXPECT_EQ(engine::prefs().getInt("k_count"), 3);
    EXPECT_EQ(engine::prefs().getString("k_coins"), "1234.5");
    EXPECT_FALSE(engine::prefs().has("k_price"));
    EXPECT_FALSE(engine::prefs().has("k_label"));
}

TEST_F(EasySaverTest, TheFullSaveKeepsNumbersTypedAndTheRestAsFixedText) {
    saver.SoftSaveFull();
    const engine::Preferences& prefs = engine::prefs();
    // Int and float are stored as JSON numbers. The flag, the decimal and the date become text,
    // with "True" capitalised and seven digits after the seconds.
    EXPECT_EQ(prefs.raw("k_count"), engine::Json(3));
    EXPECT_EQ(prefs.raw("k_price"), engine::Json(4.5f));
    EXPECT_EQ(prefs.getString("k_flag"), "True");
    EXPECT_EQ(prefs.getString("k_label"), "plain");
    EXPECT_EQ(prefs.getString("k_coins"), "1234.5");
    EXPECT_EQ(prefs.getString("k_when"), "2026-03-04T12:30:15.0000000");
    EXPECT_EQ(prefs.getString("k_list"), R"(["a","b"])");
}

TEST_F(EasySaverTest, ASecretMemberGoesOnlyToTheEncryptedStore) {
    saver.SoftSaveFull();
    EXPECT_FALSE(engine::prefs().has("k_token"));
    EXPECT_EQ(engine::securePrefs().getString("k_token"), "secret-token");
}

TEST_F(EasySaverTest, ThePayloadHoldsTheTextOfEveryHardSavedMember) {
    engine::Json payload = engine::Json::object();
    saver.AddHardSavesToDictionary(payload);
    // Unlike in preferences, numbers are text here too. The label and the token are absent because
    // they have no payload name.
    EXPECT_EQ(payload, (engine::Json{{"count", "3"},
                                     {"price", "4.5"},
                                     {"flag", "True"},
                                     {"coins", "1234.5"},
                                     {"when", "2026-03-04T12:30:15.0000000"},
                                     {"list", R"(["a","b"])"}}));
}

TEST_F(EasySaverTest, LoadingReadsBackWhatWasSaved) {
    saver.SoftSaveFull();
    // Every listed value differs from the saved one, so a member that was not loaded would fail
    // its check.
    Record loaded{.count = 0, .price = 0, .flag = false, .label = "", .coins = 0, .when = {}, .token = ""};
    EasySaver<Record>(loaded).Load();
    EXPECT_EQ(loaded.count, 3);
    EXPECT_EQ(loaded.price, 4.5f);
    EXPECT_TRUE(loaded.flag);
    EXPECT_EQ(loaded.label, "plain");
    EXPECT_EQ(loaded.coins, record.coins);
    EXPECT_EQ(loaded.when, record.when);
    EXPECT_EQ(loaded.token, "secret-token");
}

TEST_F(EasySaverTest, AnUnreadableSavedValueReadsAsAbsent) {
    // Each value has the wrong form: "yes" is not a flag text, the decimal uses a comma, the date
    // is not in the saved layout, and the count is a text where a number is expected. The members
    // must keep what they held before Load.
    engine::prefs().setString("k_flag", "yes");
    engine::prefs().setString("k_coins", "1.234,5");
    engine::prefs().setString("k_when", "04.03.2026 12:30");
    engine::prefs().setString("k_count", "3");
    Record loaded;
    loaded.flag = false;
    loaded.coins = 7;
    loaded.when = engine::DateTime(2000, 1, 1);
    loaded.count = 9;
    EasySaver<Record>(loaded).Load();
    EXPECT_FALSE(loaded.flag);
    EXPECT_EQ(loaded.coins, engine::Decimal(7));
    EXPECT_EQ(loaded.when, engine::DateTime(2000, 1, 1));
    EXPECT_EQ(loaded.count, 9);
}

} // namespace
