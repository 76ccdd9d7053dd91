#include "services/ServicesApp.h"

#include "core/base/NotificationCenter.h"
#include "core/text/Localization.h"
#include "desktop/Install.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "games/common/ChapteredLevels.h"
#include "games/common/PuzzleLanguage.h"
#include "games/hiddenword/Install.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "services/server/WGServerController.h"

using Burrowly::BWDataParser;
using engine::Json;

namespace {

/// The game's levels as this machine's word server sends them, through the game's own client.
class WordLevels : public ServicesApp {
protected:
    /// The hidden word, started as a player starts it, with its levels copied already in both languages, so that only
    /// what the server sends is in its level folders.
    void startHiddenWord(const std::string& locale) {
        for (const std::string language : {"en", "es"}) {
            engine::prefs().setInt(puzzles::key(BWDataParser::PP_Saved, language), 10);
            engine::prefs().setString(puzzles::key(BWDataParser::PP_CopiedContent, language),
                                      engine::resources::text("contentStamp").value_or(""));
        }
        installServices(installDesktop({.locale = locale, .dataFolder = data.path}));
        registerHiddenWordGame();
        ASSERT_TRUE(bootApplication(WordGames::GameNames::Burrowly));
        engine::loadScene(0);
        drive->frames(2);
    }

    static std::filesystem::path chapterFile(const std::string& language, int number) {
        return levelFilesFolder(puzzles::folder(language)) / ("Chapter_" + std::to_string(number) + ".txt");
    }

    /// The first level's word of a stored chapter file; empty when there is none.
    static std::string firstWord(const std::string& language, int number) {
        const Json file =
            engine::parseJson(engine::readFile(chapterFile(language, number)).value_or("")).value_or(Json());
        const Json& levels = engine::member(file, "levels");
        return levels.is_array() && !levels.empty() ? engine::toText(levels[0]["r"]) : std::string{};
    }

    /// Asks for the worlds and waits until the reply is stored, or dropped.
    void askForWorlds() {
        int stored = 0;
        engine::Node& listener = engine::createNode("Listener");
        NotificationCenter::Observe(&listener, "OnWordData", [&] { ++stored; });
        words().GetLevelData();
        ASSERT_TRUE(drive->waitUntil([&] { return stored > 0; }, 5));
        NotificationCenter::StopObserving(&listener, "OnWordData");
    }

    static WGServerController& words() { return *WGServerController::Instance(); }
    static int storedVersion() { return engine::securePrefs().getInt("worlds_version", 0); }
};

TEST_F(WordLevels, ASpanishPlayerOfTheHiddenWordIsSentSpanishWorldsAndPlaysThem) {
    startHiddenWord("es-MX");
    // The start asks once the game is up; the reply fills the Spanish folder alone.
    ASSERT_TRUE(drive->waitUntil([] { return engine::fileExists(chapterFile("es", 10)); }));
    EXPECT_EQ(firstWord("es", 1), "SOL");
    EXPECT_FALSE(engine::fileExists(chapterFile("en", 1))) << "English levels are not touched";
    EXPECT_FALSE(engine::fileExists(chapterFile("es", 11))) << "only the chapters the game reads are sent";
    BWDataParser::Instance()->reload();
    EXPECT_EQ(BWDataParser::Instance()->GetLevelWord(1), "SOL");
    EXPECT_EQ(BWDataParser::Instance()->GetLevelChapter(120), 10);

    // Holding the server's version, the client is sent nothing new.
    const int version = storedVersion();
    EXPECT_GT(version, 1);
    engine::removeFile(chapterFile("es", 1));
    askForWorlds();
    EXPECT_FALSE(engine::fileExists(chapterFile("es", 1)));
    EXPECT_EQ(storedVersion(), version);
    EXPECT_FALSE(log.saw("No behavior set"));
}

TEST_F(WordLevels, WorldsAskedBeforeTheLanguageChangedAreNotFiledUnderTheNewOne) {
    startHiddenWord("es-MX");
    ASSERT_TRUE(drive->waitUntil([] { return engine::fileExists(chapterFile("es", 10)); }));
    const int spanishVersion = storedVersion();
    for (const int number : {0, 1, 10})
        engine::removeFile(chapterFile("es", number));
    engine::securePrefs().remove("worlds_version");

    words().GetLevelData();
    Localization::instance()->setCurrentLanguage("en");
    ASSERT_TRUE(drive->waitUntil([&] { return log.saw("came after the language changed"); }, 5));
    drive->frames(5);
    EXPECT_FALSE(engine::fileExists(chapterFile("en", 1)));
    EXPECT_FALSE(engine::fileExists(chapterFile("es", 1)));
    EXPECT_EQ(storedVersion(), 0) << "a dropped reply is asked for again";

    // Asked in English, the English folder gets English levels under a version of their own.
    askForWorlds();
    EXPECT_EQ(firstWord("en", 1),
              engine::toText(engine::parseJson(engine::resources::text("game/Burrowly/Levels/Chapter_1").value_or(""))
                                 .value_or(Json())["levels"][0]["r"]));
    EXPECT_NE(firstWord("en", 1), "SOL");
    EXPECT_FALSE(engine::fileExists(chapterFile("es", 1)));
    EXPECT_GT(storedVersion(), 1);
    EXPECT_NE(storedVersion(), spanishVersion);
}

/// A letter-wheel game that keeps the chapters it is sent, as the two that take them do.
struct ChapterKeeper : GameBehavior {
    void SaveLevelsFromChaptersCurrentGame(const Json& chapters, const std::string& language) override {
        kept.emplace_back(chapters, language);
    }
    std::vector<std::pair<Json, std::string>> kept;
};

TEST_F(WordLevels, ALetterWheelGameIsSentItsShippedChapterInItsLanguageAndToldWhenThereAreNoMore) {
    installServices(installDesktop({.locale = "es-MX", .dataFolder = data.path}));
    registerGame({.id = WordGames::GameNames::Quillrush,
                  .makeBehavior = [] { return std::make_unique<ChapterKeeper>(); },
                  .install = [] { engine::registerScene(0, "Lobby", [](engine::Node&) {}); }});
    ASSERT_TRUE(bootApplication(WordGames::GameNames::Quillrush));
    engine::loadScene(0);
    drive->frames(2);
    auto& keeper = dynamic_cast<ChapterKeeper&>(*App::getBehavior());
    if (!WGServerController::Instance())
        engine::createNode("Words").add<WGServerController>();
    int ends = 0;
    NotificationCenter::Observe(&engine::createNode("Listener"), "NoMoreLevels", [&] { ++ends; });

    words().GetLevelDataForChapter(0);
    ASSERT_TRUE(drive->waitUntil([&] { return keeper.kept.size() == 1; }, 5));
    Localization::instance()->setCurrentLanguage("en");
    words().GetLevelDataForChapter(3);
    ASSERT_TRUE(drive->waitUntil([&] { return keeper.kept.size() == 2; }, 5));
    words().GetLevelDataForChapter(100000);
    ASSERT_TRUE(drive->waitUntil([&] { return ends == 1; }, 5));

    const auto shipped = [](const std::string& language, int number) {
        return engine::parseJson(
                   engine::resources::text("game/Quillrush/Levels/" + language + "/Chapter_" + std::to_string(number))
                       .value_or(""))
            .value_or(Json());
    };
    const struct {
        std::string language;
        int number;
    } asked[] = {{"es", 0}, {"en", 3}};
    for (std::size_t at = 0; at < std::size(asked); ++at) {
        const auto& [chapters, language] = keeper.kept[at];
        ASSERT_TRUE(chapters.is_array() && chapters.size() == 1u) << chapters.dump();
        EXPECT_EQ(language, asked[at].language);
        EXPECT_EQ(chapters[0]["o"], asked[at].number);
        EXPECT_EQ(chapters[0]["l"], shipped(asked[at].language, asked[at].number)["levels"]);
    }
    EXPECT_EQ(engine::toText(keeper.kept[0].first[0]["l"][0]["r"]), "LO|SOL");
}

/// The games that ask for the worlds at start but keep none: their levels ship with them, which is all the server has.
class WorldsKeptByNone : public WordLevels, public testing::WithParamInterface<WordGames::GameNames> {};

TEST_P(WorldsKeptByNone, AreToldThereIsNothingNewRatherThanSentWorldsToRefuse) {
    installServices(installDesktop({.locale = "es-MX", .dataFolder = data.path}));
    // Such a game keeps the behaviour that only logs worlds handed to it.
    registerGame({.id = GetParam(),
                  .makeBehavior = [] { return std::make_unique<GameBehavior>(); },
                  .install = [] { engine::registerScene(0, "Lobby", [](engine::Node&) {}); }});
    ASSERT_TRUE(bootApplication(GetParam()));
    engine::loadScene(0);
    drive->frames(2);
    if (!WGServerController::Instance())
        engine::createNode("Words").add<WGServerController>();
    askForWorlds();
    EXPECT_GT(storedVersion(), 1);
    EXPECT_FALSE(log.saw("No behavior set for SaveAllLevelsForCurrentGame"));
}

INSTANTIATE_TEST_SUITE_P(, WorldsKeptByNone,
                         testing::Values(WordGames::GameNames::Seekrush, WordGames::GameNames::Brickwise),
                         [](const auto& info) { return WordGames::ToString(info.param); });

} // namespace
