/*
 * Moves, turns, fades and reveals nodes over time. Some classes hand the work to tweens and go on
 * from their completions, some run routines that wait between steps, and others compute a new pose
 * each frame from the clock. Effects that can be restarted or stopped first end their running
 * tweens or calls, so that two of them don't write the same value. Spawned objects are told of
 * their arrival by a message sent by name.
 */
#include "ui/behaviours/Motion.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/economy/CurrencyController.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/layout/Layout.h"
#include "engine/motion/Animator.h"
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
    // For a fade tied to the event, a scene load counts only once the app has started; before
    // that, the event sets it off.
    if (alwaysRunOnSceneLoad || (doOnEvent && App::HasAppStarted()))
        Execute();
}

void WidgetFadeCanvasGroup::Execute() {
    // The run is used up when it is asked for, not when the fade ends, so a second request during
    // the delay is refused too.
    if (runOnce && std::exchange(ranAlready, true))
        return;
    if (delay == 0)
        return TweenIt();
    // Shows the starting alpha during the wait, and replaces a fade that is still waiting.
    canvasGroup->alpha = fadeFrom;
    cancelCalls();
    callLater(delay, [this] { TweenIt(); });
}

void WidgetFadeCanvasGroup::TweenIt() {
    // A fade still running would go on writing alpha against the new one.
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

// Waits before each object, the first included: with a delay of 1, an interval of 0.5 and three
// objects, they appear at 1.5, 2 and 2.5 seconds. An empty reference still takes up its interval.
Routine ActivateSequence::showInTurn() {
    if (delay > 0)
        co_await seconds(delay);
    for (Node* object : gameObjects) {
        co_await seconds(interval);
        if (object)
            object->setActive(true);
    }
    // Switching the node off also runs onDisable, which hides the objects again.
    if (deactivateSelfWhenFinished)
        node().setActive(false);
}

void LoadingAnimation::resetHighlight() {
    // The value is one short of the next item, since step adds one before using it. The remainder
    // there brings it back into the list: with four items, 3 leads to (3 + 1) % 4 = 0. Until the
    // first step the highlight rests on the first item.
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
        // Local positions are copied unchanged, so the highlight lines up only if its parent is
        // placed like that of the items.
        lightened->setLocalPosition(darkened[currentIndex]->localPosition());
    }
}

void shake::onEnable() {
    // The resting pose must be stored before any shaking starts, because every restore goes back
    // to it.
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
    // Restores the pose first, so the receiver of the message finds the node at rest.
    RestoreInitialTransformSpecs();
    if (receiver && !message.empty())
        receiver->send(message);
}

// Rotation and position shake as separate tweens. Each asks for its own delay, so with randomDelay
// they may start at different moments.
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

// Shakes once and without delay, whatever iterations and the delay settings say.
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
    // The tweens have to end before the pose is restored, or they would move the node away from it
    // again.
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
    // Steps towards the target but never past it, and lands on it exactly, which the equality test
    // below relies on. At speed 50 and a frame of 0.02 seconds the step is 1, so from 29.5 towards
    // 30 the angle becomes 30 and the direction turns.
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

// Keeps two places: the offset from the parent where the node belongs, and the world position
// where it is now shown.
void LagPosition::onStart() {
    restingOffset = node().localPosition();
    tracked = node().worldPosition();
    started = true;
}

void LagPosition::onEnable() {
    // Starts afresh from the present place after a pause, instead of gliding from where the node
    // was when it went off. Before onStart there is nothing to refresh.
    if (started)
        tracked = node().worldPosition();
}

void LagPosition::onLateFrame() {
    const Node* parent = node().parent();
    if (!started || !parent)
        return;
    const Vec2 resting = parent->toWorld(restingOffset);
    // Each axis covers this share of its remaining distance per frame. Speed 5 and a frame of 0.02
    // seconds give 0.1, so a gap of 100 shrinks by 10. The limit of 1 prevents overshooting in a
    // long frame.
    const Vec2 part = glm::clamp(speed * clock::delta(), Vec2(0), Vec2(1));
    tracked += (resting - tracked) * part;
    // Written from the tracked point, because the node's own position has already been carried
    // along by its parent.
    node().setWorldPosition(tracked);
}

void RandomizeLagPosition::onStart() {
    if (auto* lag = node().get<LagPosition>())
        lag->speed +=
            Vec2(engine::random().range(0.0f, addRandomAmount.x), engine::random().range(0.0f, addRandomAmount.y));
}

namespace {

/// Moves a node to a world point at a speed, and runs the completion when it arrives.
void moveAtSpeed(Node& node, Vec2 to, float speed, Ease ease, std::function<void()> done) {
    // A distance of 300 at speed 150 takes 2 seconds. A speed of zero or less gives no duration,
    // which avoids dividing by zero.
    const float seconds = speed > 0 ? glm::distance(node.worldPosition(), to) / speed : 0;
    tween(node).worldPosition(to, seconds).ease(ease).onComplete(std::move(done));
}

// Takes the positions as they are now, so nodes that move later do not bend the path. Empty
// references are left out, which shifts the places after them.
std::vector<Vec2> placesOf(const std::vector<Ref<Node>>& nodes) {
    std::vector<Vec2> places;
    for (const Node* node : nodes)
        if (node)
            places.push_back(node->worldPosition());
    return places;
}

// Compared with a squared distance, so it stands for a gap of about 0.0003.
constexpr float kSamePlace = 1e-7f;
constexpr float kShrinkSeconds = 0.15f, kGoneSeconds = 0.2f;

} // namespace

// Goes to pointA first, unless it is already there, because the shuttle has to begin at that end.
// If either point is missing, the node stays put.
void MoveOnLine::onStart() {
    if (!pointA || !pointB)
        return;
    const Vec2 gap = node().worldPosition() - pointA->worldPosition();
    if (glm::dot(gap, gap) <= kSamePlace)
        return shuttle();
    moveAtSpeed(node(), pointA->worldPosition(), speed, easetype, [this] { shuttle(); });
}

void MoveOnLine::shuttle() {
    const float seconds = speed > 0 ? glm::distance(pointA->worldPosition(), pointB->worldPosition()) / speed : 0;
    // Both ends and the duration are read once; points that move afterwards are not followed.
    tween(node()).worldPosition(pointB->worldPosition(), seconds).ease(easetype).loops(-1, Loop::BackAndForth);
}

void MoveOnPath::onStart() {
    if (waypoints.empty())
        waypoints = placesOf(paths);
    step();
}

// Picks the next waypoint and moves there; the completion calls this again, which keeps the node
// going. The index advances before the move, so the first trip leads to the waypoint after
// currentIndex.
void MoveOnPath::step() {
    const int last = static_cast<int>(waypoints.size()) - 1;
    if (last < 0)
        return;
    switch (loopType) {
    case PathLoop::None:
        if (currentIndex >= last)
            return;
        ++currentIndex;
        break;
    case PathLoop::Loop: currentIndex = (currentIndex + 1) % (last + 1); break;
    // Turns round at both ends: with three waypoints, and plus at 1 to begin with, the index runs
    // 0, 1, 2, 1, 0, 1. The clamp holds it at 0 when there is a single waypoint.
    case PathLoop::PingPong:
        if (plus == -1 && currentIndex == 0)
            plus = 1;
        else if (currentIndex == last)
            plus = -plus;
        currentIndex = std::clamp(currentIndex + plus, 0, last);
        break;
    }
    moveAtSpeed(node(), waypoints[currentIndex], speed, easeType, [this] { step(); });
}

Routine SpawnAndMoveObjects::DoTask() {
    if (waypoints.empty())
        waypoints = placesOf(path);
    if (waypoints.empty())
        co_return;
    for (int i = 0; i < quality; ++i) {
        Node& copy = instantiate(objectTemplate, &node());
        copy.setWorldPosition(waypoints.front());
        // The duration comes from the whole path: (0, 0), (30, 0), (30, 40) is 70 long and takes 2
        // seconds at speed 35.
        float length = 0;
        for (std::size_t p = 1; p < waypoints.size(); ++p)
            length += glm::distance(waypoints[p - 1], waypoints[p]);
        const float travel = tweenArgs.speed > 0 ? length / tweenArgs.speed : 0;
        // The copy may be gone before its tween completes, so it is held by a reference that can
        // be tested.
        tween(copy).worldPath(waypoints, travel).ease(tweenArgs.easeType).onComplete([moved = Ref<Node>(copy)] {
            if (moved)
                moved->send("OnMoveComplete");
        });
        // Waits for the gap, not for the arrival, so several copies can be under way at once.
        co_await seconds(gapTime);
    }
}

// Answers to the message name that DoTask sends on arrival. Each object credits 1, so the number
// of arrivals decides the total. The removal waits a little longer than the shrinking takes.
void RubyFly::OnMoveComplete() {
    tween(node()).scale(0, kShrinkSeconds);
    callLater(kGoneSeconds, [this] { node().destroy(); });
    CurrencyController::CreditBalance(1, "UnknownSource");
}

void ToggleOtherTransformWhenActive::saveNow(SavedTransformData& data) const {
    if (!transformToEffect)
        return;
    // The values must stay in the order of the fields of SavedTransformData.
    data = {transformToEffect->localPosition(), transformToEffect->rotation, transformToEffect->scale};
}

void ToggleOtherTransformWhenActive::apply(const SavedTransformData& data) {
    if (!transformToEffect)
        return;
    transformToEffect->setLocalPosition(data.position);
    transformToEffect->rotation = data.rotation;
    transformToEffect->scale = data.scale;
}

void AnimateIntermittently::onStart() {
    // The first trigger comes after one full interval, not at the start.
    callEvery(intermittentTime, intermittentTime, [this] {
        if (auto* animator = node().get<Animator>())
            animator->setTrigger(trigger);
    });
}

void AnimatedLayoutElement::onCreate() {
    layoutElement = node().getOrAdd<LayoutElement>();
    // Read once, before onEnable sets the element's size to zero; every later growth ends at this
    // size. Negative sizes count as zero.
    preferredSize = glm::max(layoutElement->preferredSize, Vec2(0));
}

// Resizes from the present size, so a change of direction halfway does not jump: from 40 to 100, a
// t of 0.5 gives 70. The scale runs alongside, and the sequence is returned so that callers can
// add to it.
Tween AnimatedLayoutElement::grow(Vec2 size, Vec2 scale, Ease ease) {
    const Vec2 from = glm::max(layoutElement->preferredSize, Vec2(0));
    const Tween resize = tweenValue(
        this, 0, 1, duration, [this, from, size](float t) { layoutElement->preferredSize = from + (size - from) * t; });
    return sequence(this).append(resize.ease(ease)).join(tween(node()).scale(scale, duration).ease(ease));
}

void AnimatedLayoutElement::onEnable() {
    // Ends a Hide that is still running, whose completion would switch the node off again.
    killTweens(this);
    layoutElement->preferredSize = {0, 0};
    node().scale = startScale;
    const Tween growing = grow(preferredSize, {1, 1}, addingEaseType);
    if (rotateIn) {
        node().rotation = startRotation;
        growing.join(tween(node()).rotation(360, duration).ease(addingEaseType));
    }
}

// The node stays active until it has shrunk, so its neighbours in the layout can close up
// gradually; Disable switches it off at once.
void AnimatedLayoutElement::Hide() {
    killTweens(this);
    grow({0, 0}, startScale, removingEaseType).onComplete([this] { Disable(); });
}

void AnimatedLayoutElement::Disable() {
    cancelCalls();
    node().setActive(false);
}
