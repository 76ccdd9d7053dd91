// A bot that uses only the pointer plays many levels in a row. The scene is rebuilt for each level, so whatever a
// level leaves behind shows up as nodes or memory that grow with the levels played.

#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "games/letterwheel/wheel/Pan.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"

#include <fstream>
#include <gmock/gmock.h>

namespace {

struct Journey {
    const char* game;
    const char* locale;
    int shortRound;
    int fullRound;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedMemory = true;
#else
constexpr bool kSanitizedMemory = false;
#endif

/// Resident memory in kilobytes.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return 0;
}

/// The active nodes but those of the board and the wheel, whose number follows the level's words and letters. The
/// crossword board keeps its rows beside the answer region, so the region's parent is left out whole.
int nodesBesidesThePuzzle(const engine::Node& node) {
    const WordRegion* region = WordRegion::instance();
    const engine::Node* board = region && region->node().parent() ? region->node().parent() : nullptr;
    const Pan* wheel = Pan::instance();
    if (!node.activeInTree() || (board && &node == board) || (wheel && &node == &wheel->node()))
        return 0;
    int size = 1;
    for (const engine::Node* child : node.children())
        size += nodesBesidesThePuzzle(*child);
    return size;
}

class LongPlay : public PlayTest, public testing::WithParamInterface<Journey> {};

TEST_P(LongPlay, FinishesEveryLevelAndLeavesNothingBehind) {
    const Journey& journey = GetParam();
    const int levels = rounds(journey.shortRound, journey.fullRound);
    // The full round starts at the first level and compares level 50 with level 500 of a thousand. The short one
    // starts past the levels that bring new buttons and tutorials, which would count as growth.
    const bool full = levels == journey.fullRound;
    const int first = full ? 1 : 60;
    const int early = full ? levels / 20 : levels / 5;
    const int late = levels / 2;
    options.locale = journey.locale;
    launch(journey.game);
    if (first > 1) {
        App::Player()->setLevel(first);
        App::Player()->SaveState();
        relaunch();
    }
    drive->draws = false;
    WheelBot bot(*this);
    int earlyNodes = 0, lateNodes = 0;
    long earlyMemory = 0, lateMemory = 0;
    for (int played = 0; played < levels; ++played) {
        bot.solveLevel();
        if (played == early || played == late) {
            bot.reachBoard();
            drive->wait(3);
            (played == early ? earlyNodes : lateNodes) = nodesBesidesThePuzzle(engine::treeRoot());
            (played == early ? earlyMemory : lateMemory) = residentKilobytes();
        }
    }
    bot.reachBoard();
    EXPECT_EQ(App::Player()->level(), first + levels);
    // The slack is what a running hint discount shows: its struck-through prices on three buttons.
    constexpr int kStateNodes = 12;
    EXPECT_LE(lateNodes, earlyNodes * 105 / 100 + kStateNodes)
        << "nodes after " << early << " and " << late << " levels";
    // AddressSanitizer keeps freed memory aside, so there only the nodes can show what a level leaves behind.
    if (!kSanitizedMemory) {
        EXPECT_LE(lateMemory, earlyMemory * 105 / 100) << "kilobytes after " << early << " and " << late << " levels";
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, LongPlay,
                         testing::Values(Journey{"Quillrush", "en-US", 40, 1000},
                                         Journey{"Quillrush", "es-ES", 12, 1000}, Journey{"Pebblet", "en-US", 24, 1000},
                                         Journey{"Pebblet", "es-ES", 12, 1000}, Journey{"Kindlet", "en-US", 8, 100},
                                         Journey{"Glimmerbox", "en-US", 8, 100}, Journey{"Keelwise", "en-US", 8, 100},
                                         Journey{"Saverly", "en-US", 8, 100}, Journey{"Zestrel", "en-US", 8, 100}),
                         [](const auto& info) {
                             return std::string(info.param.game) + "_" + info.param.locale[0] + info.param.locale[1];
                         });

} // namespace
