// Every saved file and every preference in turn is truncated, emptied, bit-flipped or given the wrong type. The
// game must start, let the player go on, and say in its log what it set aside. First the game is played so that
// everything it saves is there: levels, a pack bought, a stage of the daily challenge, a word's meaning looked up, a
// move on the next level, and a link handed over by a second start as the game closes.

#include "checks/Bots.h"
#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "desktop/links/DesktopLinks.h"
#include "desktop/store/TestStore.h"
#include "engagement/links/Deeplinks.h"
#include "engine/base/Random.h"
#include "engine/draw/ArtCache.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "events/challenge/DailyChallenge.h"
#include "store/Packages.h"
#include "support/PlayTest.h"

#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace fs = std::filesystem;
using engine::Json;

namespace {

enum class Damage { Truncate, Empty, FlipBit, WrongType };
constexpr Damage kDamages[] = {Damage::Truncate, Damage::Empty, Damage::FlipBit, Damage::WrongType};

std::string damaged(std::string text, Damage damage) {
    switch (damage) {
    case Damage::Truncate: text.resize(text.size() / 2); return text;
    case Damage::Empty: return {};
    case Damage::FlipBit:
        if (!text.empty())
            text[text.size() / 3] ^= 0x10;
        return text;
    case Damage::WrongType: return text.starts_with("{") || text.starts_with("[") ? "17" : "{\"x\":[true]}";
    }
    return text;
}

Json damaged(const Json& value, Damage damage) {
    if (damage == Damage::WrongType)
        return value.is_string() ? Json(17) : Json("seventeen");
    if (value.is_string())
        return damaged(value.get<std::string>(), damage);
    if (value.is_array() && damage != Damage::FlipBit)
        return damage == Damage::Empty ? Json::array() : Json::array({Json::object()});
    if (value.is_number_integer())
        return damage == Damage::FlipBit ? Json(value.get<std::int64_t>() ^ (1 << 20)) : Json(-1);
    return damage == Damage::Empty ? Json() : Json("?");
}

class DamagedData : public PlayTest, public testing::WithParamInterface<std::string> {
protected:
    /// Plays a few levels, buys a pack, plays a stage of the daily challenge, looks a word's meaning up and makes a
    /// move or two on the next level, so that there is something of every kind saved: the store's ledger, the
    /// challenge's day on both sides, the meanings, and the level in progress, which some games keep only once it is
    /// played. A link that a second start hands over as the game closes waits in the data folder for the next start.
    void SetUpTestFolder() {
        launch(GetParam());
        const bool bought = buyAPack();
        botFor(*this)->playLevels(4);
        engine::Random dice(7);
        playAChallengeStage(dice);
        const std::unique_ptr<GameBot> bot = botFor(*this);
        bot->reachBoard();
        // For the record of the rounds: a game whose rows show meanings kept one.
        RecordProperty("MeaningLookedUp", bot->lookUpMeaning());
        // Two steps that leave the level in progress; one that solves it starts the count again on the next.
        for (int step = 0, moves = 0; moves < 2 && step < 12; ++step) {
            const int level = App::Player()->level();
            bot->playStep(dice);
            moves = App::Player()->level() == level ? moves + 1 : 0;
        }
        // A game that raises no level of the player (Sudoku) stays at its first.
        playedToLevel = App::Player()->level();
        drawOnce();
        ASSERT_TRUE(handLinkToRunningGame(data.path, "wordgames://" + DeeplinkAction::Base64ForUrlEncode(kLink)))
            << "the running game did not hold its data folder";
        close();
        if (bought) {
            ASSERT_FALSE(TestStore::readLedger(data.path).empty()) << "the pack's order is in the store's ledger";
        }
        ASSERT_FALSE(fs::is_empty(data.path / DesktopLinks::kInbox)) << "the link is not in the inbox";
    }

    /// What a link that pays a few coins once carries.
    static constexpr const char* kLink = R"({"credits": "25", "onetimekey": "damage"})";

    /// In a game with a daily challenge, raises the player to the level that opens it, plays a stage and a step or
    /// two of the next, and closes the game in the middle of it.
    void playAChallengeStage(engine::Random& dice) {
        GameBehavior* behavior = App::getBehavior();
        if (!behavior->DailyChallengeSupported())
            return;
        for (int level = behavior->PlayerLevel(); !DailyChallengeManager::FeatureAvailable() && level < 100; ++level)
            behavior->SetPlayerLevel(level + 1);
        App::Player()->SaveState();
        engine::commitPreferences();
        relaunch();
        PlayModePort& mode = Port<PlayModePort>::get();
        const std::optional<PlayModePort::OpenChallenge> open = mode.openChallenge();
        ASSERT_TRUE(open) << "the player reached the daily challenge's level and no challenge opened";
        playChallenge(dice, [&](int) {
            const std::optional<PlayModePort::OpenChallenge> now = mode.openChallenge();
            return !now || now->stagesDone > open->stagesDone;
        });
        playChallenge(dice, [](int steps) { return steps == 2; });
        relaunch();
    }

    /// Opens the daily challenge from the lobby's button as a player does, when one is open, and plays it until
    /// `enough` holds, which hears how many steps were played; false when no challenge is open.
    bool playChallenge(engine::Random& dice, const std::function<bool(int)>& enough) {
        PlayModePort& mode = Port<PlayModePort>::get();
        if (!mode.openChallenge())
            return false;
        const std::unique_ptr<GameBot> bot = botFor(*this);
        int steps = 0;
        for (int tries = 0; tries < 300 && !enough(steps); ++tries) {
            if (mode.playingChallenge()) {
                bot->playStep(dice);
                ++steps;
                continue;
            }
            // The way in, or out of what covers it: a gift's popup, say, which is collected.
            bool tapped = false;
            for (const char* way :
                 {"BeginPlay", "PlayMorning", "PlayEvening", "DailyChallenge", "Close", "NoThanks", "Collect", "OK"})
                if (const std::optional<Item> button = find(way); !tapped && button && button->button) {
                    drive->tap(button->rect.center());
                    tapped = true;
                }
            if (!tapped && tries % 10 == 9)
                drive->key("Escape");
            drive->frames(20);
        }
        EXPECT_TRUE(enough(steps)) << describe();
        return true;
    }

    /// Buys the cheapest pack as a player does, from the coin counter through the test store's dialog, and closes
    /// what the store leaves open. False for a game that shows no coins (Sudoku), and so sells none.
    bool buyAPack() {
        if (std::ranges::none_of(see(), [](const Item& item) { return item.has("WGConnectionlessPopupButton"); }))
            return false;
        const auto button = [this](std::string_view text, std::string_view within) -> std::optional<Item> {
            for (const Item& item : see())
                if (item.button && item.reachable &&
                    (item.has(within) || item.path.find(within) != std::string::npos) &&
                    (text.empty() || item.text == text))
                    return item;
            return std::nullopt;
        };
        bool bought = false;
        for (int tries = 0; tries < 200 && !(bought && !showing("WGWindow") && !showing("WGStore")); ++tries) {
            if (const auto buy = button("Buy", "TestStoreDialog"); buy && sees(TestStore::kTitle)) {
                drive->tap(buy->rect.center());
                bought = true;
            } else if (const auto pack = find("$0.99"); !bought && pack && pack->reachable && showing("WGStore")) {
                drive->tap(pack->rect.center());
            } else if (const auto ok = find("OK"); ok && ok->button && ok->reachable) {
                drive->tap(ok->rect.center());
            } else if (!showing("WGWindow") && !showing("WGStore")) {
                if (const auto counter = button("", "WGConnectionlessPopupButton"))
                    drive->tap(counter->rect.center());
            } else if (const auto shut = find("Close"); shut && shut->button && shut->reachable) {
                drive->tap(shut->rect.center());
            } else {
                drive->key("Escape");
            }
            drive->frames(20);
        }
        EXPECT_TRUE(bought) << describe();
        return bought;
    }

    int playedToLevel = 0;

    /// Draws the screen as a window would, so that the art cached for it is written, or read back.
    void drawOnce() {
        ScratchFolder shots;
        shot(shots.path / "shown.png");
    }

    /// Starts on a copy of the saved data, damaged by the change, plays a step of the daily challenge where one is
    /// open, and plays on to the next level. Cached art is read only when the screen is drawn.
    void startDamaged(const std::string& what, const std::function<void(const fs::path&)>& damage, bool draw = false) {
        SCOPED_TRACE(what);
        ScratchFolder copy;
        fs::copy(data.path, copy.path, fs::copy_options::recursive);
        options.dataDir = copy.path;
        damage(copy.path);
        open();
        launch();
        if (draw)
            drawOnce();
        // What only the daily challenge reads is read as it is played; the next start goes on with the levels.
        engine::Random dice(11);
        bool challenged = false;
        EXPECT_NO_THROW(challenged = playChallenge(dice, [](int steps) { return steps == 1; })) << describe();
        if (challenged)
            relaunch();
        EXPECT_NO_THROW(botFor(*this)->playLevels(1)) << describe();
        EXPECT_GE(App::Player()->level(), 1);
        close();
        options.dataDir.clear();
    }
};

TEST_P(DamagedData, EverySavedFileAndPreferenceCanBeDamagedAndTheGameGoesOn) {
    SetUpTestFolder();
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(data.path))
        if (entry.is_regular_file() && entry.path().extension() != ".key" && !entry.path().string().ends_with("-wal") &&
            !entry.path().string().ends_with("-shm"))
            files.push_back(fs::relative(entry.path(), data.path));
    ASSERT_FALSE(files.empty());

    open();
    std::vector<std::pair<std::string, bool>> keys;
    for (const std::string& key : engine::prefs().keys())
        keys.emplace_back(key, false);
    for (const std::string& key : engine::securePrefs().keys())
        keys.emplace_back(key, true);
    close();
    ASSERT_FALSE(keys.empty());

    // The short round takes every few cases, spread over every file and key.
    const int every = rounds(7, 1);
    int index = 0;
    for (const fs::path& file : files)
        for (const Damage damage : kDamages)
            if (index++ % every == 0) {
                const auto spoil = [&](const fs::path& folder) {
                    std::ifstream in(folder / file, std::ios::binary);
                    const std::string text((std::istreambuf_iterator<char>(in)), {});
                    in.close();
                    std::ofstream(folder / file, std::ios::binary | std::ios::trunc) << damaged(text, damage);
                };
                startDamaged(file.string(), spoil, *file.begin() == engine::kArtCacheFolder);
            }
    for (const auto& [key, secure] : keys)
        for (const Damage damage : kDamages)
            if (index++ % every == 0)
                startDamaged(key, [&](const fs::path&) {
                    open();
                    engine::Preferences& store = secure ? engine::securePrefs() : engine::prefs();
                    store.setRaw(key, damaged(store.raw(key).value_or(Json()), damage));
                    engine::commitPreferences();
                    close();
                });
    // For the record of the rounds: how many damaged starts there were.
    RecordProperty("DamagedStarts", (index + every - 1) / every);
}

TEST_P(DamagedData, ADamagedDatabaseIsSetAsideAndItsLastGoodCopyRestored) {
    SetUpTestFolder();
    fs::path database;
    for (const auto& entry : fs::directory_iterator(data.path))
        if (entry.path().extension() == ".db")
            database = entry.path();
    ASSERT_FALSE(database.empty());
    std::ofstream(database, std::ios::binary | std::ios::trunc) << "not a database at all";
    fs::remove(database.string() + "-wal");
    launch();
    // The engine says so as it opens the data, before the log can be listened to here; what it set aside stays.
    const bool setAside = std::ranges::any_of(fs::directory_iterator(data.path), [](const fs::directory_entry& entry) {
        return entry.path().filename().string().starts_with("preferences.db.damaged");
    });
    EXPECT_TRUE(setAside) << "the damaged database was not kept beside the new one";
    EXPECT_GE(App::Player()->level(), std::max(1, playedToLevel - 1)) << "the last good copy was not restored";
    EXPECT_NO_THROW(botFor(*this)->playLevels(1)) << describe();
}

TEST_P(DamagedData, ADamagedValueInTheDatabaseCostsOnlyItself) {
    SetUpTestFolder();
    // Flips the last character of the saved coins inside the database file, as a bad disk would.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((data.path / "preferences.db").c_str(), &database), SQLITE_OK);
    const char* flip = "UPDATE preferences SET value = CAST(substr(value, 1, length(value) - 1) || 'x' AS BLOB) "
                       "WHERE secure = 0 AND key = 'player_credits'";
    ASSERT_EQ(sqlite3_exec(database, flip, nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(database), 1);
    sqlite3_close(database);
    // Without its last good copy, a database given up for one value would start the player again from nothing.
    fs::remove(data.path / "preferences.db.good");
    launch();
    EXPECT_EQ(App::Player()->level(), playedToLevel) << "the rest of the progress went with the one damaged value";
}

INSTANTIATE_TEST_SUITE_P(, DamagedData, testing::ValuesIn(gamesWithBots()), gameTestName);

/// What a hostile server, a damaged disk or a full one hands the game: it refuses what is beyond its limits, keeps
/// what was good, tells the player, and loses nothing that was paid.
class HostileData : public DamagedData {
protected:
    std::size_t linesSaying(std::string_view text) const {
        return std::ranges::count_if(log.lines, [&](const std::string& line) { return line.find(text) != line.npos; });
    }

    static std::uintmax_t folderBytes(const fs::path& folder) {
        std::uintmax_t used = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            used += entry.is_regular_file() ? entry.file_size() : 0;
        return used;
    }

    static bool setAsideIn(const fs::path& folder, std::string_view name) {
        return std::ranges::any_of(fs::directory_iterator(folder), [&](const fs::directory_entry& entry) {
            return entry.path().filename().string().starts_with(std::string(name) + ".damaged-");
        });
    }
};

TEST_P(HostileData, AServerChapterTooLargeForTheWheelNeitherBricksTheGameNorReachesTheDisk) {
    launch();
    std::string tiles;
    for (int tile = 0; tile < 300000; ++tile)
        tiles += "A|";
    const Json level = {{"n", 1}, {"l", tiles}, {"r", "AT"}, {"e", ""}};
    App::getBehavior()->SaveLevelsFromChaptersCurrentGame(Json::array({{{"o", 0}, {"n", "0"}, {"l", {level}}}}), "en");
    EXPECT_EQ(linesSaying("beyond the game's limits"), 1u);
    EXPECT_LT(fs::file_size(data.path / "en/Chapter_0.txt"), 100000u) << "the reply was saved";
    // As an older build left it on the disk.
    ASSERT_TRUE(engine::writeFileAtomically(data.path / "en/Chapter_0.txt",
                                            engine::writeJson({{"index", 0}, {"name", "0"}, {"levels", {level}}})));
    relaunch();
    EXPECT_TRUE(setAsideIn(data.path / "en", "Chapter_0.txt"));
    EXPECT_NO_THROW(botFor(*this)->playLevels(2)) << describe();
    EXPECT_GE(App::Player()->level(), 3);
}

TEST_P(HostileData, AHugeSavedFileIsRefusedAndSetAsideAndPlayGoesOn) {
    for (const char* game : {"Burrowly", "Quillrush"}) {
        SCOPED_TRACE(game);
        ScratchFolder folder;
        options.dataDir = folder.path;
        launch(game);
        botFor(*this)->playLevels(1);
        close();
        // Three hundred megabytes that take no room: the file holds a hole.
        const fs::path huge =
            folder.path / (std::string_view(game) == "Burrowly" ? "save_data.json" : "en/Chapter_3.txt");
        std::ofstream(huge, std::ios::app).close();
        fs::resize_file(huge, 300u << 20);
        // A save is read as its board is reached.
        launch();
        EXPECT_NO_THROW(botFor(*this)->playLevels(1)) << describe();
        EXPECT_FALSE(fs::exists(huge) && fs::file_size(huge) > (1u << 20)) << "it is still in the way";
        EXPECT_TRUE(setAsideIn(huge.parent_path(), huge.filename().string()));
        EXPECT_GE(linesSaying("more than the"), 1u);
        close();
        options.dataDir.clear();
    }
}

TEST_P(HostileData, ALedgerWithOneBadEntryStillCreditsThePaidOrderOnce) {
    open();
    const std::string product = StoreProductConfig::tableFor("Quillrush")[4].second;
    const std::string ledger =
        fmt::format(R"([{{"orderId":"TEST.1","productId":"{0}","token":"paid","time":1,"consumed":false}},
        {{"orderId":"TEST.2","productId":"{0}","token":"","time":"then","consumed":"no"}}])",
                    product);
    ASSERT_TRUE(engine::writeFileAtomically(data.path / TestStore::kLedgerFile, ledger));
    launch();
    drive->wait(6);
    EXPECT_EQ(App::Player()->credits(), engine::Decimal(500 + 2900));
    EXPECT_TRUE(setAsideIn(data.path, TestStore::kLedgerFile));
    const std::vector<TestStore::Order> orders = TestStore::readLedger(data.path);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_TRUE(orders[0].consumed);
    relaunch();
    drive->wait(6);
    EXPECT_EQ(App::Player()->credits(), engine::Decimal(500 + 2900));
}

TEST_P(HostileData, AFolderThatFillsUpMidPlayLosesNoPaidCoinAndSaysSoOnce) {
    launch();
    botFor(*this)->playLevels(2);
    engine::commitPreferences();
    const engine::Decimal coins = App::Player()->credits();
    const int level = App::Player()->level();
    // A disk with room for the store's ledger and not a page more of the preferences.
    engine::setDataFolderQuota(folderBytes(data.path) + 6000);
    ASSERT_TRUE(buyAPack());
    EXPECT_EQ(App::Player()->credits(), coins) << "a credit that cannot be saved is shown";
    EXPECT_EQ(linesSaying("is left with the store until it can"), 1u);
    EXPECT_NO_THROW(botFor(*this)->playLevels(2)) << describe();
    EXPECT_EQ(linesSaying("Cannot save to"), 1u) << "every failed save is told once";
    close();

    engine::setDataFolderQuota(0);
    launch();
    drive->wait(6);
    EXPECT_EQ(App::Player()->level(), level) << "what was played on the full disk could not be kept";
    const engine::Decimal credited = App::Player()->credits();
    EXPECT_GT(credited, coins) << "the pack was credited at the next start with room";
    const std::vector<TestStore::Order> orders = TestStore::readLedger(data.path);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_TRUE(orders[0].consumed);
    relaunch();
    drive->wait(6);
    EXPECT_EQ(App::Player()->credits(), credited) << "and only once";
    EXPECT_NO_THROW(botFor(*this)->playLevels(1)) << describe();
}

TEST_P(HostileData, ThePlayersEmailIsNeitherInAFileOthersCanReadNorInTheAnalytics) {
    // As an earlier build left the folder and its files.
    launch();
    close();
    const auto opened = fs::perms::group_read | fs::perms::others_read;
    fs::permissions(data.path, fs::perms::owner_all | opened | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(data.path / "preferences.db", fs::perms::owner_read | fs::perms::owner_write | opened);
    const auto readable = [](const fs::path& path) {
        return (fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none;
    };
    ASSERT_TRUE(readable(data.path / "preferences.db"));
    launch();
    App::Player()->SetEmail("ann.lee@example.com");
    Port<AnalyticsPort>::get().track("Test Event", {{"Level", 1}});
    App::Player()->SaveState();
    botFor(*this)->playLevels(1);
    close();
    EXPECT_FALSE(readable(data.path)) << "the folder is tightened at start";
    for (const fs::directory_entry& entry : fs::directory_iterator(data.path)) {
        EXPECT_FALSE(entry.is_regular_file() && readable(entry.path())) << entry.path();
        if (!entry.is_regular_file() || entry.path().string().ends_with(".key"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find("ann.lee@example.com"), std::string::npos) << entry.path() << " holds it in the clear";
    }
    EXPECT_TRUE(fs::exists(data.path / "sdk-events.jsonl"));
    launch();
    EXPECT_EQ(App::Player()->Email(), "ann.lee@example.com") << "it is kept, encrypted";
}

INSTANTIATE_TEST_SUITE_P(, HostileData, testing::Values("Quillrush"), gameTestName);

} // namespace
