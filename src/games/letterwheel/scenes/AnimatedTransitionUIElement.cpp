/*
 * Makes one node fade with the play screen by listening to three signals of MainController: hide
 * and show run a short fade, the level's end a slower one. Fades go through fadeTo, which tweens
 * the group's alpha and hands each value to show. enter measures how far out the piece stands;
 * without TransitionIn that delay stays 0.
 */
#include "games/letterwheel/scenes/AnimatedTransitionUIElement.h"

#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "games/letterwheel/play/MainController.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.25f;
/// Factors on the positional delay.
constexpr float kHurried = 0.25f, kLeisurely = 1.5f;

} // namespace

void AnimatedTransitionUIElement::onStart() {
    MainController* controller = MainController::instance();
    if (!controller)
        return setEnabled(false);
    // Read before enter runs, since show(0) sets the scale to 0 and that would then be kept as the
    // original.
    originalScale = node().scale;
    controller->onLevelComplete.connect(this, [this] { fadeTo(0, positionalDelay * kLeisurely + outDelay); });
    controller->onHideUI.connect(this, [this] { fadeTo(0, positionalDelay * kHurried); });
    controller->onShowUI.connect(this, [this] { fadeTo(1, positionalDelay * kHurried); });
    if (TransitionIn)
        start(enter());
}

Routine AnimatedTransitionUIElement::enter() {
    show(0);
    co_await nextFrame();
    // The offset is 0 in the middle and 0.5 at an edge on each axis, so a corner gives a delay of
    // 0.5, which is 0.75 seconds at the leisurely factor.
    const Vec2 offCenter = glm::abs(screen::toPixels(node().worldPosition()) / screen::size() - 0.5f);
    positionalDelay = (offCenter.x + offCenter.y) / 2;
    fadeTo(1, positionalDelay * kLeisurely);
}

void AnimatedTransitionUIElement::fadeTo(float alpha, float delay) {
    if (!running())
        return;
    // A hide soon followed by a show would otherwise leave two tweens writing the same alpha; the
    // new one starts from the alpha reached so far.
    killTweens(this);
    tweenValue(this, node().getOrAdd<Group>().alpha, alpha, kFadeSeconds, [this](float value) { show(value); })
        .ease(Ease::Linear)
        .delay(delay);
}

void AnimatedTransitionUIElement::show(float alpha) {
    node().getOrAdd<Group>().alpha = alpha;
    node().scale = originalScale * (alpha == 0 ? 0 : mix(0.7f, 1.0f, alpha));
}
