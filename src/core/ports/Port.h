#pragma once

#include "engine/base/Static.h"

#include <memory>

/// Reaches the one implementation of an interface that a higher layer may provide. Until one is installed, and again
/// after the engine shuts down, the interface's own do-nothing defaults answer.
///
///     Port<AnalyticsPort>::get().track("Level Start", {{"Level", 3}});
template <class T>
class Port {
public:
    static T& get() {
        if (!*installed)
            installed = std::make_unique<T>();
        return **installed;
    }
    static void install(std::unique_ptr<T> implementation) { installed = std::move(implementation); }

private:
    static inline engine::Static<std::unique_ptr<T>> installed;
};
