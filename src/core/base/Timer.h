#pragma once

#include "core/base/MonoSingleton.h"

/// Runs a task after a delay, as a routine of a component: it is dropped when that component's node is deactivated or
/// destroyed first.
class Timer {
public:
    using Task = std::function<void()>;

    static void Schedule(engine::Component* behaviour, float delay, Task task);
};

/// Runs actions after a delay, across scene loads.
class AsyncExecution : public MonoSingletonSelfGenerating<AsyncExecution> {
public:
    /// The callback is skipped when its target has ended by then.
    static void Async(std::function<void()> callback, float when, engine::Object* target = engine::wholeRun());
    static void StopAllExecution();
    void HaltActions() { stopRoutines(); }

protected:
    void onCreate() override { node().persist(); }
};
