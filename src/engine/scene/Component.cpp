/*
 * Runs the life of components: their hooks, and the delayed calls, which all owners share in one
 * list. syncHooks compares the node's state with the component's flags and runs the hooks that are
 * due, after setEnabled or when Node reports a change. A call that is cancelled or finished only
 * loses its owner, and the next runDelayedCalls erases it, so a callback may cancel calls or add
 * new ones.
 */
#include "engine/scene/Component.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/motion/Scheduler.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

struct DelayedCall {
    Ref<Object> owner;
    double due = 0;
    /// 0 for a single call.
    float period = 0;
    std::function<void()> call;
    std::string key;
};

Static<std::vector<std::shared_ptr<DelayedCall>>> delayedCalls;

void schedule(Object* owner, float seconds, float period, std::function<void()> call, std::string key) {
    delayedCalls->push_back(std::make_shared<DelayedCall>(
        DelayedCall{owner, clock::now() + seconds, period, std::move(call), std::move(key)}));
}

} // namespace

void runDelayedCalls() {
    std::erase_if(*delayedCalls, [](const auto& entry) { return !entry->owner; });
    // Shared pointers keep these entries valid when a callback makes the list grow. What a
    // callback schedules waits for the next run, even with no delay.
    std::vector<std::shared_ptr<DelayedCall>> due;
    for (const auto& entry : *delayedCalls)
        if (entry->due <= clock::now() + kTimeTolerance)
            due.push_back(entry);
    // Stable, so that calls due at the same time run in the order they were scheduled.
    std::ranges::stable_sort(due, {}, &DelayedCall::due);
    for (const auto& entry : due) {
        // An earlier callback of this round may have cancelled this call or ended its owner.
        if (!entry->owner)
            continue;
        // Counted from the due time, not from now, so that the rhythm does not drift. With a
        // period of 0.1, a call due at 1.0 and run at 1.35 is next due at 1.1 and catches up once
        // per run. A single call is released before it runs, so its key is free again inside the
        // callback.
        if (entry->period > 0)
            entry->due += entry->period;
        else
            entry->owner = nullptr;
        if (entry->call)
            guarded("a delayed call", entry->call);
    }
}

double secondsUntilDelayedCall() {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : *delayedCalls)
        if (entry->owner)
            soonest = std::min(soonest, entry->due - clock::now());
    if (soonest <= 0)
        return 0;
    // Due times are in scaled seconds: 2 of them take 4 real ones at scale 0.5, and at scale 0
    // they never pass.
    return clock::scale() > 0 ? soonest / clock::scale() : std::numeric_limits<double>::infinity();
}

void Component::wakeWithin(double seconds) const {
    wakeFrameWithin(seconds);
}

void callLater(Object* owner, float seconds, std::function<void()> call) {
    schedule(owner, seconds, 0, std::move(call), {});
}

void Component::callLater(float seconds, std::function<void()> call, std::string key) {
    schedule(this, seconds, 0, std::move(call), std::move(key));
}

void Component::callEvery(float firstDelay, float period, std::function<void()> call, std::string key) {
    schedule(this, firstDelay, period, std::move(call), std::move(key));
}

void Component::cancelCalls(std::string_view key) {
    for (const auto& entry : *delayedCalls)
        if (entry->owner == this && (key.empty() || entry->key == key))
            entry->owner = nullptr;
}

bool Component::callPending(std::string_view key) const {
    // Unlike in cancelCalls, an empty key matches only the calls made without one.
    return std::ranges::any_of(*delayedCalls,
                               [&](const auto& entry) { return entry->owner == this && entry->key == key; });
}

void Component::setEnabled(bool enabled) {
    if (std::exchange(ownEnabled, enabled) == enabled)
        return;
    noteLayoutChange();
    if (host)
        syncHooks();
}

void Component::destroy() {
    if (std::exchange(doomed, true))
        return;
    Stage::current().doomedComponents.emplace_back(this);
    Stage::treeChanged();
}

bool Component::destroying() const {
    return doomed || host->destroying();
}

RoutineHandle Component::start(Routine routine) {
    if (!host->activeInTree() || ended)
        return {};
    return startRoutine(*this, std::move(routine));
}

void Component::stopRoutines() {
    stopRoutinesOf(*this);
}

void Component::onMessage(std::string name, std::function<void()> handler) {
    messageHandlers.emplace_back(std::move(name), std::move(handler));
}

void Component::syncHooks() {
    if (host->underConstruction())
        return;
    const auto run = [this](void (Component::*hook)(), const char* name) {
        try {
            (this->*hook)();
        } catch (const std::exception& error) {
            logException(typeName(typeid(*this)) + name, error);
        }
    };
    // The flag is set before the hook runs, so a sync from inside the hook, or an exception, does
    // not bring a second onCreate.
    if (!created && host->activeInTree() && !destroying()) {
        created = true;
        run(&Component::onCreate, "::onCreate");
    }
    // Asked again, because onCreate may have deactivated the node.
    const bool nodeActive = host->activeInTree();
    if (!nodeActive && created)
        stopRoutines();
    if (live && !(nodeActive && ownEnabled)) {
        live = false;
        run(&Component::onDisable, "::onDisable");
    } else if (!live && nodeActive && ownEnabled && !destroying()) {
        live = true;
        Stage& stage = Stage::current();
        // Enabling again must not enter the component in the stage's list twice.
        if (!std::exchange(listed, true))
            stage.active.push_back(this);
        stage.startsDue |= !started;
        run(&Component::onEnable, "::onEnable");
    }
}

} // namespace engine
