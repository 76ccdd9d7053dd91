/*
 * Fades one shade at a time behind the popups. HandleWindowShowing turns a popup's setting into a
 * type, and SetState records it as current at once, then fades the old layer out and, when that is
 * done, the new one in. The layers share one Group, whose alpha is what gets tweened, so build()
 * has to run before a state is set.
 */
#include "ui/windows/WGWindowBackgroundHandler.h"

#include "engine/draw/Graphic.h"
#include "engine/scene/Camera.h"
#include "ui/look/Theme.h"

using namespace engine;
using enum WGWindowBackgroundType;

namespace {

constexpr float kDarkness = 0.8f;
constexpr float kDarknessInPlaceOfBlur = 0.745f;

// Weakest in the middle and opaque in the corners: alpha is 0.45 at the centre, 0.85 halfway along
// an edge, and 1.25 capped to 1 in a corner. It is white so that a layer's colour can tint it.
Sprite vignette() {
    constexpr float kRadius = 32;
    return Sprite::painted("vignette", Vec2(2 * kRadius), [](Vec2 point, float) {
        const float reach = glm::length(point / kRadius - 1.0f);
        return kWhite.withAlpha(std::min(1.0f, 0.45f + 0.4f * reach * reach));
    });
}

bool drawsNothing(WGWindowBackgroundType type) {
    return type == UNBLOCKED || type == INVISIBLE;
}

} // namespace

void WGWindowBackgroundHandler::build() {
    Node& holder = node().addChild("Fade").stretch();
    alphaCanvas = holder.add<Group>();
    alphaCanvas->alpha = 0;
    // Clear but blocking, this catches presses for the types that show no layer, such as
    // INVISIBLE.
    holder.add<Image>(kClear).blocksInput = true;
    const auto layer = [&](const char* name, Sprite sprite, Color color) {
        return &holder.addChild(name).stretch().add<Image>(std::move(sprite), color).node();
    };
    const Color night = look::darker(look::theme().shade(1), 0.45f);
    bg_darken = layer("Darken", {}, night.withAlpha(kDarkness));
    bg_vignette = layer("Vignette", vignette(), night.withAlpha(0.7f));
    bg_vignette_dark = layer("DarkVignette", vignette(), night);
    ActivateBackgroundType(UNBLOCKED);
}

void WGWindowBackgroundHandler::HandleWindowShowing(const WGWindowSetting* setting) {
    WGWindowBackgroundType type = setting ? setting->backgroundType : DARKEN;
    if (type == BLUR_TRANSLUCENT && !bg_blurred) {
        SetDarkenedBackgroundAlpha(kDarknessInPlaceOfBlur);
        type = DARKEN;
    }
    SetState(type);
}

void WGWindowBackgroundHandler::SetState(WGWindowBackgroundType next) {
    // Two popups in a row with the same background keep it up, without a dip between them.
    if (next == currentState)
        return;
    fadingTween.kill();
    if (!fadeOut(std::exchange(currentState, next), next))
        fadeIn(next, fadeDuration);
}

// True when a fade was started, which calls fadeIn itself at its end; false leaves that to
// SetState.
bool WGWindowBackgroundHandler::fadeOut(WGWindowBackgroundType old, WGWindowBackgroundType next) {
    if (drawsNothing(old))
        return false;
    if (old == EXCLUSIVE) {
        alphaCanvas->alpha = 0;
        alphaCanvas->node().setActive(false);
        return false;
    }
    // With the default 0.3, a change between two shades takes 0.15 out and 0.15 in, while fading
    // to nothing takes the full 0.3.
    const float duration = drawsNothing(next) ? fadeDuration : fadeDuration / 2;
    // Fading away after the last popup, it already lets presses through to the play beneath.
    alphaCanvas->blocksInput = next != UNBLOCKED;
    fadingTween = tween(alphaCanvas).alpha(0, duration).onComplete([=, this] { fadeIn(next, duration); });
    return true;
}

void WGWindowBackgroundHandler::fadeIn(WGWindowBackgroundType next, float duration) {
    ActivateBackgroundType(next);
    // A background that was still fading out comes back from where it is, without a flash.
    if (drawsNothing(next) || next == EXCLUSIVE)
        alphaCanvas->alpha = 0;
    else
        fadingTween = tween(alphaCanvas).alpha(1, duration);
}

void WGWindowBackgroundHandler::ActivateBackgroundType(WGWindowBackgroundType type) {
    // Only UNBLOCKED switches the holder off; INVISIBLE and EXCLUSIVE keep it active to block
    // presses.
    alphaCanvas->node().setActive(type != UNBLOCKED);
    alphaCanvas->blocksInput = true;
    const std::pair<Node*, WGWindowBackgroundType> layers[] = {{bg_darken, DARKEN},
                                                               {bg_vignette, VIGNETTE},
                                                               {bg_vignette_dark, VIGNETTE_DARK},
                                                               {bg_blurred, BLUR_TRANSLUCENT}};
    for (const auto& [layer, shownFor] : layers)
        if (layer)
            layer->setActive(type == shownFor);
}

void WGWindowBackgroundHandler::SetDarkenedBackgroundAlpha(float alpha) {
    Image& image = *bg_darken->get<Image>();
    image.setEnabled(alpha > 0.001f);
    if (image.enabled())
        image.color.a = alpha;
}
