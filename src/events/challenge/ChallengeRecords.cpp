/*
 * Turns the daily challenge's saves and server replies into checked records and back, and draws a
 * period's levels from a pool. The functions keep no state between calls: the pool and the random
 * engine belong to the caller. Words from outside pass through cleanWord, and lists of them
 * through cleanList, so later steps may count on upper-case letters split by single bars.
 * mergePool fills the pool from a reply; chooseLevels then takes a set out of it, which becomes
 * part of a DayProgress that toJson writes and readDay reads again.
 */
#include "events/challenge/ChallengeRecords.h"

#include "engine/values/DateTime.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <unordered_set>

using engine::Json;

namespace challenge {

// The upper bounds are exclusive: 12 is still morning, while 13 to 16 and 0 to 5 give None, for
// which DailyChallengeManager::CurrentIndex answers -1.
Period periodAt(int hour) {
    if (hour >= 6 && hour < 13)
        return Period::Morning;
    if (hour >= 17 && hour < 24)
        return Period::Evening;
    return Period::None;
}

// Unlike periodAt this has no None, so levels can be fetched ahead of play: hour 14 gives Evening
// and hour 3 gives Morning.
Period choicePeriodAt(int hour) {
    return hour < 13 ? Period::Morning : Period::Evening;
}

// The size is tested too because all_of holds for an empty list, which would make a day without
// play count as finished.
bool periodFinished(const std::vector<StageProgress>& stages) {
    return stages.size() == kStageCount && std::ranges::all_of(stages, &StageProgress::done);
}

SimpleDay simplified(const DayProgress& day) {
    return {periodFinished(day.morning), periodFinished(day.evening)};
}

// The results are compared with == and serve as map keys, so they have to be whole numbers.
double oaDate(int year, int month, int day) {
    return (engine::DateTime(year, month, day) - engine::DateTime(1899, 12, 30)).totalDays();
}

std::string cleanWord(std::string_view word) {
    std::string clean;
    for (const char c : word) {
        if (c == '*' || c == ' ')
            continue;
        // One other character rejects the whole word: "*ca t*" gives "CAT", but "it's" gives
        // nothing. The casts are needed because isalpha and toupper are undefined for negative
        // char values.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return {};
        clean.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return clean;
}

namespace {

// Cleans a list word by word and joins what is left, so rejected and empty pieces leave no stray
// bar: "cat|x1||dog" becomes "CAT|DOG".
std::string cleanList(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    // The bound is inclusive so that the piece after the last bar is read too. When no bar is
    // left, bar becomes the size and start passes it, which ends the loop.
    while (start <= text.size()) {
        const std::size_t bar = std::min(text.find('|', start), text.size());
        const std::string word = cleanWord(text.substr(start, bar - start));
        if (!word.empty())
            out += (out.empty() ? "" : "|") + word;
        start = bar + 1;
    }
    return out;
}

Json stagesJson(const std::vector<StageProgress>& stages) {
    Json list = Json::array();
    for (const StageProgress& stage : stages)
        list.push_back({{"done", stage.done}, {"found", stage.found}});
    return list;
}

// Reading stops at an entry that is not an object instead of skipping it, since a stage is known
// by its position and a gap would shift the later ones. At most the last stage is open, which
// CurrentIndex relies on.
std::vector<StageProgress> readStages(const Json& json) {
    std::vector<StageProgress> stages;
    if (!json.is_array())
        return stages;
    for (const Json& entry : json) {
        if (stages.size() == kStageCount || !entry.is_object())
            break;
        StageProgress stage{.done = engine::asBool(engine::member(entry, "done")).value_or(false)};
        if (const Json& found = engine::member(entry, "found"); found.is_array())
            for (const Json& word : found)
                if (const std::string clean = cleanWord(engine::asString(word).value_or("")); !clean.empty())
                    stage.found.push_back(clean);
        stages.push_back(std::move(stage));
        // A stage is begun only after the one before it is done.
        if (!stages.back().done)
            break;
    }
    return stages;
}

// A missing set is written as null, which readSet turns back into no set. The fields coords and
// gridSize are not read back.
Json setJson(const std::optional<std::vector<Level>>& set) {
    if (!set)
        return nullptr;
    Json list = Json::array();
    for (const Level& level : *set)
        list.push_back({{"word", level.word},
                        {"answers", level.answers},
                        {"validWords", level.validWords},
                        {"levelName", level.levelName},
                        {"coords", nullptr},
                        {"gridSize", nullptr}});
    return list;
}

// A set is used whole or not at all: anything but five levels, or a level without answers, gives
// nothing, and OnChallengeReply can then choose a new one.
std::optional<std::vector<Level>> readSet(const Json& json) {
    if (!json.is_array() || json.size() != kStageCount)
        return std::nullopt;
    std::vector<Level> set;
    for (const Json& entry : json) {
        Level level{.word = cleanList(engine::asString(engine::member(entry, "word")).value_or("")),
                    .answers = cleanList(engine::asString(engine::member(entry, "answers")).value_or("")),
                    .validWords = cleanList(engine::asString(engine::member(entry, "validWords")).value_or("")),
                    .levelName = engine::asString(engine::member(entry, "levelName")).value_or("")};
        if (level.answers.empty())
            return std::nullopt;
        // Without letters of its own a level uses its answers, as in mergePool.
        if (level.word.empty())
            level.word = level.answers;
        set.push_back(std::move(level));
    }
    return set;
}

} // namespace

Json toJson(const DayProgress& day) {
    return {{"oa_date", day.oaDate},
            {"m_prog", stagesJson(day.morning)},
            {"e_prog", stagesJson(day.evening)},
            {"m_levelSet", setJson(day.morningSet)},
            {"e_levelSet", setJson(day.eveningSet)}};
}

// Each part is checked by itself, so a level set that does not read costs no stage progress.
DayProgress readDay(const Json& json) {
    DayProgress day;
    const double date = engine::asDouble(engine::member(json, "oa_date")).value_or(0);
    // Zero stands for no date. The comparisons also turn NaN into zero, and the floor drops a time
    // of day, so 45000.7 becomes 45000.
    day.oaDate = date > 0 && date < 3e6 ? std::floor(date) : 0;
    day.morning = readStages(engine::member(json, "m_prog"));
    day.evening = readStages(engine::member(json, "e_prog"));
    day.morningSet = readSet(engine::member(json, "m_levelSet"));
    day.eveningSet = readSet(engine::member(json, "e_levelSet"));
    return day;
}

// The cast to long long writes a key as "45000", where to_string on the double would give
// "45000.000000". The field finishedAnyChallenge is derived from the other two, and readMonth does
// not read it.
Json toJson(const std::map<double, SimpleDay>& month) {
    Json object = Json::object();
    for (const auto& [date, day] : month)
        object[std::to_string(static_cast<long long>(date))] = {{"m_finished", day.morningFinished},
                                                                {"e_finished", day.eveningFinished},
                                                                {"finishedAnyChallenge", day.any()}};
    return object;
}

std::map<double, SimpleDay> readMonth(const Json& json) {
    std::map<double, SimpleDay> month;
    if (!json.is_object())
        return month;
    for (const auto& [key, value] : json.items()) {
        const std::optional<double> date = engine::asDouble(Json(key));
        if (!date || *date <= 0 || *date >= 3e6 || !value.is_object())
            continue;
        // After the floor "45000" and "45000.0" are the same day, and the one read later replaces
        // the other.
        month[std::floor(*date)] = {engine::asBool(engine::member(value, "m_finished")).value_or(false),
                                    engine::asBool(engine::member(value, "e_finished")).value_or(false)};
    }
    return month;
}

Tier readTier(const Json& json) {
    // A missing number becomes 0 and a negative one is raised to 0, so no tier carries a negative
    // count into chooseLevels.
    const auto field = [&json](const char* key) {
        return std::clamp(engine::asInt(engine::member(json, key)).value_or(0), 0, 1'000'000);
    };
    return {.letters = field("l"),
            .wordLength = field("min"),
            .reqWords = field("req"),
            .reward = field("rew"),
            .guessesAllowed = field("g"),
            .givenLetters = field("gl"),
            .availableLetters = field("al")};
}

// One entry that is not an object rejects the list, because dropping it would move the later tiers
// to the wrong stage. OnChallengeReply then keeps the tiers it had.
std::optional<std::vector<Tier>> readTiers(const Json& json) {
    if (!json.is_array())
        return std::nullopt;
    std::vector<Tier> tiers;
    for (const Json& entry : json) {
        if (!entry.is_object())
            return std::nullopt;
        tiers.push_back(readTier(entry));
    }
    return tiers;
}

int mergePool(Pool& pool, const Json& groups) {
    if (!groups.is_array())
        return 0;
    // What the pool holds, by name and answers, so that each new level is checked against it at once.
    std::unordered_set<std::string> known;
    std::size_t size = 0;
    for (const auto& [count, levels] : pool)
        for (const Level& level : levels) {
            // The line break keeps name and answers apart: cleaned text holds just letters and
            // bars, so two different pairs cannot join into the same key.
            known.insert(level.levelName + '\n' + level.answers);
            ++size;
        }
    int added = 0, read = 0;
    for (const Json& group : groups) {
        if (!group.is_array() || group.empty())
            continue;
        // The last entry's "n" holds for the whole group; without it the group is skipped.
        const std::optional<int> key = engine::asInt(engine::member(group.back(), "n"));
        if (!key)
            continue;
        for (const Json& entry : group) {
            // The size covers all tile counts together, and read also counts entries that are then
            // left out, so a long reply of known or unusable levels comes to an end as well.
            if (size >= kMostPoolLevels || ++read > kMostReadLevels)
                return added;
            const std::optional<std::string> answersText = engine::asString(engine::member(entry, "w"));
            const std::optional<std::string> lettersText = engine::asString(engine::member(entry, "l"));
            if (!answersText || answersText->size() > kMostLevelBytes ||
                (lettersText && lettersText->size() > kMostLevelBytes))
                continue;
            const std::string answers = cleanList(*answersText);
            if (answers.empty())
                continue;
            const std::string letters = cleanList(lettersText.value_or(""));
            Level level{.word = letters.empty() ? answers : letters, .answers = answers, .validWords = answers};
            // The name is the letters without their bars: "CA|TS" gives "CATS".
            level.levelName = level.word;
            std::erase(level.levelName, '|');
            if (known.insert(level.levelName + '\n' + level.answers).second) {
                pool[*key].push_back(std::move(level));
                ++added;
                ++size;
            }
        }
    }
    return added;
}

namespace {

// Counts the answers of at least the given length: "CAT|HORSE|OX" with 3 gives 2. The length is
// held at 1 or more so that an empty list, which the loop sees as one empty piece, counts as none.
int longWords(const Level& level, int shortest) {
    int count = 0;
    std::size_t start = 0;
    while (start <= level.answers.size()) {
        const std::size_t bar = std::min(level.answers.find('|', start), level.answers.size());
        count += static_cast<int>(bar - start) >= std::max(shortest, 1);
        start = bar + 1;
    }
    return count;
}

} // namespace

// For each stage in turn, lists the levels under its tile count that are not yet taken and have
// enough long words, and picks one. Levels are copied and their positions noted, so a refusal at a
// later stage leaves the pool as it was.
std::optional<std::vector<Level>> chooseLevels(Pool& pool, const std::vector<Tier>& tiers, bool randomize,
                                               std::mt19937& random, std::string* whyNot) {
    const auto refuse = [whyNot](std::string reason) -> std::optional<std::vector<Level>> {
        if (whyNot)
            *whyNot = std::move(reason);
        return std::nullopt;
    };
    if (tiers.size() < kStageCount)
        return refuse("the period has " + std::to_string(tiers.size()) + " stages");
    // Chosen by position first, so that the pool changes only when all five are found.
    std::map<int, std::vector<std::size_t>> taken;
    std::vector<Level> set;
    for (int stage = 0; stage < kStageCount; ++stage) {
        const int letters = tiers[stage].letters;
        const auto list = pool.find(letters);
        std::vector<std::size_t> free;
        if (list != pool.end())
            for (std::size_t i = 0; i < list->second.size(); ++i)
                if (std::ranges::find(taken[letters], i) == taken[letters].end() &&
                    longWords(list->second[i], tiers[stage].wordLength) >= tiers[stage].reqWords)
                    free.push_back(i);
        if (free.empty())
            return refuse("no level of " + std::to_string(letters) + " tiles with " +
                          std::to_string(tiers[stage].reqWords) + " words of " +
                          std::to_string(tiers[stage].wordLength) + " letters is left");
        // Without randomizing, the first fitting level in merge order is taken. The distribution
        // includes both ends, hence the minus one.
        const std::size_t pick =
            randomize ? free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random)] : free.front();
        const Level& level = list->second[pick];
        const bool duplicate =
            std::ranges::any_of(set, [&level](const Level& other) { return other.levelName == level.levelName; }) &&
            std::ranges::any_of(set, [&level](const Level& other) { return other.answers == level.answers; });
        // OnChallengeReply looks for a reason that begins with "duplicate level " and cuts it off
        // by length, so this wording must stay the same there and here.
        if (duplicate)
            return refuse("duplicate level " + level.levelName);
        set.push_back(level);
        taken[letters].push_back(pick);
    }
    for (auto& [letters, picks] : taken) {
        // Erasing from the back keeps the remaining positions right: with picks 2 and 5, erasing 2
        // first would move the other level to 4.
        std::ranges::sort(picks, std::greater<>());
        for (const std::size_t pick : picks)
            pool[letters].erase(pool[letters].begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return set;
}

std::optional<Partner> readPartner(const Json& json) {
    if (!json.is_object())
        return std::nullopt;
    const auto text = [&json](const char* key) { return engine::asString(engine::member(json, key)).value_or(""); };
    // The values are given by position and must follow the order of the fields in Partner.
    return Partner{text("name"), text("fbid"), text("m_id"),
                   engine::asBool(engine::member(json, "completed_m")).value_or(false),
                   engine::asBool(engine::member(json, "completed_e")).value_or(false)};
}

std::vector<Json> readFriends(const Json& list) {
    std::vector<Json> friends;
    if (!list.is_array())
        return friends;
    for (const Json& entry : list) {
        // Tested before adding, so the 51st friend still goes in and the next does not.
        if (friends.size() > 50)
            break;
        if (!entry.is_object())
            continue;
        const std::string id = engine::toText(engine::member(entry, "fbid"));
        if (std::ranges::none_of(
                friends, [&id](const Json& other) { return engine::toText(engine::member(other, "fbid")) == id; }))
            friends.push_back(entry);
    }
    // False sorts before true, so an unpartnered friend at level 9 comes before a partnered one at
    // level 2.
    const auto key = [](const Json& entry) {
        return std::pair{engine::asBool(engine::member(entry, "partner")).value_or(false),
                         engine::asDouble(engine::member(entry, "level")).value_or(0)};
    };
    std::ranges::stable_sort(friends, [&key](const Json& a, const Json& b) { return key(a) < key(b); });
    return friends;
}

Json toJson(const StageIdentity& identity) {
    return {{"day", identity.oaDate},
            {"period", identity.period == Period::Evening   ? "e"
                       : identity.period == Period::Morning ? "m"
                                                            : "?"},
            {"index", identity.index},
            {"level", identity.levelName}};
}

// All four fields must be there, and the "?" that toJson writes for Period::None is refused, so an
// identity without a period does not read back.
std::optional<StageIdentity> readIdentity(const Json& json) {
    const std::optional<double> day = engine::asDouble(engine::member(json, "day"));
    const std::optional<std::string> period = engine::asString(engine::member(json, "period"));
    const std::optional<int> index = engine::asInt(engine::member(json, "index"));
    const std::optional<std::string> level = engine::asString(engine::member(json, "level"));
    if (!day || !period || !index || !level || (*period != "m" && *period != "e"))
        return std::nullopt;
    return StageIdentity{*day, *period == "m" ? Period::Morning : Period::Evening, *index, *level};
}

std::vector<std::string> errorPieces(const std::string& text) {
    // The prefix template has 22 characters, which leaves 494 bytes of text for each piece. A text
    // of 1000 bytes gives (1000 + 493) / 494 = 3 pieces, of 494, 494 and 12 bytes.
    constexpr std::size_t kWhole = 512, kRoom = 516 - std::char_traits<char>::length("(error msg {00}/{01}) ");
    if (text.size() < kWhole)
        return {text};
    const std::size_t count = (text.size() + kRoom - 1) / kRoom;
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < count; ++i)
        pieces.push_back("(error msg " + std::to_string(i + 1) + "/" + std::to_string(count) + ") " +
                         text.substr(i * kRoom, kRoom));
    return pieces;
}

} // namespace challenge
