#pragma once

#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

class ExtraProgress;
class GridCoinCollectAnimationInstantiator;
namespace engine {
class Button;
class Label;
} // namespace engine

/// What finishing a chapter earns: coins, or for every few chapters a time of cheaper hints.
struct ChapterReward {
    /// Coins are credited at once. A discount is saved as waiting, since its minutes only run once it is collected.
    static void grant(int chapter);
    static bool discountWaiting();
    static void collectDiscount();
};

/// Follows a solved level: shows the way through the chapter, and leads on at a tap anywhere.
class WGLevelClearPopup : public engine::Component {
public:
    void build();

    void UpdateUI();
    void OnClick_TapToContinue();

protected:
    void onEnable() override;

private:
    engine::Ref<ExtraProgress> progress;
    engine::Ref<engine::Label> text_progress, text_chapter;
    engine::Ref<engine::Node> chapter_progress_group;
};

/// Follows a chapter's last level, and presents its reward.
class WGChapterClearPopup : public engine::Component {
public:
    void build();

    void OnCollectClicked();
    void OnCoinsAnimFinished();

protected:
    void onEnable() override;

private:
    engine::Ref<engine::Node> CoinRewardGroup, HintDiscountRewardGroup;
    engine::Ref<engine::Label> coinRewardAmount, HintDiscountMinutesText;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    engine::Ref<engine::Button> collectButton;
    engine::Decimal curr_reward;
};

/// Flashes a word of praise. One that is asked for while the last is still showing is dropped.
class WGCompliment : public engine::Component {
public:
    bool IsEnabled = false;

    void build();

    void ShowRandom();
    bool IsAvailable2Show() const;

private:
    engine::Ref<engine::Label> displayText;
};
