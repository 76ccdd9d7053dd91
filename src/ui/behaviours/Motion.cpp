#include "ui/behaviours/Motion.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

constexpr float kLoadingStepSeconds = 0.5f;

} // namespace

void WidgetFadeCanvasGroup::onCreate() {
    canvasGroup = node().getOrAdd<Group>();
    if (doOnEvent)
        WordApp::DeferredGameUIReadyEvent->connect(this, [this] { Execute(); });
}

void WidgetFadeCanvasGroup::onEnable() {
    if (runOnEnable)
        Execute();
}

void WidgetFadeCanvasGroup::onSceneLoaded(int) {
    if (alwaysRunOnSceneLoad || (doOnEvent && App::HasAppStarted()))
        Execute();
}

void WidgetFadeCanvasGroup::Execute() {
    if (runOnce && std::exchange(ranAlready, true))
        return;
    if (delay == 0)
        return TweenIt();
    canvasGroup->alpha = fadeFrom;
    cancelCalls();
    callLater(delay, [this] { TweenIt(); });
}

void WidgetFadeCanvasGroup::TweenIt() {
    killTweens(canvasGroup);
    canvasGroup->alpha = fadeFrom;
    tween(canvasGroup).alpha(fadeTo, duration).ease(Ease::Linear).onComplete([this] { OnCompletedTween(); });
}

void ActivateSequence::onEnable() {
    for (Node* object : gameObjects)
        if (object)
            object->setActive(false);
    start(showInTurn());
}

void ActivateSequence::onDisable() {
    for (Node* object : gameObjects)
        if (object)
            object->setActive(false);
}

Routine ActivateSequence::showInTurn() {
    if (delay > 0)
        co_await seconds(delay);
    for (Node* object : gameObjects) {
        co_await seconds(interval);
        if (object)
            object->setActive(true);
    }
    if (deactivateSelfWhenFinished)
        node().setActive(false);
}

void LoadingAnimation::resetHighlight() {
    currentIndex = engine::random().range(-1, static_cast<int>(darkened.size()));
    lightened->setActive(false);
    if (!darkened.empty())
        lightened->setLocalPosition(darkened.front()->localPosition());
}

void LoadingAnimation::onEnable() {
    resetHighlight();
    lightened->setActive(true);
    start(step());
}

void LoadingAnimation::onDisable() {
    resetHighlight();
    cancelCalls();
}

Routine LoadingAnimation::step() {
    while (!darkened.empty()) {
        co_await seconds(kLoadingStepSeconds);
        currentIndex = (currentIndex + 1) % static_cast<int>(darkened.size());
        lightened->setLocalPosition(darkened[currentIndex]->localPosition());
    }
}

void shake::onEnable() {
    setInitialValues();
    if (shakeOnEnable)
        Shake();
}

void shake::setInitialValues() {
    initialPosition = node().localPosition();
    initialRotation = node().rotation;
}

void shake::RestoreInitialTransformSpecs() {
    node().setLocalPosition(initialPosition);
    node().rotation = initialRotation;
}

float shake::nextDelay() {
    return randomDelay ? engine::random().range(minMaxDelay.x, minMaxDelay.y) : startDelay;
}

void shake::finished(Node* receiver, const std::string& message) {
    RestoreInitialTransformSpecs();
    if (receiver && !message.empty())
        receiver->send(message);
}

void shake::Shake() {
    constexpr int kVibrato = 100;
    if (shakeRotate)
        tween(node())
            .shakeRotation(rotationMagnitude, duration, kVibrato)
            .loops(iterations)
            .delay(nextDelay())
            .onComplete([this] { finished(rotationEventReceiver, rotationCallWhenFinished); });
    if (shakePosition)
        tween(node())
            .shakePosition(Vec2(10), duration, kVibrato)
            .loops(iterations)
            .delay(nextDelay())
            .onComplete([this] { finished(positionEventReceiver, positionCallWhenFinished); });
}

void shake::ShakeNow() {
    if (shakeRotate)
        tween(node()).shakeRotation(rotationMagnitude, shakeNowDuration, 50).onComplete([this] {
            finished(rotationEventReceiver, rotationCallWhenFinished);
        });
    if (shakePosition)
        tween(node()).shakePosition(positionMagnitude, shakeNowDuration, 150).onComplete([this] {
            finished(positionEventReceiver, positionCallWhenFinished);
        });
}

void shake::Stop() {
    killTweens(&node());
    stopRoutines();
    RestoreInitialTransformSpecs();
}

void sway::onStart() {
    if (!randomizeSeedAndDirection)
        return;
    if (engine::random().below(2) == 0)
        left = -left;
    else
        right = -right;
    speed = engine::random().range(randomSpeed.x, randomSpeed.y);
}

void sway::onFrame() {
    const float target = playReverse ? left : right;
    const float step = speed * clock::delta();
    const float angle = node().rotation;
    node().rotation = std::abs(target - angle) <= step ? target : angle + (target > angle ? step : -step);
    if (node().rotation == target)
        playReverse = !playReverse;
}

void rotate::onFrame() {
    node().rotation += clock::delta() * rotateSpeed;
}

void RandomizeOrientation::onStart() {
    if (!orientations.empty())
        node().rotation = orientations[engine::random().below(static_cast<int>(orientations.size()))];
}

void LagPosition::onStart() {
    restingOffset = node().localPosition();
    tracked = node().worldPosition();
    started = true;
}

void LagPosition::onEnable() {
    if (started)
        tracked = node().worldPosition();
}

void LagPosition::onLateFrame() {
    const Node* parent = node().parent();
    if (!started || !parent)
        return;
    const Vec2 resting = parent->toWorld(restingOffset);
    const Vec2 part = glm::clamp(speed * clock::delta(), Vec2(0), Vec2(1));
    tracked += (resting - tracked) * part;
    node().setWorldPosition(tracked);
}

void RandomizeLagPosition::onStart() {
    if (auto* lag = node().get<LagPosition>())
        lag->speed +=
            Vec2(engine::random().range(0.0f, addRandomAmount.x), engine::random().range(0.0f, addRandomAmount.y));
}
