/*
 * Keeps the player's day in the challenge, asks the server for levels, tiers, friends and a
 * partner, and answers the games through PlayModePort. A reply goes to OnChallengeReply, which
 * merges its levels into the pool, draws the period's set once and saves it; play then walks the
 * set by CurrentIndex, and FoundWord records the words. The saved day must be loaded before the
 * rollover check, and that check runs before a reply or a partner's reward is applied, so that
 * nothing of an old day counts for the new one. Listeners learn of changes through kDataUpdate.
 */
#include "events/challenge/DailyChallenge.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/NotificationsPort.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/SocialPort.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "events/challenge/ChallengePlay.h"
#include "events/challenge/DailyChallengePopups.h"
#include "services/net/JsonApiRequester.h"
#include "services/net/NetworkConnectivityPinger.h"
#include "services/reports/ErrorReporter.h"
#include "shell/progress/FeatureLocker.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"

#include <nlohmann/json.hpp>

using challenge::Period;
using engine::Json;

namespace {

/// A record of the challenge as saved; null when there is none, or when it does not read and is set aside.
Json savedRecord(const char* key, std::string_view what) {
    if (!engine::prefs().has(key))
        return Json();
    // A value that parses but is not an object is set aside too, since the day and the month are
    // both read by named fields.
    if (std::optional<Json> record = engine::parseJson(engine::prefs().getString(key)); record && record->is_object())
        return *record;
    engine::logWarning("[DailyChallenge] The saved " + std::string(what) + " does not read, and is set aside.");
    engine::prefs().remove(key);
    return Json();
}

/// The coins kept for the partner in a period, as saved.
engine::Decimal savedReward(const char* key) {
    if (!engine::prefs().has(key))
        return 0;
    // The amount is kept as decimal text, the form WriteToday gives it with toString.
    if (const std::optional<engine::Decimal> reward = engine::Decimal::parse(engine::prefs().getString(key)))
        return *reward;
    engine::logWarning("[DailyChallenge] The saved reward of a period does not read, and is set aside.");
    engine::prefs().remove(key);
    return 0;
}

// The date of the app clock as a whole number, so that it can be compared with today.oaDate and
// with the keys of month.
double todayOa() {
    const engine::DateTime today = DateTimeCheat::Today();
    return challenge::oaDate(today.year(), today.month(), today.day());
}

// The captured flags win over the clock. The clock is asked when neither is set, and may then
// answer None.
Period capturedOrNow(bool morning, bool evening) {
    if (morning)
        return Period::Morning;
    if (evening)
        return Period::Evening;
    return challenge::periodAt(DateTimeCheat::Now().hour());
}

// Gives an empty text, "m", "e" or "m,e", as the server is told of the finished periods.
std::string completedText(const challenge::SimpleDay& day) {
    std::string text = day.morningFinished ? "m" : "";
    if (day.eveningFinished)
        text += text.empty() ? "e" : ",e";
    return text;
}

std::string friendIdsText() {
    std::string text;
    for (const std::string& id : Port<SocialPort>::get().friendIds())
        text += (text.empty() ? "" : ",") + id;
    return text;
}

// Without a player this gives the same kNoServerId as for one the server does not know yet, so
// RequestChallengeData waits in both cases.
std::string playerId() {
    const ::Player* player = App::Player();
    return player ? player->id : std::string(::Player::kNoServerId);
}

} // namespace

// While localization is not active the language counts as supported; once it is, Spanish turns the
// challenge off.
bool DailyChallengeManager::CurrentLanguageSupported() {
    return !Localization::isActive() || Localization::instance()->currentLanguage() != "es";
}

bool DailyChallengeManager::FeatureAvailable() {
    // A game without a challenge offers no way into one, whatever the player's level.
    GameBehavior* behavior = App::getBehavior();
    return behavior && behavior->DailyChallengeSupported() &&
           FeatureLocker::IsFeatureUnlocked(FeatureLocker::FeatureNames::DAILY_CHALLENGES) &&
           CurrentLanguageSupported();
}

// During play this is the period in which play began: a challenge opened at 12:59 still belongs to
// the morning at 13:05.
Period DailyChallengeManager::CurrentPeriod() {
    return capturedOrNow(*playingMorning, *playingEvening);
}

std::string DailyChallengeManager::MorningTitle() {
    return Localization::Localize("morning_challenge_upper", "MORNING CHALLENGE");
}

std::string DailyChallengeManager::EveningTitle() {
    return Localization::Localize("evening_challenge_upper", "EVENING CHALLENGE");
}

// Captures the period from the clock as play begins. Both flags are cleared first, so at most one
// is set afterwards, and neither is when play begins outside both periods.
void DailyChallengeManager::SetPlayingChallenge(bool playing) {
    playingMorning = false;
    playingEvening = false;
    if (!playing)
        return;
    const Period now = challenge::periodAt(DateTimeCheat::Now().hour());
    playingMorning = now == Period::Morning;
    playingEvening = now == Period::Evening;
}

// Load comes before the rollover check, which compares the saved date with the clock. When the
// game does not support the challenge, nothing is loaded, observed or asked. Each later
// OnServerResponded asks again, held back by the cooldown in RequestChallengeData.
void DailyChallengeManager::InitMonoSingleton() {
    GameBehavior* behavior = App::getBehavior();
    if (!behavior || !behavior->DailyChallengeSupported())
        return;
    Load();
    CheckAndHandleRollover();
    NotificationCenter::Observe(this, "OnServerResponded", [this] { RequestChallengeData(); });
    RequestChallengeData();
}

// The coins for the partner have keys of their own outside the day's record, so one can be set
// aside without losing the other.
void DailyChallengeManager::Load() {
    today = challenge::readDay(savedRecord(challenge::kTodayKey, "day"));
    month = challenge::readMonth(savedRecord(challenge::kMonthKey, "month"));
    rewardMorning = savedReward(challenge::kRewardMorningKey);
    rewardEvening = savedReward(challenge::kRewardEveningKey);
}

// Sets the day and both rewards without a commit, so that a caller can let them reach the disk
// together with other changes; SaveToday adds the commit.
void DailyChallengeManager::WriteToday() {
    // Zero means that the day has no date yet. Saved as it is, it would look older than today and
    // be rolled over at the next check.
    if (today.oaDate == 0)
        today.oaDate = todayOa();
    engine::prefs().setString(challenge::kTodayKey, engine::writeJson(challenge::toJson(today)));
    engine::prefs().setString(challenge::kRewardMorningKey, rewardMorning.toString());
    engine::prefs().setString(challenge::kRewardEveningKey, rewardEvening.toString());
}

void DailyChallengeManager::SaveToday() {
    WriteToday();
    engine::commitPreferences();
}

void DailyChallengeManager::SaveMonth() {
    engine::prefs().setString(challenge::kMonthKey, engine::writeJson(challenge::toJson(month)));
    engine::commitPreferences();
}

// Play holds the rollover back, so a challenge that runs past midnight keeps its day until play
// ends. A clock set back causes no rollover, since the saved day must be earlier than the current
// one; a day without a date, 0, does count as earlier.
bool DailyChallengeManager::CheckDayRollover() const {
    return !PlayingChallenge() && today.oaDate < todayOa();
}

void DailyChallengeManager::CheckAndHandleRollover() {
    if (CheckDayRollover())
        HandleDayRollover();
}

// Closes the old day and opens a new one. The short form of the old day has to be taken before
// today is replaced. The acknowledgements, the pool, the partner and the marks for collected
// rewards belong to one day, so they are cleared with it.
void DailyChallengeManager::HandleDayRollover() {
    rewardMorning = rewardEvening = 0;
    const challenge::SimpleDay old = TodaySimple();
    // A day with nothing finished gets no entry, and one already under its date is removed.
    if (old.any())
        month[today.oaDate] = old;
    else
        month.erase(today.oaDate);
    today = challenge::DayProgress{.oaDate = todayOa()};
    reportedMorning = reportedEvening = false;
    pool.clear();
    partner.reset();
    engine::securePrefs().setBool("partner_morning", false);
    engine::securePrefs().setBool("partner_evening", false);
    SaveToday();
    SaveMonth();
    NotificationCenter::Post(kDataUpdate, this);
}

// Also opens the stage it answers: an empty list, or one whose last stage is done, gets a new
// stage while there are fewer than five. After two finished stages a third is added and the index
// is 2; with all five done it stays 4. The new stage is not saved here.
int DailyChallengeManager::CurrentIndex() {
    const Period period = CurrentPeriod();
    if (period == Period::None)
        return -1;
    std::vector<challenge::StageProgress>& stages = today.stages(period);
    if (stages.empty() || (stages.back().done && stages.size() < challenge::kStageCount))
        stages.emplace_back();
    return static_cast<int>(stages.size()) - 1;
}

// The index is asked for first because that call may add the stage. The pointer leads into the
// period's vector, so do not keep it past a call that may add a stage or roll the day over.
challenge::StageProgress* DailyChallengeManager::CurrentProgress() {
    const int index = CurrentIndex();
    return index < 0 ? nullptr : &today.stages(CurrentPeriod())[static_cast<std::size_t>(index)];
}

// The stage index is also the position in the period's set. There is no level outside a period or
// before a set has been chosen.
std::optional<challenge::Level> DailyChallengeManager::CurrentLevel() {
    const int index = CurrentIndex();
    if (index < 0)
        return std::nullopt;
    const auto& set = today.levelSet(CurrentPeriod());
    if (!set || static_cast<int>(set->size()) <= index)
        return std::nullopt;
    return (*set)[static_cast<std::size_t>(index)];
}

// Callers find a tier by its position, which is the stage index. The values are also given by
// position and must follow the order of the fields in challenge::Tier; as those are all ints, a
// swap would still compile.
std::vector<challenge::Tier> DailyChallengeManager::TiersOf(Period period) const {
    std::vector<challenge::Tier> tiers;
    for (const auto& [index, tier] :
         *(period == Period::Evening ? GameEcon::eveningChallenges : GameEcon::morningChallenges))
        tiers.push_back({tier.letters, tier.wordLength, tier.reqWords, tier.reward, tier.guessesAllowed,
                         tier.givenLetters, tier.availableLetters});
    return tiers;
}

std::optional<challenge::Tier> DailyChallengeManager::CurrentTier() {
    const int index = CurrentIndex();
    const std::vector<challenge::Tier> tiers = TiersOf(CurrentPeriod());
    // The number of tiers comes from the economy tables and not from kStageCount, so the index can
    // lie past their end.
    if (index < 0 || index >= static_cast<int>(tiers.size()))
        return std::nullopt;
    return tiers[static_cast<std::size_t>(index)];
}

// Searches from the back, since the last stage may still be open. With done, done, open, the
// search stops at the second stage, the distance to rend is 2 and the index is 1.
std::optional<challenge::Tier> DailyChallengeManager::LastFinishedTier() {
    const Period period = CurrentPeriod();
    if (period == Period::None)
        return std::nullopt;
    const std::vector<challenge::StageProgress>& stages = today.stages(period);
    const auto last = std::find_if(stages.rbegin(), stages.rend(), [](const auto& stage) { return stage.done; });
    const std::vector<challenge::Tier> tiers = TiersOf(period);
    // With no stage done the distance is 0 and the index wraps to a huge value; the test of last
    // against rend keeps it from being used.
    const auto index = static_cast<std::size_t>(std::distance(last, stages.rend()) - 1);
    if (last == stages.rend() || index >= tiers.size())
        return std::nullopt;
    return tiers[index];
}

std::optional<challenge::StageIdentity> DailyChallengeManager::CurrentIdentity() {
    const std::optional<challenge::Level> level = CurrentLevel();
    if (!level)
        return std::nullopt;
    // A day without a date takes the current one, as WriteToday does, so the identity stays the
    // same once the day is first saved.
    return challenge::StageIdentity{today.oaDate == 0 ? todayOa() : today.oaDate, CurrentPeriod(), CurrentIndex(),
                                    level->levelName};
}

bool DailyChallengeManager::CurrentChallengeComplete() {
    // CurrentIndex opens a new stage after each finished one before the fifth, so the last index
    // with a done stage means that all five are done. The index is tested first because
    // CurrentProgress is null outside a period.
    return CurrentIndex() == challenge::kStageCount - 1 && CurrentProgress()->done;
}

// Records a word once per stage, in its cleaned form, and ignores words once the stage is done.
// The commit in SaveToday also carries the partner's coins that addCompletedRewardToPartner has
// written but not committed.
void DailyChallengeManager::FoundWord(const std::string& word, bool completesLevel) {
    challenge::StageProgress* stage = CurrentProgress();
    const std::string clean = challenge::cleanWord(word);
    if (!stage || stage->done || clean.empty() || std::ranges::find(stage->found, clean) != stage->found.end())
        return;
    stage->found.push_back(clean);
    stage->done = completesLevel;
    SaveToday();
}

// Today is answered from the live record, because it goes into month at the rollover and not
// before.
std::optional<challenge::SimpleDay> DailyChallengeManager::DayProgressOf(int day, int monthOfYear, int year) const {
    const double date = challenge::oaDate(year, monthOfYear, day);
    if (date == todayOa()) {
        const challenge::SimpleDay simple = TodaySimple();
        return simple.any() ? std::optional(simple) : std::nullopt;
    }
    const auto found = month.find(date);
    return found == month.end() ? std::nullopt : std::optional(found->second);
}

// Counts periods and not days: a day with both finished adds 2 when both are asked for.
int DailyChallengeManager::FinishedThisMonth(bool mornings, bool evenings) const {
    const engine::DateTime now = DateTimeCheat::Today();
    const double first = challenge::oaDate(now.year(), now.month(), 1);
    // The end is exclusive: a month of 30 days that begins on day 45000 stops before 45030.
    const double last = first + engine::DateTime::daysInMonth(now.year(), now.month());
    int count = 0;
    const auto add = [&](const challenge::SimpleDay& day) {
        count += (mornings && day.morningFinished) + (evenings && day.eveningFinished);
    };
    // Today is skipped here and added from the live record afterwards, so that an entry under its
    // date is not counted twice.
    for (const auto& [date, day] : month)
        if (date >= first && date < last && date != todayOa())
            add(day);
    add(TodaySimple());
    return count;
}

void DailyChallengeManager::RequestChallengeData(bool skipThrottle) {
    if (!FeatureAvailable())
        return;
    // The cooldown runs from the last successful reply, so failures do not delay the next try.
    // Within it nothing is asked, but listeners are told to refresh when DateTimeCheat::Seconds()
    // has changed since that reply.
    if (!skipThrottle && DateTimeCheat::Now() - lastSuccess < engine::TimeSpan::fromSeconds(kRequestCooldownSeconds)) {
        if (lastCheatSeconds != DateTimeCheat::Seconds())
            NotificationCenter::Post(kDataUpdate, this);
        return;
    }
    // While a delayed request is pending, a call goes straight to DoRequest and does not start a
    // second chain of timers.
    if (isRunningDelayedRequest || playerId() != ::Player::kNoServerId)
        DoRequest();
    else
        DelayedRequest();
}

void DailyChallengeManager::DelayedRequest() {
    // A player not yet known to the server asks once it is, and once the server can be reached.
    isRunningDelayedRequest = true;
    // Both conditions are looked at again on each try, and a try that fails sets up the next one.
    // The call below skips the cooldown.
    if (playerId() != ::Player::kNoServerId && NetworkConnectivityPinger::Connected()) {
        RequestChallengeData(true);
        isRunningDelayedRequest = false;
        return;
    }
    callLater(
        kDelayedRequestSeconds, [this] { DelayedRequest(); }, "delayedRequest");
}

// Asks at once, with neither the cooldown nor the feature check. There is room for one waiting
// answer, and a new one takes the place of the old.
void DailyChallengeManager::RequestServerUpdate(std::function<void(bool)> answer) {
    callback = std::move(answer);
    DoRequest();
}

// The callback is emptied before it is called, so it runs once and may itself ask for another
// update.
void DailyChallengeManager::FireCallback(bool status) {
    if (auto waiting = std::exchange(callback, {}))
        waiting(status);
}

// Keeps one request in flight at a time. When nothing can be sent, the waiting callback is told
// false at once; otherwise requesting stays set until OnChallengeReply or the handler for a
// dropped request clears it.
void DailyChallengeManager::DoRequest() {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    if (requesting || !requester || !requester->Reachable()) {
        FireCallback(false);
        return;
    }
    requesting = true;
    // The period is picked by the same rule that OnChallengeReply uses to choose a set, so at hour
    // 14 the evening is already asked for.
    const Json query = {
        {"user_id", playerId()},
        {"period", challenge::choicePeriodAt(DateTimeCheat::Now().hour()) == Period::Morning ? "m" : "e"},
        {"frnds", friendIdsText()}};
    // The handlers hold a Ref and test it, because the manager may be gone by the time an answer
    // comes.
    requester->DoGet(
        kPath,
        [self = engine::Ref(this)](const std::string&, const Json& reply) {
            if (self)
                self->OnChallengeReply(reply);
        },
        false, false, query,
        // A dropped request leaves nothing in flight, so the next Play asks again.
        [self = engine::Ref(this)] {
            if (!self)
                return;
            self->requesting = false;
            self->FireCallback(false);
        });
}

// The rollover comes first: it clears the pool and the sets, and would throw away what this reply
// brings if it ran later.
void DailyChallengeManager::OnChallengeReply(const Json& reply) {
    CheckAndHandleRollover();
    // A missing success flag counts as a failure, since an empty optional does not equal true.
    // lastSuccess is left alone on this path, so the next request need not wait for the cooldown.
    if (!reply.is_object() || engine::asBool(engine::member(reply, "success")) != true) {
        engine::logWarning("[DailyChallenge] Daily Challenge Request Failed: " +
                           engine::writeJson(reply).substr(0, 500));
        requesting = false;
        answered = false;
        FireCallback(false);
        return;
    }
    answered = true;
    lastSuccess = DateTimeCheat::Now();
    lastCheatSeconds = DateTimeCheat::Seconds();
    const Json& economy = engine::member(reply, "economy");
    const Json& tables = engine::member(economy, "challenges");
    // A table is replaced when its whole list of tiers reads; otherwise the earlier one stays. Its
    // keys start at 0 like the stage index, while the field stage starts at 1.
    for (const auto& [key, table] : {std::pair{"m", &GameEcon::morningChallenges}, {"e", &GameEcon::eveningChallenges}})
        if (const auto tiers = challenge::readTiers(engine::member(tables, key))) {
            std::map<int, DailyChallengeTier> filled;
            for (std::size_t i = 0; i < tiers->size(); ++i) {
                DailyChallengeTier& tier = filled[static_cast<int>(i)];
                const challenge::Tier& read = (*tiers)[i];
                tier.stage = static_cast<int>(i) + 1;
                tier.letters = read.letters;
                tier.wordLength = read.wordLength;
                tier.reqWords = read.reqWords;
                tier.reward = read.reward;
                tier.guessesAllowed = read.guessesAllowed;
                tier.givenLetters = read.givenLetters;
                tier.availableLetters = read.availableLetters;
            }
            *table = std::move(filled);
        }
    // Three values are needed: fewer leave the requirements as they are, and further ones are
    // ignored.
    if (const auto badges = engine::asInts(engine::member(economy, "badges")); badges && badges->size() >= 3)
        GameEcon::challengeBadgeReqs = {(*badges)[0], (*badges)[1], (*badges)[2]};
    challenge::mergePool(pool, engine::member(reply, "challenges"));
    // The waiting callback runs once the tiers and the pool are up to date, but before the
    // friends, the partner and the level set are. The update posted further down covers those.
    FireCallback(true);

    if (engine::hasMember(reply, "friends"))
        friends = challenge::readFriends(engine::member(reply, "friends"));
    // Worked out before partner is replaced. If a partner appears after the player has finished a
    // period, the acknowledgements are cleared, and the check at the end of this method sends the
    // progress again.
    const bool reportToNewPartner = !partner && TodaySimple().any();
    partner = challenge::readPartner(engine::member(reply, "partner"));
    if (partner && reportToNewPartner)
        reportedMorning = reportedEvening = false;

    const Period period = challenge::choicePeriodAt(DateTimeCheat::Now().hour());
    bool chosen = false;
    // A period's set is chosen once and then kept, so that found words still belong to the level
    // at their stage. Later replies on the same day add to the pool and leave the set alone.
    if (!today.levelSet(period)) {
        GameBehavior* behavior = App::getBehavior();
        static std::mt19937 random{std::random_device{}()};
        std::string whyNot;
        // Without a GameBehavior the choice is random. A refusal leaves the pool unchanged, so a
        // later reply can add the levels that were lacking.
        if (auto set = challenge::chooseLevels(pool, TiersOf(period),
                                               !behavior || behavior->RandomizedChallengeParsing(), random, &whyNot)) {
            today.levelSet(period) = std::move(set);
            chosen = true;
        } else if (whyNot.starts_with("duplicate level ")) {
            // The prefix "duplicate level " has 16 characters, so substr(16) leaves the level's
            // name.
            LogErrorExtended(std::string("Error: ") + (period == Period::Evening ? "Evening" : "Morning") +
                             " duplicate level " + whyNot.substr(16) +
                             ". Discarding response, Ignore if Time traveling");
        } else {
            engine::logWarning("[DailyChallenge] The levels of the period cannot be chosen yet: " + whyNot + ".");
        }
    }
    if (chosen)
        SaveToday();
    NotificationCenter::Post(kDataUpdate, this);
    requesting = false;
    Port<NotificationsPort>::get().scheduleChallengeReminder(challenge::kMorningEndHour);
    // A period finished before this answer and not yet acknowledged goes again.
    const challenge::SimpleDay simple = TodaySimple();
    if ((simple.morningFinished && !reportedMorning) || (simple.eveningFinished && !reportedEvening))
        UpdateServerProgression();
}

// A text that errorPieces leaves whole is logged as it is, under the usual cap on reports.
void DailyChallengeManager::LogErrorExtended(const std::string& log) {
    const std::vector<std::string> pieces = challenge::errorPieces(log);
    if (pieces.size() == 1)
        return engine::logError(log);
    // The pieces of one error are reported together, however many reports the run has sent; the cap comes back after.
    const bool before = *ErrorReporter::IgnoreMaxSent;
    ErrorReporter::IgnoreMaxSent = true;
    for (const std::string& piece : pieces)
        engine::logError(piece);
    ErrorReporter::IgnoreMaxSent = before;
}

Json DailyChallengeManager::ReportBody() const {
    return {{"user_id", playerId()}, {"completed", completedText(TodaySimple())}};
}

// Tells the server which periods are finished. The state and the day are captured when the request
// is sent: a period finished while it is under way is not marked as reported, and a reply that
// comes after a rollover is dropped because its day no longer matches.
void DailyChallengeManager::UpdateServerProgression() {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester)
        return;
    const challenge::SimpleDay simple = TodaySimple();
    const double day = today.oaDate;
    requester->DoPut(
        kPath, ReportBody(),
        [self = engine::Ref(this), simple, day](const std::string&, const Json& reply) {
            if (!self || !reply.is_object() || self->today.oaDate != day)
                return;
            // Joined with the earlier value, so that the reply to an older request cannot clear a
            // mark that a newer one has set.
            self->reportedMorning = self->reportedMorning || simple.morningFinished;
            self->reportedEvening = self->reportedEvening || simple.eveningFinished;
            if (auto paired = challenge::readPartner(engine::member(reply, "partner"))) {
                self->partner = std::move(paired);
                NotificationCenter::Post(kDataUpdate, self.get());
            }
        },
        10, false);
}

// The answer is true when the reply names a partner and the day is still the one of the request.
// It is false without a requester, for any other reply and for a dropped request.
void DailyChallengeManager::RequestPartnership(const std::string& friendId, std::function<void(bool)> answer) {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) {
        if (answer)
            answer(false);
        return;
    }
    const ::Player* player = App::Player();
    Json body = ReportBody();
    body["player_fbid"] = player && player->Properties() ? player->Properties()->online_fb_id : std::string{};
    body["player_name"] = player && player->Properties() ? player->Properties()->name : std::string{};
    body["partner_fbid"] = friendId;
    const double day = today.oaDate;
    // The function is shared because both handlers may need it. The first to call tell empties it,
    // so the answer is given once and a second call does nothing.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    const auto tell = [shared](bool result) {
        if (auto waiting = std::exchange(*shared, {}))
            waiting(result);
    };
    requester->DoPost(
        "/api/word/daily_challenges", body,
        [self = engine::Ref(this), tell, day](const std::string&, const Json& reply) {
            auto paired = challenge::readPartner(engine::member(reply, "partner"));
            const bool result = self && paired && self->today.oaDate == day;
            if (result) {
                self->partner = std::move(paired);
                // The new pair learns the periods the player finished before it.
                if (self->TodaySimple().any())
                    self->UpdateServerProgression();
            }
            tell(result);
        },
        10, false, false, [tell] { tell(false); });
}

// A reward is due when both partners have finished the same period and its mark is not set. The
// rollover clears the marks, so a period pays at most once a day.
bool DailyChallengeManager::PartnerRewardDue(bool morning) const {
    if (!partner)
        return false;
    const challenge::SimpleDay simple = TodaySimple();
    const bool both = morning ? partner->finishedMorning && simple.morningFinished
                              : partner->finishedEvening && simple.eveningFinished;
    return both && !engine::securePrefs().getBool(morning ? "partner_morning" : "partner_evening");
}

engine::Decimal DailyChallengeManager::CollectPartnerReward() {
    // Yesterday's pair pays nothing today.
    CheckAndHandleRollover();
    engine::Decimal amount;
    for (const bool morning : {true, false}) {
        if (!PartnerRewardDue(morning))
            continue;
        // The share is emptied and the mark set in the same step, even for a share of 0, so a
        // second call finds nothing due and credits nothing.
        engine::Decimal& share = morning ? rewardMorning : rewardEvening;
        amount += share;
        share = 0;
        engine::securePrefs().setBool(morning ? "partner_morning" : "partner_evening", true);
    }
    if (amount > 0)
        CurrencyController::CreditBalance(amount, "Daily Challenge Partner Reward");
    if (::Player* player = App::Player())
        player->SaveState();
    SaveToday();
    return amount;
}

// The pair is dropped here at once, without waiting for the server, and the reply is not looked
// at.
void DailyChallengeManager::ResetPartnership() {
    partner.reset();
    if (quorvane::net::JsonApiRequester* requester = App::ApiRequester())
        requester->DoPut(
            "/api/word/resets/1", {{"user_id", playerId()}}, [](const std::string&, const Json&) {}, 10, false);
}

namespace {

// May be null, as the manager lives on a node that is added separately from the port; the methods
// below test it before use.
DailyChallengeManager* manager() {
    return DailyChallengeManager::Instance();
}

/// What the games and the shell ask of the challenge.
class ChallengePlayMode : public PlayModePort {
public:
    bool playingChallenge() override { return DailyChallengeManager::PlayingChallenge(); }
    // A rollover is held back during play, so it is checked for when play ends. The flags must be
    // cleared first, or CheckDayRollover would still refuse.
    void setPlayingChallenge(bool playing) override {
        DailyChallengeManager::SetPlayingChallenge(playing);
        if (!playing && manager())
            manager()->CheckAndHandleRollover();
    }
    // The third stage of a morning gives "m_2", as the index starts at 0; outside both periods the
    // result is "?_-1".
    std::string stageForTracking() override {
        const Period period = DailyChallengeManager::CurrentPeriod();
        const int index = manager() ? manager()->CurrentIndex() : -1;
        return std::string(period == Period::Evening   ? "e"
                           : period == Period::Morning ? "m"
                                                       : "?") +
               "_" + std::to_string(index);
    }
    std::string levelForTracking() override {
        const auto level = manager() ? manager()->CurrentLevel() : std::nullopt;
        return level ? level->levelName : std::string{};
    }
    // Counts the finished stages from the list itself and does not call CurrentIndex, so asking
    // whether a challenge is open does not add a stage.
    std::optional<OpenChallenge> openChallenge() override {
        if (!manager() || !DailyChallengeManager::FeatureAvailable())
            return std::nullopt;
        const Period period = DailyChallengeManager::CurrentPeriod();
        if (period == Period::None || !manager()->today.levelSet(period))
            return std::nullopt;
        const auto& stages = manager()->today.stages(period);
        if (challenge::periodFinished(stages))
            return std::nullopt;
        return OpenChallenge{period == Period::Evening,
                             static_cast<int>(std::ranges::count_if(stages, &challenge::StageProgress::done))};
    }
    std::optional<WordStage> currentWordStage() override {
        if (!manager() || !playingChallenge())
            return std::nullopt;
        const auto level = manager()->CurrentLevel();
        const auto tier = manager()->CurrentTier();
        if (!level || !tier)
            return std::nullopt;
        // The stage gets the first answer, the text before the first bar. Without a bar find gives
        // npos, and substr takes the whole text. A tier that allows 0 guesses still gives one.
        const std::string& answers = level->answers;
        return WordStage{level->levelName,       answers.substr(0, answers.find('|')), manager()->CurrentIndex(),
                         tier->availableLetters, std::max(tier->guessesAllowed, 1),    engine::Decimal(tier->reward)};
    }
    void foundWord(const std::string& word, bool completesLevel) override {
        if (manager())
            manager()->FoundWord(word, completesLevel);
    }
    bool currentChallengeComplete() override { return manager() && manager()->CurrentChallengeComplete(); }
    void addCompletedRewardToPartner(engine::Decimal amount) override {
        if (!manager())
            return;
        (DailyChallengeManager::CurrentPeriod() == Period::Evening ? manager()->rewardEvening
                                                                   : manager()->rewardMorning) += amount;
        // Written, not yet committed: the stage's coins and its mark as done go to the disk with it.
        manager()->WriteToday();
    }
    // Goes on to showStageComplete, so the end of the fifth stage opens the same view as the
    // others and differs here by one log line.
    void showChallengeComplete() override {
        engine::logInfo("WHOLE CHALLENGE COMPLETE!!!");
        showStageComplete();
    }
    void showStageComplete() override {
        // The leading :: in the next call picks the free function; without it the method would
        // call itself without end.
        engine::logInfo("CHALLENGE LEVEL (\"STAGE\") COMPLETE!!");
        ::showStageComplete();
    }
    void showChallengePopup() override {
        if (DailyChallengeManager::FeatureAvailable())
            showPopup(kChallengePopup);
    }
    void updateServerProgression() override {
        if (manager())
            manager()->UpdateServerProgression();
    }
};

} // namespace

// Installs the port and the challenge's play and popup parts at once, while the manager is
// contributed as a child of the run node and comes into being when that contribution is carried
// out.
void installDailyChallenge() {
    Port<PlayModePort>::install(std::make_unique<ChallengePlayMode>());
    installChallengePlay();
    installChallengePopups();
    contribute(mount::kRun, 40,
               [](engine::Node& run) { run.addChild("DailyChallengeManager").add<DailyChallengeManager>(); });
}
