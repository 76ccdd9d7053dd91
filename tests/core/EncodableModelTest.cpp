/*
 * Checks how EncodableModel fills the fields of a model from a JSON object. Tier lists its members
 * with their entry names, and Decode writes an entry through the pointer only if its kind fits the
 * field. Other fields keep their values, and a missing entry is logged when the EncodableModel
 * channel of Logger is on.
 */
#include "core/storage/EncodableModel.h"
#include "core/base/Logger.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

struct Tier : EncodableModel {
    int stage = 0, reward = 9;
    engine::Decimal price;
    engine::Json extra;

protected:
    std::vector<EncodeToSource> EncodedFields() override {
        return {{&stage, "stage", ""}, {&reward, "rew", ""}, {&price, "price", ""}, {&extra, "extra", ""}};
    }
};

using EncodableModelTest = EngineTest;

TEST_F(EncodableModelTest, DecodingTakesOnlyEntriesOfTheFieldsKind) {
    Tier tier;
    tier.Decode({{"stage", "3"}, {"price", "2.5"}, {"extra", {1, 2}}}, EncodableModel::TemplateModel::Server);
    EXPECT_EQ(tier.stage, 0) << "a text is not an int";
    EXPECT_EQ(tier.reward, 9);
    // A decimal is read from text, unlike the int above.
    EXPECT_EQ(tier.price, engine::Decimal::parse("2.5").value());
    EXPECT_TRUE(tier.extra.is_null()) << "a list is not a table";
    // The inner braces hold one pair with a text key, so they make a JSON object, whereas {1, 2}
    // makes a list.
    tier.Decode({{"stage", 3}, {"extra", {{"a", 1}}}}, EncodableModel::TemplateModel::Server);
    EXPECT_EQ(tier.stage, 3);
    EXPECT_EQ(tier.extra, (engine::Json{{"a", 1}}));
}

TEST_F(EncodableModelTest, AMissingEntryIsReportedOnlyWhenItsChannelIsOn) {
    Tier tier;
    tier.Decode({{"stage", 1}}, EncodableModel::TemplateModel::Server);
    EXPECT_FALSE(log.saw("DECODE WARNING"));
    Logger::EncodableModel = true;
    tier.Decode({{"stage", 1}}, EncodableModel::TemplateModel::Server);
    EXPECT_TRUE(log.saw("DECODE WARNING: rew doesn't exist in Server JsonObject: {"));
}

} // namespace
