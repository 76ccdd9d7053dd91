/*
 * Checks how the knobs and other documents are built from the game's own JSON, then overlaid by
 * server replies. The fixture puts a small knobs document in place and initializes a manager from
 * it; the tests pass replies to OnDataUpdate and look at the preferences, the files and the models
 * that result. The last test reads a JSON dictionary directly and needs no engine.
 */
#include "core/storage/StorageManager.h"
#include "core/storage/DataStoring.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

using engine::Json;
using namespace quorvane::storage;

struct StorageManagerTest : EngineTest {
    StorageManagerTest() {
        // The storage member is constructed before this body runs, so the document is replaced
        // after that but before initialize, which builds the knobs from it.
        engine::resources::replace("data/Data/Quillrush/knobs",
                                   R"({"version": 3, "update_prompt": {"android_version_code": 10},
                                       "word_gameplay": {"hint_cost": 120, "hp_c": 240}})");
        storage.initialize({{"knobs", modelType<KnobsModel>()}}, {});
    }

    StorageManager storage{"Data/Quillrush"};
};

TEST_F(StorageManagerTest, AFirstLaunchBuildsTheKnobsFromTheGamesDocument) {
    EXPECT_TRUE(DataStoring::MainDirectoryExists());
    EXPECT_TRUE(engine::listFiles(engine::dataFolder() / "config_files").empty());
    ASSERT_NE(storage.getKnobs(), nullptr);
    EXPECT_EQ(storage.getKnobs()->getVersion(), "3");
    EXPECT_EQ(storage.getKnobs()->getUpdatePromptConfiguration().getInt("android_version_code"), 10);
    EXPECT_TRUE(storage.getKnobs()->getInstallRecapture().is_null());
    // The initial version is reported as 1 although the document itself says 3.
    EXPECT_EQ(storage.EncodeInitialVersions(), (Json{{"knobs", "1"}}));
}

TEST_F(StorageManagerTest, AReplyKeepsTheServersCopyOfTheSpecialKnobs) {
    // The reply below has no sales_logic, so this text must survive unchanged, down to its space.
    // The ad_display sent is written in compact form instead.
    engine::prefs().setString("sales_logic", R"({"wgwaterfall": true})");
    storage.OnDataUpdate({{"meta", {{"versions", {{"knobs", 4}}}}},
                          {"data",
                           {{"knobs",
                             {{"ad_display", {{"interval", 3}}},
                              {"update_prompt", {{"android_version_code", 12}}},
                              {"daily", {{"x", 1}}}}}}}});
    EXPECT_EQ(engine::prefs().getString("ad_display"), R"({"interval":3})");
    // A knob outside the special ones gets no preference, but it stays visible in the raw
    // response.
    EXPECT_FALSE(engine::prefs().has("daily"));
    EXPECT_EQ(engine::prefs().getString("sales_logic"), R"({"wgwaterfall": true})");
    EXPECT_EQ(storage.getKnobs()->getUpdatePromptConfiguration().getInt("android_version_code"), 12);
    EXPECT_EQ(storage.getKnobs()->getSalesLogic(), (Json{{"wgwaterfall", true}}));
    EXPECT_NE(storage.getRawKnobsResponse().find("\"daily\""), std::string::npos);
}

TEST_F(StorageManagerTest, AReplyWithoutVersionsChangesNothing) {
    // The first reply has no meta at all, the second a meta without versions. Both are dropped
    // whole.
    storage.OnDataUpdate({{"data", {{"knobs", {{"update_prompt", {{"android_version_code", 12}}}}}}}});
    storage.OnDataUpdate({{"meta", {{"other", 1}}}, {"data", {{"knobs", {{"ad_display", {{"a", 1}}}}}}}});
    EXPECT_FALSE(engine::prefs().has("update_prompt"));
    EXPECT_FALSE(engine::prefs().has("ad_display"));
    EXPECT_EQ(storage.getRawKnobsResponse(), "{\n}");
}

TEST_F(StorageManagerTest, ADamagedServerCopyGivesAnEmptyKnob) {
    // The damaged copy still takes the place of the document's value, so the 10 from the fixture
    // does not show through.
    engine::prefs().setString("update_prompt", "{not json");
    EXPECT_FALSE(storage.getKnobs()->getUpdatePromptConfiguration().Contains("android_version_code"));
}

TEST_F(StorageManagerTest, DynamicDocumentsAreUpdatedAndWrittenToTheirFiles) {
    StorageManager dynamic("");
    dynamic.initialize({}, {{"daily", modelType<DefaultModel>()}});
    dynamic.OnDataUpdate({{"meta", {{"versions", {{"daily", "7"}}}}}, {"data", {{"daily", {{"stage", 2}}}}}});
    const auto saved = engine::readFile(engine::dataFolder() / "config_files" / "daily.txt");
    ASSERT_TRUE(saved);
    // The version arrives as the text 7 and is stored as a number inside the document.
    EXPECT_EQ(*saved, R"({"stage":2,"version":7})");
    EXPECT_EQ(dynamic.EncodeInitialVersions(), (Json{{"daily", "1"}, {"knobs", "1"}}));
}

TEST(JsonDictionaryTest, TypedReadsFallBackToTheirDefaults) {
    const JsonDictionary knobs(Json{
        {"text_int", "12"}, {"fraction", 2.5}, {"caps", "TRUE"}, {"empty", ""}, {"nothing", nullptr}, {"day", 86400}});
    EXPECT_EQ(knobs.getInt("text_int", 7), 12);
    // A fraction is not cut to 2 but counts as unreadable, as null does, and gives the default.
    EXPECT_EQ(knobs.getInt("fraction", 7), 7);
    EXPECT_EQ(knobs.getInt("missing", 7), 7);
    EXPECT_EQ(knobs.getInt("nothing", 7), 7);
    EXPECT_TRUE(knobs.getBool("caps"));
    EXPECT_FALSE(knobs.getBool("missing"));
    EXPECT_EQ(knobs.getFloat("fraction", 1), 2.5f);
    EXPECT_EQ(knobs.getFloat("nothing", 1), 1);
    EXPECT_EQ(knobs.getSafeString("empty", "default"), "default");
    EXPECT_EQ(knobs.getString("empty", "default"), "");
    // 86400 seconds are one day after the epoch.
    EXPECT_EQ(knobs.getEpochInUTC("day"), engine::DateTime(1970, 1, 2));
    EXPECT_FALSE(knobs.getJsonDictionary("missing"));
    EXPECT_EQ(JsonDictionary::TotalSeconds(engine::DateTime(1969, 12, 31, 23, 59, 59)), -1);
}

} // namespace
