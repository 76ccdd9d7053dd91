#pragma once

#include "engine/motion/Tween.h"

namespace engine {

/// Sets a tween's value for a progress, which eases and incremental loops carry beyond 0 to 1.
using TweenSetter = std::function<void(float)>;

/// Starts a tween. begin runs when it begins, so that it can read the start value. Empty for a null target.
Tween startTween(Object* target, float seconds, std::function<TweenSetter()> begin);

} // namespace engine
