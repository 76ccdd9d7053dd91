#pragma once

#include "core/ports/Port.h"
#include "engine/values/DateTime.h"

#include <limits>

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
};
