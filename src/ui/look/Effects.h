#pragma once

#include "engine/draw/Particles.h"
#include "engine/motion/Tween.h"
#include "ui/look/Basics.h"

namespace look {

/// Paper thrown over the upper screen each time it is activated, or played.
engine::Particles& confetti(engine::Node& parent, At where = {});
/// A burst of small stars each time it is played.
engine::Particles& sparkles(engine::Node& parent, At where = {});
/// One burst of stars over a node, which clears itself away.
void sparkleAt(engine::Node& node);
/// Slowly turning rays, to go behind a reward. They never rest, so keep them off the play screen.
engine::Node& rays(engine::Node& parent, At where = {});
/// A pointing hand whose fingertip is its node's position. Wherever it points, it turns so that it stays whole in the
/// window: it points from above near the bottom edge, and from the right near the right one.
engine::Node& hand(engine::Node& parent, At where = {});

/// Mirrors its node, about its pivot, so that it stays inside the window; look::hand has one.
class StayInView : public engine::Component {
protected:
    void onLateFrame() override;
};

/// Grows from nothing with a little overshoot.
engine::Tween popIn(engine::Node& node, float delay = 0);
/// Swells once and returns to scale 1.
engine::Tween bump(engine::Node& node);

} // namespace look
