#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

namespace engine {
class GridLayout;
class Image;
class Particles;
} // namespace engine
class AnimatedCoin;
class PlayerCoinAddedBalance;
class TweenCoinsText;

/// Rows of coins that spread out, hop one after another and fly to a target. The coins are made once and reused.
class GridCoinCollectAnimation : public engine::Component {
public:
    enum class BalanceCountOptions { OnDeposit, OnJump };

    engine::Ref<engine::Group> canvasGroup;
    bool playOnEnable = true;
    engine::Vec2 verticalAlignment = engine::anchor::kCenter;
    /// Raised as each coin arrives.
    engine::Signal<> OnCoinDepositSpecialAction;
    engine::Ref<engine::Node> collectTarget;
    engine::Ref<PlayerCoinAddedBalance> playerCoinAddedBalance;
    BalanceCountOptions whenToCount = BalanceCountOptions::OnDeposit;
    int coinsPerRow = 10;
    /// How far neighbours overlap once spread.
    float horizontalSpacing = 52, verticalSpacing = 52;
    float jumpInterval = 0.1f, jumpDuration = 0.33f, flyToBalanceDuration = 0.25f;
    float soundIntervalLimit = 0.05f;

    /// A negative count plays all the coins.
    void Play(int coinsCount);
    void Reset();
    /// Refused once the coins are made.
    void SetMaxCoins(int count);
    bool isAnimating() const { return animating; }
    void OnCoinDeposited();
    void OnSparkle();

    int GetRowForCoin(int index) const { return index / coinsPerRow; }
    int GetNumberOfRowsForCoinCount(int count) const { return (count + coinsPerRow - 1) / coinsPerRow; }
    void SetGridsEnabled(bool enabled);
    float coinsVerticalSpacing() const;
    void setCoinsVerticalSpacing(float spacing);
    float coinsHorizontalSpacing() const;
    void setCoinsHorizontalSpacing(float spacing);

protected:
    void onStart() override { initialize(); }
    void onEnable() override;
    void onDisable() override { engine::killTweens(this); }

private:
    void initialize();
    void hop();
    void fly();
    bool soundAllowed();

    engine::Ref<engine::GridLayout> _rowsGrid;
    std::vector<engine::Ref<engine::GridLayout>> childGrids;
    std::vector<engine::Ref<AnimatedCoin>> coins;
    engine::Vec2 coinSize{130, 127};
    int maxCoins = 10;
    int numberOfCoinsToShow = 10;
    double soundTimer = 0;
    bool animating = false;
    bool initialized = false;
};

/// One coin of the grid, with its sparkle.
class AnimatedCoin : public engine::Component {
public:
    engine::Ref<engine::Particles> particleSystem;
    engine::Ref<engine::Image> image;

    void Reset(GridCoinCollectAnimation& grid);
    void PlaySparkle(float delay);
    void HideCoin();

protected:
    void onCreate() override;
    void onDisable() override { cancelCalls(); }

private:
    /// The strength scales the particles' life and alpha.
    void sparkle(float strength);

    engine::Ref<GridCoinCollectAnimation> gridCoinCollectAnimation;
    engine::Vec2 originalLifetime{1, 1};
    engine::Color originalParticleColor;
};

/// Shows a grant of coins on a popup: they fly into a counter, which counts from the old balance to the new. It only
/// shows the change; credit the coins first.
class GridCoinCollectAnimationInstantiator : public engine::Component {
public:
    /// The parents of the counter and of the coins; its own node when empty.
    engine::Ref<engine::Node> statViewParentXfm, animParentXfm;
    bool statViewEnabledByDefault = true;
    bool disableWhenComplete = false;
    int maxCoins = 10;
    float textTweenTime = 2;
    float delayBeforeAnimationConclusion = 0.25f;
    /// For a counter that has no "coinFlyToPoint".
    engine::Ref<engine::Node> collectTarget;
    engine::Ref<PlayerCoinAddedBalance> playerCoinAddedBalance;
    GridCoinCollectAnimation::BalanceCountOptions whenToCount =
        GridCoinCollectAnimation::BalanceCountOptions::OnDeposit;
    /// Runs once for each play, also when there is no coin to fly.
    std::function<void()> OnCompleteCallback;

    void Play(engine::Decimal fromValue, engine::Decimal toValue);
    void Play(engine::Decimal fromValue, engine::Decimal toValue, float textTickTime, float delayBeforeComplete);
    void Set(engine::Decimal instantValue);
    /// In world units.
    void SetCoinStartPosition(engine::Vec2 position);
    engine::Node* StatViewObject();
    void Create();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void OnCoinReachedBank();
    void ConcludeAnimation();

    engine::Ref<engine::Node> statViewObject;
    engine::Ref<GridCoinCollectAnimation> anim;
    engine::Ref<TweenCoinsText> textTween;
    engine::Decimal startValue, finalValue;
    bool firstCoinReached = false;
    /// The caller has chosen what the counter shows; otherwise it opens on the balance.
    bool counterSet = false;
    bool hasCreated = false;
};
