#pragma once

#include "engine/base/Object.h"
#include "engine/values/DateTime.h"
#include "engine/values/Json.h"

#include <string>
#include <vector>

/// Why an interstitial is asked for.
enum class InterstitialContext { OnMinimize = 1, OnLevelComplete = 2, OnAppQuit = 3 };

/// The rules of one ad format.
struct AdConfig {
    int UnlockLevel = 26;
    int InterstitialSeconds = 60;
    bool Enabled = true;
    engine::DateTime LastInterstitial;
    std::vector<InterstitialContext> AllowedContext{
        InterstitialContext::OnMinimize, InterstitialContext::OnLevelComplete, InterstitialContext::OnAppQuit};

    std::string ToString() const;
};

/// The rule book of advertising: which formats are on for the player's level, the two periods without ads (bought,
/// and earned with videos), and the spacing of interstitials after levels. Tuned by the "ad_display" knob. It shows
/// nothing itself.
class AdsManager : public engine::Object {
public:
    static AdsManager& Instance();
    /// Forgets the instance, so that the next use reads everything again.
    static void Reset();

    AdsManager();

    AdConfig videoConfig, bannerConfig, interstitialConfig;
    static inline int playerLevel_gotw = 12;
    int cooldownMonths = 1, cooldownHours = 24, requiredVideos = 5, nonClickerThreshold = 6;
    int appRatingLevel = -1;

    /// Reads the knob from the saved settings; false when it was ignored or stopped at a bad value.
    bool ReadFromKnobs();
    /// The same on a given text, for the knob's own readers.
    bool ReadFromText(const std::string& text);

    bool InterstitialEnabled() const;
    bool BannerEnabled() const;
    bool VideoUnlocked() const;
    bool VideoEnabled() const;
    static bool AdsEnabled();
    /// Grants an interstitial for that context; a level-complete grant is recorded at once.
    bool InterstitialContextEnabled(InterstitialContext context);

    int AdsWatchedCount();
    void SetAdsWatchedCount(int count);
    engine::DateTime AdsWatchedCooldownEnd();
    void SetAdsWatchedCooldownEnd(engine::DateTime end);

    static bool AdsCanShow();
    static bool AdsAllowedByScene();
    static bool isInPurchaseCooldown();
    static bool isInVideoCooldown();
    static engine::DateTime LastPurchaseCooldownEnd();
    static void HandlePurchase();
    void AddAdsWatchedFromVersionUpdate();
    void AddPurchaseCooldownFromVersionUpdate();
    void HackResetAdsWatchedCoolDown();

private:
    int ads_watched_count = -1;
    engine::DateTime ads_watched_cooldown_end;
};

/// The player level of the current game, 0 before one runs.
int currentPlayerLevel();
