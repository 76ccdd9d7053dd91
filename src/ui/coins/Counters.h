#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

#include <optional>

namespace engine {
class Label;
}

/// A number of coins as the counters write it.
std::string formatCoins(engine::Decimal value);

/// A label that counts from one number of coins to another.
class TweenCoinsText : public engine::Component {
public:
    engine::Ref<engine::Label> coinText;
    /// Hides its node half a second after a count.
    bool disableAfterTween = true;

    void Set(engine::Decimal instantValue);
    /// Both are ignored while a count to that very value is running.
    void Tween(engine::Decimal startValue, engine::Decimal endValue, float seconds);
    /// A lower value is shown at once.
    void CountUp(engine::Decimal endValue, float seconds);
    void HaltImmediate();
    void DisableAfter();

private:
    void show(engine::Decimal value);
    bool countingTo(engine::Decimal value) const;

    engine::Tween tween;
    engine::Decimal currentTextValue;
    engine::Decimal currentTargetValue;
};

/// Keeps a counter, or else the label on its node, at the wallet's balance.
class CurrencyBalance : public engine::Component {
public:
    engine::Ref<TweenCoinsText> text;
    float countUpTime = 0.5f;

    void UpdateBalance(bool instantly);

protected:
    void onStart() override;
    void onEnable() override { UpdateBalance(true); }
};

/// A badge that slides out to show how many coins were just added.
class PlayerCoinAddedBalance : public engine::Component {
public:
    engine::Ref<engine::Group> canvasGroup;
    /// Where it is on the first frame is where it slides out to.
    engine::Ref<engine::Node> slideOut;
    engine::Ref<engine::Label> text;
    /// Hidden while the badge shows.
    std::vector<engine::Ref<engine::Node>> opposingPartners;
    float showDuration = 3;

    void Add(int addAmount);
    void Add(int addAmount, float delay);
    void Show();
    void Hide();
    void ShowOpposingPartners(bool showThem);

protected:
    void onStart() override;
    void onEnable() override { showingValue = 0; }
    void onFrame() override;

private:
    void bump(bool large);

    engine::Vec2 slideOutPosition{-330, 0};
    engine::Vec2 slideInPosition{0, 0};
    engine::Tween punchScale;
    int showingValue = 0;
    float remainingTime = 0;
    bool isShowing = false;
    bool bumped = false;
};
