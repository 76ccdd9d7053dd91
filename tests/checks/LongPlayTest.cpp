// A bot that uses only the pointer plays many levels in a row. The scene is rebuilt for each level, so whatever a
// level leaves behind shows up as nodes or memory that grow with the levels played.

#include "checks/Bots.h"
#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/scene/Scene.h"
#include "support/PlayTest.h"

#include <fstream>
#include <gmock/gmock.h>
#include <malloc.h>

namespace {

/// Where and how a round is played. The kind one plays with the house ads and the timed offers off, at the default
/// window; the player's conditions bring both in, at the smallest and a wide window, and in Spanish.
struct Conditions {
    std::string name;
    bool adsAndOffers = false;
    engine::Vec2 size{540, 960};
    std::string locale;
};

struct Journey {
    std::string game;
    LongPlayRound round;
    Conditions conditions;

    friend void PrintTo(const Journey& journey, std::ostream* out) {
        *out << journey.game << " under " << journey.conditions.name << " conditions";
    }
};

/// Every long-play round of every game that has a bot, and its first round again under each of a player's conditions.
std::vector<Journey> journeys() {
    static const Conditions kPlayers[] = {
        {"small", true, {360, 640}, "en-US"},
        {"wide", true, {1600, 900}, "en-US"},
        {"spanish", true, {540, 960}, "es-MX"},
    };
    std::vector<Journey> all;
    for (const std::string& game : gamesWithBots()) {
        const std::vector<LongPlayRound>& rounds = findGame(*WordGames::FindGame(game))->longPlay;
        for (const LongPlayRound& round : rounds)
            all.push_back({game, round, {round.locale.substr(0, 2)}});
        if (!rounds.empty())
            for (const Conditions& conditions : kPlayers)
                all.push_back({game, rounds.front(), conditions});
    }
    return all;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedMemory = true;
#else
constexpr bool kSanitizedMemory = false;
#endif

/// Resident memory of the process's own and in use, in kilobytes: what a level can leave behind. The pages of files
/// that it maps (the program, its fonts) are left out, for the kernel takes them back and reads them again as it likes,
/// so that a sample of them rose or fell by megabytes between runs.
long residentKilobytes() {
    // What was freed goes back first, from every thread's heap: a worker's heap keeps its freed pages until then.
    if (!kSanitizedMemory)
        malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("RssAnon:"))
            return std::stol(line.substr(8));
    return 0;
}

/// The active nodes but those of the puzzle, whose number follows the level's content.
int nodesBesidesThePuzzle(const engine::Node& node, const GameBot& bot) {
    if (!node.activeInTree() || bot.isPuzzle(node))
        return 0;
    int size = 1;
    for (const engine::Node* child : node.children())
        size += nodesBesidesThePuzzle(*child, bot);
    return size;
}

class LongPlay : public PlayTest, public testing::WithParamInterface<Journey> {};

TEST_P(LongPlay, FinishesEveryLevelAndLeavesNothingBehind) {
    const Journey& journey = GetParam();
    const int levels = rounds(journey.round.shortLevels, journey.round.fullLevels);
    // The full round starts at the first level and compares a level past those that bring new buttons and tutorials
    // (the game of the week comes at 12, the banner at 26) and past the first caches' filling with the middle of the
    // round: level 100 with level 500 of a thousand. Where the house ads fill, it also waits until their cards have
    // advertised each of the other games once, by about the 90th level, since each card's scenery is kept once drawn
    // (about 1.6 MB for the twelve). The short one may start past them.
    const bool full = levels == journey.round.fullLevels;
    const int first = full ? 1 : journey.round.shortFirstLevel;
    const Conditions& conditions = journey.conditions;
    constexpr int kEveryFeatureOpen = 30, kEveryHouseAdSeen = 100;
    const int opened = conditions.adsAndOffers ? std::min(kEveryHouseAdSeen, levels * 2 / 3) : kEveryFeatureOpen;
    const int early = full ? std::max(levels / 10, opened - first) : levels / 5;
    const int late = levels / 2 > early ? levels / 2 : (early + levels) / 2;
    options.locale = conditions.locale.empty() ? journey.round.locale : conditions.locale;
    options.size = conditions.size;
    houseAds = timedEvents = conditions.adsAndOffers;
    launch(journey.game);
    if (first > 1) {
        App::Player()->setLevel(first);
        App::Player()->SaveState();
        relaunch();
    }
    drive->draws = false;
    const std::unique_ptr<GameBot> bot = botFor(*this);
    int earlyNodes = 0, lateNodes = 0;
    long earlyMemory = 0, lateMemory = 0;
    // A level counts once finished, by the bot or by what a popup on the way offered (the mega hint's demonstration
    // finishes a small board by itself).
    for (int played = 0; played < levels; played = bot->progress() - first) {
        bot->reachBoard();
        if (bot->progress() - first != played)
            continue;
        bot->solveLevel();
        // The recorder would otherwise keep every line of a thousand levels, and its growth would count as the game's;
        // the errors stay, for the check at the end.
        log.lines.clear();
        const bool earlyNow = played >= early && earlyMemory == 0, lateNow = played >= late && lateMemory == 0;
        if (earlyNow || lateNow) {
            bot->reachBoard();
            drive->wait(3);
            (earlyNow ? earlyNodes : lateNodes) = nodesBesidesThePuzzle(engine::treeRoot(), *bot);
            (earlyNow ? earlyMemory : lateMemory) = residentKilobytes();
        }
    }
    bot->reachBoard();
    // For the record of the round (--gtest_output=xml).
    RecordProperty("early_kilobytes", std::to_string(earlyMemory));
    RecordProperty("late_kilobytes", std::to_string(lateMemory));
    EXPECT_EQ(bot->progress(), first + levels);
    // The slack is what a running hint discount shows: its struck-through prices on three buttons.
    constexpr int kStateNodes = 12;
    EXPECT_LE(lateNodes, earlyNodes * 105 / 100 + kStateNodes)
        << "nodes after " << early << " and " << late << " levels";
    // AddressSanitizer and ThreadSanitizer keep freed memory aside, and the latter maps shadow memory as addresses are
    // first touched, so there only the nodes can show what a level leaves behind.
    if (!kSanitizedMemory) {
        EXPECT_LE(lateMemory, earlyMemory * 105 / 100) << "kilobytes after " << early << " and " << late << " levels";
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, LongPlay, testing::ValuesIn(journeys()),
                         [](const auto& info) { return info.param.game + "_" + info.param.conditions.name; });

} // namespace
