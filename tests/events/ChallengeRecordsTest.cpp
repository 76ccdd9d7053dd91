#include "events/challenge/ChallengeRecords.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <set>

using namespace challenge;
using engine::Json;

namespace {

Json level(const char* letters, const char* words, int n) {
    return {{"l", letters}, {"w", words}, {"n", n}};
}

std::vector<Tier> tiers(std::vector<int> letters, int shortest = 3, int words = 2) {
    std::vector<Tier> out;
    for (const int count : letters)
        out.push_back({.letters = count, .wordLength = shortest, .reqWords = words});
    return out;
}

Pool poolOf(const Json& groups) {
    Pool pool;
    mergePool(pool, groups);
    return pool;
}

TEST(ChallengeRecords, PeriodsFollowTheHour) {
    const std::vector<std::pair<int, Period>> cases = {
        {5, Period::None},  {6, Period::Morning},  {12, Period::Morning}, {13, Period::None},
        {16, Period::None}, {17, Period::Evening}, {23, Period::Evening}, {0, Period::None}};
    for (const auto& [hour, period] : cases)
        EXPECT_EQ(periodAt(hour), period) << hour;
    EXPECT_EQ(choicePeriodAt(5), Period::Morning);
    EXPECT_EQ(choicePeriodAt(13), Period::Evening);
}

TEST(ChallengeRecords, APeriodIsFinishedOnlyWithFiveStagesDone) {
    std::vector<StageProgress> stages(5, StageProgress{.done = true});
    EXPECT_TRUE(periodFinished(stages));
    stages.back().done = false;
    EXPECT_FALSE(periodFinished(stages));
    stages.pop_back();
    EXPECT_FALSE(periodFinished(stages));
}

TEST(ChallengeRecords, TheDayReadsBackAndDamagedInputIsCheckedAndCleaned) {
    DayProgress day{.oaDate = 45000, .morning = {{true, {"CAT"}}, {false, {"DOG"}}}};
    day.eveningSet = std::vector<Level>(5, Level{"A|B|C", "CAB|BAC", "CAB|BAC", "ABC"});
    const DayProgress back = readDay(*engine::parseJson(engine::writeJson(toJson(day))));
    EXPECT_EQ(back.oaDate, 45000);
    ASSERT_EQ(back.morning.size(), 2u);
    EXPECT_EQ(back.morning[1].found, std::vector<std::string>{"DOG"});
    EXPECT_FALSE(back.morningSet);
    ASSERT_TRUE(back.eveningSet);
    EXPECT_EQ((*back.eveningSet)[0], (*day.eveningSet)[0]);

    // Seven stages, lower-case and starred words, a set of the wrong size, a date that is not one.
    const Json damaged = {{"oa_date", "soon"},
                          {"m_prog", Json::array({{{"done", true}, {"found", {"*cat", "d0g", 7}}},
                                                  {{"done", true}},
                                                  {{"done", true}},
                                                  {{"done", true}},
                                                  {{"done", true}},
                                                  {{"done", true}},
                                                  {{"done", true}}})},
                          {"m_levelSet", Json::array({{{"answers", "CAT"}}})}};
    const DayProgress read = readDay(damaged);
    EXPECT_EQ(read.oaDate, 0);
    EXPECT_EQ(read.morning.size(), 5u);
    EXPECT_EQ(read.morning[0].found, std::vector<std::string>{"CAT"});
    EXPECT_FALSE(read.morningSet);
    EXPECT_TRUE(readDay(Json()).morning.empty());
}

TEST(ChallengeRecords, AStageAfterOneNotDoneIsNotRead) {
    const Json json = {{"m_prog", Json::array({{{"done", false}}, {{"done", true}}})}};
    EXPECT_EQ(readDay(json).morning.size(), 1u);
}

TEST(ChallengeRecords, MonthKeysReadWithOrWithoutAFraction) {
    const Json json = {{"45000", {{"m_finished", true}}}, {"45001.0", {{"e_finished", true}}}, {"x", {}}};
    const auto month = readMonth(json);
    ASSERT_EQ(month.size(), 2u);
    EXPECT_TRUE(month.at(45000).morningFinished);
    EXPECT_TRUE(month.at(45001).eveningFinished);
    EXPECT_EQ(readMonth(*engine::parseJson(engine::writeJson(toJson(month)))).size(), 2u);
}

TEST(ChallengeRecords, GroupsAreKeyedByTheirLastLevelAndDuplicatesLeftOut) {
    Pool pool = poolOf(Json::array({Json::array({level("A|B|C", "cab|*bac", 3), level("A|B|C|D", "bad|dab", 6)})}));
    ASSERT_EQ(pool.count(6), 1u);
    ASSERT_EQ(pool[6].size(), 2u);
    EXPECT_EQ(pool[6][0].answers, "CAB|BAC");
    EXPECT_EQ(pool[6][0].levelName, "ABC");
    // The same levels again, as a second reply sends them, add nothing.
    EXPECT_EQ(mergePool(pool, Json::array({Json::array({level("A|B|C", "CAB|BAC", 6)})})), 0);
    EXPECT_EQ(pool[6].size(), 2u);
}

TEST(ChallengeRecords, AHugeReplyFillsThePoolOnlyToItsCapAndOversizedLevelsAreLeftOut) {
    // Ten thousand levels, every tenth a repeat of the one before, and one of a megabyte.
    Json group = Json::array({level("A|B|C", std::string(1 << 20, 'A').c_str(), 6)});
    for (int index = 0; index < 10000; ++index) {
        const std::string name = "W" + std::to_string(index - (index % 10 == 9));
        std::string letters;
        for (const char letter : name)
            letters +=
                std::string(letters.empty() ? "" : "|") + (std::isdigit(letter) ? char('A' + letter - '0') : letter);
        group.push_back(level(letters.c_str(), "ABC|ABD", 6));
    }
    Pool pool;
    EXPECT_EQ(mergePool(pool, Json::array({group})), static_cast<int>(kMostPoolLevels));
    EXPECT_EQ(pool[6].size(), kMostPoolLevels);
    for (const Level& kept : pool[6])
        EXPECT_LE(kept.answers.size(), kMostLevelBytes);
    std::set<std::string> names;
    for (const Level& kept : pool[6])
        EXPECT_TRUE(names.insert(kept.levelName).second) << kept.levelName;
    EXPECT_EQ(mergePool(pool, Json::array({Json::array({level("Q|R|S", "QRS|SRQ", 6)})})), 0) << "the pool is full";
}

TEST(ChallengeRecords, LevelsAreChosenByTheTiersInOrderWithoutRandomness) {
    Pool pool = poolOf(Json::array({Json::array({level("A", "AAA|AAAA", 4), level("B", "BBB|BBBB", 4)}),
                                    Json::array({level("C", "CCC|CCCC", 5), level("D", "DDD|DDDD", 5)}),
                                    Json::array({level("E", "EEE|EEEE", 6)})}));
    std::mt19937 random(1);
    const auto set = chooseLevels(pool, tiers({4, 4, 5, 5, 6}), false, random);
    ASSERT_TRUE(set);
    std::vector<std::string> names;
    for (const Level& chosen : *set)
        names.push_back(chosen.levelName);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(pool[4].empty());
    EXPECT_TRUE(pool[6].empty());
}

TEST(ChallengeRecords, AChoiceThatCannotBeMadeTakesNothingFromThePool) {
    const Json groups = Json::array(
        {Json::array({level("A", "AAA|AAAA", 4), level("B", "BBB|BBBB", 4)}), Json::array({level("C", "CCC|CC", 5)})});
    std::mt19937 random(1);
    struct Case {
        const char* what;
        std::vector<Tier> tiers;
    };
    const std::vector<Case> cases = {{"fewer than five tiers", tiers({4, 4})},
                                     {"a missing pool", tiers({4, 4, 7, 7, 7})},
                                     {"too few levels", tiers({4, 4, 4, 4, 4})},
                                     {"too few long words", tiers({4, 4, 5, 5, 5}, 3, 2)}};
    for (const Case& one : cases) {
        Pool pool = poolOf(groups);
        const Pool before = pool;
        std::string why;
        EXPECT_FALSE(chooseLevels(pool, one.tiers, true, random, &why)) << one.what;
        EXPECT_FALSE(why.empty()) << one.what;
        EXPECT_EQ(pool.at(4).size(), before.at(4).size()) << one.what;
    }
}

TEST(ChallengeRecords, FriendsAreCappedDeduplicatedAndStablyOrdered) {
    Json list = Json::array();
    for (int i = 0; i < 60; ++i)
        list.push_back({{"fbid", std::to_string(i)}, {"level", i % 3}, {"partner", i == 7}});
    list.insert(list.begin() + 1, Json{{"fbid", "0"}, {"level", 99}});
    const std::vector<Json> friends = readFriends(list);
    ASSERT_EQ(friends.size(), 51u);
    EXPECT_EQ(engine::toText(friends.back()["fbid"]), "7");
    EXPECT_EQ(engine::toText(friends[0]["fbid"]), "0");
    EXPECT_EQ(engine::toText(friends[1]["fbid"]), "3");
}

TEST(ChallengeRecords, AStageIdentityReadsBackAndRefusesWhatIsNotOne) {
    const StageIdentity identity{45000, Period::Evening, 3, "ABCD"};
    EXPECT_EQ(readIdentity(toJson(identity)), identity);
    EXPECT_FALSE(readIdentity(Json::object()));
    EXPECT_FALSE(readIdentity({{"day", 1}, {"period", "x"}, {"index", 0}, {"level", ""}}));
}

} // namespace
