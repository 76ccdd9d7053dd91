#pragma once

#include "engine/draw/Graphic.h"
#include "engine/widgets/Button.h"

/// A button whose state shows on several graphics: by fading them, by overlays, and by moving parts while pressed.
class MultiGraphicButton : public engine::Button {
public:
    enum class TransformType { Percentage, Pixel };
    using Graphics = std::vector<engine::Ref<engine::Graphic>>;

    Graphics additionalGraphics;
    float disabledAlpha = 0.4f;
    float fadeDuration = 0.1f;
    /// Shows the overlays when disabled, in place of fading.
    bool useOverlay = false;
    Graphics overlays;
    bool useOverlayWhenPressed = false;
    Graphics pressedOverlays;
    std::vector<engine::Ref<engine::Node>> offsetTransforms;
    TransformType pressedOffsetType = TransformType::Percentage;
    engine::Vec2 pressedOffset{0, 0};

    virtual void DoStateTransition(State state, bool instant);
    void SetAlpha(float targetAlpha, bool instant);
    engine::Vec2 GetButtonDimension() const { return node().size() * node().scale; }
    void GetInitialOffsetPosition();

protected:
    void onEnable() override { DoStateTransition(state(), true); }
    void onStateChanged(State state) override { DoStateTransition(state, false); }

private:
    std::vector<engine::Vec2> initialOffsetTransformsPos;
};

/// A button that checks the connection on every click, and waits for the answer before it can be clicked again.
class WidgetNetworkedButton : public MultiGraphicButton {
public:
    engine::Ref<engine::Node> waitingDisplay;
    std::vector<engine::Ref<engine::Node>> hiddenWhileWaiting;
    std::vector<engine::Ref<engine::Button>> subButtonsToControl;
    /// Gets whether there is a connection.
    std::function<void(bool)> OnConnectionClick;

    void CheckConnectivity();
    void OnOtherButtonClick() { CheckConnectivity(); }
    void WaitingStatus(bool waiting);
    void SetSubButtonsInteractable(bool interactable);
    void SetHidden(bool show);

protected:
    virtual void OnStart() {}
    void onStart() override;
    void onDisable() override;

private:
    bool awaitingPing = false;
};

/// The networked button has all the looks of its base already.
using WidgetNetworkedButtonMultiGraphic = WidgetNetworkedButton;

struct GradientInfo {
    engine::Color m_color1, m_color2;
    float m_angle = 0;
};

/// A gradient for each state of a button, cross-faded on one graphic. There is no hover state on a touch screen.
class StateGradients {
public:
    GradientInfo gradient_default, gradient_pressed, gradient_disabled;
    float duration = 0.1f;
    engine::Ref<engine::Graphic> targetGradient;

    void CrossfadeGradient(engine::Graphic* graphic, const GradientInfo& newGradientInfo);

protected:
    void showGradientOf(const engine::Widget& button, engine::Widget::State state);

private:
    /// Owns the running cross-fade.
    engine::Object fade;
};

class GradientButton : public engine::Button, public StateGradients {
protected:
    void onEnable() override { showGradientOf(*this, state()); }
    void onStateChanged(State state) override { showGradientOf(*this, state); }
};

class WidgetNetworkedGradientButton : public WidgetNetworkedButton, public StateGradients {
public:
    void DoStateTransition(State state, bool instant) override;
};

/// Colours the graphic on its node from EndColor at the bottom or left to StartColor at the top or right.
class Gradient : public engine::Component {
public:
    enum class GradientDirection { Vertical, Horizontal };

    GradientDirection GradientType = GradientDirection::Vertical;
    /// Shifts the blend towards the start.
    float Offset = 0;
    engine::Color StartColor = engine::kWhite, EndColor = engine::kBlack;

    /// Call it after changing a field.
    void ModifyMesh();

protected:
    void onEnable() override { ModifyMesh(); }
    void onDisable() override;
};
