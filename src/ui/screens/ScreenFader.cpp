/*
 * Covers scene changes with a fading image, tints the screen through an overlay, and reports
 * changes of the window's size. GotoScene() fades out and then loads, and onSceneLoaded() fades
 * back in. The fader's two flags cover these stages in turn, which keeps a second GotoScene() from
 * starting in between.
 */
#include "ui/screens/ScreenFader.h"

#include "core/util/CUtils.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

constexpr const char *kFadedOut = "ScreenFader_Out", *kFadedIn = "ScreenFader_In";
constexpr float kDarkenerAlpha = 0.78f;

} // namespace

void ScreenFader::onCreate() {
    instance = this;
    image = node().get<Image>();
    image->setEnabled(false);
    Animator& animator = node().getOrAdd<Animator>();
    animator.addState(kFadedOut, [this] { return tween(image).alpha(1, DURATION); });
    animator.addState(kFadedIn, [this] { return tween(image).alpha(0, DURATION); });
    animator.addTrigger("fade_out", kFadedOut);
    animator.addTrigger("fade_in", kFadedIn);
}

void ScreenFader::fade(const char* trigger, std::function<void()> onComplete) {
    isFading = true;
    Animator& animator = *node().get<Animator>();
    animator.setTrigger(trigger);
    callLater(DURATION, [this, &animator, onComplete] {
        isFading = false;
        // After a fade out the image must stay enabled to keep covering the window. After a fade
        // in it is transparent and is switched off.
        image->setEnabled(animator.state() == kFadedOut);
        if (onComplete)
            onComplete();
    });
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    image->setEnabled(true);
    fade("fade_out", std::move(onComplete));
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    fade("fade_in", std::move(onComplete));
}

void ScreenFader::GotoScene(int sceneIndex) {
    if (isFading || isLoadingScene)
        return;
    FadeOut([this, sceneIndex] {
        // Runs in the callback that has just cleared isFading, so one flag takes over from the
        // other with no gap for another GotoScene().
        isLoadingScene = true;
        CUtils::LoadScene(sceneIndex, false);
    });
}

void ScreenFader::onSceneLoaded(int) {
    isLoadingScene = false;
    // A scene that was loaded without a fade out has nothing to uncover.
    if (node().get<Animator>()->state() == kFadedOut)
        FadeIn();
}

void ScreenOverlay::ToggleDarkener(bool state, bool animated, float duration) {
    ChangeColor(kBlack.withAlpha(state ? kDarkenerAlpha : 0), animated, duration);
}

void ScreenOverlay::ToggleWhiteout(bool state, bool animated, float duration) {
    ChangeColor(kWhite.withAlpha(state ? 1 : 0), animated, duration);
}

void ScreenOverlay::ChangeColor(Color endColor, bool animated, float duration) {
    // SetColor() also stops a running tween, so two tweens never pull at the same colour. An
    // animated change therefore starts from the colour reached so far, while an immediate one
    // jumps to the end.
    SetColor(animated ? screenBlocker->color : endColor);
    if (animated)
        tween(screenBlocker).color(endColor, duration);
}

void ScreenOverlay::SetColor(Color endColor) {
    killTweens(screenBlocker);
    screenBlocker->color = endColor;
}

void WGScreen::onStart() {
    lastScreenSize = screen::size();
}

void WGScreen::onLateFrame() {
    // std::exchange stores the new size and returns the old one, so a single resize emits once and
    // the next frame compares equal again.
    if (std::exchange(lastScreenSize, screen::size()) != screen::size())
        onScreenSizeChanged.emit();
}
