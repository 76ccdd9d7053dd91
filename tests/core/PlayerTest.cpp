/*
 * Runs the player record through its whole life: first start, saving, loading, spending, merging
 * server replies and encoding the payload. The fixture replaces the analytics and device ports
 * with fakes, and startAgain() closes the engine and loads a new player, so what a test sees
 * afterwards has come through the stores. Coins are the recurring theme: they stay whole and never
 * fall below zero, whether they come from a call, a reply or a saved text.
 */
#include "core/player/Player.h"
#include "core/economy/GameEcon.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/DevicePort.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <locale>
#include <nlohmann/json.hpp>

namespace {

using engine::Decimal;
using engine::Json;

struct TrackedEvent {
    std::string name;
    Json properties;
};

struct RecordingAnalytics : AnalyticsPort {
    explicit RecordingAnalytics(std::vector<TrackedEvent>& events) : events(events) {}
    void track(const std::string& event, const Json& properties) override { events.push_back({event, properties}); }
    // Refers to the fixture's list, so events recorded by successive instances gather in one
    // place.
    std::vector<TrackedEvent>& events;
};

struct FakeDevice : DevicePort {
    std::string deviceId() override { return "device-1"; }
    std::string country() override { return deviceCountry; }
    // Empty until a test sets it, which stands for a device that reports no country.
    std::string deviceCountry;
};

/// Decimal commas and dotted thousands, as a German device writes numbers.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits, so 1234 would be written as 1.234
    // under this locale.
    std::string do_grouping() const override { return "\3"; }
};

// Owns the player and the event list, and holds on to the fake device after the port has taken it
// over.
struct PlayerTest : EngineTest {
    PlayerTest() { installPorts(); }

    // Called by the constructor and again after every restart, since the player needs the fakes in
    // place before it starts.
    void installPorts() {
        Port<AnalyticsPort>::install(std::make_unique<RecordingAnalytics>(events));
        auto fake = std::make_unique<FakeDevice>();
        // The raw pointer is taken before the move, because the port owns the fake from then on.
        // Reinstalling replaces it, so a pointer kept from before a restart must not be used.
        device = fake.get();
        Port<DevicePort>::install(std::move(fake));
    }

    /// Starts the player as the application does.
    WordPlayer& start() {
        player = std::make_unique<WordPlayer>();
        player->Initialize();
        return *player;
    }

    /// Closes the engine and loads the player again, by default after saving it.
    WordPlayer& startAgain(bool save = true) {
        // Saving can be left out so that a test may alter the stored values by hand; a save here
        // would write over them.
        if (save)
            player->SaveState();
        // The old player goes before the engine is restarted, so references from an earlier
        // start() are dangling once this has run.
        player.reset();
        restart();
        installPorts();
        return start();
    }

    // Gives the first event of that name, or null. The pointer leads into the list and is good
    // only until another event is tracked or the list is cleared.
    const TrackedEvent* event(const std::string& name) const {
        for (const TrackedEvent& tracked : events)
            if (tracked.name == name)
                return &tracked;
        return nullptr;
    }

    std::vector<TrackedEvent> events;
    FakeDevice* device = nullptr;
    std::unique_ptr<WordPlayer> player;
};

TEST_F(PlayerTest, AFirstStartCreatesANewPlayer) {
    WordPlayer& first = start();
    // A player that no server has named yet has a single blank as its id, not an empty text.
    EXPECT_EQ(first.id, " ");
    EXPECT_EQ(first.uuid, "device-1");
    EXPECT_EQ(first.level(), 1);
    EXPECT_EQ(first.credits(), Decimal(500));
    EXPECT_THAT(first.playerBucket, testing::AnyOf("A", "B"));
    EXPECT_TRUE(first.isNew);
    EXPECT_EQ(engine::prefs().getInt("player_client_created"), 1);
    EXPECT_EQ(engine::prefs().getInt("player_level"), 1);
    EXPECT_EQ(engine::prefs().getString("player_credits"), "500");
}

TEST_F(PlayerTest, ThePlayerSurvivesARestart) {
    WordPlayer& first = start();
    first.SetCredits(Decimal(1234));
    first.setLevel(37);
    first.SetTotalPurchase(4.99f);
    first.SetIsHacker(true);
    first.PLAYER_STATS()["words"] = Decimal(12);
    first.networkPromo()["com.other.game"] = "INSTALLED";
    first.Properties()->LifetimeHints = 4;
    first.Properties()->online_fb_id = "fb-7";
    first.Properties()->name = "Ana";
    // Copied now, because startAgain() destroys the player that first refers to.
    const engine::DateTime created = first.created_at;

    const WordPlayer& second = startAgain();
    EXPECT_FALSE(second.isNew);
    EXPECT_EQ(second.credits(), Decimal(1234));
    EXPECT_EQ(second.level(), 37);
    // Compared exactly, so the price must come back from the store as the very same float.
    EXPECT_EQ(second.TotalPurchase(), 4.99f);
    EXPECT_TRUE(second.IsHacker());
    EXPECT_EQ(second.created_at, created);
    EXPECT_EQ(player->PLAYER_STATS().at("words"), Decimal(12));
    EXPECT_EQ(player->networkPromo().at("com.other.game"), "INSTALLED");
    EXPECT_EQ(second.Properties()->LifetimeHints, 4);
    EXPECT_EQ(second.Properties()->online_fb_id, "fb-7");
    EXPECT_EQ(second.Properties()->name, "") << "the display name comes again from the social network";
    EXPECT_TRUE(engine::prefs().has("player_last_login"));
}

TEST_F(PlayerTest, CoinsAndDatesAreSavedInOneFormWhateverTheLocale) {
    // The locale is changed before the start, so that saving and loading both run under it; the
    // locale object takes over the facet. Coins written with it would become "1.234", which reads
    // back as a different number.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    WordPlayer& first = start();
    first.SetCredits(Decimal(1234));
    first.last_purchase = engine::DateTime(2026, 3, 4, 9, 15, 0);
    first.SaveState();
    EXPECT_EQ(engine::prefs().getString("player_credits"), "1234");
    EXPECT_EQ(engine::prefs().getString("player_last_purchase"), "2026-03-04T09:15:00.0000000");

    const WordPlayer& second = startAgain();
    // Restored before the checks, so that the global setting does not leak into other tests.
    std::locale::global(previous);
    EXPECT_EQ(second.credits(), Decimal(1234));
    EXPECT_EQ(second.last_purchase, engine::DateTime(2026, 3, 4, 9, 15, 0));
}

TEST_F(PlayerTest, DamagedSavedValuesReadAsAbsent) {
    start();
    player->SaveState();
    // Each stored text is one that its reader cannot parse. Absent values do not all fall back
    // alike: credits become 0, not the 500 of a new player, the troll flag false, the purchases
    // flag true and the date the minimum.
    engine::prefs().setString("player_credits", "1.234,50");
    engine::prefs().setString("player_is_troll", "ja");
    engine::prefs().setString("player_same_purchases", "nein");
    engine::prefs().setString("player_last_purchase", "4. März 2026");
    engine::prefs().remove("player_bucket");

    // Loads without saving, as the old player would otherwise replace the damaged texts with good
    // ones.
    const WordPlayer& loaded = startAgain(false);
    EXPECT_EQ(loaded.credits(), Decimal(0));
    EXPECT_FALSE(loaded.IsTroll());
    EXPECT_TRUE(loaded.SamePurchases());
    EXPECT_EQ(loaded.last_purchase, engine::DateTime::minValue());
    EXPECT_THAT(loaded.playerBucket, testing::AnyOf("A", "B"));
}

TEST_F(PlayerTest, SpendingNeverGoesBelowZeroAndIsTracked) {
    WordPlayer& wallet = start();
    wallet.SetCredits(300);
    wallet.Properties()->SetCreditsPurchased(200);
    // Asking for 500 out of 300 is refused as a whole: no coins are taken and no event is tracked.
    EXPECT_FALSE(wallet.AddCredits(-500, "Hint"));
    EXPECT_EQ(wallet.credits(), Decimal(300));
    EXPECT_EQ(event("Coins Spent"), nullptr);
    EXPECT_TRUE(wallet.AddCredits(-300, "Hint"));
    EXPECT_EQ(wallet.credits(), Decimal(0));
    // The bought coins are used up along with the balance: 200 bought less 300 spent would be
    // -100, and stops at 0.
    EXPECT_EQ(wallet.Properties()->CreditsPurchased(), Decimal(0));
    // The store already holds the new balance although the test has not called SaveState().
    EXPECT_EQ(engine::prefs().getString("player_credits"), "0");
    const TrackedEvent* spent = event("Coins Spent");
    ASSERT_NE(spent, nullptr);
    EXPECT_EQ(spent->properties["Coins Spent"], -300);
    EXPECT_EQ(spent->properties["Previous Balance"], 300);
    EXPECT_EQ(spent->properties["Source"], "Hint");
    EXPECT_EQ(event("Free Coins"), nullptr);
}

TEST_F(PlayerTest, CoinsAreWholeAndNeverBelowZeroWhereverTheyComeFrom) {
    WordPlayer& wallet = start();
    wallet.SetCredits(Decimal::parse("500.4").value());
    EXPECT_EQ(wallet.credits(), Decimal(500));
    // Fractions are dropped from each grant and not collected: 0.4 adds nothing to 500, and 2.9
    // adds 2, giving 502.
    wallet.AddCredits(Decimal::parse("0.4").value(), "Link");
    wallet.AddCredits(Decimal::parse("2.9").value(), "Link");
    EXPECT_EQ(wallet.credits(), Decimal(502));
    // The amount is cut towards zero before it is applied, so -1.5 takes one coin and leaves 501.
    // Cutting the sum of 500.5 would have left 500.
    wallet.AddCredits(Decimal::parse("-1.5").value(), "Hint");
    EXPECT_EQ(wallet.credits(), Decimal(501));

    wallet.setForceUpdateFromServer(true);
    wallet.UpdateData({{"level", 2}, {"credits", -5000}});
    EXPECT_EQ(wallet.credits(), Decimal(0)) << "a server's reply";
    // Set again because a forced update holds for one reply only.
    wallet.setForceUpdateFromServer(true);
    wallet.UpdateData({{"level", 2}, {"credits", "77.7"}});
    EXPECT_EQ(wallet.credits(), Decimal(77));

    // A balance that an earlier build saved.
    engine::prefs().setString("player_credits", "-5000");
    // Loaded without saving, so that the text just stored is what gets read; the lower bound and
    // the cut to whole coins apply there too.
    EXPECT_EQ(startAgain(false).credits(), Decimal(0));
    engine::prefs().setString("player_credits", "12.5");
    EXPECT_EQ(startAgain(false).credits(), Decimal(12));
}

TEST_F(PlayerTest, TheEmailIsKeptEncryptedAndMovedThereFromThePlainStore) {
    WordPlayer& first = start();
    first.SetEmail("ann.lee@example.com");
    first.SaveState();
    EXPECT_FALSE(engine::prefs().has("player_email"));
    EXPECT_EQ(engine::securePrefs().getString("player_email"), "ann.lee@example.com");
    // Where an earlier build kept it.
    engine::securePrefs().remove("player_email");
    engine::prefs().setString("player_email", "bo@example.com");
    // Loading finds the address in the plain store, moves it to the encrypted one and removes the
    // plain copy, all without a save in between.
    EXPECT_EQ(startAgain(false).Email(), "bo@example.com");
    EXPECT_FALSE(engine::prefs().has("player_email"));
    EXPECT_EQ(engine::securePrefs().getString("player_email"), "bo@example.com");
}

TEST_F(PlayerTest, OnlyCoinsThatWereNotBoughtCountAsFree) {
    WordPlayer& wallet = start();
    const struct {
        const char* source;
        bool free;
    } cases[] = {{"PurchasesHandler", false}, {"Not Tracked", false}, {"Chapter Complete", true}};
    for (const auto& grant : cases) {
        // Cleared for each source, as event() would otherwise find a "Free Coins" from an earlier
        // case.
        events.clear();
        wallet.AddCredits(50, grant.source);
        EXPECT_EQ(event("Free Coins") != nullptr, grant.free) << grant.source;
    }
    // All three grants raise the balance, whether counted as free or not: 500 + 3 * 50 = 650.
    EXPECT_EQ(wallet.credits(), Decimal(650));
}

TEST_F(PlayerTest, TheServerIdIsTakenOnceAndGoesIntoAPathAsOneSegment) {
    WordPlayer& record = start();
    record.UpdateData({{"id", "../admin/x y"}});
    // An id that has been taken stays: a later reply cannot change which player this is.
    record.UpdateData({{"id", "other"}});
    EXPECT_EQ(record.id, "../admin/x y");
    // The slash and the blank are escaped, and so are the dots, since a plain ".." in a path would
    // be resolved as the folder above. Letters, digits and "-", "_", "~" pass unchanged, as the
    // second id shows.
    EXPECT_EQ(record.IdPathSegment(), "%2E%2E%2Fadmin%2Fx%20y");
    record.id = "5f3a-9_c~";
    EXPECT_EQ(record.IdPathSegment(), "5f3a-9_c~");
}

TEST_F(PlayerTest, ASavedIdThatNoServerCouldHaveGivenIsDroppedAndTheRestKept) {
    const struct {
        const char* name;
        // Both columns equal means the id is kept; kNoServerId means it is dropped on loading
        // while coins and level survive.
        std::string saved, loaded;
    } cases[] = {
        {"a server's id", "p-42 x", "p-42 x"},        {"a megabyte", std::string(1 << 20, 'x'), Player::kNoServerId},
        {"blanks alone", "   ", Player::kNoServerId}, {"a control character", "p\n42", Player::kNoServerId},
        {"nothing", "", Player::kNoServerId},
    };
    start();
    for (const auto& each : cases) {
        player->id = each.saved;
        player->SetCredits(Decimal(1234));
        player->setLevel(37);
        // Emptied so that only the coming load can supply the line looked for below.
        log.lines.clear();
        const WordPlayer& loaded = startAgain();
        EXPECT_EQ(loaded.id, each.loaded) << each.name;
        EXPECT_EQ(loaded.credits(), Decimal(1234)) << each.name;
        EXPECT_EQ(loaded.level(), 37) << each.name;
        // The complaint must appear exactly when the id was replaced, so a good id loads without
        // one.
        EXPECT_EQ(log.saw("is not a server's id"), each.loaded != each.saved) << each.name;
    }
    // 65 characters are too many. The last case left the player without an id, so this reply would
    // be taken if its length were not checked, and the shorter one after it is.
    player->UpdateData({{"id", std::string(65, 'x')}});
    EXPECT_EQ(player->id, Player::kNoServerId) << "nor is such an id taken from a reply";
    player->UpdateData({{"id", "p-7"}});
    EXPECT_EQ(player->id, "p-7");
}

// A player with progress to lose: each merge below sends values lower or higher than these, so the
// result tells which side won.
struct ServerMerge : PlayerTest {
    ServerMerge() {
        start();
        player->setLevel(12);
        player->SetCredits(100);
        player->setExperience(40);
        player->SetTotalPurchase(10);
        player->SetLifetimePlays(30);
    }
};

TEST_F(ServerMerge, ABehindServerIsNotTrusted) {
    // The server's level 10 is behind the local 12, so its 999 credits are ignored too. The
    // support code does not depend on that trust and is taken.
    player->UpdateData({{"level", 10}, {"credits", 999}, {"total_purchase", 5}, {"support", "AB-12"}});
    EXPECT_EQ(player->level(), 12);
    EXPECT_EQ(player->credits(), Decimal(100));
    EXPECT_EQ(player->support, "AB-12");
}

TEST_F(ServerMerge, AnOverrideTakesTheServersProgressButNeverLowersTotals) {
    // The override lets level 10 replace 12, and an absent experience_bind resets 40 to 0. Totals
    // keep the larger value: 10 against 5 for purchases, 30 against 2 for plays.
    player->UpdateData({{"level", 10},
                        {"credits", "999"},
                        {"override_user_data", true},
                        {"total_purchase", 5},
                        {"lifetime_plays", 2},
                        {"no_ads", 1}});
    EXPECT_EQ(player->level(), 10);
    EXPECT_EQ(player->credits(), Decimal(999));
    EXPECT_EQ(player->experience(), Decimal(0)) << "no experience_bind";
    EXPECT_EQ(player->TotalPurchase(), 10);
    EXPECT_EQ(player->LifetimePlays(), 30);
    EXPECT_EQ(player->no_ads, 1);
    EXPECT_EQ(engine::prefs().getInt("player_level"), 10);
}

TEST_F(ServerMerge, AForcedFlushIsTrustedOnce) {
    player->setForceUpdateFromServer(true);
    // Level 3 is below the local 12 and is taken only because of the flag. The reply clears it, so
    // level 1 in the next reply is ignored.
    player->UpdateData({{"level", 3}, {"experience_bind", "77"}, {"no_ads", 2}});
    EXPECT_EQ(player->level(), 3);
    EXPECT_EQ(player->experience(), Decimal(77));
    EXPECT_EQ(player->no_ads, 2);
    EXPECT_FALSE(player->forceUpdateFromServer());
    player->UpdateData({{"level", 1}});
    EXPECT_EQ(player->level(), 3);
}

TEST_F(PlayerTest, ThePayloadCarriesTheHardSavedMembersAsText) {
    WordPlayer& record = start();
    record.setLevel(4);
    record.Properties()->fb_access_token = "token-1";
    // Numbers and flags go out as text, with "False" capitalised. Country and free_item are left
    // out entirely while there is nothing to report.
    const Json user = record.Encode();
    EXPECT_EQ(user["credits"], "500");
    EXPECT_EQ(user["level"], "4");
    EXPECT_EQ(user["experience_bind"], "0");
    EXPECT_EQ(user["fb_access_token"], "token-1");
    EXPECT_EQ(user["gdpr_consent"], "False");
    EXPECT_FALSE(user.contains("country"));
    EXPECT_FALSE(user.contains("free_item"));

    device->deviceCountry = "FR";
    engine::prefs().setInt("player_got_free_item", 1);
    const Json later = record.Encode();
    EXPECT_EQ(later["country"], "FR");
    // Unlike the saved members, this one is sent as a number.
    EXPECT_EQ(later["free_item"], 1);
}

TEST_F(PlayerTest, TheAccessTokenIsKeptOnlyInTheEncryptedStore) {
    WordPlayer& record = start();
    record.Properties()->fb_access_token = "token-1";
    record.SaveState();
    EXPECT_FALSE(engine::prefs().has("fb_access_token"));
    EXPECT_EQ(engine::securePrefs().getString("fb_access_token"), "token-1");
    // The token must not turn up in the log either, where a line about saving could reveal it.
    EXPECT_FALSE(log.saw("token-1"));
    EXPECT_EQ(startAgain().Properties()->fb_access_token, "token-1");
}

} // namespace
