#pragma once

#include "core/base/MonoSingleton.h"

#include <optional>

/// Hands memory that is no longer used back to the system, at most once every two seconds.
class ResourceCleaner : public MonoSingletonSelfGenerating<ResourceCleaner> {
public:
    static constexpr double secondsToSkip = 2;

    /// Returns whether it ran.
    bool Release();

private:
    std::optional<double> lastExecuted;
};

/// How far the parts that set a scene up have come.
class StaticSceneLoadProgress {
public:
    static inline engine::Static<bool> debug;

    /// One that has been destroyed counts as complete.
    static void AddInitComponent(engine::Object* component, std::function<bool()> isComplete);
    static void ClearInitComponents();
    /// From 0 to 1; 0 while there are no parts.
    static float GetProgress();
};
