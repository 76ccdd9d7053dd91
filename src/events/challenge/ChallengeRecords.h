#pragma once

#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <array>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

/// The records of the daily challenge: today's stages, the short form of a day, the month history, and the choice of a
/// period's five levels from the server's pool. Everything read from a save or a reply is checked here.
namespace challenge {

inline constexpr int kStageCount = 5;
/// The morning period ends at this hour of the app clock.
inline constexpr int kMorningEndHour = 13;
inline constexpr const char* kTodayKey = "dly_chllnge_tdy";
inline constexpr const char* kMonthKey = "dly_chllnge_mo";
inline constexpr const char* kRewardMorningKey = "dly_acc_reward";
inline constexpr const char* kRewardEveningKey = "dly_acc_reward_e";

enum class Period { None, Morning, Evening };

/// By the hour of the app clock: the morning is 6 to 13, the evening 17 to midnight.
Period periodAt(int hour);
/// The period whose level set a reply at this hour chooses: the morning before 13:00, else the evening.
Period choicePeriodAt(int hour);

struct Level {
    std::string word, answers, validWords, levelName;
    bool operator==(const Level&) const = default;
};

struct Tier {
    int letters = 0, wordLength = 0, reqWords = 0, reward = 0, guessesAllowed = 0, givenLetters = 0,
        availableLetters = 0;
};

struct StageProgress {
    bool done = false;
    std::vector<std::string> found;
};

struct DayProgress {
    double oaDate = 0;
    std::vector<StageProgress> morning, evening;
    std::optional<std::vector<Level>> morningSet, eveningSet;

    std::vector<StageProgress>& stages(Period period) { return period == Period::Evening ? evening : morning; }
    std::optional<std::vector<Level>>& levelSet(Period period) {
        return period == Period::Evening ? eveningSet : morningSet;
    }
};

struct SimpleDay {
    bool morningFinished = false, eveningFinished = false;
    bool any() const { return morningFinished || eveningFinished; }
};

/// Five stages, every one done.
bool periodFinished(const std::vector<StageProgress>& stages);
SimpleDay simplified(const DayProgress& day);

/// Days since 30 December 1899 of a local date (a whole number at midnight).
double oaDate(int year, int month, int day);

/// Upper-cases a word and strips the markers around it; empty for one that holds anything but letters.
std::string cleanWord(std::string_view word);

/// Reading never throws: what cannot be used is left out, lists are cut to five stages, words are cleaned.
engine::Json toJson(const DayProgress& day);
DayProgress readDay(const engine::Json& json);
engine::Json toJson(const std::map<double, SimpleDay>& month);
/// Day keys may be written "45000" or "45000.0".
std::map<double, SimpleDay> readMonth(const engine::Json& json);
Tier readTier(const engine::Json& json);
/// Nothing when the list is not one of objects; the tiers are in stage order.
std::optional<std::vector<Tier>> readTiers(const engine::Json& json);

using Pool = std::map<int, std::vector<Level>>;

/// The pool holds at most so many levels: fifty days of play. A reply is read up to twice as many levels, and
/// a level's letters or answers of more than so many bytes are left out.
constexpr std::size_t kMostPoolLevels = 500;
constexpr int kMostReadLevels = 1000;
constexpr std::size_t kMostLevelBytes = 512;

/// Adds a reply's groups of levels to the pool, each group under the tile count of its last level. A level that the
/// pool already holds is left out. Answers how many levels were added. Its time grows with the levels read, which
/// are capped, and not with their square.
int mergePool(Pool& pool, const engine::Json& groups);

/// Chooses a period's five levels from the pool into a new set, removing them from the pool only when all five are
/// found: nothing is chosen, and the pool is unchanged, for fewer than five tiers, a tile count the pool lacks, or a
/// level that is already in the set.
std::optional<std::vector<Level>> chooseLevels(Pool& pool, const std::vector<Tier>& tiers, bool randomize,
                                               std::mt19937& random, std::string* whyNot = nullptr);

/// Today's partner, as a reply names it.
struct Partner {
    std::string name, fbId, mId;
    bool finishedMorning = false, finishedEvening = false;
};
std::optional<Partner> readPartner(const engine::Json& json);

/// At most 51 friends, the first of each id, stably ordered by whether they are partnered, then by level.
std::vector<engine::Json> readFriends(const engine::Json& list);

/// A long error line cut into numbered pieces that each fit one error report; a short one stays whole.
std::vector<std::string> errorPieces(const std::string& text);

/// The saved state of the stage on the board, with the stage it belongs to.
struct StageIdentity {
    double oaDate = 0;
    Period period = Period::None;
    int index = -1;
    std::string levelName;
    bool operator==(const StageIdentity&) const = default;
};
engine::Json toJson(const StageIdentity& identity);
std::optional<StageIdentity> readIdentity(const engine::Json& json);

} // namespace challenge
