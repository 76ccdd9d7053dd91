#include "engine/base/Log.h"
#include "events/challenge/ChallengeRecords.h"
#include "events/challenge/DailyChallenge.h"
#include "services/reports/ErrorReporter.h"
#include "support/Scratch.h"

#include <gmock/gmock.h>

using challenge::errorPieces;

TEST(ChallengeErrorLog, LongErrorsAreCutIntoNumberedPiecesThatJoinBackWhole) {
    // Each piece takes 494 characters of the text, the room a report has once its number is in front.
    const std::vector<std::pair<std::size_t, std::size_t>> cases = {{0, 1}, {511, 1}, {512, 2}, {988, 2}, {989, 3}};
    for (const auto& [length, count] : cases) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        const std::vector<std::string> pieces = errorPieces(text);
        ASSERT_EQ(pieces.size(), count) << length;
        if (count == 1) {
            EXPECT_EQ(pieces.front(), text);
            continue;
        }
        std::string joined;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string prefix = "(error msg " + std::to_string(i + 1) + "/" + std::to_string(count) + ") ";
            ASSERT_TRUE(pieces[i].starts_with(prefix)) << pieces[i];
            EXPECT_LE(pieces[i].size() - prefix.size(), 494U);
            joined += pieces[i].substr(prefix.size());
        }
        EXPECT_EQ(joined, text) << length;
    }
}

TEST(ChallengeErrorLog, TheReportCapIsLiftedOnlyWhileTheTextGoesOut) {
    LogRecorder recorder;
    std::vector<bool> liftedWhileLogging;
    engine::listenToLog(&recorder, [&](engine::LogLevel level, const std::string&) {
        if (level == engine::LogLevel::Error)
            liftedWhileLogging.push_back(*ErrorReporter::IgnoreMaxSent);
    });
    for (const bool before : {false, true}) {
        ErrorReporter::IgnoreMaxSent = before;
        liftedWhileLogging.clear();
        DailyChallengeManager::LogErrorExtended(std::string(1200, 'x'));
        EXPECT_THAT(liftedWhileLogging, testing::ElementsAre(true, true, true)) << before;
        EXPECT_EQ(*ErrorReporter::IgnoreMaxSent, before);
    }
    // A short error leaves the cap alone.
    ErrorReporter::IgnoreMaxSent = false;
    liftedWhileLogging.clear();
    DailyChallengeManager::LogErrorExtended("short");
    EXPECT_THAT(liftedWhileLogging, testing::ElementsAre(false));
    EXPECT_FALSE(*ErrorReporter::IgnoreMaxSent);
}
