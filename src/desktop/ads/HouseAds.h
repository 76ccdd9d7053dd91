#pragma once

#include "core/config/GameNames.h"
#include "engagement/ads/AdNetwork.h"
#include "engine/base/Object.h"

#include <map>
#include <optional>

/// The ad network of the desktop: cards for our own other games. An interstitial fills the window and closes with ×
/// after 3 s; a rewarded video counts 5 s down, and × before the end gives it up; the banner is a strip along the
/// bottom; "Visit" counts as a click and starts that game. An ad is ready half a second after it is asked for, unless
/// the setting "desktop_ads_no_fill" is set. A full-window card pauses the game while it shows, as a phone's would.
class HouseAds : public AdNetwork, public engine::Object {
public:
    static constexpr float kBannerHeight = 150;
    static constexpr float kReadySeconds = 0.5f, kInterstitialCloseSeconds = 3, kVideoSeconds = 5;
    static constexpr const char* kNoFillSetting = "desktop_ads_no_fill";

    HouseAds();

    bool available(Format format, const std::string& placement) override;
    void fetch(Format format, const std::string& placement) override;
    void show(Format format, const std::string& placement) override;
    void hideBanner() override;
    float bannerHeight() override { return bannerShown ? kBannerHeight : 0; }

    /// The card's buttons, also for tests. A visit counts as a click and starts the advertised game, which this
    /// program holds, beside this one.
    void closeCard();
    void visit(WordGames::GameNames game);

private:
    void showCard(Format format, const std::string& placement);
    void showBanner(const std::string& placement);
    void tick();

    std::map<Format, double> readyAt;
    std::optional<Format> showing;
    std::string showingPlacement;
    double shownAt = 0;
    bool bannerShown = false;
    int cardCount = 0;
};
