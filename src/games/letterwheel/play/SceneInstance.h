#pragma once

#include "engine/base/Static.h"
#include "engine/scene/Scene.h"

#include <functional>

/// Finds the component of a kind that the scene plays with. While a daily challenge is played it is the alternate: a
/// subclass that the challenge registers, and which the plain look-up passes over. Each answer is kept until its
/// component is destroyed, inactive components included.
template <class T>
class SceneInstance {
public:
    template <class Alternate>
    void registerAlternate() {
        static_assert(std::is_base_of_v<T, Alternate>);
        recognise = [](const T& found) { return dynamic_cast<const Alternate*>(&found) != nullptr; };
    }

    /// Null when the scene has none of that sort.
    T* get(bool alternate) {
        engine::Ref<T>& cached = alternate ? alternateOne : plainOne;
        if (!cached && engine::findComponent<T>(engine::Search::All))
            for (T* found : engine::findComponents<T>(engine::Search::All))
                if (isAlternate(*found) == alternate)
                    cached = found;
        return cached;
    }

    bool isAlternate(const T& found) const { return recognise && recognise(found); }

private:
    std::function<bool(const T&)> recognise;
    engine::Ref<T> plainOne, alternateOne;
};
