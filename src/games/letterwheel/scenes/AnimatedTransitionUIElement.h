#pragma once

#include "engine/scene/Component.h"

/// Fades and scales a piece of the play screen out when the level ends or the screen is asked to hide, and back in.
/// Pieces further from the middle of the window go later.
class AnimatedTransitionUIElement : public engine::Component {
public:
    /// Added when the level ends.
    float outDelay = 0;
    /// It also fades in as the scene begins.
    bool TransitionIn = false;

protected:
    void onStart() override;

private:
    engine::Routine enter();
    void fadeTo(float alpha, float delay);
    void show(float alpha);

    engine::Vec2 originalScale{1, 1};
    float positionalDelay = 0;
};
