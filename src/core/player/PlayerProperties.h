#pragma once

#include "core/player/EasySaver.h"

/// The second half of the player record: social identity, hint counters, tutorial choices, event progress, advertising
/// counters and consent. Change the fields, then call Save.
class PlayerProperties {
public:
    /// A returning player's properties are loaded from the preferences.
    explicit PlayerProperties(bool isPlayerNew);
    PlayerProperties(const PlayerProperties&) = delete;

    std::string offline_fb_id, online_fb_id, name, profile_location;
    /// A credential: never log it.
    std::string fb_access_token;

    int LifetimeHints = 0, LifetimeDCHints = 0, LifetimeHintPickers = 0, LifetimeMegaHints = 0;
    int ChaptersPlayedWithoutHints = 0, HintsUsedOnCurrentChapter = 0;
    /// The word search's size for generated boards.
    float gridSize = 10;
    /// The hidden-word game's adaptive variables.
    std::string BRWPlayerVarsTokenized;

    bool SkippedTutorial = false;
    int AdvancedSkipLevel = 0;

    /// The weekend event.
    int WWWServerTimestamp = -1, WWWEventProgress = -1;

    int incentivisedVideosWatched = 0, adsNotClicked = 0;
    engine::DateTime NoAdsEndTime;
    /// -1 before the first purchase.
    int LevelsPlayedPostPurchase = -1;
    /// The last pause, in UTC.
    std::string LastSeenDateString = "unknown";
    bool gdprConsent = false;

    /// Coins that were bought and are not yet spent; never below 0.
    engine::Decimal CreditsPurchased() const { return credits_purchased; }
    void SetCreditsPurchased(engine::Decimal credits);
    bool WWWEventCollected() const { return wWWEventCollected == 1; }
    void SetWWWEventCollected(bool collected) { wWWEventCollected = collected ? 1 : 0; }
    bool nonClicker() const;
    std::int64_t noAdsEndTimestamp() const;
    std::int64_t adsWatchedCooldown() const;
    /// The device's country needs the consent, and the player has not given it.
    bool ShouldShowGdprConsent() const;

    void Save() { mySaver.SoftSaveFull(); }
    const EasySaver<PlayerProperties>& getSaver() const { return mySaver; }
    std::vector<SavedMember> SavedMembers();

    /// Takes the members of the server's user object that always hold.
    void UpdateData(const engine::Json& user);
    /// Takes the rest, up to the first one of the wrong kind.
    void TrustServerData(const engine::Json& user);
    /// Reads every member back from the preferences.
    void LoadFromLocal();

private:
    int wWWEventCollected = 0;
    engine::Decimal credits_purchased;
    EasySaver<PlayerProperties> mySaver{*this};
};
