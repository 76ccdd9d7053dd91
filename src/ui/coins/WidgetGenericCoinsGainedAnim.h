#pragma once

#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

namespace engine {
class Particles;
}
class TweenCoinsText;

/// Shows coins gained: coin particles stream out while a counter counts from the old amount to the new. It only shows
/// the change; credit the coins first.
class WidgetGenericCoinsGainedAnim : public engine::Component {
public:
    /// Where the particles start; its own node when empty.
    engine::Ref<engine::Node> ParticleStartPos;
    /// Parts of totalTime at which the count starts and ends.
    float firstCoinPercent = 0.5f, lastCoinPercent = 1.5f;
    float totalTime = 4;
    bool disableStatViewWhenComplete = true;
    bool disableWhenComplete = true;
    bool stopOnDisable = true;
    std::function<void()> OnClosedCallback;

    void Play(engine::Decimal startCoins, engine::Decimal finalCoins);
    void Set(engine::Decimal instantValue);
    float countUpDuration() const { return totalTime * (lastCoinPercent - firstCoinPercent); }
    void Create();

protected:
    void onCreate() override { Create(); }
    void onDisable() override;

private:
    void StartCountingUp();
    void ConcludeAnimation();

    engine::Ref<engine::Node> contents;
    engine::Ref<TweenCoinsText> textTween;
    engine::Ref<engine::Particles> coinFlyParticles;
    engine::Decimal startCoins, finalCoins;
    bool hasCreated = false;
};
