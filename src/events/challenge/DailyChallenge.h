#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/DateTime.h"
#include "events/challenge/ChallengeRecords.h"

#include <functional>

/// The daily challenge: today's record, the month's history, the level pool that the challenge server sends, the
/// choice of each period's five levels, the stage in play and the report of finished periods. One lasts the whole run.
class DailyChallengeManager : public MonoSingleton<DailyChallengeManager> {
public:
    static constexpr const char* kDataUpdate = "OnDailyChallengeDataUpdate";
    static constexpr const char* kPath = "/api/word/daily_challenges/1";
    static constexpr double kRequestCooldownSeconds = 300.0;

    static bool FeatureAvailable();
    static bool CurrentLanguageSupported();
    static challenge::Period CurrentPeriod();
    static std::string MorningTitle();
    static std::string EveningTitle();
    /// Logs an error; a long one goes in pieces, each reported even past the run's cap on error reports.
    static void LogErrorExtended(const std::string& log);
    static bool PlayingChallenge() { return *playingMorning || *playingEvening; }
    /// True captures the period current now, which then stays current until play ends.
    static void SetPlayingChallenge(bool playing);

    challenge::DayProgress today;
    std::map<double, challenge::SimpleDay> month;
    challenge::Pool pool;
    engine::Decimal rewardMorning, rewardEvening;
    std::optional<challenge::Partner> partner;
    std::vector<engine::Json> friends;

    /// Pairs the player with a friend; the callback hears whether a partner came back.
    void RequestPartnership(const std::string& friendId, std::function<void(bool)> answer);
    /// The partner's share of a period is due: both finished it and it was not collected.
    bool PartnerRewardDue(bool morning) const;
    /// Pays the due shares once, marking each collected before the coins are told.
    engine::Decimal CollectPartnerReward();
    /// For the testers: ends today's pairing on the server too.
    void ResetPartnership();

    /// The index of the stage in play, beginning the next one after a stage is done; -1 outside both periods.
    int CurrentIndex();
    challenge::StageProgress* CurrentProgress();
    std::optional<challenge::Level> CurrentLevel();
    std::optional<challenge::Tier> CurrentTier();
    /// The tier of the open period's last finished stage, whose reward was paid last.
    std::optional<challenge::Tier> LastFinishedTier();
    std::optional<challenge::StageIdentity> CurrentIdentity();
    bool CurrentChallengeComplete();
    void FoundWord(const std::string& word, bool completesLevel);
    challenge::SimpleDay TodaySimple() const { return challenge::simplified(today); }
    /// Of a calendar day, nothing when neither period was finished.
    std::optional<challenge::SimpleDay> DayProgressOf(int day, int monthOfYear, int year) const;
    int FinishedThisMonth(bool mornings, bool evenings) const;

    void RequestChallengeData(bool skipThrottle = false);
    /// Sends now; the callback hears whether a reply was used.
    void RequestServerUpdate(std::function<void(bool)> callback);
    /// Handles a reply of the challenge request; for tests too.
    void OnChallengeReply(const engine::Json& reply);
    /// Sends the finished periods of today that were not reported yet.
    void UpdateServerProgression();
    bool Requesting() const { return requesting; }
    /// Whether the last request was answered with a reply that could be read, whether or not it held levels to play.
    bool ServerAnswered() const { return answered; }
    /// Waiting for a server id and a connection before the first request.
    bool RunningDelayedRequest() const { return isRunningDelayedRequest; }
    static constexpr float kDelayedRequestSeconds = 10;

    bool CheckDayRollover() const;
    void CheckAndHandleRollover();
    /// Commits today's record, with whatever else the frame wrote.
    void SaveToday();
    /// Writes today's record for the next commit, so that it reaches the disk with what goes with it.
    void WriteToday();
    void SaveMonth();
    void Load();

protected:
    void InitMonoSingleton() override;

private:
    static inline engine::Static<bool> playingMorning{false}, playingEvening{false};

    void DoRequest();
    void DelayedRequest();
    void FireCallback(bool status);
    void HandleDayRollover();
    void TakePartner(const engine::Json& reply);
    engine::Json ReportBody() const;
    std::vector<challenge::Tier> TiersOf(challenge::Period period) const;

    std::function<void(bool)> callback;
    bool requesting = false, isRunningDelayedRequest = false, answered = false;
    engine::DateTime lastSuccess = engine::DateTime::minValue();
    int lastCheatSeconds = 0;
    /// The periods of today whose finish the server has acknowledged.
    bool reportedMorning = false, reportedEvening = false;
};

/// Installs the manager on the run mount, the play-mode port and the settings' shortcut.
void installDailyChallenge();
