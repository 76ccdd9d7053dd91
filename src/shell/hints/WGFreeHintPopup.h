#pragma once

#include "core/ports/AdsPort.h"
#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

class GridCoinCollectAnimationInstantiator;
namespace engine {
class Label;
}
namespace look {
class Button;
}

/// Offers coins for watching a rewarded video: the offer, then either the collection or an apology with another try.
class WGFreeHintPopup : public engine::Component {
public:
    /// The coins of a video watched to the end and not yet collected, kept in the encrypted store.
    static constexpr const char* kOwedKey = "video_reward_owed";
    HeyZapAdTag initTag = HeyZapAdTag::none;

    /// At the start: pays what a video watched in an earlier run still owes.
    static void settleOwedReward();

    void build();
    void InitWithTag(HeyZapAdTag tag) { initTag = tag; }

    void OnFreeHintClick(bool connected);
    void OnVideoResponse(bool success);
    void OnCollectClicked();
    void CloseSorry();
    void Close();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void Setup();
    void watch();

    engine::Ref<engine::Node> group_start, group_sorry, group_success;
    engine::Ref<engine::Label> desc_text, coin_amount, message_thankYou;
    engine::Ref<look::Button> Button_FreeHint, Button_WatchAnother, Button_CollectHint;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    engine::Decimal reward;
    bool hideTextWhileCollecting = true;
};
