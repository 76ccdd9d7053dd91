/*
 * Runs a counter and a stream of particles side by side, timed by two delayed calls: one starts
 * the count, the other ends the show. Play and Set both build the contents first, so either may be
 * the first call.
 */
#include "ui/coins/WidgetGenericCoinsGainedAnim.h"

#include "engine/base/Log.h"
#include "engine/draw/Particles.h"
#include "ui/coins/Counters.h"
#include "ui/coins/GameSpecificUI.h"

using namespace engine;

void WidgetGenericCoinsGainedAnim::Create() {
    if (std::exchange(hasCreated, true))
        return;
    contents = instantiate(GameSpecificUI::currentGame()->coinsGainedAnimContents, &node());
    textTween = contents->getInChildren<TweenCoinsText>(Search::All);
    coinFlyParticles = contents->getInChildren<Particles>(Search::All);
    if (!ParticleStartPos)
        ParticleStartPos = node();
    if (coinFlyParticles) {
        coinFlyParticles->node().setParent(ParticleStartPos, Keep::Local);
        coinFlyParticles->node().setLocalPosition({0, 0});
    }
}

void WidgetGenericCoinsGainedAnim::Play(Decimal start, Decimal final) {
    Create();
    startCoins = start;
    finalCoins = final;
    node().setActive(true);
    if (!textTween || !coinFlyParticles)
        return logError("WidgetGenericCoinsGainedAnim has no counter or particles to play with");
    // Set before play, so that the stream lasts as long as the count: 4 * (1.5 - 0.5) = 4 seconds
    // with the defaults.
    coinFlyParticles->duration = countUpDuration();
    textTween->disableAfterTween = disableStatViewWhenComplete;
    textTween->node().setActive(true);
    textTween->Set(start);
    coinFlyParticles->play();
    // Drops the calls left from an earlier Play, which would otherwise start the count and
    // conclude in the middle of this one.
    cancelCalls();
    callLater(
        firstCoinPercent * totalTime, [this] { StartCountingUp(); }, "StartCountingUp");
    callLater(
        totalTime, [this] { ConcludeAnimation(); }, "ConcludeAnimation");
}

void WidgetGenericCoinsGainedAnim::Set(Decimal instantValue) {
    Create();
    if (textTween)
        textTween->Set(instantValue);
}

void WidgetGenericCoinsGainedAnim::StartCountingUp() {
    textTween->Tween(startCoins, finalCoins, countUpDuration());
}

void WidgetGenericCoinsGainedAnim::ConcludeAnimation() {
    // Calls a copy, so the callback may replace OnClosedCallback while it runs.
    if (const auto callback = OnClosedCallback)
        callback();
    if (disableWhenComplete)
        node().setActive(false);
}

void WidgetGenericCoinsGainedAnim::onDisable() {
    // A play cut short this way doesn't reach OnClosedCallback.
    if (stopOnDisable)
        cancelCalls();
}
