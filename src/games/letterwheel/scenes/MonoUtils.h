#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

/// Holds the templates that the wheel and the board make their pieces from, and the layer in which letters fly.
class MonoUtils : public engine::Component {
public:
    /// Null in a scene without one.
    static MonoUtils* instance() { return engine::findComponent<MonoUtils>(); }

    engine::Template letterTile, letter, cell, lineWord, rubyFly, levelButton;
    engine::Ref<engine::Node> textFlyTransform;
};
