/*
 * Runs coroutines as tasks that resumeRoutines wakes at set phases of the frame. A co_await writes
 * its condition into the task, and Task::due tests it. Routines awaited inline share their
 * caller's task, so a task has one wait at a time, that of its innermost routine. Stopping only
 * marks a task; the next resumeRoutines frees it.
 */
#include "engine/motion/Routine.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/motion/Scheduler.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <limits>

namespace engine {

/// A started routine, together with the routines that it is awaiting inline.
struct Task {
    // The promise keeps a plain pointer to the task, so a task must not move; startRoutine creates
    // it behind a shared_ptr.
    Task(Component& owner, Routine routine) : owner(owner), root(std::move(routine)), innermost(root.handle) {
        root.handle.promise().task = this;
    }

    bool running() const { return !stopped && owner; }

    bool due(RoutinePhase phase) const {
        // Time waits need a later frame than the one they began in, so even seconds(0) lasts until
        // the next frame.
        const bool frameTurned = phase == RoutinePhase::Frame && clock::frame() > waitFrame;
        switch (kind) {
        case Wait::Kind::Frames: return frameTurned && static_cast<double>(clock::frame()) >= until;
        case Wait::Kind::Seconds: return frameTurned && clock::now() + kTimeTolerance >= until;
        case Wait::Kind::UnscaledSeconds: return frameTurned && clock::unscaledNow() + kTimeTolerance >= until;
        case Wait::Kind::EndOfFrame: return phase == RoutinePhase::EndOfFrame;
        case Wait::Kind::FixedStep: return phase == RoutinePhase::FixedStep;
        case Wait::Kind::Condition: return phase == RoutinePhase::AfterTweens && !holdsWhile();
        }
        return false;
    }

    // Continues the innermost routine, but it is the root's end that ends the task. An exception
    // that left the root is rethrown inside guarded.
    void resume() {
        innermost.resume();
        if (!root.handle.done())
            return;
        stopped = true;
        if (const auto error = root.handle.promise().error)
            guarded("a routine of " + typeName(typeid(*owner.get())), [&] { std::rethrow_exception(error); });
    }

    /// Unscaled seconds from now until the wait ends, as far as time tells.
    double secondsUntilDue() const {
        constexpr double kNever = std::numeric_limits<double>::infinity();
        switch (kind) {
        // Counts a frame as a sixtieth of a second.
        case Wait::Kind::Frames: return std::max(0.0, until - static_cast<double>(clock::frame())) / 60;
        case Wait::Kind::Seconds:
            // Scaled time is turned into real time: 2 seconds left at scale 0.5 take 4. At scale 0
            // the wait cannot end.
            return clock::scale() > 0 ? std::max(0.0, until - clock::now()) / clock::scale() : kNever;
        case Wait::Kind::UnscaledSeconds: return std::max(0.0, until - clock::unscaledNow());
        case Wait::Kind::EndOfFrame:
        case Wait::Kind::FixedStep: return 0;
        // What it waits on is a tween, which keeps frames coming while it plays, or another routine, which has its own
        // wait.
        case Wait::Kind::Condition: return kNever;
        }
        return 0;
    }

    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> innermost;
    Wait::Kind kind = Wait::Kind::Frames;
    double until = 0;
    std::int64_t waitFrame = 0;
    std::function<bool()> holdsWhile;
    bool stopped = false;
};

namespace {

Static<std::vector<std::shared_ptr<Task>>> tasks;

} // namespace

bool RoutineHandle::running() const {
    const auto held = task.lock();
    return held && held->running();
}

void RoutineHandle::stop() {
    if (const auto held = task.lock())
        held->stopped = true;
}

// Emptying the source leaves one owner to destroy the coroutine.
Routine::Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}

Routine::~Routine() {
    if (handle)
        handle.destroy();
}

void Routine::Pause::await_suspend(std::coroutine_handle<> routine) const {
    // The next Task::resume continues from here, however deeply the routine is nested.
    task->innermost = routine;
}

std::coroutine_handle<> Routine::Call::await_suspend(Handle caller) const {
    // The callee starts at once by direct transfer and parks the same task when it waits.
    callee.promise().task = caller.promise().task;
    callee.promise().caller = caller;
    return callee;
}

void Routine::Call::await_resume() const {
    // Passes the callee's exception on to the awaiting routine, which may catch it.
    if (callee.promise().error)
        std::rethrow_exception(callee.promise().error);
}

std::coroutine_handle<> Routine::Return::await_suspend(Handle callee) const noexcept {
    const auto caller = callee.promise().caller;
    // An awaited routine hands control back to its caller. The root has none, so the no-op returns
    // to Task::resume.
    return caller ? caller : std::noop_coroutine();
}

Routine::Pause Routine::promise_type::await_transform(Wait wait) {
    task->kind = wait.kind;
    task->waitFrame = clock::frame();
    switch (wait.kind) {
    case Wait::Kind::Seconds: task->until = clock::now() + wait.amount; break;
    case Wait::Kind::UnscaledSeconds: task->until = clock::unscaledNow() + wait.amount; break;
    // For Frames this is a frame number: frames(3) in frame 10 is due in frame 13. EndOfFrame and
    // FixedStep ignore it.
    default: task->until = static_cast<double>(clock::frame()) + wait.amount; break;
    }
    return {task};
}

Routine::Pause Routine::promise_type::waitWhile(std::function<bool()> condition) {
    task->kind = Wait::Kind::Condition;
    task->holdsWhile = std::move(condition);
    return {task};
}

RoutineHandle startRoutine(Component& owner, Routine routine) {
    const auto task = std::make_shared<Task>(owner, std::move(routine));
    tasks->push_back(task);
    // Runs the routine up to its first wait before returning. It is listed already, so
    // stopRoutinesOf can find it meanwhile.
    task->resume();
    return RoutineHandle(task);
}

double secondsUntilRoutineDue() {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& task : *tasks)
        if (task->running())
            soonest = std::min(soonest, task->secondsUntilDue());
    return soonest;
}

// Leaves the list itself unchanged, so a routine may cause this call while resumeRoutines is
// walking it.
void stopRoutinesOf(const Component& owner) {
    for (const auto& task : *tasks)
        if (task->owner == &owner)
            task->stopped = true;
}

void resumeRoutines(RoutinePhase phase) {
    // A resumed routine may start others and make the list reallocate, hence the index and the
    // copied pointer. The count is fixed first, so new ones wait for a later call.
    for (std::size_t i = 0, count = tasks->size(); i < count; ++i)
        if (const auto task = (*tasks)[i]; task->running() && task->due(phase))
            task->resume();
    // Freed outside the list, since a routine's locals may start or stop others as they go.
    std::vector<std::shared_ptr<Task>> ended;
    for (auto& task : *tasks)
        if (!task->running())
            ended.push_back(std::move(task));
    // Removes the emptied entries before ended is destroyed at the return, since code run by that
    // destruction may walk the list and follow each pointer.
    std::erase(*tasks, nullptr);
}

} // namespace engine
