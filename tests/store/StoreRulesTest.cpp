/*
 * Checks how the store loads its product files and order ledger, prices and delivers purchases,
 * and notes where a purchase began. Each case runs on a fresh engine with an empty data folder,
 * and package state is reset once that engine is up. Damage is planted as a replaced resource or a
 * file on disk; the outcome is then compared with the built-in products or the surviving orders,
 * and with the log. The log only grows during a case, so a check that something was not logged
 * depends on where it stands.
 */
#include "core/base/NotificationCenter.h"
#include "desktop/store/TestStore.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/widgets/Button.h"
#include "store/Bridges.h"
#include "store/OtherHandlers.h"
#include "store/Packages.h"
#include "store/PurchasePoints.h"
#include "support/EngineTest.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

using engine::Json;
using WordGames::GameNames;

namespace {

class StoreRulesTest : public EngineTest {
protected:
    StoreRulesTest() { PackagesManager::resetForTests(); }

    // Counts lines, not occurrences: a line holding the text twice adds one.
    std::size_t linesSaying(std::string_view text) const {
        return std::ranges::count_if(log.lines, [&](const std::string& line) { return line.find(text) != line.npos; });
    }
};

TEST_F(StoreRulesTest, EachGameSellsWhatItsProductFileNamesAtItsPrices) {
    for (const GameNames game : {GameNames::Quillrush, GameNames::Seekrush, GameNames::Sudoku}) {
        const std::string name = WordGames::ToString(game);
        StoreProductConfig loaded = StoreProductConfig::load(game);
        // Skus and ids must agree on both sides, but only the loaded config is asked for prices:
        // the built-in table pairs ids with skus and carries none.
        StoreProductConfig builtIn(StoreProductConfig::tableFor(name));
        EXPECT_EQ(loaded.GetSkus(), builtIn.GetSkus()) << name;
        EXPECT_EQ(loaded.GetIds(), builtIn.GetIds()) << name;
        EXPECT_EQ(loaded.GetPrice("id_credits3"), 4.99f) << name;
        EXPECT_EQ(loaded.GetPrice("id_waterfall_2"), 0.99f) << name;
        EXPECT_FALSE(loaded.GetPrice("id_credits9")) << name << ": sold, but priced by its pack";
        EXPECT_FALSE(loaded.GetId("")) << "an unsold product is no answer to an empty id";
    }
    EXPECT_FALSE(log.saw("product list"));
}

TEST_F(StoreRulesTest, AMissingOrDamagedProductFileFallsBackToTheBuiltInProducts) {
    // In order: no file at all, JSON cut short, an unknown id, one id listed twice, a price that
    // is not a number, and a list without products. Each game has its own file, so one round
    // cannot disturb the next.
    const std::pair<GameNames, std::optional<std::string>> files[] = {
        {GameNames::Zestrel, std::nullopt},
        {GameNames::Keelwise, "{\"products\": [{\"id\": \"id_credits1\""},
        {GameNames::Kindlet, R"({"products": [{"id": "id_nothing", "sku": "x.nothing"}]})"},
        {GameNames::Glimmerbox,
         R"({"products": [{"id": "id_credits1", "sku": "x.a"}, {"id": "id_credits1", "sku": "x.b"}]})"},
        {GameNames::Saverly, R"({"products": [{"id": "id_credits1", "sku": "x.a", "price": "cheap"}]})"},
        {GameNames::Pebblet, R"({"products": []})"},
    };
    for (const auto& [game, text] : files) {
        const std::string name = WordGames::ToString(game);
        engine::resources::replace("game/" + name + "/StoreProducts", text);
        const std::size_t before = linesSaying("product list");
        StoreProductConfig loaded = StoreProductConfig::load(game);
        EXPECT_EQ(loaded.GetSkus(), StoreProductConfig(StoreProductConfig::tableFor(name)).GetSkus()) << name;
        EXPECT_FALSE(loaded.GetPrice("id_credits1")) << name;
        EXPECT_EQ(linesSaying("product list"), before + 1) << name;
    }
}

TEST_F(StoreRulesTest, ALedgerDamagedAsAWholeIsSetAsideAndItsLastGoodCopyStandsIn) {
    // A list cut short, an object where a list belongs, and a bare number: none is a readable list
    // of orders. Tried with and without a good copy, they make six rounds.
    const std::string damaged[] = {"[{\"orderId\": \"1\"", "{\"orderId\": \"1\"}", "17"};
    const std::string good = R"([{"orderId": "7", "productId": "p", "token": "t", "time": 5, "consumed": false}])";
    int round = 0;
    for (const std::string& text : damaged)
        for (const bool copied : {false, true}) {
            SCOPED_TRACE(text);
            // A data folder of its own for each ledger.
            const std::filesystem::path folder = data.path / fmt::format("round{}", ++round);
            const std::filesystem::path ledger = folder / TestStore::kLedgerFile;
            std::filesystem::create_directories(folder);
            std::ofstream(ledger) << text;
            if (copied)
                std::ofstream(TestStore::goodCopyOf(ledger)) << good;
            const std::vector<TestStore::Order> orders = TestStore::readLedger(folder);
            EXPECT_EQ(orders.size(), copied ? 1u : 0u);
            EXPECT_EQ(engine::readFile(ledger.string() + ".damaged-1"), text) << "kept as it was";
            // With a good copy, the ledger on disk is restored from it. Without one no ledger is
            // left, which reads as nullopt here and as zero orders above.
            EXPECT_EQ(engine::readFile(ledger), copied ? std::optional(good) : std::nullopt);
            const std::size_t before = log.lines.size();
            EXPECT_EQ(TestStore::readLedger(folder).size(), orders.size());
            EXPECT_EQ(log.lines.size(), before) << "nothing more to say once it is aside";
        }
}

TEST_F(StoreRulesTest, ADamagedEntryCostsTheLedgerOnlyItself) {
    const std::filesystem::path ledger = data.path / TestStore::kLedgerFile;
    // A paid order that is not yet credited, between entries that an editor or a bad disk spoiled.
    const std::string text = R"([{"orderId": "1", "productId": "p", "token": "", "time": 1, "consumed": false},
        {"orderId": "2", "productId": "p", "token": "paid", "time": 2, "consumed": false},
        {"orderId": "3", "productId": "p", "token": "t", "time": "noon", "consumed": false},
        {"orderId": "4", "productId": "p", "token": "paid", "time": 4, "consumed": true},
        {"orderId": "5", "productId": "p", "token": "asked", "time": 5, "consumed": false, "developerPayload": "a1"},
        {"orderId": "6", "productId": "p", "token": "odd", "time": 6, "consumed": false, "developerPayload": 6},
        7])";
    std::ofstream(ledger) << text;
    const std::vector<TestStore::Order> orders = TestStore::readLedger(data.path);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].orderId, "2");
    EXPECT_FALSE(orders[0].consumed);
    EXPECT_EQ(orders[0].payload, "") << "an entry of an earlier version, which kept no payload";
    EXPECT_EQ(orders[1].payload, "a1");
    EXPECT_TRUE(log.saw("5 damaged entries"));
    EXPECT_EQ(engine::readFile(ledger.string() + ".damaged-1"), text) << "kept as it was";
    // Had the first read left the bad entries in place, this one would set the ledger aside again,
    // as damaged-2.
    const std::vector<TestStore::Order> again = TestStore::readLedger(data.path);
    ASSERT_EQ(again.size(), 2u) << "the ledger was written again with the good entries";
    EXPECT_EQ(again[1].payload, "a1");
    EXPECT_FALSE(std::filesystem::exists(ledger.string() + ".damaged-2"));
}

TEST_F(StoreRulesTest, APowerSpinPostsTheMultiplierOfTheLastRecordHoldingItsId) {
    engine::Object listener;
    std::vector<int> posted;
    NotificationCenter::Observe(&listener, "OnPowerupPurchaseSucceeded", [&](const Notification& notification) {
        // -1 marks a notification without a readable multiplier and keeps it apart from the 0
        // posted for an id that matches no record.
        posted.push_back(engine::asInt(engine::member(notification.data, "multiplier")).value_or(-1));
    });
    PowerSpinPurchaseHandler handler;
    for (const char* id : {"slots_powerspin7", "slots_powerspin8", "3.99", "3", "id_credits3"}) {
        PurchaseModel model(id, 0.0f);
        handler.HandlePurchase(model);
    }
    // HandlePurchase posts even for id_credits3, which CanHandlePurchase refuses, and the
    // multiplier is then 0. Each model has a price of 0, so the 4, 5 and 3 come from the id.
    EXPECT_EQ(posted, (std::vector<int>{4, 5, 3, 3, 0}));
    EXPECT_TRUE(handler.CanHandlePurchase("5.99"));
    EXPECT_FALSE(handler.CanHandlePurchase("id_credits3"));
    EXPECT_FALSE(GeneralPurchaseFailedHandler().CanHandlePurchase("slots_powerspin7"));
}

TEST_F(StoreRulesTest, APriceBySkuFallsBackWhereThereIsNoCreditPack) {
    StoreProductConfig& products = StoreProductConfig::Instance();
    EXPECT_EQ(PurchasesHandler::GetPriceByPackageSku(*products.GetSku("id_credits5")), 19.99f);
    EXPECT_EQ(PurchasesHandler::GetPriceByPackageSku(*products.GetSku("id_waterfall_0")), 1.99f) << "not a credit pack";
    EXPECT_EQ(PurchasesHandler::GetPriceByPackageSku(*products.GetSku("id_credits9")), 1.99f) << "no such pack";
    // Has to come before the unknown sku is tried, since the log keeps everything. The two
    // fallbacks above stay silent because their skus lead to an id; only a sku without one is
    // reported.
    EXPECT_FALSE(log.saw("failed to find valid internal id"));
    EXPECT_EQ(PurchasesHandler::GetPriceByPackageSku("nobody.sells.this"), 1.99f);
    EXPECT_TRUE(log.saw("GetPriceByPackageSku( nobody.sells.this ) failed to find valid internal id"));
}

TEST_F(StoreRulesTest, ThePagesAnswerIsTheWebBuildsPurchase) {
    InAppPurchasesManager manager(nullptr);
    std::vector<NativePurchase> succeeded, failed;
    manager.addPurchaseListener([&](const NativePurchase& p) { succeeded.push_back(p); },
                                [&](const NativePurchase& p) { failed.push_back(p); });
    FacebookPurchaseBridge bridge(manager);
    EXPECT_TRUE(manager.Initialized());
    // package_tag becomes the sku and signed_request the signature. The second answer and the
    // unreadable third both reach the failure listener, hence the two failures below.
    bridge.OnPurchaseResponse(R"({"status": "completed", "package_tag": "web.credits3", "signed_request": "sig"})");
    bridge.OnPurchaseResponse(R"({"status": "failed", "error": "closed the dialog"})");
    bridge.OnPurchaseResponse("not an answer");
    ASSERT_EQ(succeeded.size(), 1u);
    EXPECT_EQ(succeeded[0].sku, "web.credits3");
    EXPECT_EQ(succeeded[0].signature, "sig");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].errorCode, NativePurchaseErrorCode::User_Cancelled);
    EXPECT_EQ(failed[0].errorString, "closed the dialog");
    // The closing quote matters: plain sig would also match the word signed, whereas this looks
    // for the value as it stands in the raw answer.
    EXPECT_FALSE(log.saw("sig\"")) << "the signed request is not logged";
}

TEST_F(StoreRulesTest, AStoreButtonsTapMarksWhereThePurchaseStarts) {
    engine::Node& shelf = canvas().addChild("Shelf");
    shelf.add<engine::Button>();
    // This point and the one below are set after add has returned, so the trackers must look them
    // up later, not while they are being added.
    shelf.add<PurchasePointTracker>().currentPoint = TrackerPurchasePoints::Lobby_Sale;
    engine::Node& late = canvas().addChild("Late");
    late.add<engine::Button>();
    late.add<WidgetPurchasePointButtonTracker>().purchasePoint = TrackerPurchasePoints::Game_Sale;
    canvas().addChild("Bare").add<PurchasePointTracker>();
    // The missing button is reported while the component is being added, before a frame has run.
    EXPECT_TRUE(log.saw("PurchasePointTracker: No widget button found."));
    drive->frames(1);

    // Starts from Unknown, so that Lobby_Sale below can only come from the tap on the shelf's
    // button.
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Unknown);
    shelf.get<engine::Button>()->clicked.emit();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Lobby_Sale);
    late.get<engine::Button>()->clicked.emit();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Game_Sale);
}

} // namespace
