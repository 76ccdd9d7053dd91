/*
 * Runs callbacks after a delay as coroutines. Timer starts them on the component it is given, and
 * AsyncExecution on its own persistent instance. Their parameters are taken by value, since they
 * must outlive the call that starts them.
 */
#include "core/base/Timer.h"

#include "engine/base/Log.h"

namespace {

engine::Static<engine::Ref<engine::Component>> lastBehaviour;

engine::Routine runLater(float delay, Timer::Task task) {
    co_await engine::seconds(delay);
    if (task)
        task();
}

engine::Routine runIfAlive(float when, std::function<void()> callback, engine::Ref<engine::Object> target,
                           bool hadTarget) {
    co_await engine::seconds(when);
    // A null target alone could mean that none was given, so hadTarget tells that case from a
    // target that has ended.
    if (hadTarget && !target)
        co_return;
    try {
        callback();
    } catch (const std::exception& error) {
        engine::logException("AsyncExecution", error);
    }
}

} // namespace

void Timer::Schedule(engine::Component* behaviour, float delay, Task task) {
    lastBehaviour = behaviour;
    if (behaviour)
        behaviour->start(runLater(delay, std::move(task)));
}

void AsyncExecution::Async(std::function<void()> callback, float when, engine::Object* target) {
    if (!callback)
        return;
    if (AsyncExecution* instance = Instance())
        instance->start(runIfAlive(when, std::move(callback), target, target != nullptr));
}

void AsyncExecution::StopAllExecution() {
    // Asked first, so that stopping does not call for an instance when there is none.
    if (InstanceExists())
        Instance()->HaltActions();
}
