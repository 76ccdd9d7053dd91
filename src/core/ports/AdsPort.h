#pragma once

#include "engine/base/Signal.h"

#include "core/ports/Port.h"
#include "engine/values/DateTime.h"

#include <limits>

/// The placements that ads are reported under.
enum class HeyZapAdTag {
    none,
    rewarded_ads_control_auto,
    rewarded_ads_control_settings,
    rewarded_ads_control_button,
    rewarded_popup_auto,
    rewarded_popup_ooc,
    rewarded_popup_button,
    static_post_level,
    static_quit,
    static_minimize,
    banner
};

/// Advertising.
class AdsPort {
public:
    virtual ~AdsPort() = default;

    /// A player who let more ads than this pass counts as one who never clicks.
    virtual int nonClickerThreshold() { return std::numeric_limits<int>::max(); }
    virtual engine::DateTime adsCooldownEnd() { return {}; }
    virtual void addAdsWatchedFromVersionUpdate() {}
    virtual void addPurchaseCooldownFromVersionUpdate() {}
    /// The server granted a time without ads.
    virtual void extendPurchaseCooldown() {}
    /// The player's purchases changed, which may take the banner away.
    virtual void onPurchase() {}
    /// The player goes on from a solved level, which is a moment for an interstitial.
    virtual void onLevelCleared() {}
    /// Shows an interstitial under that placement, when the rules allow one now. True when one showed, so that the
    /// caller can wait for it to close before it goes on.
    virtual bool showInterstitial(HeyZapAdTag /*tag*/) { return false; }

    /// The banner was shown or hidden.
    engine::Signal<> onAdToggled;
    /// A rewarded video ended; true when it was watched to its end.
    engine::Signal<bool> onVideoAdWatched;

    /// Interstitials or banners are enabled for this player.
    virtual bool adsEnabled() { return false; }
    /// A watched video or a purchase keeps the ads away for now.
    virtual bool inCooldown() { return false; }
    /// The banner's height along the bottom of the window, in canvas units; 0 while no banner is shown. Raise
    /// onAdToggled when it changes: the screens' stages keep clear of it.
    virtual float bannerHeight() { return 0; }
    /// False when no video was started.
    virtual bool showIncentivizedVideo(HeyZapAdTag /*tag*/) { return false; }
    /// The automatic free-hint popup is due: it shows once an install.
    virtual bool canShowFreeHintPopup() { return false; }
    /// Rewarded videos may be offered now, as after a store that a hint opened closes with nothing bought.
    virtual bool videoAdsAllowed() { return false; }
    virtual void sawFreeHint() {}
    virtual void showAdsControl(HeyZapAdTag /*entryTag*/, std::function<void()> /*onClose*/) {}
    /// The player level from which the game of the week is offered.
    virtual int gameOfTheWeekLevel() { return 0; }
};
