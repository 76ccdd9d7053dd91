/*
 * Plays purchases from the player's side and checks what they leave behind: coins on the player,
 * orders in the test store's ledger, preferences, log lines and reported receipts. The fixture's
 * helpers follow the player's path, from the coin counter to the store, from a pack's price to the
 * test store's dialog, and from there to an answer. Starts within a test share one data folder, so
 * closing and launching again shows what survives a restart. Locale, game, window size and device
 * kind are options, and they have to be set before the launch that should see them.
 */
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "desktop/store/TestStore.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "services/server/ServerHandler.h"
#include "store/Packages.h"
#include "store/Purchases.h"
#include "store/SpecialOffer.h"
#include "store/StoreScreen.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"
#include "ui/look/Controls.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

/// Buys coins as a player does: through the store's buttons and the test store's dialog.
class StorePlay : public PlayTest {
protected:
    // Asks App for its player at each call, so the figure follows a relaunch instead of holding on
    // to the earlier session's player.
    static Decimal coins() { return App::Player()->credits(); }

    // Reads the ledger afresh from disk, so it shows what the store has written so far, even with
    // the game closed. A data folder named in the options wins over the test's own.
    std::vector<TestStore::Order> ledger() const {
        return TestStore::readLedger(options.dataDir.empty() ? data.path : options.dataDir);
    }

    // Taps the first reachable button of that name and waits so many seconds. Pass 0 when the test
    // has to act before an order under way is delivered. With no such button it throws, which ends
    // the test with a dump of the screen.
    void openStoreFromCounter(float wait = 1) {
        for (const Item& item : see())
            if (item.button && item.reachable && item.has("WGConnectionlessPopupButton"))
                return drive->tap(item.rect.center()), drive->wait(wait);
        throw std::runtime_error("no store button:\n" + describe());
    }

    /// Taps a pack's price and waits for the test store's dialog.
    void choosePack(std::string_view price) {
        tap(price);
        const auto dialogUp = [&] {
            return std::ranges::any_of(see(),
                                       [](const Item& item) { return contains(item.path, "/TestStoreDialog/"); });
        };
        // Looks again every 3 frames, for up to 180 frames, and goes on as soon as the dialog is
        // up, so little game time passes before the answer.
        for (int i = 0; i < 60 && !dialogUp(); ++i)
            drive->frames(3);
        // A failed ASSERT leaves this helper only; the calling test goes on to its next line.
        ASSERT_TRUE(dialogUp()) << describe();
    }

    // The two seconds let the answer take effect. A test that must act sooner, or whose button
    // closes the game, calls tap() itself.
    void answer(std::string_view button) {
        tap(button);
        drive->wait(2);
    }

    void tapHint() {
        for (const Item& item : see())
            if (item.button && item.reachable && item.has("WGHintButton"))
                return drive->tap(item.rect.center()), drive->wait(1);
        throw std::runtime_error("no hint button:\n" + describe());
    }

    /// What the data folder's files take.
    std::uintmax_t usedBytes() const {
        // Counts the bytes at the moment of the call, so call it right before setting a quota that
        // builds on it; files written in between would eat into the room meant for the purchase.
        std::uintmax_t used = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path))
            used += entry.is_regular_file() ? entry.file_size() : 0;
        return used;
    }

    static std::string pending() { return prefs().getString(InAppPurchasesManager::PURCHASE_PREF_KEY); }
};

// Tries the same pack three times, declined, cancelled and bought, against one starting balance,
// so a credit from either refused attempt would show in the sums that follow.
TEST_F(StorePlay, ADeclinedPurchaseCreditsNothingAndABoughtOneCreditsThePackOnce) {
    launch();
    const Decimal before = coins();
    openStoreFromCounter();
    ASSERT_TRUE(showing("WGStore")) << describe();
    EXPECT_TRUE(sees("NO ADS")) << "a player who never bought sees the no-ads badges";

    choosePack("$4.99");
    answer("Decline");
    EXPECT_TRUE(sees("PURCHASE FAILED")) << describe();
    EXPECT_EQ(coins(), before);
    tap("OK");
    drive->wait(1);
    ASSERT_TRUE(showing("WGStore")) << "OK brings the store back";

    choosePack("$4.99");
    answer("Cancel");
    EXPECT_EQ(coins(), before);
    tap("OK");
    drive->wait(1);

    choosePack("$4.99");
    answer("Buy");
    drive->wait(2);
    EXPECT_EQ(coins(), before + 1330);
    EXPECT_EQ(pending(), "") << "no purchase is left pending";
    EXPECT_FALSE(sees("NO ADS")) << "the first purchase takes the no-ads badges away";
    // One order after three attempts: the declined and the cancelled one wrote none. It is an
    // ASSERT because the lines below index the first order.
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_TRUE(ledger()[0].consumed);

    const std::vector<AcceptedPurchase> reports = acceptedPurchases();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(std::ranges::count(reports, ledger()[0].orderId, &AcceptedPurchase::orderId), 1)
        << "the order is reported once, with a receipt whose signature holds";
    // Prices and revenue are counted in whole cents, so $4.99 is 499 here, while the tracker's
    // event below carries 4.99.
    EXPECT_EQ(reports.back().priceInCents, 499);
    EXPECT_EQ(App::Player()->TotalRevenue(), 499);

    // The order's token must not turn up in the log, the tracker's events or the plain
    // preferences. It is taken from the ledger, so the searches look for the very token of this
    // purchase.
    const std::string token = ledger()[0].token;
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find(token), std::string::npos) << "a log line holds the token: " << line;
    // A missing file reads as empty text. The two checks that something is found then fail, so the
    // two that a token or signature is absent cannot pass merely because nothing was tracked.
    const std::string events = readFile(data.path / "sdk-events.jsonl").value_or("");
    EXPECT_NE(events.find("\"Transaction\""), std::string::npos) << "the answered report is tracked";
    EXPECT_NE(events.find("\"Price\":4.99,"), std::string::npos) << "the price as the store gives it";
    EXPECT_EQ(events.find(token), std::string::npos) << "a tracker event holds the token";
    EXPECT_EQ(events.find("signature\":\""), std::string::npos) << "a tracker event holds a signature";
    for (const std::string& key : prefs().keys())
        EXPECT_EQ(prefs().getString(key).find(token), std::string::npos) << "the plain preference " << key;

    relaunch();
    drive->wait(4);
    EXPECT_EQ(coins(), before + 1330) << "a restart credits nothing more";
}

TEST_F(StorePlay, TheTestStoresDialogSaysHowManyCoinsItSellsInThePlayersLanguage) {
    // The store charges in dollars, which in Mexico it tells from the peso's "$".
    const std::tuple<const char*, const char*, const char*, const char*, const char*> languages[] = {
        {"en-US", "$0.99", TestStore::kTitle, "240 coins", "Cancel"},
        {"es-MX", "US$0.99", "Tienda de prueba: no se cobra dinero", "240 monedas", "Cancelar"}};
    // Each language gets a launch of its own, since the locale is set before the start. The
    // translated cancel label is also what gets tapped, so a wrong word there fails the test too,
    // and cancelling buys nothing.
    for (const auto& [locale, price, title, words, cancel] : languages) {
        options.locale = locale;
        launch();
        openStoreFromCounter();
        choosePack(price);
        EXPECT_TRUE(sees(title)) << locale << ":\n" << describe();
        EXPECT_TRUE(sees(words)) << locale << ":\n" << describe();
        answer(cancel);
        close();
    }
}

TEST_F(StorePlay, EveryPackShowsWholeAndUnfadedAboveTheBannerInATallOrAShortWindow) {
    options.size = Vec2(540, 1200);
    houseAds = true;
    launch();
    // The level is saved and the game relaunched so that the session under test starts from it, as
    // for a player who got there earlier.
    App::getBehavior()->SetPlayerLevel(30);
    App::Player()->SaveState();
    relaunch();
    WheelBot(*this).reachBoard();
    drive->wait(1);
    ASSERT_GT(Port<AdsPort>::get().bannerHeight(), 0) << "the banner shows on the board";
    for (const Vec2& size : {Vec2(540, 1200), Vec2(540, 960), Vec2(360, 640)}) {
        drive->resize(size);
        drive->wait(1);
        // The store may stay open through a resize; it is opened from the counter only if it is
        // not showing.
        if (!showing("WGStore"))
            openStoreFromCounter();
        WGStore* store = WGStoreController::Instance().Store();
        ASSERT_TRUE(store && store->node().activeInTree()) << describe();
        ASSERT_EQ(store->items().size(), 6u);
        // In window pixels, from the canvas units of the banner's height.
        const float bannerTop = size.y * (1 - Port<AdsPort>::get().bannerHeight() / store->node().size().y);
        for (const Ref<WGStoreItem>& pack : store->items()) {
            const std::string name = pack->node().name;
            // Found by the label of its buy button, which gives a rectangle in window pixels to
            // compare with the banner's top. The world rectangles below are compared only with
            // each other.
            const auto card = find(pack->buyButton->label->text);
            ASSERT_TRUE(card && card->button) << name << " at " << size.x << "x" << size.y << ":\n" << describe();
            // The clipping area is the pack's grandparent, so another layer between the pack and
            // the list would change what is measured here. One unit of slack absorbs rounding.
            const Rect shown = pack->node().worldRect(), clip = pack->node().parent()->parent()->worldRect();
            EXPECT_TRUE(shown.min.y >= clip.min.y - 1 && shown.max.y <= clip.max.y + 1)
                << name << " is cut by the list's edge at " << size.x << "x" << size.y;
            // Without a group on its own node the pack counts as unfaded; a fade set on a parent
            // is not looked at.
            const Group* fade = pack->node().get<Group>();
            EXPECT_TRUE(!fade || fade->alpha >= 1) << name << " looks faded at " << size.x << "x" << size.y;
            EXPECT_LE(card->rect.max.y, bannerTop) << name << " lies under the banner";
        }
    }
}

TEST_F(StorePlay, ALetterWheelHintWithTooFewCoinsOpensTheStore) {
    launch();
    App::Player()->setLevel(12);
    App::Player()->SetCredits(0);
    App::Player()->SaveState();
    relaunch();
    WheelBot bot(*this);
    bot.reachBoard();
    tapHint();
    EXPECT_TRUE(showing("WGStore")) << describe();
    // The purchase point tells why the store opened: because the hint could not be paid for, not
    // because the counter was tapped.
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Game_Hint_OOC);
}

TEST_F(StorePlay, AWordSearchHintWithTooFewCoinsOpensTheStore) {
    options.game = "Seekrush";
    launch();
    App::Player()->SetCredits(0);
    App::Player()->SaveState();
    // The board counts as up only when a letter in the grid can be reached, so a grid still
    // covered by a popup keeps the loop below going.
    const auto boardUp = [this] {
        return std::ranges::any_of(see(), [](const Item& item) {
            return item.reachable && contains(item.path, "/grid_container/") && !item.text.empty();
        });
    };
    // Taps its way in, Play first and otherwise Close, with 6 frames between steps. The board is
    // checked before every tap, so nothing is tapped once it is up.
    for (int step = 0; step < 300 && !boardUp(); ++step, drive->frames(6))
        if (const auto play = find("Play"))
            drive->tap(play->rect.center());
        else if (const auto close = find("Close"))
            drive->tap(close->rect.center());
    drive->wait(2);
    tap("HintButton");
    drive->wait(1);
    EXPECT_TRUE(showing("WGStore")) << describe();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Game_Hint_OOC);
}

TEST_F(StorePlay, AnOrderPaidBeforeAKillIsCreditedOnceAtTheNextStart) {
    // The ledger and the credited record have to be in place before launch(), since it is the
    // start that picks up unconsumed orders.
    open();
    const std::string token = "owned-token-1";
    // Doubled braces are fmt's way of writing a literal one. Both orders are paid and unconsumed,
    // and differ in that the second's token is recorded as credited below.
    const std::string ledgerText = fmt::format(
        R"([{{"orderId":"TEST.1","productId":"{}","token":"{}","time":1,"consumed":false}},
            {{"orderId":"TEST.2","productId":"{}","token":"already-credited","time":2,"consumed":false}}])",
        StoreProductConfig::tableFor("Quillrush")[4].second, token,
        StoreProductConfig::tableFor("Quillrush")[5].second);
    ASSERT_TRUE(writeFileAtomically(data.path / TestStore::kLedgerFile, ledgerText));
    // The second order was credited and committed; the kill came before the store heard it was consumed.
    InAppPurchasesManager::recordCredited("already-credited");
    launch();
    drive->wait(6);
    // The sum is 3400; crediting the second order again would push it higher.
    EXPECT_EQ(coins(), Decimal(500 + 2900)) << "a new player's coins and the first order; the second is only consumed";
    for (const TestStore::Order& order : ledger())
        EXPECT_TRUE(order.consumed) << order.orderId;
    EXPECT_FALSE(InAppPurchasesManager::credited("already-credited")) << "a consumed order's record is let go";
}

/// On a tester's device, where every order comes back as the store's test product, and the store's buttons for
/// testers end the game as its window's close does.
class TestDeviceStorePlay : public StorePlay {
protected:
    TestDeviceStorePlay() {
        options.testDevice = true;
        // The hook is static and outlives the test, so the destructor puts the earlier one back
        // for the tests that follow.
        TestStore::closeTheGame = [] { engine::quit(); };
    }
    ~TestDeviceStorePlay() override { TestStore::closeTheGame = kill; }

    std::size_t linesSaying(std::string_view text) const {
        return std::ranges::count_if(log.lines, [&](const std::string& line) { return contains(line, text); });
    }

    // Member initialisers run before the constructor's body, so this holds the hook as it was
    // before the body replaces it.
    const std::function<void()> kill = TestStore::closeTheGame;
};

// Every order comes back under the test product's id, so the credit depends on what was noted when
// it was asked. Taking both for the last ask would give 240 + 240 = 480 coins, taking both for the
// first 2660; the right sum is 1330 + 240 = 1570.
TEST_F(TestDeviceStorePlay, EachOrderIsCreditedAsWhatWasAskedThoughAnotherIsAskedBeforeItComesAndARestartFollows) {
    launch();
    const Decimal before = coins();
    openStoreFromCounter();
    choosePack("$4.99");
    // A bare tap, because the two seconds in answer() could let the first order arrive before the
    // second is asked.
    tap("Buy");
    // The store takes a while to deliver the first order; the second is asked before it comes, from the store opened
    // again, and paid just as the game is closed.
    drive->key("Escape");
    drive->frames(2);
    openStoreFromCounter(0);
    choosePack("$0.99");
    // Paid, hence in the ledger, but not yet credited. If delivery ever became faster than these
    // steps, the test would stop here instead of passing without the overlap it is about.
    ASSERT_TRUE(ledger().size() == 1u && coins() == before) << "the first order is still on its way";
    tap("Pay, then close the game");
    ASSERT_TRUE(host->closed());
    relaunch();
    drive->wait(6);
    EXPECT_EQ(coins(), before + 1330 + 240);
    EXPECT_EQ(App::Player()->TotalRevenue(), 499 + 99);
    ASSERT_EQ(ledger().size(), 2u);
    for (const TestStore::Order& order : ledger()) {
        EXPECT_EQ(order.productId, TestStore::kTestProduct);
        EXPECT_TRUE(order.consumed) << order.orderId;
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
    EXPECT_THAT(prefs().getStringArray(GooglePurchasesBridge::TEST_ASKS_PREF_KEY), testing::IsEmpty())
        << "what each order was asked for is let go once it is consumed";
    relaunch();
    drive->wait(4);
    EXPECT_EQ(coins(), before + 1330 + 240) << "credited once";
}

TEST_F(TestDeviceStorePlay, AnOrderWhoseAskTheConsolesResetTookIsNotCreditedNorConsumedAndIsToldOfOnce) {
    launch();
    openStoreFromCounter();
    choosePack("$4.99");
    tap("Pay, then close the game");
    ASSERT_TRUE(host->closed());
    // The testers' console's reset empties the game's preferences; the store keeps its ledger.
    open();
    // Both stores are emptied while the game is not running, so the next start finds an unconsumed
    // order and no note of what it was for.
    prefs().removeAll();
    securePrefs().removeAll();
    launch();
    drive->wait(6);
    const Decimal fresh = coins();
    relaunch();
    drive->wait(6);
    EXPECT_EQ(coins(), fresh) << "nothing is credited with a guess";
    // Covers the first start as well, which the comparison of coins cannot, as its figure is taken
    // after that start.
    EXPECT_EQ(App::Player()->NumPurchase(), 0);
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_FALSE(ledger()[0].consumed) << "an order never credited stays with the store";
    EXPECT_EQ(linesSaying("names no product"), 1u) << "told at the first start, not at every one";
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(StorePlay, OnAFullDiskABoughtPackWaitsWithTheStoreAndTheNextStartWithRoomCreditsItOnce) {
    launch();
    const Decimal before = coins();
    openStoreFromCounter();
    choosePack("$4.99");
    // The store's ledger of a few hundred bytes still fits; the page that the preferences' log grows by does not.
    setDataFolderQuota(usedBytes() + 3000);
    answer("Buy");
    drive->wait(3);
    EXPECT_TRUE(sees("Not enough disk space: your purchase will be credited when the game can save")) << describe();
    EXPECT_EQ(coins(), before) << "a credit that cannot be saved is shown as no credit";
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_FALSE(ledger()[0].consumed) << "the order stays with the store";
    EXPECT_EQ(std::ranges::count_if(log.lines, [](const std::string& line) { return contains(line, "Cannot save"); }),
              1)
        << "a failed save is told once";
    // Closed while the disk is still full, so that the credit comes from the next start and not
    // from a retry in this session.
    close();

    setDataFolderQuota(0);
    launch();
    drive->wait(6);
    EXPECT_EQ(coins(), before + 1330);
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_TRUE(ledger()[0].consumed);
    relaunch();
    drive->wait(4);
    EXPECT_EQ(coins(), before + 1330) << "credited once";
}

TEST_F(StorePlay, OnADiskTooFullForTheOrderBuyFailsSayingSoAndLeavesNothingPending) {
    launch();
    const Decimal before = coins();
    openStoreFromCounter();
    choosePack("$4.99");
    // The quota equals what is already used, so the order itself cannot be written; the test
    // before this one leaves room for the order but not for the credit.
    setDataFolderQuota(usedBytes());
    answer("Buy");
    EXPECT_TRUE(sees("PURCHASE FAILED")) << describe();
    EXPECT_TRUE(sees("the disk is full")) << describe();
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(pending(), "") << "a refused order leaves no pending purchase";
    EXPECT_TRUE(ledger().empty());
    // Once there is room again, the saving that is tried again takes that away too.
    setDataFolderQuota(0);
    drive->wait(6);
    close();
    launch();
    // Checked straight after the launch, before the wait gives the session time to clear up a
    // leftover.
    EXPECT_EQ(pending(), "") << "nor does a restart find one";
    drive->wait(4);
    EXPECT_EQ(coins(), before);
}

TEST_F(StorePlay, TheSpecialOfferShowsAfterAHintAtItsLevelAndBuysTheSameWay) {
    launch();
    // Past the offer's level, which the game's settings put at 21.
    App::Player()->setLevel(22);
    // Enough coins to pay for the hint, so the tap buys one instead of opening the store.
    App::Player()->SetCredits(500);
    App::Player()->SaveState();
    relaunch();
    WheelBot bot(*this);
    bot.reachBoard();
    const Decimal before = coins();
    tapHint();
    ASSERT_LT(coins(), before) << "the hint was bought";
    // The offers come when the screen changes: on to the next level.
    bot.solveLevel();
    // Taps one button a pass, then looks again after 6 frames, because each tap may change the
    // screen. The loop ends with the offer up, or after 200 passes.
    for (int i = 0; i < 200 && !showing("WGWaterfallSalePopup"); ++i, drive->frames(6))
        for (const char* way : {"Continue", "Collect", "Next"})
            if (const auto button = find(way); button && button->button) {
                drive->tap(button->rect.center());
                break;
            }
    ASSERT_TRUE(showing("WGWaterfallSalePopup")) << describe();
    EXPECT_TRUE(sees("2,900 Coins for")) << describe();
    EXPECT_TRUE(sees("$4.99"));

    EXPECT_FALSE(WGWaterfallSaleManager::Instance().CanDisplayWaterfallSale()) << "once a session within its interval";

    // Read anew, since the hint and the solved level may have changed the balance since the start.
    const Decimal atOffer = coins();
    tap("BuyOffer");
    for (int i = 0; i < 60 && !sees(TestStore::kTitle); ++i)
        drive->frames(3);
    answer("Buy");
    drive->wait(3);
    EXPECT_EQ(coins(), atOffer + 2900);
    EXPECT_EQ(App::Player()->LastItemPurchased(), "id_waterfall_0");
    EXPECT_EQ(App::Player()->TotalRevenue(), 499);
}

TEST_F(StorePlay, TheSpecialOfferStepsItsPriceDownWithTheDaysSinceItsRunBegan) {
    launch();
    App::Player()->setLevel(12);
    App::Player()->SaveState();
    WGWaterfallSaleManager& sale = WGWaterfallSaleManager::Instance();
    // With 5 days a step, the step is the whole days divided by 5 and held at 4: 9 days give 1, 19
    // give 3, 20 give 4, and 300 would give 60 but stay at 4.
    sale.PriceReductionInterval = 5;
    const DateTime now = ServerHandler::ServerTime();
    const std::pair<int, int> daysToStep[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {19, 3}, {20, 4}, {300, 4}};
    for (const auto& [days, step] : daysToStep) {
        // The extra minute puts the start clearly beyond the whole number of days, so that 5 days
        // cannot come out a hair short and count as 4.
        prefs().setString(WGWaterfallSaleManager::kStarted, binaryDateText(now.addDays(-days).addMinutes(-1)));
        EXPECT_EQ(sale.GetSaleInterval(), step) << days << " days";
    }
    EXPECT_EQ(binaryDateFromText(binaryDateText(now)), now);
    // The text is read as a signed number, so a set top bit would make it negative and fail;
    // passing means that the bit below it is set.
    EXPECT_GE(std::stoll(binaryDateText(now)), std::int64_t(1) << 62) << "the kind is in the top bits";
}

} // namespace
