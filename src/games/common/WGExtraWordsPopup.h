#pragma once

#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

class ExtraProgress;
class GridCoinCollectAnimationInstantiator;
namespace engine {
class Button;
class Group;
class Label;
} // namespace engine

/// Makes its node sway and swell for as long as a reward waits. Its parent hides once it has been stopped.
class ExtraWordsAnimationControl : public engine::Component {
public:
    float WaveSpeed = 0.7f;

    void PlayAnimation();
    void StopAnimation();

protected:
    void onEnable() override { PlayAnimation(); }
    void onDisable() override;

private:
    engine::Routine fadeAway();
};

/// Shows how many extra words the next reward needs, and pays it once they are found.
class WGExtraWordsPopup : public engine::Component {
public:
    /// The game's part of a collect: it starts the count towards the next reward.
    std::function<void()> onCollected;

    /// Adds the looks to the node that holds this component.
    void build();

    virtual void UpdateUI();
    /// Pays only while a reward is due and no coins are flying.
    virtual void OnClick_Collect();
    void OnClick_Info();
    void OnClick_Close();

protected:
    void onEnable() override;

    engine::Ref<engine::Button> button_info, button_close, button_collect;
    engine::Ref<engine::Label> rewardAmount, text_progress;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    engine::Ref<ExtraProgress> progress;
    std::vector<engine::Ref<engine::Node>> collectable_objects, uncollectable_objects;
    engine::Ref<engine::Group> idleAnimation;
    engine::Ref<engine::Node> collectAnimation;
    engine::Decimal curr_reward;

private:
    void OnCoinsAnimFinished();
};

/// Explains extra words, and leads back to their popup.
class WGExtraWordsInfoPopup : public engine::Component {
public:
    void build();

protected:
    void onDisable() override;
};
