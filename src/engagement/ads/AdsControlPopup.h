#pragma once

#include "core/ports/AdsPort.h"
#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class Label;
}
namespace look {
class Button;
}
class WGWindowManager;

/// Offers a time without ads for watching videos, shows how long the running one lasts, and leads to the store for
/// the bought one.
class WGAdsControlPopup : public engine::Component {
public:
    HeyZapAdTag initTag = HeyZapAdTag::none;
    std::function<void()> Action_OnClose;

    void build();
    WGAdsControlPopup& InitEntryTag(HeyZapAdTag tag) {
        initTag = tag;
        return *this;
    }
    void OnClick_WatchVideo(bool online);
    void OnClick_WatchAnotherVideo(bool online);
    void OnClick_Store(bool online);
    void OnVideoResponse(bool success);
    void Close();
    /// "1d 3h", "2h 5m", "4m 10s", "59s"; "0s" when nothing is left.
    static std::string timerText(double seconds);

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void refresh();

    engine::Ref<engine::Node> main_group, sorry_group, unavailable_group;
    engine::Ref<look::Button> purchaseButton, watchButton, watchAnotherButton;
    engine::Ref<engine::Label> xMonthNoAds, xHoursNoAds, watchButtonText, noAdsTimer;
};

/// Opens the free-hint popup of a rewarded video with that entry point; true when it opened.
bool showFreeHintPopup(WGWindowManager& windows, HeyZapAdTag tag);
