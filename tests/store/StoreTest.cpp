/*
 * Pins down the store's package tables, product ids, prices, purchase records, tracking names and
 * loyalty tables by asking for known entries and comparing exact values. The package tables are
 * shared state that changes with use: the first request multiplies the credit packs, and a store
 * update replaces price texts. They are therefore reset before each case, and within a case the
 * order of calls matters. Lookups that find nothing give a null record or an empty optional, which
 * the cases check alongside the hits.
 */
#include "store/Completion.h"
#include "store/Packages.h"
#include "store/Purchases.h"
#include "store/Vip.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

using engine::Decimal;
using engine::Json;

namespace {

class StoreTest : public EngineTest {
protected:
    StoreTest() { PackagesManager::resetForTests(); }
};

// -1 stands for a missing record as well as for absent or unreadable credits, so a failed lookup
// shows up as a wrong number instead of a null dereference.
Decimal credits(const Json* record) {
    return record ? engine::asDecimal(engine::member(*record, "credits")).value_or(Decimal(-1)) : Decimal(-1);
}

std::string idOf(const Json* record) {
    return record ? engine::asString(engine::member(*record, "id")).value_or("") : "(none)";
}

TEST_F(StoreTest, TheCreditPacksAreMultipliedOnceByTheirFirstCaller) {
    // CreditPacks shows the table as it stands, while GetCreditsAmountByIndex multiplies it first,
    // so this check must precede the other requests. Pack 0 goes from 24 to 240, ten times as
    // much, and is still 240 when GetCreditsForGame asks; a second multiplication would make it
    // 2400.
    EXPECT_EQ(credits(&PackagesManager::CreditPacks()[0]), Decimal(24)) << "untouched before the first request";
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("credits", 0), Decimal(240));
    EXPECT_EQ(credits(&PackagesManager::GetCreditsForGame()[0]), Decimal(240)) << "a second request leaves it";
    EXPECT_EQ(credits(PackagesManager::GetPackageById("id_credits3")), Decimal(1330));
    EXPECT_EQ(PackagesManager::GetCreditsAmountByIndex("special", 0), Decimal(0));
    EXPECT_EQ(PackagesManager::GetPriceByIndex("credits", 6), 49.99f);
    EXPECT_EQ(PackagesManager::GetPriceByIndex("credits", 60), 1.0f);
}

TEST_F(StoreTest, PackagesAreFoundByTheKindTheirIdSuggests) {
    EXPECT_EQ(idOf(PackagesManager::GetPackageById("id_waterfall_2")), "id_waterfall_2");
    EXPECT_EQ(idOf(PackagesManager::GetPackageById("id_waterfall_5")), "(none)");
    EXPECT_EQ(idOf(PackagesManager::GetPackageById("id_sale_2")), "(none)") << "a sale id searches the credit packs";
    EXPECT_EQ(engine::asString(engine::member(*PackagesManager::FindSpecialPurchase("id_waterfall_3"), "id")),
              "id_waterfall_3");
    // An id is also found inside longer text, so a sku that wraps the id leads to the same
    // package.
    EXPECT_EQ(engine::asString(engine::member(*PackagesManager::FindSpecialPurchase("x.id_waterfall_3.y"), "id")),
              "id_waterfall_3");
    EXPECT_FALSE(PackagesManager::FindSpecialPurchase("id_credits3"));
    EXPECT_EQ(PackagesManager::GetPriceForSpecialPurchase("x.id_waterfall_1"), 2.99f);
    // No special package matches, so this is the fallback price of 0.99, not the pack's own 4.99.
    EXPECT_EQ(PackagesManager::GetPriceForSpecialPurchase("id_credits3"), 0.99f);
    EXPECT_TRUE(PackagesManager::GetTheVaultPackages().empty()) << "no such packages are built in";
    PurchaseModel removeAds("id_remove_ads", 2.99f), pack("id_credits3", 4.99f);
    EXPECT_TRUE(PackagesManager::IsNonConsumable(&removeAds));
    EXPECT_FALSE(PackagesManager::IsNonConsumable(&pack));
    EXPECT_FALSE(PackagesManager::IsNonConsumable(nullptr));

    // id_credits10 begins with id_credits1, so a match by prefix could give pack 1 the wrong
    // price. The store's text is kept as it came, comma and euro sign included, and pack 2, absent
    // from the update, still shows $2.99.
    PackagesManager::UpdateCreditsFromStore({{"id_credits10", "$99.99"}, {"id_credits1", "0,99 €"}});
    EXPECT_EQ(PackagesManager::GetPackageById("id_credits1")->value("regular_price", ""), "0,99 €");
    EXPECT_EQ(PurchaseModel::fromPackage(*PackagesManager::GetPackageById("id_credits1")).LocalPrice(), "0,99 €");
    EXPECT_EQ(PurchaseModel::fromPackage(*PackagesManager::GetPackageById("id_credits2")).LocalPrice(), "$2.99");
}

TEST_F(StoreTest, EachRuleReadsAPackagesKindFromItsIdInItsOwnWay) {
    struct Case {
        const char* id;
        const char* inferred;
        PurchaseKind delivered;
        PurchaseKind record;
    };
    // One id can get different answers: id_sale_1 is a sale to InferPackageKind and
    // DeterminePackageType but special in its record, and credits4, without the id_ prefix, is
    // special only to DeterminePackageType. The rules cannot be swapped for one another.
    const Case cases[] = {
        {"id_credits4", "credits", PurchaseKind::credits, PurchaseKind::credits},
        {"credits4", "credits", PurchaseKind::special, PurchaseKind::credits},
        {"id_waterfall_2", "special", PurchaseKind::special, PurchaseKind::special},
        {"id_sale_1", "sale", PurchaseKind::sale, PurchaseKind::special},
        {"id_subscription", "special", PurchaseKind::subscription, PurchaseKind::special},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackagesManager::InferPackageKind(c.id), c.inferred) << c.id;
        EXPECT_EQ(DeterminePackageType(c.id), c.delivered) << c.id;
        EXPECT_EQ(PurchaseModel::fromPackage({{"id", c.id}}).purchaseType, c.record) << c.id;
    }
}

TEST_F(StoreTest, TheProductTableSkipsWhatTheGameDoesNotSell) {
    using Table = std::vector<std::pair<std::string, std::string>>;
    // Two of the five rows yield a sku. The question marks, the text "not currently used" and the
    // empty sku are skipped, while game.odd? counts for GetSkus but not for GetIds.
    StoreProductConfig config(Table{{"id_credits1", "game.credits1"},
                                    {"id_credits2", "?????"},
                                    {"id_credits3", "game.odd?"},
                                    {"id_credits4", "not currently used"},
                                    {"id_credits5", ""}});
    EXPECT_EQ(config.GetSku("id_credits1"), "game.credits1");
    EXPECT_FALSE(config.GetSku("purchasePackages"));
    EXPECT_EQ(config.GetId("game.credits1"), "id_credits1");
    EXPECT_FALSE(config.GetId("other.credits1"));
    EXPECT_EQ(config.GetSkus(), (std::vector<std::string>{"game.credits1", "game.odd?"}));
    EXPECT_EQ(config.GetIds(), (std::vector<std::string>{"id_credits1"}));
    // GetSkus has already answered, and its list of two is kept, so the new sku does not appear.
    // An empty list is worked out again, as the next config shows.
    config.set("id_credits5", "game.credits5");
    EXPECT_EQ(config.GetSkus().size(), 2u) << "the first answer is kept";

    StoreProductConfig empty(Table{{"id_credits1", ""}});
    EXPECT_TRUE(empty.GetSkus().empty());
    empty.set("id_credits1", "game.credits1");
    EXPECT_EQ(empty.GetSkus().size(), 1u) << "an empty answer is asked again";

    const auto table = StoreProductConfig::tableFor("Quillrush");
    StoreProductConfig game(table);
    EXPECT_EQ(game.GetIds().size(), 16u) << "eleven packs and five steps of the offer";
}

TEST_F(StoreTest, PricesBecomeWholeCentsAndTheirShortestText) {
    const std::pair<float, int> cents[] = {{0.99f, 99},    {1.99f, 199},   {4.99f, 499}, {9.99f, 999},
                                           {19.99f, 1999}, {49.99f, 4999}, {2.0f, 200},  {0.0f, 0}};
    for (const auto& [price, expected] : cents) {
        // 19.99f is stored slightly below 19.99, so cutting a hundred times its exact value down
        // to an integer would give 1998 instead of 1999; the conversion has to round.
        EXPECT_EQ(priceInCents(price), expected) << price;
    }
    EXPECT_EQ(priceText(4.99f), "4.99");
    EXPECT_EQ(priceText(20.0f), "20");
    const std::pair<const char*, const char*> dollars[] = {{"en-US", "$0.99"}, {"en", "$0.99"},
                                                           {"", "$0.99"},      {"es-MX", "US$0.99"},
                                                           {"es", "US$0.99"},  {"en-CA", "US$0.99"}};
    for (const auto& [locale, shown] : dollars)
        EXPECT_EQ(dollarPrice(0.99f, locale), shown) << locale;

    // The name ends in the price in cents, padded to three digits, so 0.99 gives 099. A price
    // without an event, such as 3.49, gives nothing.
    const std::pair<float, const char*> events[] = {{0.99f, "purchase_099"},   {2.99f, "purchase_299"},
                                                    {4.99f, "purchase_499"},   {9.99f, "purchase_999"},
                                                    {19.99f, "purchase_1999"}, {49.99f, "purchase_4999"}};
    for (const auto& [price, name] : events)
        EXPECT_EQ(TrackingHandler::priceEventFor(price), name) << price;
    EXPECT_FALSE(TrackingHandler::priceEventFor(3.49f));
}

TEST_F(StoreTest, StoreErrorsAreReadFromTheFirstKnownNumber) {
    // The order in which known codes are tried decides, not their place in the text: the last case
    // begins with -1005, which alone means cancelled, yet -1001 wins. An unlisted number such as
    // -1008 ends as Unknown, just like text without a number.
    const std::pair<const char*, NativePurchaseErrorCode> cases[] = {
        {"-1005: the player cancelled", NativePurchaseErrorCode::User_Cancelled},
        {"-1002 declined", NativePurchaseErrorCode::Bad_Response},
        {"-1008", NativePurchaseErrorCode::Unknown},
        {"no number", NativePurchaseErrorCode::Unknown},
        {"-1005 after -1001", NativePurchaseErrorCode::Remote_Exception},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(NativePurchase::setNavitePurchaseErrorCode(text), code) << text;
}

TEST_F(StoreTest, APurchaseRecordSavesAndReadsBackItsFields) {
    PurchaseModel fresh;
    const Json saved = engine::parseJson(fresh.ToString()).value();
    EXPECT_EQ(saved["ltoModifier"], "gvc_default");
    EXPECT_EQ(saved["purchaseScale"], -1);
    EXPECT_EQ(saved["defaultPackage"], -1);
    EXPECT_TRUE(saved["rewards"].empty());
    // Fails as soon as a field is added to the saved form or lost from it.
    EXPECT_EQ(saved.size(), 26u);

    PurchaseModel model = PurchaseModel::fromPackage(*PackagesManager::GetPackageById("id_credits3"));
    model.trackerPurchasePoint = static_cast<int>(TrackerPurchasePoints::Game_Sale);
    model.AddInstruction(PurchaseCommands::Track_200_Percent_Sale);
    model.PrePurchaseUserInfo.total_purchase = 5.98f;
    const std::optional<PurchaseModel> read = PurchaseModel::parse(model.ToString());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->id, "id_credits3");
    // This is the multiplied amount, since GetPackageById hands out the pack after multiplication.
    // The exact float comparisons below need a saved text that loses no precision.
    EXPECT_EQ(read->Credits(), Decimal(1330));
    EXPECT_EQ(read->sale_price, 4.99f);
    EXPECT_EQ(read->trackerPurchasePoint, 5);
    EXPECT_TRUE(read->ContainsInstruction(PurchaseCommands::Track_200_Percent_Sale));
    EXPECT_EQ(read->PrePurchaseUserInfo.total_purchase, 5.98f);
    EXPECT_EQ(PurchaseModel(*read).PurchaseScale(), 3);
    EXPECT_FALSE(PurchaseModel::parse("{not json"));
    EXPECT_FALSE(PurchaseModel::parse("[1]"));

    PurchaseModel unpriced;
    unpriced.sale_price = 4.99f;
    EXPECT_EQ(unpriced.LocalPrice(), "$4.99");
}

TEST_F(StoreTest, TheReportsModifiersNameTheCoinsTheOfferAndTheEntryPoint) {
    PurchaseModel model = PurchaseModel::fromPackage(*PackagesManager::GetPackageById("id_credits4"));
    // The entry point comes from this shared current point, not from the package, so it must be
    // set before the call. Comparing whole objects also catches an extra key.
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Game_Hint_OOC);
    Json mods = Json::object();
    TrackingHandler::InjectAdditionalTrackingParams(mods, model);
    EXPECT_EQ(mods, (Json{{"coins", "2,900"}, {"lto", "gvc_default"}, {"entry point", "Game_Hint_OOC"}}));
}

TEST_F(StoreTest, TheLoyaltyTablesKeepTheirShape) {
    const auto& current = VipEconomy::GetVipConfiguration(VipEconomy::currentVersion);
    ASSERT_EQ(current.size(), 101u);
    // The last row holds -1 in place of a threshold and would break a rising order; the loop below
    // ends at level 99.
    EXPECT_EQ(current[100].at("req_points"), -1);
    EXPECT_EQ(current[97].at("purchase_pct"), 250);
    EXPECT_EQ(current[4].at("purchase_pct"), 15);
    EXPECT_EQ(current[98].at("req_points"), 215349655);
    EXPECT_EQ(VipEconomy::GetVipConfiguration(2).size(), 100u);
    EXPECT_EQ(VipEconomy::GetVipConfiguration(2)[99].at("purchase_pct"), 500);
    for (int version : {0, 1, 4})
        EXPECT_EQ(VipEconomy::GetVipConfiguration(version).size(), 25u) << version;
    for (int version : {2, 3}) {
        const auto& table = VipEconomy::GetVipConfiguration(version);
        for (std::size_t level = 1; level < 100; ++level)
            EXPECT_GT(table[level].at("req_points"), table[level - 1].at("req_points")) << version << ":" << level;
    }
    const auto& cashback = VipEconomy::GetVipConfigurationDecimal(3);
    // Compares addresses: versions 1 and 3 share one cashback table, so editing it for one changes
    // the other.
    EXPECT_EQ(&cashback, &VipEconomy::GetVipConfigurationDecimal(1));
    ASSERT_EQ(cashback.size(), 101u);
    EXPECT_EQ(cashback[24].at("cashback_pct"), Decimal::parse("7.5"));
    EXPECT_EQ(cashback[100].at("cashback_pct"), Decimal(25));
}

} // namespace
