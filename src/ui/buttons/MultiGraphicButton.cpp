/*
 * Shows a button's state on several graphics at once, and holds a networked click back until a
 * connection probe answers. DoStateTransition turns the state into alpha, overlays, offsets and
 * gradients. A networked click locks the button and starts the probe; the answer or a disable
 * unlocks it, and awaitingPing marks the probe as this button's own.
 */
#include "ui/buttons/MultiGraphicButton.h"

#include "engine/motion/Tween.h"
#include "ui/ports/UiHooks.h"

using namespace engine;

namespace {

void enableAll(const MultiGraphicButton::Graphics& graphics, bool enabled) {
    for (Graphic* graphic : graphics)
        if (graphic)
            graphic->setEnabled(enabled);
}

} // namespace

void MultiGraphicButton::GetInitialOffsetPosition() {
    initialOffsetTransformsPos.clear();
    for (const auto& part : offsetTransforms)
        initialOffsetTransformsPos.push_back(part->anchoredPosition);
}

void MultiGraphicButton::DoStateTransition(State state, bool instant) {
    // Rest positions must be taken before an offset is applied, or a pressed position would become
    // the rest.
    if (initialOffsetTransformsPos.size() != offsetTransforms.size())
        GetInitialOffsetPosition();
    if (!node().activeInTree())
        return;
    const bool pressed = state == State::Pressed;
    if (useOverlay)
        enableAll(overlays, state == State::Disabled);
    else
        SetAlpha(state == State::Disabled ? disabledAlpha : 1, instant);
    if (useOverlayWhenPressed)
        enableAll(pressedOverlays, pressed);
    // Pixel offsets are used as they are; others are shares of the button's size, so 0.1 of a
    // dimension of 50 gives 5.
    const Vec2 offset =
        pressedOffsetType == TransformType::Pixel ? pressedOffset : pressedOffset * GetButtonDimension();
    // Counted from the stored rest, so repeated presses do not add up: rest 20 with offset -5
    // gives 15 each time, and 20 on release.
    for (std::size_t i = 0; i < offsetTransforms.size(); ++i)
        offsetTransforms[i]->anchoredPosition = initialOffsetTransformsPos[i] + (pressed ? offset : Vec2(0));
}

void MultiGraphicButton::SetAlpha(float targetAlpha, bool instant) {
    for (Graphic* graphic : additionalGraphics) {
        if (!graphic)
            continue;
        // An older fade left running would overwrite the new alpha.
        killTweens(graphic);
        if (instant)
            graphic->tint.a = targetAlpha;
        else
            tween(graphic).tint(graphic->tint.withAlpha(targetAlpha), fadeDuration);
    }
}

void WidgetNetworkedButton::onStart() {
    clicked.connect(this, [this] { CheckConnectivity(); });
    OnStart();
}

void WidgetNetworkedButton::CheckConnectivity() {
    if (awaitingPing || uiHooks->probePending())
        return;
    WaitingStatus(true);
    // Must be set before the probe starts, because an answer that finds it false is dropped.
    awaitingPing = true;
    uiHooks->probeConnection([self = Ref(this)](bool connected) {
        // Clearing the flag lets one answer through; a second, or one after onDisable, is ignored.
        if (!self || !std::exchange(self->awaitingPing, false))
            return;
        uiHooks->cancelProbe();
        self->WaitingStatus(false);
        if (self->OnConnectionClick)
            self->OnConnectionClick(connected);
    });
}

void WidgetNetworkedButton::WaitingStatus(bool waiting) {
    setInteractable(!waiting);
    SetSubButtonsInteractable(!waiting);
    SetHidden(!waiting);
    if (waitingDisplay)
        waitingDisplay->setActive(waiting);
}

void WidgetNetworkedButton::SetSubButtonsInteractable(bool interactable) {
    for (Button* button : subButtonsToControl)
        if (button)
            button->setInteractable(interactable);
}

void WidgetNetworkedButton::SetHidden(bool show) {
    for (Node* hidden : hiddenWhileWaiting)
        if (hidden)
            hidden->setActive(show);
}

void WidgetNetworkedButton::onDisable() {
    MultiGraphicButton::onDisable();
    WaitingStatus(false);
    // Cancels the probe only if this button was waiting for it, leaving another's alone.
    if (std::exchange(awaitingPing, false))
        uiHooks->cancelProbe();
}

void StateGradients::CrossfadeGradient(Graphic* graphic, const GradientInfo& to) {
    if (!graphic)
        return;
    killTweens(&fade);
    // Starts from what is showing, so a fade cut short goes on without a jump. With no gradient
    // yet, both ends are equal and the new one appears at once.
    const engine::Gradient from = graphic->gradient.value_or(engine::Gradient{to.m_color1, to.m_color2, to.m_angle});
    tweenValue(&fade, 0, 1, duration,
               [=](float t) {
                   graphic->gradient = {mix(from.from, to.m_color1, t), mix(from.to, to.m_color2, t),
                                        mix(from.degrees, to.m_angle, t)};
               })
        .ease(Ease::Linear)
        .boundTo(graphic);
}

void StateGradients::showGradientOf(const Widget& button, Widget::State state) {
    if (!button.node().activeInTree())
        return;
    const GradientInfo& resting = state == Widget::State::Disabled ? gradient_disabled : gradient_default;
    CrossfadeGradient(targetGradient, state == Widget::State::Pressed ? gradient_pressed : resting);
}

void WidgetNetworkedGradientButton::DoStateTransition(State state, bool instant) {
    showGradientOf(*this, state);
    WidgetNetworkedButton::DoStateTransition(state, instant);
}

void ::Gradient::ModifyMesh() {
    // With Offset 0 the ends are EndColor and StartColor; 0.25 keeps the first at EndColor and
    // brings the second three quarters of the way to StartColor.
    const auto at = [this](float t) { return mix(EndColor, StartColor, std::clamp(t - Offset, 0.0f, 1.0f)); };
    if (Graphic* graphic = node().get<Graphic>(); graphic && running())
        graphic->gradient = {at(0), at(1), GradientType == GradientDirection::Vertical ? 0.0f : -90.0f};
}

void ::Gradient::onDisable() {
    if (Graphic* graphic = node().get<Graphic>())
        graphic->gradient.reset();
}
