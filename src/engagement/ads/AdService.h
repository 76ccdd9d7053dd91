#pragma once

#include "core/ports/AdsPort.h"
#include "engagement/ads/AdNetwork.h"
#include "engagement/ads/AdRules.h"

#include <functional>

/// The one object that talks to the ad network: shows the banner, interstitials and rewarded videos under the
/// player's placement name, and turns the network's reports into analytics, player counters and the video's result.
class AdService : public engine::Object {
public:
    static AdService& Instance();
    static void Reset();

    std::function<void(bool)> IncentivizedVideoCallback;
    HeyZapAdTag currentVideoAdTag = HeyZapAdTag::none;

    void Start();
    bool ShowInterstitial(InterstitialContext context);
    void CheckInterstitialAvailable();
    bool ShowBanner();
    void HideBanner();
    bool ShowVideo(HeyZapAdTag tag);
    bool IsVideoAvailable(HeyZapAdTag tag);
    float BannerHeight();
    /// "NonClicker", or "bucket" and the player's bucket.
    static std::string NonClickerTitle();

    /// One report of the network.
    void OnAdState(AdNetwork::Format format, const std::string& state, const std::string& placement);

    engine::Signal<bool> BannerAdsStateChanged;

private:
    bool started = false;
};

std::string adTagName(HeyZapAdTag tag);

/// The placements: what may show here and now, the banner's room, the rewarded videos' results, and the interstitial
/// after a return from the background. It is the application's ads port.
class AdPlacements : public AdsPort, public engine::Object {
public:
    AdPlacements();
    /// A port put in its place (as a test does) leaves no placements behind to be reached.
    ~AdPlacements() override;

    static bool AdsAllowed() { return AdsManager::AdsCanShow(); }
    bool BannerAdsAllowed();
    bool InterstitialAdsAllowed();
    bool InterstitialAdsAllowedByContext(InterstitialContext context);
    bool VideoAdsAllowed();
    bool ShowInterstitialFor(InterstitialContext context);
    void ShowOrHideBanner();
    bool CanShowAdsControlPopup();
    void SawAdsControl();
    void OnVideoAdWatched(bool success);
    /// Follows the scene's changes of screen, which change where ads may show.
    void watchScenes();
    /// After a pause ends (false) or begins (true).
    void OnPause(bool paused);

    // AdsPort
    int nonClickerThreshold() override { return AdsManager::Instance().nonClickerThreshold; }
    engine::DateTime adsCooldownEnd() override { return AdsManager::Instance().AdsWatchedCooldownEnd(); }
    void addAdsWatchedFromVersionUpdate() override { AdsManager::Instance().AddAdsWatchedFromVersionUpdate(); }
    void addPurchaseCooldownFromVersionUpdate() override {
        AdsManager::Instance().AddPurchaseCooldownFromVersionUpdate();
    }
    void extendPurchaseCooldown() override { AdsManager::HandlePurchase(); }
    void onPurchase() override;
    void onLevelCleared() override { ShowInterstitialFor(InterstitialContext::OnLevelComplete); }
    bool showInterstitial(HeyZapAdTag tag) override;
    bool adsEnabled() override;
    bool inCooldown() override { return AdsManager::isInPurchaseCooldown() || AdsManager::isInVideoCooldown(); }
    float bannerHeight() override { return bannerShown ? shownHeight : 0; }
    bool showIncentivizedVideo(HeyZapAdTag tag) override;
    bool canShowFreeHintPopup() override;
    bool videoAdsAllowed() override { return VideoAdsAllowed(); }
    void sawFreeHint() override;
    void showAdsControl(HeyZapAdTag entryTag, std::function<void()> onClose) override;
    int gameOfTheWeekLevel() override { return AdsManager::playerLevel_gotw; }

    /// Re-reads the banner's height and raises onAdToggled when the banner's room changed.
    void refreshBanner();
    /// The listener of the ads-control popup's results.
    std::function<void(bool)> OnVideoAdWatchedCallback;

private:
    void dataReady();

    bool bannerShown = false;
    float shownHeight = 0;
};

AdPlacements* adPlacements();
