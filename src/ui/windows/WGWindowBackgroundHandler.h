#pragma once

#include "engine/motion/Tween.h"
#include "ui/windows/WGWindow.h"

/// Cross-fades between the backgrounds that popups ask for. Any of them keeps the pointer from the screen below.
class WGWindowBackgroundHandler : public engine::Component {
public:
    using WGWindowBackgroundType = ::WGWindowBackgroundType;

    /// The parent of the backgrounds.
    engine::Ref<engine::Group> alphaCanvas;
    engine::Ref<engine::Node> bg_darken, bg_vignette, bg_vignette_dark;
    /// Without one, a popup that asks for a blur gets the darkening.
    engine::Ref<engine::Node> bg_blurred;
    float fadeDuration = 0.3f;

    /// Adds the backgrounds to its node.
    void build();

    void HandleWindowShowing(const WGWindowSetting* setting);
    void SetState(WGWindowBackgroundType next);
    void CloseBackgrounds() { SetState(WGWindowBackgroundType::UNBLOCKED); }
    /// 0 switches the darkening off.
    void SetDarkenedBackgroundAlpha(float alpha);
    WGWindowBackgroundType state() const { return currentState; }

private:
    bool fadeOut(WGWindowBackgroundType old, WGWindowBackgroundType next);
    void fadeIn(WGWindowBackgroundType next, float duration);
    void ActivateBackgroundType(WGWindowBackgroundType type);

    engine::Tween fadingTween;
    WGWindowBackgroundType currentState = WGWindowBackgroundType::UNBLOCKED;
};
